#!/usr/bin/env bash
# How many four-channel controllers the ARMv7 build opens under qemu-arm
# before a create fails, and what that create prints and returns. Not a test;
# docs/performance.md has the figures.
#   scripts/controller-capacity.sh [most creates] [MiB left free]
# Without the second argument the whole address space is there to fill: with
# small heartbeat stacks that means tens of thousands of threads, more than a
# shared host should be asked for; give e.g. "100000 256" to leave 256 MiB.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset armv7-2026 >/dev/null
cmake --build --preset armv7-2026 -j "$(nproc)" --target armv7_controller_capacity >/dev/null
exec qemu-arm -L /usr/arm-linux-gnueabi build/armv7-2026/bin/armv7_controller_capacity "$@"
