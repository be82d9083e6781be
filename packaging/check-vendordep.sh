#!/usr/bin/env bash
# check-vendordep.sh <build folder>
# Checks what `cmake --build <build folder> --target vendordep` packaged under
# <build folder>/vendordep:
# - OrvexDriver.json parses and names exactly the published robot artifacts,
#   and every zip holds exactly its library paths (check-repository.py);
# - each libOrvexDriver.so is built for its platform (32-bit ARM with the
#   soft-float ABI, or x86-64), exports exactly the native methods of the Java
#   classes and needs the platform library it does not contain;
# - the debug libraries are unoptimised with symbols, the others optimised;
# - a Java program compiled against the published jars alone, run with the
#   libraries of the linuxx86-64 and simulated-platform zips, reads the
#   firmware text of a simulated four-channel controller.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source=$(dirname "$here")
vendordep=$build/vendordep
failed=0
fail() { echo "FAIL: $*"; failed=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/check-repository.py" "$vendordep" "$work/unpacked" || failed=1

library_of() { echo "$work/unpacked/OrvexDriver-driver-$1/linux/$2/shared/libOrvexDriver.so"; }
check_library() {  # check_library <classifier> <arch> <machine> <class>
  local classifier=$1 library before=$failed
  failed=0
  library=$(library_of "$1" "$2")
  [ -f "$library" ] || { fail "$classifier: no library unpacked"; return; }
  local header
  header=$(readelf -h "$library")
  grep -Eq "Machine: +$3\$" <<<"$header" || fail "$classifier: machine is not $3"
  grep -Eq "Class: +$4\$" <<<"$header" || fail "$classifier: class is not $4"
  if [ "$2" = athena ]; then
    grep -Eq 'Flags:.*soft-float ABI' <<<"$header" || fail "$classifier: not the soft-float ABI"
  fi
  bash "$source/tests/exports/check-exports.sh" "$library" "$build/java/native-methods.txt" |
    sed "s|$work/unpacked/||" || fail "$classifier: exports"
  # GCC records its options in the debug information of each unit.
  local producers
  producers=$(readelf --debug-dump=info "$library" 2>/dev/null | grep 'DW_AT_producer.*GNU C++' || true)
  [ -n "$producers" ] || { fail "$classifier: no debug information"; return; }
  if [[ $classifier == *debug ]]; then
    grep -v -- ' -O0' <<<"$producers" | grep -q . && fail "$classifier: a unit is optimised"
  else
    grep -q -- ' -O0' <<<"$producers" && fail "$classifier: a unit is not optimised"
  fi
  [ $failed -eq 0 ] && echo "$classifier: $3, $4$([ "$2" = athena ] && echo ', soft-float ABI'): ok"
  [ "$before" -eq 0 ] || failed=1
}
for debug in "" debug; do
  check_library "linuxathena$debug" athena ARM ELF32
  check_library "linuxx86-64$debug" x86-64 "Advanced Micro Devices X86-64" ELF64
done

# The robot program of a team: jars from the repository, libraries from the zips.
repo=$vendordep/repo/com/brevant/frc
version=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["version"])' \
          "$vendordep/OrvexDriver.json")
classpath=$repo/OrvexDriver-java/$version/OrvexDriver-java-$version.jar
classpath+=:$repo/OrvexDriver-sim-java/$version/OrvexDriver-sim-java-$version.jar
libraries=$work/desktop
mkdir -p "$libraries"
cp "$(library_of linuxx86-64 x86-64)" "$work"/unpacked/OrvexDriver-sim-linuxx86-64/linux/x86-64/shared/* \
   "$libraries/"
javac --release 17 -Xlint:all -Werror -d "$work/classes" -cp "$classpath" \
      "$here/smoke/ReadFirmware.java"
expected="read: Firmware Version: [1.4.12]"
output=$(java -cp "$work/classes:$classpath" -Djava.library.path="$libraries" ReadFirmware 2>&1) ||
  fail "the Java program failed: $output"
if grep -qxF "$expected" <<<"$output"; then
  echo "Java program on the packaged artifacts: $expected"
else
  fail "the Java program printed '$output', expected '$expected'"
fi

[ $failed -eq 0 ] && echo "vendordep package: ok"
exit $failed
