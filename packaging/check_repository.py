"""check_repository.py <build folder> <unpack folder> <version>

Checks the vendor package that the build's vendordep target wrote
(<build folder>/vendordep) against packaging/platforms.txt, reading each
vendor-dependency file as WPILib's vendor checker reads one:
- per season the file under its version in its season's folder
  (<year>/OrvexDriver-<version>.json, the one copy the checker takes: it
  refuses a file whose season is not its folder's name), the same file at
  its stable address (its jsonUrl, which serves it when it is a file: URL),
  the year key of the season rule, every field robot projects read with its
  type, a valid uuid, and the season's entry of the vendor list
  (<year>_metadata.json: name, uuid, description, website[, instructions]);
- every artifact it names is in the repository (mavenUrls) with its .pom and
  maven-metadata.xml: each jar with its -sources and -javadoc jar, each zip of
  every valid platform, release and debug, holding exactly its paths; the
  desktop-only zips valid on desktop platforms only; the debug files kept
  apart in their <platform>symbols zip, which no file names;
- every jar, zip and POM carries the licence; every file has a .sha1 and .md5
  that verify; the metadata carries the source's time, not the build's.
No C++ dependency is the one warning the checker gives. Unpacks each zip
(with its symbols zip, as a developer would beside it for gdb) into
<unpack folder>/<artifact>-<version>-<classifier>/. Prints one line per failure."""
import hashlib
import json
import pathlib
import sys
import uuid
import zipfile

import make_repository
import make_vendordep
import platforms

build, unpack = (pathlib.Path(a) for a in sys.argv[1:3])
source = pathlib.Path(__file__).resolve().parent.parent
vendordep = build / "vendordep"
repository = vendordep / "maven"
package = platforms.load(sys.argv[3])
licence = (pathlib.Path(__file__).resolve().parent.parent / "LICENSE").read_bytes()
failures = []
PLATFORM_LIBRARY_NAMES = {f"{prefix}wpihal{debug}.{extension}" for prefix, extension in
                          (("lib", "so"), ("lib", "dylib"), ("", "dll"))
                          for debug in ("", "d")}
FIELDS = {"fileName": str, "name": str, "version": str, "uuid": str, "mavenUrls": list,
          "jsonUrl": str, "javaDependencies": list, "jniDependencies": list, "cppDependencies": list}


def fail(text):
    failures.append(text)


def artifact_file(artifact, version, suffix):
    return repository / platforms.GROUP.replace(".", "/") / artifact / version / f"{artifact}-{version}{suffix}"


def check_published(artifact, version, suffixes):
    for suffix in [".pom", *suffixes]:
        if not artifact_file(artifact, version, suffix).is_file():
            fail(f"{artifact}: {artifact_file(artifact, version, suffix)} is missing")
    metadata = artifact_file(artifact, version, "").parent.parent / "maven-metadata.xml"
    listed = metadata.is_file() and f"<version>{version}</version>" in metadata.read_text()
    if not listed:
        fail(f"{artifact}: {metadata} is missing or does not list {version}")


def check_zip(artifact, version, classifier, expected, into):
    path = artifact_file(artifact, version, f"-{classifier}.zip")
    if not path.is_file():
        fail(f"{path} is missing")
        return
    with zipfile.ZipFile(path) as archive:
        # GradleRIO unpacks every zip into one folder: a file named like WPILib's
        # platform library would replace it there.
        for name in archive.namelist():
            if pathlib.PurePosixPath(name).name.lower() in PLATFORM_LIBRARY_NAMES:
                fail(f"{path.name} holds {name}, named like WPILib's platform library")
        expected = [*expected, make_repository.ZIP_LICENCE]
        if sorted(archive.namelist()) != sorted(expected):
            fail(f"{path.name} holds {sorted(archive.namelist())}, expected {sorted(expected)}")
        archive.extractall(unpack / f"{artifact}-{version}-{into}")


def load_json(path):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError) as error:
        fail(f"{path} does not parse: {error}")
        return None


