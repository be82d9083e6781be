"""check_loading.py <repository> <unpack folder> <work folder> <version> <build root>

Runs the packaged driver the way a team's project loads it. GradleRIO unpacks
native zips into one folder, every library of every zip side by side; for
each desktop platform this machine runs, such a folder holds only that
platform's unpacked zip and a stand-in for WPILib's platform library (the
simulated one, built under the name its build type gives it), and a Java
program compiled against the driver's jar alone opens a four-channel
controller and reads its firmware text (none answers: the driver says so and
reads zeros). A release library beside only the debug platform library must
fail to load. Last, per season, a team's project simulating on this desktop:
every zip the season's vendor-dependency file names for the platform unpacked
side by side, and programs compiled against the jars it names alone read the
firmware a simulated controller reports, drive its motor, and read and set
the values the simulation GUI shows by name."""
import json
import pathlib
import shutil
import subprocess
import sys

import platforms

repository, unpack, work = (pathlib.Path(a) for a in sys.argv[1:4])
package = platforms.load(sys.argv[4])
build_root = pathlib.Path(sys.argv[5])
smoke = pathlib.Path(__file__).with_name("smoke")
# The driver's artifacts, which the smoke programs open a controller through.
DRIVER_JAR, DRIVER_ZIP = "OrvexDriver-java", "OrvexDriver-driver"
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


def compile_program(name, classpath):
    classes = work / f"classes-{name}"
    subprocess.run(["javac", "--release", "17", "-Xlint:all", "-Werror", "-d", str(classes),
                    "-cp", classpath, str(smoke / f"{name}.java")], check=True)
    return classes


def run(name, classes, classpath, libraries):
    return subprocess.run(["java", "-cp", f"{classes}:{classpath}", f"-Djava.library.path={libraries}",
                           name], capture_output=True, text=True, check=False, timeout=120)


def expect(what, result, lines):
    output = (result.stdout + result.stderr).splitlines()
    if result.returncode != 0 or output != lines:
        failures.append(f"{what}: printed {output} (exit {result.returncode}), expected {lines}")
    else:
        print(f"{what}: {lines[-1]}")


def stand_in(platform):
    return build_root / platform.build / "lib" / platform.platform_library


def check_platform(platform, others):
    version = package.seasons[platform.season].version
    driver_jar = str(jar(DRIVER_JAR, version))
    classes = compile_program("OpenQuad", driver_jar)
    folder = unpacked(DRIVER_ZIP, version, platform.classifier, work / platform.classifier)
    shutil.copy(stand_in(platform), folder)
    expect(f"{platform.season} {platform.classifier} zip + {platform.platform_library}",
           run("OpenQuad", classes, driver_jar, folder),
           ["opened: true", "Firmware version could not be obtained", "read: Firmware Version: [0.0.0]"])
    # The other build type's platform library alone does not satisfy this one.
    for other in others:
        if other.platform_library == platform.platform_library:
            continue
        folder = unpacked(DRIVER_ZIP, version, platform.classifier,
                          work / f"{platform.classifier}-beside-{other.platform_library}")
        shutil.copy(stand_in(other), folder)
        result = run("OpenQuad", classes, driver_jar, folder)
        missing = f"{platform.platform_library}: cannot open shared object file"
        if result.returncode == 0 or "UnsatisfiedLinkError" not in result.stderr \
                or missing not in result.stderr:
            failures.append(f"{platform.classifier} beside only {other.platform_library} did not fail "
                            f"to load for want of {platform.platform_library}: {result.stderr}")
        else:
            print(f"{platform.season} {platform.classifier} zip + only {other.platform_library}: "
                  "fails to load, ok")


def team_project(season, platform):
    """A team's project of the season on the platform, as GradleRIO lays out its desktop
    libraries: every zip the season's vendor-dependency file names valid on the platform
    unpacked side by side, with the platform library under WPILib's name (our stand-in).
    Returns the folder and the class path: every jar the file names."""
    vendor = json.loads((repository.parent / f"{platforms.NAME}-{season.year}.json").read_text())
    folder = work / f"project-{season.name}-{platform.classifier}"
    for dependency in vendor["jniDependencies"]:
        if platform.classifier in dependency["validPlatforms"]:
            unpacked(dependency["artifactId"], dependency["version"], platform.classifier, folder)
    shutil.copy(stand_in(platform), folder / platform.platform_library)
    jars = [str(jar(d["artifactId"], d["version"])) for d in vendor["javaDependencies"]]
    return folder, ":".join(jars)


def check_simulation(season, platform):
    """The team's programs on the simulated devices, built from the project's jars alone."""
    folder, classpath = team_project(season, platform)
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
    lookup = f"{classpath}:{build / 'sim/control/OrvexSimControl.jar'}"
    classes = compile_program("ReadValues", lookup)
    expect(f"{what}: a team's test reads the GUI's values by name",
           run("ReadValues", classes, lookup, folder),
           ["command read back by name", "voltage set by name read by the driver"])


machine = platforms.host_machine()
runnable = [p for p in package.platforms if p.use == "desktop" and p.machine == machine]
for platform in runnable:
    check_platform(platform, [p for p in runnable if p.season == platform.season and p is not platform])
for platform in runnable:
    if platform.release:
        check_simulation(package.seasons[platform.season], platform)
for text in failures:
    print(f"FAIL: {text}")
sys.exit(1 if failures else 0)
