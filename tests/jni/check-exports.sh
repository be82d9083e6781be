#!/usr/bin/env bash
# check-exports.sh <library> <expected-symbols file>
# The library's dynamic symbol table defines exactly the symbols of the file
# (one a line), each bound to the version node OrvexDriver, and the node's own
# symbol; nothing else (no JNI_OnLoad, no driver internals; local section
# symbols do not count). Also checks the soname and the platform library needed.
set -euo pipefail
library=$1
expected_file=$2

expected=$( { sed 's/$/@@OrvexDriver/' "$expected_file"; echo OrvexDriver; } | sort -u)
defined=$(readelf --dyn-syms --wide "$library" |
  awk 'NF >= 8 && $1 ~ /^[0-9]+:$/ && $5 != "LOCAL" && $7 != "UND" { print $8 }' | sort)

status=0
if [ "$expected" != "$defined" ]; then
  echo "Exports differ from $expected_file (< expected, > defined):"
  diff <(echo "$expected") <(echo "$defined") || true
  status=1
fi
echo "$(grep -c '^Java_' <<<"$expected") entry functions expected"

dynamic=$(readelf --dynamic --wide "$library")
grep -q 'Library soname: \[libOrvexDriver.so\]' <<<"$dynamic" || { echo "soname is not libOrvexDriver.so"; status=1; }
grep -q 'Shared library: \[libwpiHald.so\]' <<<"$dynamic" || { echo "libwpiHald.so is not needed"; status=1; }
exit $status
