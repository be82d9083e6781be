"""check_repository.py <build folder> <unpack folder> <version>

Checks the vendor-dependency files that the build's vendordep target wrote
(<build folder>/vendordep) and the Maven repository beside them (repo/) against packaging/platforms.txt: per season the file's folder and year
key follow the season rule, the fields robot projects read, the list entry;
every artifact a file names exists with its .pom and maven-metadata.xml, the
desktop-only zips are valid on desktop platforms only, every zip named is
there (each valid platform, release and debug) and holds exactly its paths,
every file has a .sha1 and .md5 that verify, and the metadata carries the
source's time, not the build's. Unpacks each zip into
<unpack folder>/<artifact>-<version>-<classifier>/. Prints one line per failure."""
import hashlib
import json
import pathlib
import sys
import zipfile

import make_repository
import make_vendordep
import platforms

build, unpack = (pathlib.Path(a) for a in sys.argv[1:3])
vendordep = build / "vendordep"
repository = vendordep / "repo"
package = platforms.load(sys.argv[3])
failures = []
# Never deployed to a robot.
DESKTOP_ONLY = make_repository.SIM
PLATFORM_LIBRARY_NAMES = {f"{prefix}wpihal{debug}.{extension}" for prefix, extension in
                          (("lib", "so"), ("lib", "dylib"), ("", "dll"))
                          for debug in ("", "d")}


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


def check_zip(artifact, version, classifier, expected):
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
        if sorted(archive.namelist()) != sorted(expected):
            fail(f"{path.name} holds {sorted(archive.namelist())}, expected {sorted(expected)}")
        archive.extractall(unpack / f"{artifact}-{version}-{classifier}")


def load_json(path):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError) as error:
        fail(f"{path} does not parse: {error}")
        return None


def check_year(season, found):
    """The file's folder is the year value under the key the rule names."""
    vendor = load_json(found)
    if vendor is None:
        return None
    year = found.parent.name
    key = platforms.year_key(year)
    other = {"frcYear", "wpilibYear"} - {key}
    if vendor.get(key) != year or other & vendor.keys():
        fail(f"{found}: a file in folder {year} carries {key} {year!r} and no {other.pop()}")
    entry = load_json(vendordep / f"{year}.json")
    wanted = {"path": f"{year}/{found.name}", "name": platforms.NAME, "version": season.version,
              "uuid": make_vendordep.UUID}
    if not isinstance(entry, list) or len(entry) != 1 or \
            any(entry[0].get(k) != v for k, v in wanted.items()) or \
            not all(isinstance(entry[0].get(k), str) for k in ("description", "website")):
        fail(f"{year}.json is not the list entry {wanted} with a description and website")
    return vendor


def check_fields(vendor, season):
    expected = {"fileName": "OrvexDriver.json", "name": platforms.NAME, "version": season.version,
                "uuid": make_vendordep.UUID, "cppDependencies": []}
    for field, value in expected.items():
        if vendor.get(field) != value:
            fail(f"season {season.name}: {field} is {vendor.get(field)!r}, expected {value!r}")
    if not isinstance(vendor.get("jsonUrl"), str) or not vendor["jsonUrl"]:
        fail(f"season {season.name}: jsonUrl is not a text")
    urls = vendor.get("mavenUrls")
    if not isinstance(urls, list) or not urls:
        fail(f"season {season.name}: mavenUrls is not a list of URLs")
    elif urls[0].startswith("file:") and \
            pathlib.Path(urls[0].removeprefix("file://")).resolve() != repository.resolve():
        fail(f"season {season.name}: the file URL {urls[0]} is not the repository {repository}")


def check_dependencies(vendor, season):
    """What the file names is published: the jars (the driver's with its
    sources and javadoc), and each zip artifact of the table as one native
    dependency, valid on the season's release platforms of its uses, with the
    zip of every platform of those uses."""
    version = season.version
    java = vendor.get("javaDependencies", [])
    jni = vendor.get("jniDependencies", [])
    expected = list(platforms.JARS) + [z.artifact for z in package.zips]
    named = [d.get("artifactId") for d in java + jni]
    if named != expected:
        fail(f"season {season.name} names {named}, expected {expected}")
    for dependency in java + jni:
        if dependency.get("version") != version or dependency.get("groupId") != platforms.GROUP:
            fail(f"{dependency.get('artifactId')}: group or version differs from the file's")
    check_published(make_repository.JAVA, version, [".jar", "-sources.jar", "-javadoc.jar"])
    check_published(make_repository.SIM_JAVA, version, [".jar"])
    native = {d.get("artifactId"): d for d in jni}
    for package_zip in package.zips:
        check_native(native.get(package_zip.artifact, {}), package_zip, season)
    return set(named)


def check_native(dependency, package_zip, season):
    artifact = package_zip.artifact
    check_published(artifact, season.version, [])
    if dependency.get("isJar") is not False or dependency.get("skipInvalidPlatforms") is not True:
        fail(f"{artifact}: isJar must be false and skipInvalidPlatforms true")
    valid = dependency.get("validPlatforms", [])
    expected = package.valid_platforms(package_zip, season.name)
    if sorted(valid) != sorted(expected):
        fail(f"{artifact}: validPlatforms {valid}, expected {expected}")
    rows = package.of_season(season.name)
    if artifact == DESKTOP_ONLY:
        robot = {p.classifier for p in rows if p.use != "desktop"}
        if package_zip.uses != ("desktop",) or robot & set(valid):
            fail(f"{artifact} is for the desktop only, but is valid on {sorted(robot & set(valid))} "
                 f"(uses {package_zip.uses})")
    # GradleRIO takes a release build's zip by the platform's name, a debug
    # build's by the name + "debug".
    for platform in package.zip_platforms(package_zip, season.name):
        if platform.classifier.removesuffix("debug") not in valid:
            fail(f"{artifact}: {platform.classifier} has a zip, but no valid platform of that name")
        check_zip(artifact, season.version, platform.classifier, package_zip.entries(platform))
    for classifier in valid:
        for suffix in ("", "debug"):
            if not artifact_file(artifact, season.version, f"-{classifier}{suffix}.zip").is_file():
                fail(f"{artifact}: valid on {classifier}, but has no {classifier}{suffix} zip")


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
    found = sorted(vendordep.glob(f"*/{platforms.NAME}-{season.version}.json"))
    if len(found) != 1:
        fail(f"season {season.name}: {len(found)} files {platforms.NAME}-{season.version}.json")
        continue
    vendor = check_year(season, found[0])
    if vendor is not None:
        check_fields(vendor, season)
        named |= check_dependencies(vendor, season)
        print(f"{found[0].relative_to(vendordep)}: {platforms.year_key(found[0].parent.name)} "
              f"{found[0].parent.name}, names {sorted(named)}")
published = {p.name for p in (repository / platforms.GROUP.replace(".", "/")).iterdir()}
if published != named:
    fail(f"the repository holds {sorted(published)}, the files name {sorted(named)}")
check_checksums()

for text in failures:
    print(f"FAIL: {text}")
if not failures:
    print("every artifact, zip and checksum: ok")
sys.exit(1 if failures else 0)
