"""check_loading.py <repository> <unpack folder> <work folder> <version> <build root>
                 [--platform-libraries <season> <folder>]...

Runs the packaged libraries the way a team's project loads them. GradleRIO
unpacks native zips into one folder, every library of every zip side by side;
for each desktop platform this machine runs, and for each product (the
driver, the device API), such a folder holds only that product's unpacked
zip and a stand-in for WPILib's platform library (the simulated one, built
under the name its build type gives it), and a Java program compiled against
the product's jar alone opens a four-channel controller and reads its
firmware text (none answers: the driver says so and reads zeros, the device
API reads "" never received). A release library beside only the debug
platform library must fail to load. Last, per season, a team's project
simulating on this desktop: every zip the season's vendor-dependency file
names for the platform unpacked side by side, and programs compiled against
the jars it names alone read the firmware a simulated controller reports,
drive its motor and read and set the values the simulation GUI shows by name
through the driver, and drive two four-channel controllers, a single-channel
controller and the board through the device API, reading every value every
20 ms without a read taking longer than 1 ms, and see the watchdogs stop the
motors once disabled.

--platform-libraries <season> <folder>: the season's programs run beside the
platform library in <folder> and every other file there (WPILib's own, with
the libraries it needs) in place of our stand-in; a check whose platform
library the folder lacks is left out. The platform library's own start-up
lines ("HAL Extensions: No extensions found") are not the program's."""
import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys

import platform_output
import platforms

arguments = argparse.ArgumentParser()
for name in ("repository", "unpack", "work"):
    arguments.add_argument(name, type=pathlib.Path)
arguments.add_argument("version")
arguments.add_argument("build_root", type=pathlib.Path)
arguments.add_argument("--platform-libraries", nargs=2, action="append", default=[],
                       metavar=("SEASON", "FOLDER"))
given = arguments.parse_args()
repository, unpack, work, build_root = given.repository, given.unpack, given.work, given.build_root
package = platforms.load(given.version)
wpilib = {season: pathlib.Path(folder) for season, folder in given.platform_libraries}
smoke = pathlib.Path(__file__).with_name("smoke")
# Per product: its jar and zip, the program that opens a controller through
# the jar alone, and what it prints.
PRODUCTS = [
    ("OrvexDriver-java", "OrvexDriver-driver", "OpenQuad",
     ["opened: true", "Firmware version could not be obtained", "read: Firmware Version: [0.0.0]"]),
    ("OrvexLib-java", "OrvexLib-jni", "OpenOrvexLib",
     ["opened: OrvexQuad 1", 'read: "", current NEVER_RECEIVED']),
]
failures = []


def jar(artifact, version):
    return repository / platforms.GROUP.replace(".", "/") / artifact / version / f"{artifact}-{version}.jar"


def unpacked(artifact, version, classifier, into):
    """Every file of the unpacked zip, copied side by side into `into`."""
    into.mkdir(parents=True, exist_ok=True)
    for path in (unpack / f"{artifact}-{version}-{classifier}").rglob("*"):
        if path.is_file():
            shutil.copy(path, into)
    return into


# Short-lived JVMs: the quick compiler alone and the serial collector take a
# quarter less CPU time for what they run (as the builds' own, cmake/JavaBuild.cmake).
QUICK_JVM = ["-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC"]


def compile_program(name, classpath):
    classes = work / f"classes-{name}"
    subprocess.run(["javac", *(f"-J{option}" for option in QUICK_JVM), "--release", "17",
                    "-Xlint:all", "-Werror", "-d", str(classes),
                    "-cp", classpath, str(smoke / f"{name}.java")], check=True)
    return classes


def run(name, classes, classpath, libraries):
    # WPILib's platform library finds the libraries it needs beside it this way.
    environment = {**os.environ, "LD_LIBRARY_PATH": str(libraries)} if wpilib else None
    return subprocess.run(["java", *QUICK_JVM, "-cp", f"{classes}:{classpath}",
                           f"-Djava.library.path={libraries}",
                           name], capture_output=True, text=True, check=False, timeout=120,
                          env=environment)


def expect(what, result, lines):
    """The program printed exactly `lines`, each a text or a pattern (re), and
    exited 0; says the last line, and each line a pattern matched."""
    output = platform_output.program_lines(result.stdout + result.stderr)
    matched = len(output) == len(lines) and all(
        line.fullmatch(text) if isinstance(line, re.Pattern) else line == text
        for line, text in zip(lines, output))
    if result.returncode != 0 or not matched:
        failures.append(f"{what}: printed {output} (exit {result.returncode}), expected {lines}")
    else:
        print(f"{what}: {output[-1]}")
        for line, text in zip(lines, output):
            if isinstance(line, re.Pattern):
                print(f"  {text}")


def platform_files(platform):
    """The platform library of the platform's build type and what it needs: from the folder
    given for its season, every file there but the other build type's platform library (none
    when the folder lacks this one); else our stand-in alone."""
    folder = wpilib.get(platform.season)
    if folder is None:
        return [build_root / platform.build / "lib" / platform.platform_library]
    if not (folder / platform.platform_library).is_file():
        return []
    others = {p.platform_library for p in package.platforms} - {platform.platform_library}
    return [path for path in folder.iterdir() if path.is_file() and path.name not in others]


