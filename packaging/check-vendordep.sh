#!/usr/bin/env bash
# check-vendordep.sh <build folder> [--platform-libraries <season> <folder>]...
# Checks what `cmake --build <build folder> --target vendordep` packaged under
# <build folder>/vendordep, against packaging/platforms.txt:
# - presets.py: the build presets and the table are one list of builds;
# - the same sources package the same bytes: the jars are packed again by
#   their build (new entry times), the target runs again in another time zone
#   and umask, and every file of the package must equal the first one's;
# - check_repository.py: per season the vendor-dependency file as WPILib's
#   checker reads it (its <year>/ copy, the one the checker takes; the same
#   file at its stable address; year key, fields, list entry), every
#   artifact with its sources and javadoc, zip, licence and checksum;
# - check_libraries.py: each library's platform, what it needs (the platform
#   library of its build type, only its zip's libraries of ours, only the
#   platform functions the headers declare), the driver's and the device
#   API's exports, stripped
#   or not;
# - check_maven.py: Debian's Maven resolves it all offline, checksums enforced;
# - check_loading.py: the driver and the device API load and run in a folder
#   laid out as GradleRIO lays out native libraries, and fail beside the wrong
#   platform library; per season, a project of the vendor-dependency file's
#   zips and jars drives simulated controllers through both (beside WPILib's own platform library
#   of a season, with --platform-libraries: check_loading.py);
# - check_cpp.py: per season and desktop platform of this machine, a team's
#   C++ program built against the headers zip alone and linked against the
#   zips the file names drives a simulated controller;
# - test_platforms.py, test_vendordep.py, test_library_needs.py, test_macho.py,
#   test_runtime_needs.py, test_platform_output.py: the season rule, the
#   presets' rule, the release's addresses and the copies the vendor checker
#   takes, the rule of what a library needs, the rules of a macOS library,
#   the rule of what a robot library needs of its system's run-time libraries,
#   the platform library's own lines in a program's output.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# Sources only: no byte code written into the source tree.
python="/usr/bin/python3 -B"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
root=$(cache ORVEX_BUILD_ROOT)
version=$(cache CMAKE_PROJECT_VERSION)
inputs=$build/packaging/inputs.txt
failed=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

$python "$here/presets.py" || failed=1

# Built twice from the same libraries: the second time with every jar packed
# anew by its build, elsewhere in time zone and umask.
begin=$SECONDS
cp -a "$build/vendordep" "$work/first"
sed -n 's/^target|[^|]*|\([^|]\+\)|.*/\1/p' "$inputs" | xargs rm -f
if (umask 077 && TZ=Pacific/Kiritimati LC_ALL=C cmake --build "$build" --target vendordep \
      >"$work/again.log" 2>&1); then
  if diff -r "$work/first" "$build/vendordep" >"$work/differences" 2>&1; then
    echo "packaged twice, the jars packed anew: every file the same," \
         "$(find "$work/first" -type f | wc -l) files ($((SECONDS - begin)) s): ok"
  else
    echo "FAIL: the second package differs from the first:"
    cat "$work/differences"
    failed=1
  fi
else
  echo "FAIL: packaging a second time failed:"
  cat "$work/again.log"
  failed=1
fi

$python "$here/check_repository.py" "$build" "$work/unpacked" "$version" || failed=1
$python "$here/check_libraries.py" "$work/unpacked" "$(sed -n 's/^native-methods|//p' "$inputs")" \
  "$version" || failed=1
$python "$here/check_maven.py" "$build/vendordep/maven" "$work/maven" "$version" || failed=1
$python "$here/check_loading.py" "$build/vendordep/maven" "$work/unpacked" "$work/loading" \
  "$version" "$root" "${@:2}" || failed=1
$python "$here/check_cpp.py" "$build/vendordep/maven" "$work/unpacked" "$work/cpp" "$version" "$root" ||
  failed=1

(cd "$here" && $python -m unittest -q test_platforms test_vendordep test_library_needs test_macho \
  test_runtime_needs test_platform_output) || failed=1

[ $failed -eq 0 ] && echo "vendordep package: ok"
exit $failed
