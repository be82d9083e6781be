#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (Release) in build/bench and
# runs every one against the simulated platform: command cost, query latency,
# allocations per call, sensor readings, the simulated devices' work with and
# without their SimDevice values, the heartbeats of 1, 8 and 32
# controllers (each count in a process of its own), the command cost
# through JNI, the device API's calls and bus thread, and its reads and
# commands from Java; then the device API beside the protocol's floors: its
# schedule on stepped time, its bus thread's CPU beside a bare wake-up's,
# the simulated devices' share of that thread's time, and the heartbeats
# beside a board's stalled I2C. Takes about five minutes; run it on an idle
# machine, as other load shows in the latency figures (the load average is
# printed first and last). Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"

bin=build/bench/bin
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
run() {
  echo
  echo "### $*"
  "$@"
}
run "$bin/orvex_bench_commands"
run "$bin/orvex_bench_command_overhead"
run "$bin/orvex_bench_queries"
run "$bin/orvex_bench_allocations"
if [ -x "$bin/orvex_bench_sensor" ]; then
  run "$bin/orvex_bench_sensor"
else
  echo
  echo "### Sensor benchmark left out: this build has no sensor driver"
fi
run "$bin/orvex_bench_device_step"
for count in 1 8 32; do
  run "$bin/orvex_bench_heartbeat" --benchmark_filter="BM_Heartbeat/$count/"
done
if [ -x "$bin/orvex_bench_java" ]; then
  run "$bin/orvex_bench_java"
  run "$bin/orvex_bench_java" --empty-send
  run "$bin/orvex_bench_orvexlib_java"
  run "$bin/orvex_bench_orvexlib_java" --empty-send
  run "$bin/orvex_bench_wpilib_java"
else
  echo
  echo "### Java command benchmark left out: this build has no Java binding"
fi

# The device API (libOrvexLib.so): its calls, and its bus thread with many
# controllers (about two minutes of its own: the heartbeats are timed over 60 s).
run "$bin/orvexlib_bench_calls"
run "$bin/orvexlib_bench_bus"

# The device API beside the protocol's floors (each a process of its own).
# The schedule's large fleets make the library write many health lines on
# standard error: kept in a file, counted here.
run "$bin/orvexlib_bench_schedule" 2>build/bench/schedule-stderr.log
echo "(the library's lines on standard error meanwhile: $(wc -l <build/bench/schedule-stderr.log), in build/bench/schedule-stderr.log)"
run "$bin/orvexlib_bench_bus_cpu"
run "$bin/orvex_bench_wire_traffic"
run "$bin/orvexlib_bench_board_stalls"
echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
