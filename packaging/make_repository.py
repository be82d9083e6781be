"""make_repository.py --repository <folder> --version <version> --source <folder>
    --build-root <folder> --inputs <file> [--website <url>] [--scratch <folder>]

Writes the Maven repository of the vendor library afresh, for every season of
packaging/platforms.txt under its package version:
- each jar row: the jar its CMake target built, with a -sources jar of its
  .java files and a -javadoc jar of their Javadoc;
- each zip row: one zip per platform of its uses, holding its libraries under
  <folder>/shared/ (release: stripped, with <library>.debug beside, or in a
  <platform>symbols zip where the platform's arch keeps debug files apart; a
  macOS library's debug files are its dSYM bundle, beside a debug library);
- each cpp row: the same, with a Windows DLL's import library beside it, and a
  -headers zip of its headers;
- a .pom per artifact naming the licence, and maven-metadata.xml;
- a .sha1 and .md5 beside every file.
Every jar and zip holds the repository's LICENSE, and is written entry by
entry with fixed times, modes and order: the time is SOURCE_DATE_EPOCH, or
else the last commit's, so the same sources give the same bytes on any
machine at any time. <inputs> is what the vendordep target wrote: each
target's jar and Java sources."""
import argparse
import datetime
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import zipfile

import platforms

# What the licence is filed as in a jar (Maven's habit) and in a zip, where
# GradleRIO unpacks every vendor's zips into one folder.
JAR_LICENCE = "META-INF/LICENSE"
ZIP_LICENCE = f"{platforms.NAME}-LICENSE.txt"
MANIFEST = "META-INF/MANIFEST.MF"


