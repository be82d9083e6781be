#!/usr/bin/env bash
# Soak run of the simulated platform's recording: a desktop simulation making
# 20000 platform calls a second (speed commands and encoder reads of one
# simulated four-channel controller) for several minutes, printing the
# process's resident memory every 10 s and the growth per minute after a
# 30 s warm-up. Not a test; docs/performance.md has the figures.
#   scripts/soak-recording.sh [seconds (300)] [calls per second (20000)]
# ORVEX_SOAK_PLATFORM=<folder> runs it against the libwpiHal.so (libwpiHald.so) in that
# folder instead of this build's (another build of the simulated platform).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target orvex_soak_recording >/dev/null
if [ -n "${ORVEX_SOAK_PLATFORM:-}" ]; then
  export LD_LIBRARY_PATH="$ORVEX_SOAK_PLATFORM"
fi
exec build/bench/bin/orvex_soak_recording "${1:-300}" "${2:-20000}"