def check_season_files(season):
    """The file under its version, in its season's folder, as the checker
    takes it; the same at its stable address (which the checker would refuse:
    its folder is not the season's); the list entry. Returns the file's
    content."""
    stable = vendordep / f"{platforms.NAME}-{season.year}.json"
    versioned = vendordep / season.year / f"{platforms.NAME}-{season.version}.json"
    vendor = load_json(versioned)
    if vendor is None:
        return None
    refusal = platforms.checker_refusal(versioned.parent.name, vendor)
    if refusal:
        fail(f"{versioned.relative_to(vendordep)}: WPILib's vendor checker refuses it: {refusal}")
    if not stable.is_file() or stable.read_bytes() != versioned.read_bytes():
        fail(f"{stable} is missing or not the file of {versioned.relative_to(vendordep)}")
    key = platforms.year_key(season.year)
    other = ({"frcYear", "wpilibYear"} - {key}).pop()
    if vendor.get(key) != season.year or other in vendor:
        fail(f"{versioned.name}: carries {key} {vendor.get(key)!r} (not {season.year!r}) or {other}")
    entry = load_json(vendordep / f"{season.year}_metadata.json")
    wanted = {"name": platforms.NAME, "uuid": make_vendordep.UUID}
    if not isinstance(entry, list) or len(entry) != 1 or \
            any(entry[0].get(k) != v for k, v in wanted.items()) or \
            not all(isinstance(entry[0].get(k), str) for k in ("description", "website")) or \
            set(entry[0]) - {"name", "uuid", "description", "website", "instructions"}:
        fail(f"{season.year}_metadata.json is not one entry {wanted} with a description and website "
             "(and instructions at most)")
    return vendor


def check_fields(vendor, season):
    """The fields WPILib's checker reads, their types and values."""
    for field, kind in FIELDS.items():
        if not isinstance(vendor.get(field), kind):
            fail(f"season {season.name}: {field} is {vendor.get(field)!r}, not a {kind.__name__}")
    expected = {"fileName": f"{platforms.NAME}.json", "name": platforms.NAME, "version": season.version,
                "uuid": make_vendordep.UUID}
    for field, value in expected.items():
        if vendor.get(field) != value:
            fail(f"season {season.name}: {field} is {vendor.get(field)!r}, expected {value!r}")
    try:
        uuid.UUID(str(vendor.get("uuid")))
    except ValueError:
        fail(f"season {season.name}: uuid {vendor.get('uuid')!r} is not a UUID")
    urls = vendor.get("mavenUrls") or [""]
    if urls[0].startswith("file:") and \
            pathlib.Path(urls[0].removeprefix("file://")).resolve() != repository.resolve():
        fail(f"season {season.name}: the Maven URL {urls[0]} is not the repository {repository}")
    check_json_url(str(vendor.get("jsonUrl")), season)


def check_json_url(url, season):
    """`vendordep --update` fetches jsonUrl and takes a newer version: it must
    be the season's one address, whatever the version."""
    if not url.endswith(f"/{platforms.NAME}-{season.year}.json"):
        fail(f"season {season.name}: jsonUrl {url} is not the season's address "
             f".../{platforms.NAME}-{season.year}.json: no update would be found there")
    if url.startswith("file:"):
        served = pathlib.Path(url.removeprefix("file://"))
        stable = vendordep / f"{platforms.NAME}-{season.year}.json"
        if not served.is_file() or served.resolve() != stable.resolve():
            fail(f"season {season.name}: jsonUrl {url} does not serve {stable}")


