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
# emulation), so running them together keeps the cores busy. The package's
# library-only builds (the folders of packaging/platforms.txt that no stage
# makes) build beside them, for the same reason. Each stage
# writes build/<stage>.log; the log of a failing stage is shown and the
# command fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)

# The stages are the test presets of CMakePresets.json, each with the
# configure and build presets of its name (build folder build/<stage>).
known=$(ctest --list-presets | sed -n 's/^ *"\(.*\)".*/\1/p')

build() {  # build <stage>: build it once (configured already)
  cmake --build --preset "$1" -j "$build_jobs"
}

run() {  # run <stage>: run its tests in parallel
  # Every test case takes seconds; one that hangs fails after 5 minutes
  # (the presets' timeout) instead of holding up the command.
  ctest --preset "$1" -j "$jobs"
}

# The package is made from the build of this stage.
packager=x86-64-2026

library() {  # library <folder>: build the package's libraries of a folder no stage makes
  ORVEX_JOBS=$build_jobs /usr/bin/python3 -B packaging/build_libraries.py "$PWD" "$PWD/build" \
    "$PWD/build/$packager" "$1"
}

vendordep() {  # package the vendor library and check the package
  cmake --preset $packager >/dev/null &&
    ORVEX_JOBS=$jobs cmake --build --preset $packager --target vendordep -j "$jobs" &&
    packaging/check-vendordep.sh build/$packager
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

# The package's library-only builds: its build folders that no stage makes.
libraries=()
if [ $package -eq 1 ]; then
  mapfile -t libraries < <(/usr/bin/python3 -B packaging/build_libraries.py "$PWD" "$PWD/build" \
    "$PWD/build/$packager" --list | grep -vxF "$known")
fi

# The builds share the cores and the memory as a pool of compile jobs, at
# about 1 GiB a job at most (the GoogleTest-heavy sources take 300 to 500 MiB
# each), twice as many as cores, since tests run beside them: each build gets
# an equal share, and with fewer jobs than builds (stages and library-only
# builds), that many build at a time with one job each. More compilers than
# that only take turns on the cores: a build with 8 compile jobs a core took
# a fifth more CPU time than one with 2.
memory_gib=$(awk '/^MemTotal:/ {print int($2 / 1048576)}' /proc/meminfo)
total_jobs=$(( 2 * jobs < memory_gib ? 2 * jobs : memory_gib ))
builders=$(( ${#stages[@]} + ${#libraries[@]} ))
build_jobs=$(( total_jobs / (builders > 0 ? builders : 1) ))
[ "$build_jobs" -ge 1 ] || build_jobs=1
slots=$(( total_jobs / build_jobs ))

mkdir -p build
: >build/vendordep.log
start=$SECONDS
failed=()
report() {  # report <stage> <status>
  echo "== $1: $([ "$2" -eq 0 ] && echo passed || echo FAILED) in $((SECONDS - start)) s"
  [ "$2" -eq 0 ] || failed+=("$1")
}

# Every stage is configured first, side by side; then the builds queue: the
# cross builds first, since their tests run under an emulator and take
# longest, then the native ones, then the package's library-only builds,
# which have no tests to wait for.
declare -A configuring
for name in "${stages[@]}"; do
  cmake --preset "$name" >"build/$name.log" 2>&1 &
  configuring[$name]=$!
done
queue=() native=()
for name in "${stages[@]}"; do
  if ! wait "${configuring[$name]}"; then
    report "$name" 1
  elif grep -q '^CMAKE_TOOLCHAIN_FILE:' "build/$name/CMakeCache.txt"; then
    queue+=("stage $name")
  else
    native+=("stage $name")
  fi
done
queue+=("${native[@]}")
for name in "${libraries[@]}"; do
  queue+=("library $name")
done

# At most $slots builds at a time; a stage's tests start as its build ends.
declare -A running
building=0 library_failed=0
while [ ${#queue[@]} -gt 0 ] || [ ${#running[@]} -gt 0 ]; do
  while [ ${#queue[@]} -gt 0 ] && [ $building -lt $slots ]; do
    read -r kind name <<<"${queue[0]}"
    queue=("${queue[@]:1}")
    if [ "$kind" = library ]; then
      library "$name" >>build/vendordep.log 2>&1 &
    else
      build "$name" >>"build/$name.log" 2>&1 &
    fi
    running[$!]="$kind $name"
    building=$((building + 1))
  done
  wait -n -p ended "${!running[@]}" && status=0 || status=$?
  read -r kind name <<<"${running[$ended]}"
  unset "running[$ended]"
  case $kind in
    library)
      building=$((building - 1))
      [ $status -eq 0 ] || library_failed=1 ;;
    stage)
      building=$((building - 1))
      if [ $status -eq 0 ]; then
        run "$name" >>"build/$name.log" 2>&1 &
        running[$!]="tests $name"
      else
        report "$name" $status
      fi ;;
    tests)
      report "$name" $status ;;
  esac
done

if [ $library_failed -ne 0 ]; then
  echo "== vendordep: FAILED building the libraries of the folders no stage makes"
  failed+=(vendordep)
elif [ $package -eq 1 ] && [ ${#failed[@]} -eq 0 ]; then
  begin=$SECONDS
  vendordep >>build/vendordep.log 2>&1 && result=0 || result=$?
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
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "build/$name.log" | tail -n 1 || true)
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
