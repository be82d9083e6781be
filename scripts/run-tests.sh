#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test suite through CTest
# in stages, the test presets of CMakePresets.json, each in its own build
# folder build/<stage>:
#   x86-64-2026       the native build, 2026 platform generation (the default)
#   x86-64-2027       the native build against the 2027 platform generation
#   x86-64-2026-asan  native, AddressSanitizer + UndefinedBehaviorSanitizer
#   x86-64-2026-tsan  native, ThreadSanitizer
#   armv7-2026        cross build for the roboRIO (2026), tests under qemu-arm
#   aarch64-2027      cross build for linuxsystemcore (2027), tests under qemu-aarch64
#   windows-2026      cross build for Windows x86-64 desktops (MinGW-w64), tests under wine
# and then, once those have passed, one more step:
#   vendordep  packages the vendor library (the target `vendordep`) from the
#              builds packaging/platforms.txt names, and checks the package
#   scripts/run-tests.sh            every stage, then vendordep
#   scripts/run-tests.sh x86-64-2026-asan armv7-2026  only the stages named
# The stages run side by side: their tests mostly wait (pauses, heartbeats,
# emulation), so running them together keeps the cores busy. Each stage writes
# build/<stage>.log; the log of a failing stage is shown and the command fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)

# The stages are the test presets of CMakePresets.json, each with the
# configure and build presets of its name (build folder build/<stage>).
known=$(ctest --list-presets | sed -n 's/^ *"\(.*\)".*/\1/p')

stage() {  # stage <name>: configure, build once, run the tests in parallel
  local name=$1
  # Chained: errexit does not apply inside a function called as a condition.
  # Every test case takes seconds; one that hangs fails after 5 minutes
  # (the presets' timeout) instead of holding up the command.
  cmake --preset "$name" &&
    cmake --build --preset "$name" -j "$build_jobs" &&
    ctest --preset "$name" -j "$jobs"
}

vendordep() {  # package the vendor library and check the package
  cmake --preset x86-64-2026 >/dev/null &&
    ORVEX_JOBS=$jobs cmake --build --preset x86-64-2026 --target vendordep -j "$jobs" &&
    packaging/check-vendordep.sh build/x86-64-2026
}

wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || mapfile -t wanted < <(echo "$known"; echo vendordep)
stages=()
package=0
for name in "${wanted[@]}"; do
  if [ "$name" = vendordep ]; then
    package=1
  else
    if ! grep -qxF -- "$name" <<<"$known"; then
      echo "unknown stage '$name' (stages:" $known "vendordep)" >&2
      exit 2
    fi
    stages+=("$name")
  fi
done

# The stages compile side by side: their compile jobs share the cores, and
# the memory, at about 1 GiB a job at most (the GoogleTest-heavy sources take
# 300 to 500 MiB each), so that many stages at once do not run the machine
# out of memory.
memory_gib=$(awk '/^MemTotal:/ {print int($2 / 1048576)}' /proc/meminfo)
total_jobs=$(( 2 * jobs < memory_gib ? 2 * jobs : memory_gib ))
build_jobs=$(( total_jobs / (${#stages[@]} > 0 ? ${#stages[@]} : 1) ))
[ "$build_jobs" -ge 1 ] || build_jobs=1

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
# What the robot libraries of the cross builds need of the controller's own
# C, C++ and GCC run-time libraries.
for name in armv7-2026 aarch64-2027; do
  if [[ " ${stages[*]} " == *" $name "* ]] && [[ " ${failed[*]} " != *" $name "* ]]; then
    ctest --test-dir "build/$name" -R "^${name%%-*}[.]runtime_needs\$" -V |
      sed -n "s/^[0-9]*: \(.*needs GLIBC_.*\)/== $name: \1/p"
  fi
done
echo "$passed passed, $failures failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "== failed: ${failed[*]}"
  exit 1
fi
