"""check_maven.py <repository> <work folder> <version>

Resolves what a team's build takes from the repository with Debian's Maven,
offline, from its file: URL with checksumPolicy=fail: per season, as one
team's build of that season, every jar with its sources and javadoc, and
every zip of every platform by its classifier (with the debug files kept
apart). Each file must arrive and
equal the repository's. Maven's own dependency plugin comes from Debian's
packaged plugins (/usr/share/maven-repo)."""
import filecmp
import pathlib
import subprocess
import sys

import platforms

repository, work = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2])
package = platforms.load(sys.argv[3])
PLUGIN = "org.apache.maven.plugins:maven-dependency-plugin:3.5.0"

SETTINGS = f"""<settings>
  <localRepository>{work / "local"}</localRepository>
  <offline>true</offline>
  <profiles><profile><id>team</id>
    <repositories><repository><id>orvex</id><url>file://{repository}</url>
      <releases><checksumPolicy>fail</checksumPolicy></releases></repository></repositories>
    <pluginRepositories><pluginRepository><id>debian</id><url>file:///usr/share/maven-repo</url>
      <releases><checksumPolicy>ignore</checksumPolicy></releases></pluginRepository></pluginRepositories>
  </profile></profiles>
  <activeProfiles><activeProfile>team</activeProfile></activeProfiles>
</settings>
"""


def wanted(season):
    """(artifact, version, classifier, type) of every file of the season: each
    jar with its sources and javadoc, as an IDE fetches them; each zip of
    every platform, and each zip of debug files kept apart."""
    for jar in package.jars:
        for classifier in ("", "sources", "javadoc"):
            yield jar.artifact, season.version, classifier, "jar"
    for package_zip in package.zips:
        for platform in package.zip_platforms(package_zip, season.name):
            for classifier in filter(None, (platform.classifier, platform.symbols_classifier)):
                yield package_zip.artifact, season.version, classifier, "zip"


def dependency(artifact, version, classifier, kind):
    tag = f"<classifier>{classifier}</classifier>" if classifier else ""
    return (f"<dependency><groupId>{platforms.GROUP}</groupId><artifactId>{artifact}</artifactId>"
            f"<version>{version}</version><type>{kind}</type>{tag}</dependency>")


def resolve(season):
    """One team build of the season (a project takes one version of each
    artifact); the failures it found."""
    project = work / season.name
    project.mkdir(parents=True, exist_ok=True)
    files = list(wanted(season))
    (project / "pom.xml").write_text(f"""<project xmlns="http://maven.apache.org/POM/4.0.0">
  <modelVersion>4.0.0</modelVersion>
  <groupId>team</groupId><artifactId>robot</artifactId><version>1</version><packaging>pom</packaging>
  <dependencies>{"".join(dependency(*f) for f in files)}</dependencies>
</project>
""")
    # Offline, Maven still reads file: repositories when told that protocol is local.
    result = subprocess.run(["mvn", "-B", "-q", "-s", str(work / "settings.xml"),
                             "-Daether.offline.protocols=file",
                             f"{PLUGIN}:copy-dependencies", "-DoutputDirectory=resolved"],
                            cwd=project, capture_output=True, text=True, check=False)
    failures = []
    if result.returncode != 0:
        failures.append(f"Maven did not resolve the dependencies:\n{result.stdout}{result.stderr}")
    for artifact, version, classifier, kind in files:
        name = f"{artifact}-{version}{'-' + classifier if classifier else ''}.{kind}"
        published = repository / platforms.GROUP.replace(".", "/") / artifact / version / name
        resolved = project / "resolved" / name
        if not resolved.is_file() or not filecmp.cmp(resolved, published, shallow=False):
            failures.append(f"Maven did not resolve {name} as published")
    if not failures:
        print(f"season {season.name}: Maven (offline, file: repository, checksumPolicy=fail) "
              f"resolved {len(files)} files: ok")
    return failures


def main():
    work.mkdir(parents=True, exist_ok=True)
    (work / "settings.xml").write_text(SETTINGS)
    failures = [text for season in package.seasons.values() for text in resolve(season)]
    for text in failures:
        print(f"FAIL: {text}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
