#!/usr/bin/env bash
# Runs a command; passes if it exits with the status expected (0 unless
# --status names another) and its output (standard output and error together)
# holds every one of the given texts.
#   check-output.sh [--status <status>] <text>... -- <command> [<argument>...]
set -uo pipefail
expected=0
if [ "${1:-}" = --status ]; then
  expected=$2
  shift 2
fi
texts=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  texts+=("$1")
  shift
done
[ $# -gt 1 ] || { echo "usage: $0 [--status <status>] <text>... -- <command>..." >&2; exit 2; }
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ $status -ne "$expected" ]; then
  echo "check-output: exit status $status, expected $expected"
  exit 1
fi
for text in "${texts[@]}"; do
  if ! grep -qF -- "$text" <<<"$output"; then
    echo "check-output: missing \"$text\""
    exit 1
  fi
done
