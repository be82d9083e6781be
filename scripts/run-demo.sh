#!/usr/bin/env bash
# Installs what is missing, builds the driver and the simulated platform, and
# runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh demo
cmake -S . -B build/demo -DORVEX_TESTS=OFF >/dev/null
cmake --build build/demo -j "$(nproc)"
echo "Built:"
echo "  driver:             $(pwd)/build/demo/lib/libOrvexDriver.so"
echo "  simulated platform: $(pwd)/build/demo/lib/libwpiHald.so"
