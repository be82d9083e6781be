#!/usr/bin/env bash
# build-libraries.sh <source folder> <build root>
# Builds libOrvexDriver.so for the platforms the host build cannot make, side
# by side, each in <build root>/<name>:
#   armv7         the test command's cross build
#   x86-64-debug  host, without optimisation, with symbols
#   armv7-debug   robot, without optimisation, with symbols
# Each is configured when new; only the library is built, and the debug
# builds leave tests and benchmarks out.
# ORVEX_JOBS (default: the number of cores) is shared among the builds.
set -euo pipefail
source=$1
root=$2
# Called from the outer make: its job server must not reach the inner builds.
unset MAKEFLAGS MFLAGS MAKELEVEL

builds=(armv7 x86-64-debug armv7-debug)
jobs=$(( ${ORVEX_JOBS:-$(nproc)} / ${#builds[@]} ))
[ "$jobs" -ge 1 ] || jobs=1

# Each build is the configure preset of its name (CMakePresets.json), the same
# as the test command's, so either may configure build/armv7 first.
build() {  # build <name>: configure when new, build the library
  local name=$1 dir=$root/$1
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    (cd "$source" && cmake --preset "$name" -B "$dir") || return
  fi
  cmake --build "$dir" --target OrvexDriver -j "$jobs"
}

mkdir -p "$root"
declare -A pids
for name in "${builds[@]}"; do
  build "$name" >"$root/$name-library.log" 2>&1 &
  pids[$name]=$!
done
failed=0
for name in "${builds[@]}"; do
  if ! wait "${pids[$name]}"; then
    echo "== building libOrvexDriver.so in $root/$name failed:"
    cat "$root/$name-library.log"
    failed=1
  fi
done
exit $failed
