#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)
stage() {  # stage <name> <build dir> <cmake options...>
  local name=$1 dir=$2; shift 2
  local start=$SECONDS
  echo "== $name"
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure
  echo "== $name: $((SECONDS - start)) s"
}

stage "x86-64" build/x86-64
