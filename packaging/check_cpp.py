"""check_cpp.py <repository> <unpack folder> <work folder> <version> <build root>

Proves the C++ libraries of the package as a team's C++ project would: per
season and per desktop platform this machine runs (release and debug), only
what the season's vendor-dependency file names in its cppDependencies for the
platform, unpacked side by side as GradleRIO lays them out, with our stand-in
under WPILib's name of the platform library (a team's project has WPILib's);
a program compiled with native-utils' flags of the season against the
headers zips alone (smoke/DriveQuad.cpp) and linked against those libraries
places a simulated controller and drives it through the device API."""
import json
import pathlib
import shutil
import subprocess
import sys

import platforms

repository, unpack, work = (pathlib.Path(a) for a in sys.argv[1:4])
package = platforms.load(sys.argv[4])
build_root = pathlib.Path(sys.argv[5])
program = pathlib.Path(__file__).with_name("smoke") / "DriveQuad.cpp"
EXPECTED = ["read: Firmware Version: [1.4.12]", "enabled: heartbeat active", "speed follows the motor model",
            "encoder distance follows the motor model", "disabled: watchdog stopped the motor"]
# native-utils' C++ flags for team code on a Linux desktop, per season
# (GradleRIO adds its warnings, not -Werror; we add it so that a warning of
# our headers fails here).
FLAGS = ["-Wformat=2", "-pedantic", "-Wno-psabi", "-Wno-unused-parameter",
         "-Wno-error=deprecated-enum-enum-conversion", "-fPIC", "-pthread", "-Wall", "-Wextra", "-Werror"]
STANDARD = {"2026": "-std=c++20", "2027": "-std=c++23"}
failures = []


def unpacked(artifact, version, classifier, into):
    """Every file of the unpacked zip, copied side by side into `into`."""
    into.mkdir(parents=True, exist_ok=True)
    for path in (unpack / f"{artifact}-{version}-{classifier}").rglob("*"):
        if path.is_file():
            shutil.copy(path, into)


def project(season, platform):
    """The platform's libraries of every C++ library the file names, and the
    headers folder of each; the libraries the program links."""
    vendor = json.loads((repository.parent / f"{platforms.NAME}-{season.year}.json").read_text())
    folder = work / f"cpp-{season.name}-{platform.classifier}"
    release = platform.classifier.removesuffix("debug")
    headers, libraries = [], []
    for dependency in vendor["cppDependencies"]:
        if release in dependency["binaryPlatforms"]:
            unpacked(dependency["artifactId"], dependency["version"], platform.classifier, folder)
            headers.append(unpack / f"{dependency['artifactId']}-{dependency['version']}-headers")
            libraries.append(dependency["libName"])
    shutil.copy(build_root / platform.build / "lib" / platform.platform_library, folder)
    return folder, headers, libraries


def check(season, platform):
    folder, headers, libraries = project(season, platform)
    what = f"{season.name} {platform.classifier} C++ project"
    if not libraries:
        failures.append(f"{what}: the vendor-dependency file names no C++ library for it")
        return
    binary = folder / "drive-quad"
    optimise = "-O2" if platform.release else "-O0"
    compiled = subprocess.run(
        ["g++", STANDARD[season.name], *FLAGS, optimise, *[f"-I{h}" for h in headers], str(program),
         f"-L{folder}", *[f"-l{lib}" for lib in libraries], f"-Wl,-rpath,{folder}",
         "-o", str(binary)], capture_output=True, text=True, check=False)
    if compiled.returncode != 0:
        failures.append(f"{what}: does not build against the headers zip and the zips: {compiled.stderr}")
        return
    result = subprocess.run([str(binary)], capture_output=True, text=True, check=False, timeout=120)
    output = (result.stdout + result.stderr).splitlines()
    if result.returncode != 0 or output != EXPECTED:
        failures.append(f"{what}: printed {output} (exit {result.returncode}), expected {EXPECTED}")
    else:
        print(f"{what}: built {STANDARD[season.name]} from its cppDependencies alone, "
              f"drives a simulated controller: ok")


machine = platforms.host_machine()
for platform in package.platforms:
    if platform.use == "desktop" and platform.machine == machine:
        check(package.seasons[platform.season], platform)
for text in failures:
    print(f"FAIL: {text}")
sys.exit(1 if failures else 0)
