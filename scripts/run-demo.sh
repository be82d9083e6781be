#!/usr/bin/env bash
# Installs what is missing, builds the device API, the driver, the simulated
# platform and the demo robot programs, and runs one: the main job. The demo
# drives its robot through the device API (DemoRobot); with --classic, the
# same robot through the driver's classes (ClassicDemoRobot). Other options go
# to the demo, e.g.
#   scripts/run-demo.sh --duration 4
#   scripts/run-demo.sh --classic
set -euo pipefail
cd "$(dirname "$0")/.."
main=DemoRobot
if [ "${1:-}" = --classic ]; then
  main=ClassicDemoRobot
  shift
fi
scripts/install-deps.sh demo
build=build/demo
cmake --preset demo >/dev/null
cmake --build --preset demo -j "$(nproc)" --target orvex_demo
echo "Built:"
echo "  device API:         $(pwd)/$build/lib/libOrvexLib.so, libOrvexLibJNI.so ($build/orvexlib/java/OrvexLib.jar)"
echo "  driver:             $(pwd)/$build/lib/libOrvexDriver.so ($build/driver/java/OrvexDriver.jar)"
echo "  simulated devices:  $(pwd)/$build/lib/libOrvexSim.so, libOrvexSimJNI.so ($build/simulation/java/OrvexSim.jar)"
echo "  stand-in platform:  $(pwd)/$build/lib/libwpiHal.so"
echo "  demo:               $(pwd)/$build/demo/OrvexDemo.jar"
echo
jars=$build/orvexlib/java/OrvexLib.jar:$build/driver/java/OrvexDriver.jar:$build/simulation/java/OrvexSim.jar
exec java -cp "$jars:$build/demo/OrvexDemo.jar" -Djava.library.path="$build/lib" \
  "com.brevant.frc.demo.$main" --trace "$build/can-trace.log" "$@"
