#!/usr/bin/env bash
# Runs a command; passes if it exits with status 0 and its output (standard
# output and error together) holds every one of the given texts.
#   check-output.sh <text>... -- <command> [<argument>...]
set -uo pipefail
texts=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  texts+=("$1")
  shift
done
[ $# -gt 1 ] || { echo "usage: $0 <text>... -- <command>..." >&2; exit 2; }
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ $status -ne 0 ]; then
  echo "check-output: exit status $status"
  exit 1
fi
for text in "${texts[@]}"; do
  if ! grep -qF -- "$text" <<<"$output"; then
    echo "check-output: missing \"$text\""
    exit 1
  fi
done
