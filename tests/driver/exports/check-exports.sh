#!/usr/bin/env bash
# Checks the dynamic interface of libOrvexDriver.so:
#   check-exports.sh <library> <expected-symbols file> <platform library> [<platform generation>]
# - the library defines exactly the symbols of the file (one a line; blank
#   lines and '#' comments ignored), each bound to the version node
#   OrvexDriver, plus the node's own symbol;
# - its name is libOrvexDriver.so, it needs the platform library of its build
#   type (libwpiHal.so for release, libwpiHald.so for debug) and not the
#   other, and finds it beside itself (run path $ORIGIN);
# - it leaves every platform function (HAL_*) to the platform library, and
#   needs those of its platform generation (2026, the default, or 2027): on
#   2027 the enabled state comes from HAL_GetOutputsEnabled, never the stub
#   HAL_GetSystemActive.
# Works on libraries of any target architecture (readelf reads them all).
set -euo pipefail

library=$1
expected_file=$2
platform=$3
generation=${4:-2026}
node=OrvexDriver
failed=0
fail() { echo "FAIL: $*"; failed=1; }

symbols=$(readelf --dyn-syms --wide "$library")
dynamic=$(readelf --dynamic --wide "$library")

# Columns of readelf --dyn-syms: Num Value Size Type Bind Vis Ndx Name.
defined=$(awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $8 != "" && $5 != "LOCAL" {print $8}' <<<"$symbols" | sort)
undefined=$(awk '$1 ~ /^[0-9]+:$/ && $7 == "UND" && $8 != "" {sub(/@.*/, "", $8); print $8}' <<<"$symbols" | sort)

expected=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$expected_file" | grep -v '^$' | sort || true)
want=$( (echo "$node"; sed "s/\$/@@$node/" <<<"$expected") | grep -v '^@@' | sort)
# Older and newer readelf print the node's own symbol with or without @@node.
got=$(sed "s/^$node@@$node\$/$node/" <<<"$defined" | sort)

if [[ "$got" != "$want" ]]; then
  fail "defined dynamic symbols differ from $expected_file (< expected, > found):"
  diff <(echo "$want") <(echo "$got") | grep '^[<>]' || true
fi

# Read whole before matching: grep -q leaves at the first match, and under
# pipefail the writer's broken pipe would fail the check now and then.
versions=$(readelf --version-info --wide "$library")
grep -q "Name: $node\$" <<<"$versions" ||
  fail "no version node $node is defined"

needed=$(sed -nE 's/.*\(NEEDED\).*\[(.*)\]$/\1/p' <<<"$dynamic")
grep -qxF "$platform" <<<"$needed" || fail "$platform is not needed"
other=$([ "$platform" = libwpiHal.so ] && echo libwpiHald.so || echo libwpiHal.so)
grep -qxF "$other" <<<"$needed" && fail "$other is needed (the platform library of the other build type)"
grep -q '(SONAME).*\[libOrvexDriver\.so\]$' <<<"$dynamic" || fail "SONAME is not libOrvexDriver.so"
grep -q '(RUNPATH).*\[\$ORIGIN\]$' <<<"$dynamic" || fail "RUNPATH is not \$ORIGIN"

if grep -q '^HAL_' <<<"$defined"; then
  fail "platform functions defined in the library: $(grep '^HAL_' <<<"$defined" | tr '\n' ' ')"
fi
calls=(HAL_InitializeCAN HAL_CleanCAN HAL_CAN_SendMessage HAL_CAN_ReceiveMessage
       HAL_ReadCANPacketLatest HAL_InitializeI2C HAL_WriteI2C HAL_ReadI2C HAL_CloseI2C)
case "$generation" in
  2026) calls+=(HAL_GetSystemActive) ;;
  2027) calls+=(HAL_GetOutputsEnabled)
        grep -qx HAL_GetSystemActive <<<"$undefined" &&
          fail "HAL_GetSystemActive is called: a stub that never reports the robot enabled on 2027" ;;
  *) fail "unknown platform generation '$generation'" ;;
esac
for call in "${calls[@]}"; do
  grep -qx "$call" <<<"$undefined" || fail "$call is not left to the platform library"
done

if [[ $failed -eq 0 ]]; then echo "exports of $library: ok"; fi
exit $failed
