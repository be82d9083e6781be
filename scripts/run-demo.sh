#!/usr/bin/env bash
# Installs what is missing, builds the driver, the simulated platform and the
# demo robot program, and runs it: the main job. Options go to the demo, e.g.
#   scripts/run-demo.sh --duration 4
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh demo
build=build/demo
cmake --preset demo >/dev/null
cmake --build --preset demo -j "$(nproc)" --target orvex_demo
echo "Built:"
echo "  driver:             $(pwd)/$build/lib/libOrvexDriver.so ($build/driver/java/OrvexDriver.jar)"
echo "  simulated platform: $(pwd)/$build/lib/libwpiHal.so ($build/sim/java/OrvexSim.jar)"
echo "  demo:               $(pwd)/$build/demo/OrvexDemo.jar"
echo
exec java -cp "$build/driver/java/OrvexDriver.jar:$build/sim/java/OrvexSim.jar:$build/demo/OrvexDemo.jar" \
  -Djava.library.path="$build/lib" com.brevant.frc.demo.DemoRobot \
  --trace "$build/can-trace.log" "$@"
