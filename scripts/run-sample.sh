#!/usr/bin/env bash
# Installs what is missing, builds the Linux target and runs the sample host.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build-linux.sh" "$here/build/linux" -DTBX_BUILD_BENCH=OFF
"$here/build/linux/examples/sample_host"