def check_dependencies(vendor, season):
    """What the file names is published: each jar with its sources and
    javadoc, each zip artifact of the table as one native dependency, valid on
    the season's release platforms of its uses, with the zip of every
    platform of those uses."""
    version = season.version
    java = vendor.get("javaDependencies") or []
    jni = vendor.get("jniDependencies") or []
    cpp = vendor.get("cppDependencies") or []
    expected = ([j.artifact for j in package.jars] + [z.artifact for z in package.zips if not z.cpp]
                + [z.artifact for z in package.zips if z.cpp])
    named = [d.get("artifactId") for d in java + jni + cpp]
    if named != expected:
        fail(f"season {season.name} names {named}, expected {expected}")
    for dependency in java + jni + cpp:
        if dependency.get("version") != version or dependency.get("groupId") != platforms.GROUP:
            fail(f"{dependency.get('artifactId')}: group or version differs from the file's")
    for jar in package.jars:
        check_published(jar.artifact, version, [".jar", "-sources.jar", "-javadoc.jar"])
        check_jar_companions(jar.artifact, version)
    native = {d.get("artifactId"): d for d in jni + cpp}
    for package_zip in package.zips:
        check_native(native.get(package_zip.artifact, {}), package_zip, season)
    if not cpp:
        print(f"WARN: season {season.name}: no C++ dependencies: C++ robot projects cannot use it")
    return set(named)


def check_jar_companions(artifact, version):
    """The -sources jar holds the source of every class of the jar, and the
    -javadoc jar a page for each."""
    def names(suffix):
        path = artifact_file(artifact, version, suffix)
        return set(zipfile.ZipFile(path).namelist()) if path.is_file() else set()
    classes = {n.removesuffix(".class") for n in names(".jar") if n.endswith(".class") and "$" not in n}
    sources = {n.removesuffix(".java") for n in names("-sources.jar") if n.endswith(".java")}
    pages = {n.removesuffix(".html") for n in names("-javadoc.jar") if n.endswith(".html")}
    if not classes or classes != sources:
        fail(f"{artifact}: the sources jar holds {sorted(sources)}, the jar's classes are {sorted(classes)}")
    if "index" not in pages or not classes & pages:
        fail(f"{artifact}: the javadoc jar has no index or no page of a class")


def check_cpp(dependency, package_zip, season):
    """A C++ library as GradleRIO reads it: its library's name, shared, its
    headers zip holding exactly the header folder's headers; its platforms."""
    artifact = package_zip.artifact
    if (dependency.get("libName") != package_zip.libraries[0] or dependency.get("sharedLibrary") is not True
            or dependency.get("headerClassifier") != "headers"
            or dependency.get("skipInvalidPlatforms") is not True):
        fail(f"{artifact}: libName {package_zip.libraries[0]}, sharedLibrary, headerClassifier headers and "
             f"skipInvalidPlatforms expected, not {dependency}")
    check_zip(artifact, season.version, "headers", list(package_zip.header_files(source)), "headers")
    return dependency.get("binaryPlatforms", [])


def check_native(dependency, package_zip, season):
    artifact = package_zip.artifact
    check_published(artifact, season.version, [])
    if package_zip.cpp:
        valid = check_cpp(dependency, package_zip, season)
    elif dependency.get("isJar") is not False or dependency.get("skipInvalidPlatforms") is not True:
        fail(f"{artifact}: isJar must be false and skipInvalidPlatforms true")
    if not package_zip.cpp:
        valid = dependency.get("validPlatforms", [])
    expected = package.valid_platforms(package_zip, season.name)
    if sorted(valid) != sorted(expected):
        fail(f"{artifact}: valid (binary) platforms {valid}, expected {expected}")
    robot = {p.classifier for p in package.of_season(season.name) if p.use == "robot"}
    if "robot" not in package_zip.uses and robot & set(valid):
        fail(f"{artifact} is for the desktop only, but is valid on {sorted(robot & set(valid))}")
    # GradleRIO takes a release build's zip by the platform's name, a debug
    # build's by the name + "debug".
    for platform in package.zip_platforms(package_zip, season.name):
        if platform.classifier.removesuffix("debug") not in valid:
            fail(f"{artifact}: {platform.classifier} has a zip, but no valid platform of that name")
        check_zip(artifact, season.version, platform.classifier, package_zip.entries(platform),
                  platform.classifier)
        if platform.symbols_classifier:
            check_zip(artifact, season.version, platform.symbols_classifier,
                      package_zip.debug_entries(platform), platform.classifier)
    for classifier in valid:
        for suffix in ("", "debug"):
            if not artifact_file(artifact, season.version, f"-{classifier}{suffix}.zip").is_file():
                fail(f"{artifact}: valid on {classifier}, but has no {classifier}{suffix} zip")