def source_time(source):
    """The time the files carry: SOURCE_DATE_EPOCH, or the last commit's."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        result = subprocess.run(["git", "-C", str(source), "log", "-1", "--format=%ct"],
                                capture_output=True, text=True, check=False)
        epoch = result.stdout.strip() if result.returncode == 0 else ""
    # Zip times start in 1980; a source without history gets that start.
    earliest = datetime.datetime(1980, 1, 1, tzinfo=datetime.timezone.utc)
    time = datetime.datetime.fromtimestamp(int(epoch or 0), datetime.timezone.utc)
    return max(time, earliest)


def read_inputs(path):
    """Per CMake target (jar, [sources], [what its Javadoc compiles against
    beside the package's jars])."""
    targets = {}
    for line in pathlib.Path(path).read_text().splitlines():
        kind, *values = line.split("|")
        if kind == "target":
            name, jar, classpath, *sources = values
            targets[name] = (jar, [s for s in sources if s], [c for c in classpath.split(";") if c])
    return targets


def write_archive(target, entries, time):
    """A zip or jar of `entries` (path in the archive -> bytes), the same bytes
    for the same entries: sorted (a jar's manifest first, as a JarInputStream
    reads it), one time, libraries executable and the rest plain files."""
    first = [name for name in ("META-INF/", MANIFEST) if name in entries]
    stamp = time.timetuple()[:6]
    with zipfile.ZipFile(target, "w") as archive:
        for name in first + sorted(set(entries) - set(first)):
            info = zipfile.ZipInfo(name, stamp)
            executable = name.endswith((".so", ".dll", ".dylib")) or name.endswith("/")
            info.external_attr = (0o40755 if name.endswith("/") else 0o100755 if executable
                                  else 0o100644) << 16
            info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED
            info.create_system = 3   # Unix, whatever machine writes it
            archive.writestr(info, entries[name])


def jar_entries(files, artifact, licence):
    """A jar's entries: `files` (path -> bytes) with our manifest and licence."""
    manifest = (f"Manifest-Version: 1.0\r\nImplementation-Title: {artifact}\r\n"
                f"Implementation-Vendor: {platforms.MAKER}\r\n\r\n")
    return {**files, "META-INF/": b"", MANIFEST: manifest.encode(), JAR_LICENCE: licence}


def classes_of(jar):
    """The files of a built jar but its manifest and folders: what javac wrote."""
    with zipfile.ZipFile(jar) as archive:
        return {name: archive.read(name) for name in archive.namelist()
                if not name.endswith("/") and name != MANIFEST}


def package_path(source):
    """Where a .java file goes in a sources jar: its package's folders."""
    path = pathlib.Path(source)
    match = re.search(r"^\s*package\s+([\w.]+)\s*;", path.read_text(), re.M)
    return "/".join([*(match.group(1).split(".") if match else []), path.name])


def javadoc(sources, classpath, work):
    """The Javadoc of the sources, held to the full lint as the jars' builds
    hold it (cmake/JavaBuild.cmake): syntax, HTML, references, and every
    public member documented with its tags."""
    out = work / "javadoc"
    shutil.rmtree(out, ignore_errors=True)
    # Its JVM with the quick compiler alone and the serial collector, as the
    # builds run theirs (cmake/JavaBuild.cmake): a quarter less CPU time.
    subprocess.run(["javadoc", "-J-XX:TieredStopAtLevel=1", "-J-XX:+UseSerialGC",
                    "-quiet", "-Xdoclint:all", "-Werror", "-notimestamp", "-encoding",
                    "UTF-8", "--release", "17", "-d", str(out), "-classpath", classpath, *sources],
                   check=True, env=dict(os.environ, LC_ALL="C.UTF-8", TZ="UTC"))
    return {path.relative_to(out).as_posix(): path.read_bytes()
            for path in sorted(out.rglob("*")) if path.is_file()}


def release_files(platform, library, work):
    """The library stripped of its symbols and debug information, and those in
    <library>.debug, which the stripped one names (.gnu_debuglink)."""
    folder = work / platform.season / platform.classifier
    folder.mkdir(parents=True, exist_ok=True)
    stripped, debug = folder / library.name, folder / f"{library.name}.debug"
    shutil.copyfile(library, stripped)
    # objcopy would stamp a PE file it writes with the time of the copy:
    # both keep the library's own (none, as linked).
    objcopy = [platform.objcopy(), "--preserve-dates"]
    subprocess.run([*objcopy, "--only-keep-debug", stripped.name, debug.name], cwd=folder, check=True)
    # A DLL's symbol table is no part of what loads it (its exports are a
    # table of their own): all of it goes.
    strip = "--strip-all" if platform.windows else "--strip-unneeded"
    subprocess.run([*objcopy, strip, f"--add-gnu-debuglink={debug.name}", stripped.name],
                   cwd=folder, check=True)
    return stripped, debug


def macos_files(platform, library, build, work):
    """A macOS library as built (debug) or stripped of its debug map and
    local symbols (release: llvm-strip signs the arm64 slice anew), and its
    dSYM bundle's files (path in the bundle -> file): dsymutil gathers the
    debug information from the objects the debug map names, from the build
    folder, universal as the library (it joins the slices with a lipo: LLVM's)."""
    folder = work / platform.season / platform.classifier
    folder.mkdir(parents=True, exist_ok=True)
    shipped = library
    if platform.release:
        shipped = folder / library.name
        subprocess.run(["llvm-strip-14", "-S", "-x", str(library), "-o", str(shipped)], check=True)
    tools = work / "tools"
    tools.mkdir(exist_ok=True)
    if not (tools / "lipo").exists():
        (tools / "lipo").symlink_to(shutil.which("llvm-lipo-14"))
    bundle = folder / f"{library.name}.dSYM"
    shutil.rmtree(bundle, ignore_errors=True)
    subprocess.run(["dsymutil-14", f"--oso-prepend-path={build}", str(library), "-o", str(bundle)],
                   check=True, env=dict(os.environ, PATH=f"{tools}:{os.environ['PATH']}"))
    return shipped, {path.relative_to(folder).as_posix(): path
                     for path in sorted(bundle.rglob("*")) if path.is_file()}


def library_files(package_zip, platform, build_root, work):
    """Path in the platform's zip -> file, and path in its symbols zip ->
    file, for the zip's libraries as the platform's build made them."""
    entries, apart = {}, {}
    for library in package_zip.libraries:
        built = platform.built(build_root, library)
        entry = platform.entry(library)
        if platform.macos:
            entries[entry], bundle = macos_files(platform, built, pathlib.Path(build_root) / platform.build, work)
            shared = entry.rsplit("/", 1)[0]
            (apart if platform.release else entries).update(
                {f"{shared}/{path}": file for path, file in bundle.items()})
            continue
        if not platform.release:
            entries[entry] = built
            continue
        entries[entry], debug = release_files(platform, built, work)
        (apart if platform.debug_entries(library) else entries)[f"{entry}.debug"] = debug
    if package_zip.cpp and platform.windows:
        for library in package_zip.libraries:
            entries[platform.import_entry(library)] = platform.built_import(build_root, library)
    return entries, apart


class Repository:
    def __init__(self, root, time, package, website):
        self.root = root
        self.time = time
        self.package = package
        self.website = website
        self.licence = (pathlib.Path(__file__).resolve().parent.parent / "LICENSE").read_bytes()
        self.versions = {}   # artifact -> versions, in the order written

    def folder(self, artifact, version):
        folder = self.root / platforms.GROUP.replace(".", "/") / artifact / version
        folder.mkdir(parents=True, exist_ok=True)
        return folder

    def file(self, artifact, version, suffix):
        return self.folder(artifact, version) / f"{artifact}-{version}{suffix}"

    def jar(self, artifact, version, suffix, files):
        write_archive(self.file(artifact, version, suffix), jar_entries(files, artifact, self.licence),
                      self.time)

    def zip(self, artifact, version, classifier, files):
        """files: path in the zip -> file on disk; the licence beside them."""
        entries = {name: pathlib.Path(path).read_bytes() for name, path in files.items()}
        write_archive(self.file(artifact, version, f"-{classifier}.zip"),
                      {**entries, ZIP_LICENCE: self.licence}, self.time)

    def pom(self, artifact, version, packaging):
        self.versions.setdefault(artifact, []).append(version)
        licence = self.package.licence
        url = f"\n  <url>{self.website}</url>" if self.website else ""
        self.file(artifact, version, ".pom").write_text(f"""\
<?xml version="1.0" encoding="UTF-8"?>
<project xmlns="http://maven.apache.org/POM/4.0.0"
         xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
         xsi:schemaLocation="http://maven.apache.org/POM/4.0.0 http://maven.apache.org/xsd/maven-4.0.0.xsd">
  <modelVersion>4.0.0</modelVersion>
  <groupId>{platforms.GROUP}</groupId>
  <artifactId>{artifact}</artifactId>
  <version>{version}</version>
  <packaging>{packaging}</packaging>
  <name>{artifact}</name>
  <description>{self.package.artifact(artifact).description}</description>{url}
  <organization>
    <name>{platforms.MAKER}</name>
  </organization>
  <licenses>
    <license>
      <name>{licence.name}</name>
      <url>{licence.url}</url>
      <distribution>repo</distribution>
    </license>
  </licenses>
</project>
""")

    def finish(self):
        """maven-metadata.xml per artifact, then the checksums of every file."""
        updated = self.time.strftime("%Y%m%d%H%M%S")
        for artifact, versions in self.versions.items():
            listed = "\n".join(f"      <version>{v}</version>" for v in versions)
            (self.folder(artifact, versions[0]).parent / "maven-metadata.xml").write_text(f"""\
<?xml version="1.0" encoding="UTF-8"?>
<metadata>
  <groupId>{platforms.GROUP}</groupId>
  <artifactId>{artifact}</artifactId>
  <versioning>
    <latest>{versions[-1]}</latest>
    <release>{versions[-1]}</release>
    <versions>
{listed}
    </versions>
    <lastUpdated>{updated}</lastUpdated>
  </versioning>
</metadata>
""")
        for path in sorted(p for p in self.root.rglob("*") if p.is_file()):
            data = path.read_bytes()
            for algorithm in ("sha1", "md5"):
                path.with_name(f"{path.name}.{algorithm}").write_text(
                    hashlib.new(algorithm, data).hexdigest())


def java_files(jars, targets, work, package):
    """Per jar row of `jars`: suffix -> entries of its jar, -sources jar and
    -javadoc jar, as the build of `targets` made them (the Javadoc against
    every jar of the package that build made)."""
    files = {}
    for jar in jars:
        built, sources, extra = targets[jar.target]
        if not sources:
            raise SystemExit(f"{jar.artifact}: target {jar.target} names no Java sources")
        classpath = ":".join([*(targets[j.target][0] for j in package.jars), *extra])
        files[jar.artifact] = {
            ".jar": classes_of(built),
            "-sources.jar": {package_path(s): pathlib.Path(s).read_bytes() for s in sources},
            "-javadoc.jar": javadoc(sources, classpath, work),
        }
    return files


def season_java(package, season, targets, build_root, work):
    """The season's per-season jars, from the season's own build."""
    own = [j for j in package.jars if j.per_season]
    if not own:
        return {}
    folder = pathlib.Path(build_root) / package.java_build(season, platforms.host_machine())
    return java_files(own, dict(targets, **read_inputs(folder / "packaging" / "inputs.txt")), work, package)


def main():
    parser = argparse.ArgumentParser()
    for option in ("repository", "version", "source", "build-root", "inputs"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--website", default="")
    parser.add_argument("--scratch", help="work folder (default: a temporary one)")
    arguments = parser.parse_args()
    package = platforms.load(arguments.version)
    root = pathlib.Path(arguments.repository)
    shutil.rmtree(root, ignore_errors=True)
    repository = Repository(root, source_time(arguments.source), package, arguments.website)
    with tempfile.TemporaryDirectory(dir=arguments.scratch) as scratch:
        work = pathlib.Path(scratch)
        targets = read_inputs(arguments.inputs)
        common = java_files([j for j in package.jars if not j.per_season], targets, work, package)
        for season in package.seasons.values():
            java = {**common, **season_java(package, season.name, targets, arguments.build_root, work)}
            for artifact, jars in java.items():
                repository.pom(artifact, season.version, "jar")
                for suffix, files in jars.items():
                    repository.jar(artifact, season.version, suffix, files)
            for package_zip in package.zips:
                repository.pom(package_zip.artifact, season.version, "pom")
                for platform in package.zip_platforms(package_zip, season.name):
                    entries, apart = library_files(package_zip, platform, arguments.build_root, work)
                    repository.zip(package_zip.artifact, season.version, platform.classifier, entries)
                    if apart:
                        repository.zip(package_zip.artifact, season.version,
                                       platform.symbols_classifier, apart)
                if package_zip.cpp:
                    repository.zip(package_zip.artifact, season.version, "headers",
                                   package_zip.header_files(arguments.source))
    repository.finish()


if __name__ == "__main__":
    main()
