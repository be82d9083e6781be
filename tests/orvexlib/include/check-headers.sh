#!/usr/bin/env bash
# Compiles each public header of the device API on its own, as a team's
# code includes it, with the C++ compiler given (and the C header also as
# C with the matching C compiler), warnings as errors.
#   check-headers.sh <c++ compiler> <c compiler> <include folder>
set -euo pipefail
cxx=$1 cc=$2 include=$3
warnings=(-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror)
for header in "$include"/orvex/*.h "$include"/orvex/*.hpp; do
  name=orvex/$(basename "$header")
  # Twice, to show it guards itself.
  printf '#include "%s"\n#include "%s"\nint main() { return 0; }\n' "$name" "$name" |
    "$cxx" -std=c++20 "${warnings[@]}" -I"$include" -x c++ -fsyntax-only -
  echo "$cxx: $name"
done
for header in "$include"/orvex/*.h; do
  name=orvex/$(basename "$header")
  printf '#include "%s"\nint main(void) { return 0; }\n' "$name" |
    "$cc" -std=c99 "${warnings[@]}" -I"$include" -x c -fsyntax-only -
  echo "$cc: $name (C)"
done