def check_licence():
    """Every jar and zip holds LICENSE; every POM names the table's licence."""
    for path in sorted(repository.rglob("*.jar")) + sorted(repository.rglob("*.zip")):
        name = make_repository.JAR_LICENCE if path.suffix == ".jar" else make_repository.ZIP_LICENCE
        with zipfile.ZipFile(path) as archive:
            if name not in archive.namelist() or archive.read(name) != licence:
                fail(f"{path.name} does not hold the licence as {name}")
    for path in sorted(repository.rglob("*.pom")):
        text = path.read_text()
        if f"<name>{package.licence.name}</name>" not in text or package.licence.url not in text:
            fail(f"{path.name} does not name the licence {package.licence.name}")


# The project's stand-ins of WPILib (orvexlib/wpilib/declarations/) compile and
# test the WPILib layer here; a team's build has WPILib's own, which ours must
# never shadow: no published jar or headers zip holds one.
STAND_INS = ("edu/wpi/first/", "org/wpilib/", "com/brevant/frc/wpistandin/", "frc/", "units/", "wpi/",
             "StandIn.hpp")


def check_no_stand_ins():
    for path in sorted(repository.rglob("*.jar")) + sorted(repository.rglob("*-headers.zip")):
        with zipfile.ZipFile(path) as archive:
            found = [name for name in archive.namelist() if name.startswith(STAND_INS)]
        if found:
            fail(f"{path.name} holds the project's stand-ins of WPILib: {found[:3]}")


def check_per_season_jars():
    """A per-season jar is each season's own build: no two seasons publish the same classes."""
    for jar in (j for j in package.jars if j.per_season):
        classes = [artifact_file(jar.artifact, s.version, ".jar").read_bytes() for s in package.seasons.values()
                   if artifact_file(jar.artifact, s.version, ".jar").is_file()]
        if len(set(classes)) != len(package.seasons):
            fail(f"{jar.artifact}: the seasons' jars are not one each and each their own")


def check_checksums():
    files = [p for p in repository.rglob("*") if p.is_file()]
    sums = {p for p in files if p.suffix in (".sha1", ".md5")}
    for path in sorted(set(files) - sums):
        data = path.read_bytes()
        for algorithm in ("sha1", "md5"):
            beside = path.with_name(f"{path.name}.{algorithm}")
            if not beside.is_file() or beside.read_text().strip() != hashlib.new(algorithm, data).hexdigest():
                fail(f"{beside.relative_to(repository)} is missing or does not verify")
    for path in sums:
        if not path.with_suffix("").is_file():
            fail(f"{path.relative_to(repository)} has no file")
    time = make_repository.source_time(pathlib.Path(__file__).parent).strftime("%Y%m%d%H%M%S")
    for metadata in repository.rglob("maven-metadata.xml"):
        if f"<lastUpdated>{time}</lastUpdated>" not in metadata.read_text():
            fail(f"{metadata.relative_to(repository)}: lastUpdated is not the source's time {time}")


named = set()
for season in package.seasons.values():
    vendor = check_season_files(season)
    if vendor is not None:
        check_fields(vendor, season)
        named |= check_dependencies(vendor, season)
        print(f"{season.year}/{platforms.NAME}-{season.version}.json: {platforms.year_key(season.year)} "
              f"{season.year}, names {sorted(named)}")
published = {p.name for p in (repository / platforms.GROUP.replace(".", "/")).iterdir()}
if published != named:
    fail(f"the repository holds {sorted(published)}, the files name {sorted(named)}")
check_licence()
check_no_stand_ins()
check_per_season_jars()
check_checksums()

for text in failures:
    print(f"FAIL: {text}")
if not failures:
    print("every file, artifact, zip, licence and checksum: ok")
sys.exit(1 if failures else 0)
