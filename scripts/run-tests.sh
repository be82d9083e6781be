#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test suite through CTest
# in four stages, each in its own build folder:
#   x86-64  the native build
#   asan    native, AddressSanitizer + UndefinedBehaviorSanitizer
#   tsan    native, ThreadSanitizer
#   armv7   cross build for the robot controller, tests under qemu-arm
#   windows cross build for Windows x86-64 desktops (MinGW-w64), tests under wine
# and then, once those have passed, one more step:
#   vendordep  packages the vendor library from the x86-64 and armv7 builds
#              (the target `vendordep`) and checks the package
#   scripts/run-tests.sh            every stage, then vendordep
#   scripts/run-tests.sh asan tsan  only the stages named
# The stages run side by side: their tests mostly wait (pauses, heartbeats,
# emulation), so running them together keeps the cores busy. Each stage writes
# build/<stage>.log; the log of a failing stage is shown and the command fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)

# The sanitizer stages build without optimisation: it compiles several times
# faster, and no check is lost (the optimiser can only hide undefined
# behaviour). The x86-64 and armv7 stages test the optimised build.
options_of() {  # options_of <stage>: its CMake options
  case "$1" in
    x86-64) ;;
    asan) echo "-DORVEX_SANITIZE=address -DCMAKE_BUILD_TYPE=Debug" ;;
    tsan) echo "-DORVEX_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug" ;;
    armv7) echo "-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armv7.cmake" ;;
    windows) echo "-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake" ;;
    *) echo "unknown stage '$1' (stages: x86-64 asan tsan armv7 windows)" >&2; return 2 ;;
  esac
}

stage() {  # stage <name>: configure, build once, run the tests in parallel
  local name=$1 dir=build/$1
  local -a options
  read -ra options <<<"$(options_of "$name")"
  # Chained: errexit does not apply inside a function called as a condition.
  # Every test case takes seconds; one that hangs fails after 5 minutes
  # instead of holding up the command.
  cmake -S . -B "$dir" "${options[@]}" &&
    cmake --build "$dir" -j "$jobs" &&
    ctest --test-dir "$dir" -j "$jobs" --timeout 300 --output-on-failure --no-tests=error
}

vendordep() {  # package the vendor library and check the package
  cmake -S . -B build/x86-64 >/dev/null &&
    ORVEX_JOBS=$jobs cmake --build build/x86-64 --target vendordep -j "$jobs" &&
    packaging/check-vendordep.sh build/x86-64
}

wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(x86-64 asan tsan armv7 windows vendordep)
stages=()
package=0
for name in "${wanted[@]}"; do
  if [ "$name" = vendordep ]; then
    package=1
  else
    options_of "$name" >/dev/null
    stages+=("$name")
  fi
done

mkdir -p build
start=$SECONDS
declare -A pids
for name in "${stages[@]}"; do
  ( begin=$SECONDS
    stage "$name" >"build/$name.log" 2>&1 && result=0 || result=$?
    echo "== $name: $([ $result -eq 0 ] && echo passed || echo FAILED)" \
         "in $((SECONDS - begin)) s"
    exit $result ) &
  pids[$name]=$!
done

failed=()
for name in "${stages[@]}"; do
  wait "${pids[$name]}" || failed+=("$name")
done
if [ $package -eq 1 ] && [ ${#failed[@]} -eq 0 ]; then
  begin=$SECONDS
  vendordep >build/vendordep.log 2>&1 && result=0 || result=$?
  echo "== vendordep: $([ $result -eq 0 ] && echo passed || echo FAILED) in $((SECONDS - begin)) s"
  [ $result -eq 0 ] || failed+=(vendordep)
elif [ $package -eq 1 ]; then
  echo "== vendordep: not run, a stage failed"
fi
for name in "${failed[@]}"; do
  echo
  echo "==== output of the failed stage $name (build/$name.log)"
  cat "build/$name.log"
done
echo "== all stages: $((SECONDS - start)) s"
# CTest's summary of each stage, and the sum over all of them.
passed=0 failures=0
for name in "${stages[@]}"; do
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "build/$name.log" | tail -n 1)
  [ -n "$summary" ] || continue
  echo "== $name: $summary"
  read -r total lost < <(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2 \1/' <<<"$summary")
  passed=$((passed + total - lost)) failures=$((failures + lost))
done
echo "$passed passed, $failures failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "== failed: ${failed[*]}"
  exit 1
fi
