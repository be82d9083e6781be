"""presets.py: the build presets (CMakePresets.json) checked against the
package table (platforms.txt), so that the two are one list of builds.

A stage or packaging build is named <arch>-<generation>[-<variant>] and is
made of the hidden presets of those parts (arch-<arch>, generation-<generation>,
variant-<variant>; library-only for a release build no stage tests), in that
order, so its name says what it builds. Every arch of the table has its
arch- part and every season its generation- part; every platform's build is a
preset; every visible preset is a test stage, a build of the package, or a
tool build named by what it runs. Prints one line per disagreement."""
import json
import pathlib
import re
import sys

import platforms

PRESETS = pathlib.Path(__file__).resolve().parent.parent / "CMakePresets.json"
NAME = re.compile(r"(?P<arch>.+?)-(?P<generation>\d{4})(?:-(?P<variant>debug|asan|tsan))?")
# Builds of one program each, named by it (scripts/run-benchmarks.sh, run-demo.sh).
TOOLS = ("bench", "demo")


def problems(package, presets=None):
    """What disagrees between the table and the presets (parsed JSON; by
    default those of CMakePresets.json)."""
    presets = presets if presets is not None else json.loads(PRESETS.read_text())
    configure = {p["name"]: p for p in presets.get("configurePresets", [])}
    visible = [name for name, p in configure.items() if not p.get("hidden")]
    stages = {p["name"] for p in presets.get("testPresets", []) if not p.get("hidden")}
    built = {p["name"]: p.get("configurePreset") for p in presets.get("buildPresets", [])}
    found = []
    found += [f"hidden preset arch-{a} is missing" for a in package.arches if f"arch-{a}" not in configure]
    for season in package.seasons:
        part = configure.get(f"generation-{season}", {})
        if part.get("cacheVariables", {}).get("ORVEX_PLATFORM") != season:
            found.append(f"hidden preset generation-{season} does not set ORVEX_PLATFORM {season}")
    if configure.get("variant-debug", {}).get("cacheVariables", {}).get("CMAKE_BUILD_TYPE") != "Debug":
        found.append("hidden preset variant-debug is not a Debug build")
    for name in visible:
        if built.get(name) != name:
            found.append(f"{name}: no build preset of its name")
        if name not in TOOLS:
            found += name_problems(name, configure[name], package, stages)
    found += [f"test stage {s}: no configure preset of its name" for s in sorted(stages - set(visible))]
    found += [f"the table builds {b} (platforms of {', '.join(p.classifier for p in package.platforms if p.build == b)}),"
              f" which no configure preset names" for b in package.builds if b not in visible]
    return found


def name_problems(name, preset, package, stages):
    match = NAME.fullmatch(name)
    if not match or match["arch"] not in package.arches or match["generation"] not in package.seasons:
        return [f"{name}: not named <arch>-<generation>[-debug|-asan|-tsan] after an arch and a season of "
                f"{platforms.TABLE.name}"]
    variant = match["variant"]
    parts = ["base", f"arch-{match['arch']}", f"generation-{match['generation']}"]
    parts += [f"variant-{variant}"] if variant else ([] if name in stages else ["library-only"])
    found = []
    if preset.get("inherits") != parts:
        found.append(f"{name}: inherits {preset.get('inherits')}, its name says {parts}")
    if name in stages and variant == "debug":
        found.append(f"{name}: a debug build has no tests, yet it is a test stage")
    if name not in stages and name not in package.builds:
        found.append(f"{name}: neither a test stage nor a build of the package")
    return found


def main():
    found = problems(platforms.load(version=""))
    for text in found:
        print(f"FAIL: presets: {text}")
    if not found:
        print("build presets and packaging/platforms.txt: one list of builds: ok")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