def place_platform(platform, folder):
    """Puts the platform library and what it needs into `folder`; false when there is none."""
    files = platform_files(platform)
    for path in files:
        shutil.copy(path, folder / path.name)
    if not files:
        print(f"{platform.season} {platform.classifier}: no {platform.platform_library} given, "
              "left out")
    return bool(files)


def check_platform(platform, others, product):
    jar_artifact, zip_artifact, program, lines = product
    version = package.seasons[platform.season].version
    product_jar = str(jar(jar_artifact, version))
    classes = compile_program(program, product_jar)
    folder = unpacked(zip_artifact, version, platform.classifier,
                      work / f"{zip_artifact}-{platform.classifier}")
    if not place_platform(platform, folder):
        return
    expect(f"{platform.season} {platform.classifier} {zip_artifact} zip + {platform.platform_library}",
           run(program, classes, product_jar, folder), lines)
    # The other build type's platform library alone does not satisfy this one.
    for other in others:
        if other.platform_library == platform.platform_library:
            continue
        folder = unpacked(zip_artifact, version, platform.classifier,
                          work / f"{zip_artifact}-{platform.classifier}-beside-{other.platform_library}")
        if not place_platform(other, folder):
            continue
        result = run(program, classes, product_jar, folder)
        missing = f"{platform.platform_library}: cannot open shared object file"
        if result.returncode == 0 or "UnsatisfiedLinkError" not in result.stderr \
                or missing not in result.stderr:
            failures.append(f"{platform.classifier} {zip_artifact} beside only {other.platform_library} "
                            f"did not fail to load for want of {platform.platform_library}: {result.stderr}")
        else:
            print(f"{platform.season} {platform.classifier} {zip_artifact} zip + only "
                  f"{other.platform_library}: fails to load, ok")


def team_project(season, platform):
    """A team's project of the season on the platform, as GradleRIO lays out its desktop
    libraries: every zip the season's vendor-dependency file names valid on the platform
    unpacked side by side, with the platform library under WPILib's name (our stand-in, or
    WPILib's own given for the season). Returns the folder and the class path: every jar the
    file names; no folder when there is no platform library."""
    vendor = json.loads((repository.parent / f"{platforms.NAME}-{season.year}.json").read_text())
    folder = work / f"project-{season.name}-{platform.classifier}"
    for dependency in vendor["jniDependencies"]:
        if platform.classifier in dependency["validPlatforms"]:
            unpacked(dependency["artifactId"], dependency["version"], platform.classifier, folder)
    if not place_platform(platform, folder):
        return None, None
    jars = [str(jar(d["artifactId"], d["version"])) for d in vendor["javaDependencies"]]
    return folder, ":".join(jars)


def check_simulation(season, platform):
    """The team's programs on the simulated devices, built from the project's jars alone."""
    folder, classpath = team_project(season, platform)
    if folder is None:
        return
    what = f"{season.name} {platform.classifier} project"
    classes = compile_program("ReadFirmware", classpath)
    expect(f"{what}: reads a simulated controller", run("ReadFirmware", classes, classpath, folder),
           ["read: Firmware Version: [1.4.12]"])
    classes = compile_program("DriveQuad", classpath)
    expect(f"{what}: a team's test drives a simulated controller",
           run("DriveQuad", classes, classpath, folder),
           ["enabled: heartbeat active", "speed follows the motor model",
            "current follows the motor model", "encoder distance follows the motor model",
            "disabled: watchdog stopped the motor"])
    # A team's test reads the GUI's values with WPILib's SimDeviceSim, whose jars are not here;
    # our SimDeviceValues (the stand-in's control library, beside) makes the same platform calls.
    build = build_root / platform.build
    shutil.copy(build / "lib" / "libOrvexSimControlJNI.so", folder)
    lookup = f"{classpath}:{build / 'standin/java/OrvexSimControl.jar'}"
    classes = compile_program("ReadValues", lookup)
    expect(f"{what}: a team's test reads the GUI's values by name",
           run("ReadValues", classes, lookup, folder),
           ["command read back by name", "voltage set by name read by the driver"])
    classes = compile_program("DriveOrvexLib", classpath)
    expect(f"{what}: a team's robot drives and reads every device through the device API",
           run("DriveOrvexLib", classes, classpath, folder),
           ["read every value of 2 four-channel controllers, 1 single-channel controller and the"
            " board every 20 ms for 4 s",
            "enabled: every motor turns, the readings follow", "no read took longer than 1 ms",
            re.compile(r"slowest read after the warm-up: .*"),
            "disabled: the watchdogs stopped every motor"])


machine = platforms.host_machine()
runnable = [p for p in package.platforms if p.use == "desktop" and p.machine == machine]
for platform in runnable:
    for product in PRODUCTS:
        check_platform(platform, [p for p in runnable if p.season == platform.season and p is not platform],
                       product)
for platform in runnable:
    if platform.release:
        check_simulation(package.seasons[platform.season], platform)
for text in failures:
    print(f"FAIL: {text}")
sys.exit(1 if failures else 0)
