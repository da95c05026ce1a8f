#!/bin/sh
# Runs a Windows executable of the mingw build under 32-bit Wine. The Wine
# prefix lives inside the build folder (the nearest folder above the
# working directory that holds CMakeCache.txt, or $TBX_WINEPREFIX), so test
# runs never touch a user's own prefix. scripts/test-windows.sh creates it
# fresh for each run; when it is missing, Wine creates it on first use.
# No display is needed: the tests open no window.
set -eu
if [ -z "${TBX_WINEPREFIX:-}" ]; then
  dir="$(pwd)"
  while [ "$dir" != "/" ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir="$(dirname "$dir")"; done
  if [ "$dir" = "/" ]; then
    echo "wine-emulator: no build folder above $(pwd); set TBX_WINEPREFIX" >&2
    exit 2
  fi
  TBX_WINEPREFIX="$dir/wine-prefix"
fi
export WINEPREFIX="$TBX_WINEPREFIX"
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko install prompts: neither is needed.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
exec wine "$@"
