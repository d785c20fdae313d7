#!/usr/bin/env bash
# The Debian packages each command needs, and the function that installs the
# missing ones. Sourced by run.sh, test.sh and tools/windows/build.sh; does
# nothing when everything is present.
set -euo pipefail

# run.sh: building and running the program.
VELMAR_BUILD_PACKAGES=(
  g++ cmake make
  qt6-base-dev qt6-image-formats-plugins libgl-dev fonts-dejavu-core
  nlohmann-json3-dev libsimdjson-dev libjxr-dev
)

# test.sh adds the test tools: GoogleTest and Google Benchmark, an X server
# and its tools for the end-to-end tests, a QR reader for the sample codes,
# the accessibility bus, Orca and a window manager for the screen-reader
# tests, and what the Debian package's tests check it with.
VELMAR_TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool x11-utils libx11-dev
  zbar-tools
  dbus at-spi2-core python3-pyatspi orca openbox
  dpkg-dev desktop-file-utils appstream
)

# test-windows.sh and package-windows.sh add the cross tools: the compiler,
# Wine to run what it builds, GoogleTest's source to build it with, NSIS for
# the installer and X tools for the window.
VELMAR_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  wine wine64 fonts-wine googletest nsis
  xvfb xdotool x11-apps x11-utils python3 fonts-dejavu-core
)

# velmar_install_missing PACKAGE...: installs those of the packages that are
# not installed yet.
velmar_install_missing() {
  local missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "error: not root and no sudo; install these packages first: ${missing[*]}" >&2
      return 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
