#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (Debian 12).
#   install-deps.sh            Linux build, tests and benchmarks (libspdlog-dev: only a
#                              benchmark's reference)
#   install-deps.sh --windows  also the mingw-w64 cross-compiler and 32-bit Wine
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev libspdlog-dev
          libsqlite3-dev libpugixml-dev sqlite3)
windows=0
for arg in "$@"; do
  case "$arg" in
    --windows) windows=1 ;;
  esac
done
if [ "$windows" = 1 ]; then
  packages+=(g++-mingw-w64-i686 mingw-w64-i686-dev wine wine32:i386 dpkg-dev make tcl)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -eq 0 ]; then exit 0; fi

if [ "$windows" = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
