#!/usr/bin/env bash
# Compiles each header of the WPILib layer on its own, as a team's code
# includes it, against the stand-ins of the season's WPILib headers, with the
# season's C++ standard (2026 c++20, 2027 c++23) and warnings as errors.
#   check-headers.sh <c++ compiler> <standard> <layer include> <device API include> <stand-ins>
set -euo pipefail
cxx=$1 std=$2 layer=$3 api=$4 declarations=$5
# Clang before 17 knows C++23 by its draft name only.
if [[ $std == c++23 ]] && ! "$cxx" -std=c++23 -x c++ -fsyntax-only /dev/null 2>/dev/null; then
  std=c++2b
fi
flags=(-std="$std" -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wformat=2 -Werror
       -I"$layer" -I"$api" -I"$declarations" -x c++ -fsyntax-only)
for header in "$layer"/orvex/wpilib/*.hpp; do
  name=orvex/wpilib/$(basename "$header")
  printf '#include "%s"\n#include "%s"\nint main() { return 0; }\n' "$name" "$name" | "$cxx" "${flags[@]}" -
  echo "$cxx -std=$std: $name"
done
