# simdjson, the JSON parser of the catalog reader, as the target
# simdjson::simdjson. On Linux Debian's libsimdjson-dev; for Windows its
# single-header sources compiled with the cross compiler, from
# VELMAR_SIMDJSON_SOURCE (a folder holding simdjson.h and simdjson.cpp, as
# 'apt-get source --download-only simdjson' gives in its singleheader/) or
# else from the tarball in ../shared/windows. The same sources can be built
# on Linux too by setting VELMAR_SIMDJSON_SOURCE.
set(VELMAR_SIMDJSON_SOURCE "" CACHE PATH
  "Folder with simdjson's single-header sources (simdjson.h, simdjson.cpp) to build with")

if(NOT VELMAR_SIMDJSON_SOURCE AND CMAKE_CROSSCOMPILING)
  set(tarball "${PROJECT_SOURCE_DIR}/../shared/windows/simdjson-3.0.1-singleheader.tar.xz")
  if(NOT EXISTS "${tarball}")
    message(FATAL_ERROR "simdjson's single-header sources are needed for the Windows build: "
      "set VELMAR_SIMDJSON_SOURCE to a folder holding simdjson.h and simdjson.cpp "
      "(the singleheader/ folder of 'apt-get source --download-only simdjson')")
  endif()
  set(unpacked "${CMAKE_BINARY_DIR}/simdjson-3.0.1")
  if(NOT EXISTS "${unpacked}/simdjson.cpp")
    file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${CMAKE_BINARY_DIR}")
  endif()
  set(VELMAR_SIMDJSON_SOURCE "${unpacked}" CACHE PATH "" FORCE)
endif()

if(VELMAR_SIMDJSON_SOURCE)
  add_library(velmar_simdjson STATIC "${VELMAR_SIMDJSON_SOURCE}/simdjson.cpp")
  target_include_directories(velmar_simdjson SYSTEM PUBLIC "${VELMAR_SIMDJSON_SOURCE}")
  # Its own code is not held to this project's warnings; it is built
  # optimised even in a debug tree, as its kernels expect.
  target_compile_options(velmar_simdjson PRIVATE -w -O2)
  set_target_properties(velmar_simdjson PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  if(MINGW)
    # GCC on Win64 may spill AVX registers to a stack slot it did not align
    # (GCC bug 54412): the assembler is told to use unaligned moves there.
    target_compile_options(velmar_simdjson PUBLIC -Wa,-muse-unaligned-vector-move)
  endif()
  add_library(simdjson::simdjson ALIAS velmar_simdjson)
else()
  find_package(simdjson 3.0 CONFIG QUIET)
  if(NOT simdjson_FOUND)
    message(FATAL_ERROR "simdjson not found: install the Debian package libsimdjson-dev "
      "(see tools/deps.sh)")
  endif()
endif()
