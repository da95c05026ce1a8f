#!/usr/bin/env bash
# The Windows suite: builds the dependencies (scripts/windows-deps.sh),
# cross-builds TembrixInfo2.dll, the stand-ins and every test executable
# with the mingw-w64 i686 toolchain, and runs the tests under 32-bit Wine
# through CTest's cross-compiling emulator.
#   test-windows.sh [build-dir]      (default build/windows)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/windows}"
deps="$here/build/win-deps"
jobs="$(nproc)"

bash "$here/scripts/install-deps.sh" --windows

start=$SECONDS
bash "$here/scripts/windows-deps.sh" "$deps"
echo "Windows dependencies: $((SECONDS - start)) s"

start=$SECONDS
cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchains/i686-w64-mingw32.cmake" \
  -DTBX_WIN_DEPS="$deps/prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTBX_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$jobs"
echo "Windows configure and build: $((SECONDS - start)) s"

# A fresh Wine prefix in the build folder for every run (the emulator
# script finds it there). It is created once, before the tests start in
# parallel, so that they do not race to create it.
start=$SECONDS
build="$(cd "$build" && pwd)"
export WINEPREFIX="$build/wine-prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its time zone from TZ. A zone east of UTC on a quarter hour
# shows every offset mistake that a zone at UTC hides; the tests hold in
# any zone.
export TZ="${TBX_WINE_TZ:-Asia/Kathmandu}"
unset DISPLAY WAYLAND_DISPLAY
if [ -d "$WINEPREFIX" ]; then
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
fi
wineboot -i >/dev/null 2>&1
wineserver -w
# One server and one set of Wine's own services (services.exe and the
# rest) for the whole run, started here with their output going nowhere:
# started by the first test instead, they would hold that test's output
# pipe open, and CTest would wait for them.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1
echo "Wine prefix: $((SECONDS - start)) s"

start=$SECONDS
ctest --test-dir "$build" --output-on-failure -j "$jobs"
echo "Windows tests: $((SECONDS - start)) s"
