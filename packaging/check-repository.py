"""check-repository.py <vendordep folder> <unpack folder>

Checks OrvexDriver.json against the Maven repository beside it (repo/): the
fields robot projects read, that every artifact it names exists with its .pom
and maven-metadata.xml, that the desktop-only artifacts are not named, and that
every zip holds exactly its library paths. Unpacks each zip into
<unpack folder>/<artifact>-<classifier>/. Prints one line per failure."""
import json
import pathlib
import sys
import zipfile

vendordep = pathlib.Path(sys.argv[1])
unpack = pathlib.Path(sys.argv[2])
repository = vendordep / "repo"
failures = []

ARCH = {"linuxathena": "athena", "linuxx86-64": "x86-64"}
DRIVER_ZIPS = {c + d: [f"linux/{a}/shared/libOrvexDriver.so"]
               for c, a in ARCH.items() for d in ("", "debug")}
SIM_ZIPS = {"linuxx86-64": ["linux/x86-64/shared/libOrvexSimJNI.so",
                            "linux/x86-64/shared/libwpiHald.so"]}
DESKTOP_ONLY = {"OrvexDriver-sim", "OrvexDriver-sim-java"}


def fail(text):
    failures.append(text)


def artifact_file(dependency, suffix):
    group = dependency["groupId"].replace(".", "/")
    name, version = dependency["artifactId"], dependency["version"]
    return repository / group / name / version / f"{name}-{version}{suffix}"


def check_published(dependency, suffixes):
    for suffix in [".pom", *suffixes]:
        path = artifact_file(dependency, suffix)
        if not path.is_file():
            fail(f"{dependency['artifactId']}: {path} is missing")
    metadata = artifact_file(dependency, "").parent.parent / "maven-metadata.xml"
    if not metadata.is_file():
        fail(f"{dependency['artifactId']}: {metadata} is missing")


def check_zip(path, expected, into):
    if not path.is_file():
        fail(f"{path} is missing")
        return
    with zipfile.ZipFile(path) as archive:
        names = sorted(archive.namelist())
        if names != sorted(expected):
            fail(f"{path.name} holds {names}, expected {sorted(expected)}")
        archive.extractall(into)


try:
    vendor = json.loads((vendordep / "OrvexDriver.json").read_text())
except (OSError, ValueError) as error:
    sys.exit(f"FAIL: OrvexDriver.json does not parse: {error}")

version = vendor.get("version")
expected_fields = {"fileName": "OrvexDriver.json", "name": "OrvexDriver",
                   "uuid": "f16edc59-829b-403b-a905-8e542b643cdb", "cppDependencies": []}
for field, value in expected_fields.items():
    if vendor.get(field) != value:
        fail(f"OrvexDriver.json: {field} is {vendor.get(field)!r}, expected {value!r}")
for field in ("version", "frcYear", "jsonUrl"):
    if not isinstance(vendor.get(field), str) or not vendor[field]:
        fail(f"OrvexDriver.json: {field} is not a text")
urls = vendor.get("mavenUrls")
if not isinstance(urls, list) or not urls:
    fail("OrvexDriver.json: mavenUrls is not a list of URLs")
elif urls[0].startswith("file:") and \
        pathlib.Path(urls[0].removeprefix("file://")).resolve() != repository.resolve():
    fail(f"OrvexDriver.json: the file URL {urls[0]} is not the repository {repository}")

named = set()
java = vendor.get("javaDependencies", [])
if [d.get("artifactId") for d in java] != ["OrvexDriver-java"]:
    fail(f"javaDependencies name {[d.get('artifactId') for d in java]}")
for dependency in java:
    named.add(dependency["artifactId"])
    check_published(dependency, [".jar", "-sources.jar", "-javadoc.jar"])

jni = vendor.get("jniDependencies", [])
if [d.get("artifactId") for d in jni] != ["OrvexDriver-driver"]:
    fail(f"jniDependencies name {[d.get('artifactId') for d in jni]}")
for dependency in jni:
    named.add(dependency["artifactId"])
    if dependency.get("isJar") is not False or dependency.get("skipInvalidPlatforms") is not True:
        fail("OrvexDriver-driver: isJar must be false and skipInvalidPlatforms true")
    if sorted(dependency.get("validPlatforms", [])) != sorted(ARCH):
        fail(f"OrvexDriver-driver: validPlatforms {dependency.get('validPlatforms')}")
    check_published(dependency, [])
    for classifier, paths in DRIVER_ZIPS.items():
        check_zip(artifact_file(dependency, f"-{classifier}.zip"), paths,
                  unpack / f"OrvexDriver-driver-{classifier}")
for dependency in java + jni:
    if dependency.get("version") != version or dependency.get("groupId") != "com.brevant.frc":
        fail(f"{dependency['artifactId']}: group or version differs from the file's")

if named & DESKTOP_ONLY:
    fail(f"OrvexDriver.json names the desktop-only {sorted(named & DESKTOP_ONLY)}")
sim_java = {"groupId": "com.brevant.frc", "artifactId": "OrvexDriver-sim-java", "version": version}
check_published(sim_java, [".jar"])
sim = dict(sim_java, artifactId="OrvexDriver-sim")
check_published(sim, [])
for classifier, paths in SIM_ZIPS.items():
    check_zip(artifact_file(sim, f"-{classifier}.zip"), paths, unpack / f"OrvexDriver-sim-{classifier}")

published = {p.name for p in (repository / "com/brevant/frc").iterdir()}
if published != named | DESKTOP_ONLY:
    fail(f"the repository holds {sorted(published)}")

for text in failures:
    print(f"FAIL: {text}")
if not failures:
    print(f"OrvexDriver.json {version}: names {sorted(named)}; every artifact and zip: ok")
sys.exit(1 if failures else 0)
