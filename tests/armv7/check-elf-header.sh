#!/usr/bin/env bash
# check-elf-header.sh <library>...
# Fails unless each library is built for the robot controller: 32-bit ARM ELF,
# EABI version 5 with the soft-float calling convention (floating-point
# arguments in core registers, as the robot's system libraries expect), for
# the ARMv7-A architecture with VFPv3.
set -euo pipefail

failed=0
fail() { echo "$1: $2" >&2; failed=1; }

for library in "$@"; do
  header=$(readelf --file-header "$library")
  attributes=$(readelf --arch-specific "$library")
  grep -Eq '^ *Class: +ELF32$' <<<"$header" || fail "$library" "not ELF32"
  grep -Eq '^ *Machine: +ARM$' <<<"$header" || fail "$library" "machine is not ARM"
  grep -Eq '^ *Flags: +0x[0-9a-f]+, Version5 EABI, soft-float ABI$' <<<"$header" ||
    fail "$library" "not EABI5 with the soft-float ABI flag"
  grep -Eq '^ *Tag_CPU_arch: v7$' <<<"$attributes" || fail "$library" "not built for ARMv7"
  grep -Eq '^ *Tag_FP_arch: VFPv3$' <<<"$attributes" || fail "$library" "not built for VFPv3"
  # Present only when floating-point arguments travel in VFP registers.
  if grep -q 'Tag_ABI_VFP_args' <<<"$attributes"; then
    fail "$library" "passes floating-point arguments in VFP registers (hard-float)"
  fi
  [ "$failed" -eq 0 ] && echo "$library: ARM ELF32, EABI5 soft-float, ARMv7-A with VFPv3"
done
exit "$failed"
