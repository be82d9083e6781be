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

# Several tests may start at once: one makes the prefix, the others wait
# until it is complete.
ready=$prefix/.complete
if [ ! -f "$ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$ready" ]; then
      wine wineboot --init >/dev/null 2>&1 && wineserver --wait && touch "$ready"
    fi
  ) 9>"$prefix.lock"
fi

windows_path() { local path=$1; echo "Z:${path//\//\\}"; }
triple=x86_64-w64-mingw32
cxx_runtime=$(dirname "$("$triple-g++-posix" -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(windows_path "$cxx_runtime");$(windows_path "/usr/$triple/lib")"
exec wine "$@"
