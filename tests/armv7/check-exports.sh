#!/usr/bin/env bash
# check-exports.sh <library> <entry list>
# Fails unless the library's dynamic symbol table defines exactly the entry
# functions of the list, each bound to the version node OrvexDriver, and the
# node itself: nothing else of the library is visible to other objects.
set -euo pipefail
library=$1 list=$2

# Defined symbols of the dynamic table as "TYPE NAME". The ARM linker also
# puts LOCAL section symbols (.init, .data) there; they bind nothing.
actual=$(readelf --dyn-syms --wide "$library" |
  awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $5 != "LOCAL" { print $4, $8 }' | LC_ALL=C sort)
expected=$( { echo "OBJECT OrvexDriver"
              grep -v '^#' "$list" | sed 's/^\(.*\)$/FUNC \1@@OrvexDriver/'; } | LC_ALL=C sort)

if [ "$actual" != "$expected" ]; then
  echo "$library: exports differ from $list (< expected, > actual):" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
echo "$library: exactly the $(grep -vc '^#' "$list") entry functions, at OrvexDriver"
