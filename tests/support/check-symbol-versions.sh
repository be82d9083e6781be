#!/usr/bin/env bash
# check-symbol-versions.sh <highest GLIBC> <highest GLIBCXX> <library>...
# Prints the highest GLIBC_ and GLIBCXX_ symbol versions each library needs,
# and fails when one is above what the target system offers (given as e.g.
# 2.36 and 3.4.30): the library would not load there.
set -euo pipefail

glibc_limit=$1 glibcxx_limit=$2
shift 2
failed=0

highest() {  # highest <prefix> <version-info>: the highest version needed, or "none"
  grep -oE "Name: $1[0-9.]+" <<<"$2" | sed "s/Name: $1//" | sort -V | tail -n 1 | grep . || echo none
}

above() {  # above <version> <limit>: true if version > limit
  [ "$1" != none ] && [ "$1" != "$2" ] &&
    [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]
}

for library in "$@"; do
  # The version needs (.gnu.version_r): "Name: GLIBC_2.34  Flags: ...".
  info=$(readelf --version-info --wide "$library" | sed -n '/Version needs section/,$p')
  glibc=$(highest GLIBC_ "$info")
  glibcxx=$(highest GLIBCXX_ "$info")
  echo "$library: needs GLIBC_$glibc (offered $glibc_limit), GLIBCXX_$glibcxx (offered $glibcxx_limit)"
  if above "$glibc" "$glibc_limit"; then echo "FAIL: GLIBC_$glibc is above $glibc_limit"; failed=1; fi
  if above "$glibcxx" "$glibcxx_limit"; then echo "FAIL: GLIBCXX_$glibcxx is above $glibcxx_limit"; failed=1; fi
done
exit "$failed"
