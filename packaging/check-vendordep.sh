#!/usr/bin/env bash
# check-vendordep.sh <build folder>
# Checks what `cmake --build <build folder> --target vendordep` packaged under
# <build folder>/vendordep, against packaging/platforms.txt:
# - check_repository.py: per season the vendor-dependency file (year key and
#   folder, fields, list entry), every artifact, zip and checksum;
# - check_libraries.py: each library's platform, what it needs (the platform
#   library of its build type, only its zip's libraries of ours, only the
#   platform functions the headers declare), the driver's exports, stripped
#   or not;
# - check_maven.py: Debian's Maven resolves it all offline, checksums enforced;
# - check_loading.py: the driver loads and runs in a folder laid out as
#   GradleRIO lays out native libraries, and fails beside the wrong platform
#   library; per season, a project of the vendor-dependency file's zips and
#   jars drives a simulated controller;
# - test_platforms.py, test_library_needs.py: the season rule, the rule of
#   what a library needs;
# - a release package refuses URLs that are not https://.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# Sources only: no byte code written into the source tree.
python="/usr/bin/python3 -B"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
root=$(cache ORVEX_BUILD_ROOT)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
failed=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

$python "$here/check_repository.py" "$build" "$work/unpacked" "$version" || failed=1
$python "$here/check_libraries.py" "$work/unpacked" "$build/driver/java/native-methods.txt" "$version" ||
  failed=1
$python "$here/check_maven.py" "$build/vendordep/repo" "$work/maven" "$version" || failed=1
$python "$here/check_loading.py" "$build/vendordep/repo" "$work/unpacked" "$work/loading" \
  "$version" "$root" || failed=1

(cd "$here" && $python -m unittest -q test_platforms test_library_needs) || failed=1

release() {  # release <maven URL> <JSON URL> <website>: make_vendordep.py --release
  $python "$here/make_vendordep.py" --out "$work/release" --version "$version" --maven-url "$1" \
    --json-url "$2" --website "$3" --release >/dev/null 2>&1
}
https=https://example.org
if release "file://$work/repo" "$https/{year}.json" "$https" ||
   release "$https/maven" "file://$work/{year}.json" "$https" ||
   release "$https/maven" "$https/{year}.json" "http://example.org"; then
  echo "FAIL: a release package accepted a URL that is not https://"
  failed=1
elif ! release "$https/maven" "$https/{year}.json" "$https" ||
     ! release "$https/maven" "$https/{year}.json" ""; then
  echo "FAIL: a release package refused https:// URLs"
  failed=1
else
  echo "release package: refuses file: and http: URLs, takes https://: ok"
fi

[ $failed -eq 0 ] && echo "vendordep package: ok"
exit $failed
