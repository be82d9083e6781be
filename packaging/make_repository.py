"""make_repository.py --repository <folder> --version <version> --source <folder>
    --build-root <folder> --java-jar <jar> --sim-jar <jar>

Writes the Maven repository of the vendor library afresh, for every season of
packaging/platforms.txt under its package version:
  OrvexDriver-java      the driver's classes, with -sources and -javadoc jars
  OrvexDriver-sim-java  the simulated devices' classes (desktop simulation)
and the zips of the table's zip rows, one per platform, each holding its
libraries under <folder>/shared/ (release: stripped, with <library>.debug
beside): OrvexDriver-driver (the driver, every platform), OrvexDriver-sim (the
simulated devices and their Java binding, desktop platforms only);
each with its .pom and maven-metadata.xml, and a .sha1 and .md5 beside every
file. Times inside the files come from SOURCE_DATE_EPOCH, or else from the
last commit of the source: the same sources give the same files."""
import argparse
import datetime
import hashlib
import os
import pathlib
import shutil
import subprocess
import tempfile
import zipfile

import platforms

JAVA, SIM_JAVA = platforms.JARS
DRIVER, SIM = "OrvexDriver-driver", "OrvexDriver-sim"
DESCRIPTIONS = {
    JAVA: "Java classes of the Orvex motor controller and Venli sensor driver",
    DRIVER: "libOrvexDriver.so for the robot and the desktop, one zip per platform",
    SIM_JAVA: "Java classes of the simulated devices (desktop simulation; inert on a robot)",
    SIM: "The simulated devices library and its Java binding (desktop only)",
}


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


class Repository:
    def __init__(self, root, time):
        self.root = root
        self.time = time
        self.versions = {}   # artifact -> versions, in the order written

    def folder(self, artifact, version):
        folder = self.root / platforms.GROUP.replace(".", "/") / artifact / version
        folder.mkdir(parents=True, exist_ok=True)
        return folder

    def file(self, artifact, version, suffix):
        return self.folder(artifact, version) / f"{artifact}-{version}{suffix}"

    def pom(self, artifact, version, packaging):
        self.versions.setdefault(artifact, []).append(version)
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
  <description>{DESCRIPTIONS[artifact]}</description>
</project>
""")

    def zip(self, artifact, version, classifier, entries):
        """entries: path in the zip -> file. Fixed times and modes."""
        target = self.file(artifact, version, f"-{classifier}.zip")
        stamp = self.time.timetuple()[:6]
        with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
            for name in sorted(entries):
                info = zipfile.ZipInfo(name, stamp)
                info.external_attr = 0o100755 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(info, pathlib.Path(entries[name]).read_bytes())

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


def release_files(platform, library, work):
    """The library stripped of its symbols and debug information, and those in
    <library>.debug, which the stripped one names (.gnu_debuglink)."""
    folder = work / platform.season / platform.classifier
    folder.mkdir(parents=True, exist_ok=True)
    stripped, debug = folder / library.name, folder / f"{library.name}.debug"
    shutil.copyfile(library, stripped)
    objcopy = platform.objcopy()
    subprocess.run([objcopy, "--only-keep-debug", stripped.name, debug.name], cwd=folder, check=True)
    # A DLL's symbol table is no part of what loads it (its exports are a
    # table of their own): all of it goes.
    strip = "--strip-all" if platform.windows else "--strip-unneeded"
    subprocess.run([objcopy, strip, f"--add-gnu-debuglink={debug.name}", stripped.name],
                   cwd=folder, check=True)
    return [stripped, debug]


def java_jars(arguments, work, stamp):
    """The -sources and -javadoc jars of the driver's classes."""
    sources = pathlib.Path(arguments.source) / "driver/java/src/main/java"
    date = f"--date={stamp.strftime('%Y-%m-%dT%H:%M:%SZ')}"
    jars = {"-sources.jar": work / "sources.jar", "-javadoc.jar": work / "javadoc.jar"}
    subprocess.run(["jar", "--create", date, "--file", str(jars["-sources.jar"]),
                    "-C", str(sources), "com/brevant/frc/jni"], check=True)
    subprocess.run(["javadoc", "-quiet", "-Xdoclint:all", "-Werror", "-notimestamp",
                    "-d", str(work / "javadoc"), "-sourcepath", str(sources), "com.brevant.frc.jni"],
                   check=True)
    subprocess.run(["jar", "--create", date, "--file", str(jars["-javadoc.jar"]),
                    "-C", str(work / "javadoc"), "."], check=True)
    return {".jar": pathlib.Path(arguments.java_jar), **jars}


def main():
    parser = argparse.ArgumentParser()
    for option in ("repository", "version", "source", "build-root", "java-jar", "sim-jar"):
        parser.add_argument(f"--{option}", required=True)
    arguments = parser.parse_args()
    package = platforms.load(arguments.version)
    root = pathlib.Path(arguments.repository)
    shutil.rmtree(root, ignore_errors=True)
    repository = Repository(root, source_time(arguments.source))
    with tempfile.TemporaryDirectory() as scratch:
        work = pathlib.Path(scratch)
        java = {JAVA: java_jars(arguments, work, repository.time),
                SIM_JAVA: {".jar": pathlib.Path(arguments.sim_jar)}}
        for season in package.seasons.values():
            for artifact, jars in java.items():
                repository.pom(artifact, season.version, "jar")
                for suffix, jar in jars.items():
                    shutil.copyfile(jar, repository.file(artifact, season.version, suffix))
            for package_zip in package.zips:
                repository.pom(package_zip.artifact, season.version, "pom")
                for platform in package.zip_platforms(package_zip, season.name):
                    repository.zip(package_zip.artifact, season.version, platform.classifier,
                                   zip_files(package_zip, platform, arguments.build_root, work))
    repository.finish()


def zip_files(package_zip, platform, build_root, work):
    """Path in the zip -> file, for the zip's libraries as the platform's build made them."""
    entries = {}
    for library in package_zip.libraries:
        built = platform.built(build_root, library)
        files = release_files(platform, built, work) if platform.release else [built]
        entries.update(zip(platform.library_entries(library), files))
    return entries


if __name__ == "__main__":
    main()
