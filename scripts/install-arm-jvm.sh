#!/usr/bin/env bash
# Unpacks Debian's armel OpenJDK 17 runtime (the Zero interpreter) and the
# libraries it loads into a private root, where the armv7 stage runs the Java
# tests under `qemu-arm -L <root>` (cmake/toolchain-armv7.cmake names it).
# The armel runtime cannot be installed beside the host's amd64 JDK (the two
# packages break each other), so its packages are fetched with apt-get
# download, through a package list of the armel architecture of its own (the
# system's apt set-up is left as it is), and unpacked with dpkg -x; their
# absolute symbolic links are made to point into the root. Does nothing when
# the root is complete. Run by scripts/install-deps.sh test.
#   scripts/install-arm-jvm.sh [<root>]   (default: build/arm-jvm)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)/build/arm-jvm}
java=usr/lib/jvm/java-17-openjdk-armel/bin/java
packages=(openjdk-17-jre-headless libc6 libgcc-s1 libstdc++6 zlib1g libatomic1 libffi8)

stamp=$root/.packages
[ -x "$root/$java" ] && [ "$(cat "$stamp" 2>/dev/null)" = "${packages[*]}" ] && exit 0

echo "Unpacking the armel Java runtime into $root"
mkdir -p "$(dirname "$root")"
work=$(mktemp -d "$root.work.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/debs" "$work/root"
touch "$work/status"
apt=(apt-get -q -o APT::Architecture=armel -o APT::Architectures::=armel
     -o Dir::State::Lists="$work/lists" -o Dir::State::status="$work/status"
     -o Dir::Cache="$work/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
"${apt[@]}" update >/dev/null
(cd "$work/debs" && "${apt[@]}" download "${packages[@]}" >/dev/null)
for package in "$work"/debs/*.deb; do
  dpkg -x "$package" "$work/root"
done
find "$work/root" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$work/root$target")" "$link"
done
echo "${packages[*]}" >"$work/root/.packages"
rm -rf "$root"
mv -T "$work/root" "$root"
