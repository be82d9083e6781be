#!/usr/bin/env bash
# wine-run.sh <prefix> <program.exe> [arguments...]
# Runs a Windows test program under wine64, headless and quiet, in the wine
# prefix <prefix> (made on first use). The program finds its DLLs beside it,
# and the MinGW C++ run time and winpthread DLLs, which the tests share with
# the simulated platform, in the cross compiler's folders.
set -euo pipefail
prefix=$1
shift

export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win64
# No display, no window, no installer of wine's own add-ons.
unset DISPLAY WAYLAND_DISPLAY
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Several tests may start at once: one at a time passes here.
# - The first makes the prefix.
# - One wine server serves the whole run, kept 60 s after its last program
#   ends: a server that stops and starts again between two tests costs each
#   its start, and a program connecting just as it stops fails.
# - A new server's system programs (services, devices, desktop) are started
#   here with their output on /dev/null: started by a test, they would hold
#   its output pipe open, and CTest would wait for them until the timeout.
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  ready=$prefix/.complete
  # The programs that stay (server, system programs) must not keep the lock.
  if [ ! -f "$ready" ]; then
    wine wineboot --init </dev/null >/dev/null 2>&1 9>&- && wineserver --wait 9>&- &&
      touch "$ready"
  fi
  # Status 0: a new server (2: one is running).
  if wineserver --persistent=60 </dev/null >/dev/null 2>&1 9>&-; then
    wine wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$prefix.lock"

windows_path() { local path=$1; echo "Z:${path//\//\\}"; }
triple=x86_64-w64-mingw32
cxx_runtime=$(dirname "$("$triple-g++-posix" -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(windows_path "$cxx_runtime");$(windows_path "/usr/$triple/lib")"

# Once in a long loaded run (two cores, every stage at once) wine ended a
# program at its start with status 1, having written nothing; that was not
# seen again in hundreds of starts. A program of ours always writes
# something, so such a start is reported and made once more; a program that
# fails after it ran fails as it is.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  status=0
  wine "$@" >"$out" 2>"$err" || status=$?
  [ "$status" -eq 1 ] && [ ! -s "$out" ] && [ ! -s "$err" ] && [ "$attempt" -eq 1 ] || break
  echo "wine-run.sh: $1 ended at its start with status 1 and no output; starting it again" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
