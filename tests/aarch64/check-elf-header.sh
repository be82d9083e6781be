#!/usr/bin/env bash
# check-elf-header.sh <library>...
# Fails unless each library is built for 64-bit ARM Linux: ELF64, little
# endian, machine AArch64 (whose calling convention is hard-float throughout).
set -euo pipefail

failed=0
fail() { echo "$1: $2" >&2; failed=1; }

for library in "$@"; do
  header=$(readelf --file-header "$library")
  grep -Eq '^ *Class: +ELF64$' <<<"$header" || fail "$library" "not ELF64"
  grep -Eq '^ *Data: +.*little endian$' <<<"$header" || fail "$library" "not little endian"
  grep -Eq '^ *Machine: +AArch64$' <<<"$header" || fail "$library" "machine is not AArch64"
  [ "$failed" -eq 0 ] && echo "$library: ELF64 little endian, AArch64"
done
exit "$failed"
