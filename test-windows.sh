#!/usr/bin/env bash
# Builds Velmar for 64-bit Windows with mingw-w64 in build-windows/, with its
# installer and zip, and runs every test under Wine, headless. Exit status is
# non-zero on any failure.
#
# Qt for Windows comes from VELMAR_WINDOWS_QT (an unpacked Qt 6 for mingw-w64)
# or else from the tarball in ../shared/windows, unpacked into build-windows/
# once. Without either there is nothing to build with: the script says so and
# exits 0. Arguments go to ctest (./test-windows.sh -R Files).
set -euo pipefail
cd "$(dirname "$0")"
source tools/windows/build.sh
velmar_windows_configure || exit 0
cmake --build "$VELMAR_WINDOWS_BUILD" -j2
cmake --build "$VELMAR_WINDOWS_BUILD" --target windows_package

velmar_wine_start "$VELMAR_WINDOWS_BUILD/wine-prefix"
trap velmar_wine_stop EXIT
cd "$VELMAR_WINDOWS_BUILD"
# wine-run.sh writes each program's run down in build-windows/wine-runs.log,
# begun anew for each test run.
: > wine-runs.log
ctest --output-on-failure -j2 "$@"
