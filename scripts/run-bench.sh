#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench) and runs every bench_*
# program; each prints its medians and its ratios to their references.
#   run-bench.sh [google benchmark arguments...]   e.g. --benchmark_filter=Keep
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/bench"
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTBX_BUILD_TESTS=OFF -DTBX_BUILD_EXAMPLES=OFF
cmake --build "$build" --parallel "$(nproc)"
status=0
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  echo
  echo "=== $(basename "$program")"
  "$program" "$@" || status=1
done
exit "$status"
