#!/usr/bin/env bash
# Builds Velmar with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-test/ and runs every test headless. Exit status is non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
velmar_install_missing "${VELMAR_BUILD_PACKAGES[@]}" "${VELMAR_TEST_PACKAGES[@]}"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVELMAR_SANITIZE=ON -DVELMAR_WERROR=ON \
  -DVELMAR_BENCHMARKS=ON
cmake --build build-test -j2

export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: GCC's sanitizer runtime (up to GCC 13) takes a
# thread-local block that happens to sit at a certain offset in its page for
# an old glibc layout, and the leak checker then crashes at exit ("Tracer
# caught signal 11") after a test passed. Where blocks land changes with any
# build, so this shows up as a test failing for no reason of its own.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
cd build-test
ctest --output-on-failure -j2 "$@"
