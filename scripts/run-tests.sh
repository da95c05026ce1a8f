#!/usr/bin/env bash
# Installs what is missing, builds and runs every test:
#   1. the Linux suite, 2. the same suite under ASan + UBSan,
#   3. the Windows suite (32-bit DLL, mingw-w64) under Wine.
#   run-tests.sh --linux-only   only phase 1, for a quick loop
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
linux_only=0
for arg in "$@"; do
  case "$arg" in
    --linux-only) linux_only=1 ;;
  esac
done
jobs="$(nproc)"

phase() { echo; echo "=== $1 ($(date +%T))"; }

if [ "$linux_only" = 1 ]; then
  bash "$here/scripts/install-deps.sh"
else
  bash "$here/scripts/install-deps.sh" --windows
fi

phase "Linux build and tests"
start=$SECONDS
bash "$here/scripts/build-linux.sh" "$here/build/linux"
ctest --test-dir "$here/build/linux" --output-on-failure -j "$jobs"
echo "Linux phase: $((SECONDS - start)) s"
[ "$linux_only" = 1 ] && exit 0

phase "Sanitizer build and tests (ASan + UBSan)"
start=$SECONDS
bash "$here/scripts/build-linux.sh" "$here/build/sanitize" -DTBX_SANITIZE=ON -DTBX_BUILD_BENCH=OFF -DTBX_BUILD_EXAMPLES=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$here/build/sanitize" --output-on-failure -j "$jobs"
echo "Sanitizer phase: $((SECONDS - start)) s"

if [ -f "$here/scripts/test-windows.sh" ]; then
  phase "Windows build and tests under Wine"
  start=$SECONDS
  bash "$here/scripts/test-windows.sh"
  echo "Windows phase: $((SECONDS - start)) s"
fi
