"""make_vendordep.py --out <folder> --version <version> --publish-url <url>
    --website <url> [--instructions <text>] [--year SEASON=VALUE]... [--release]

Writes, for every season of packaging/platforms.txt, what a robot project and
WPILib's vendor list take, laid out as the site at <publish url> serves it:
  <out>/OrvexDriver-<year value>.json  the vendor-dependency file at the
      season's stable address, its jsonUrl: a newer release of the season
      replaces it, so a team's `vendordep --update` finds it
  <out>/<year value>/OrvexDriver-<package version>.json  the same file under
      its version, as WPILib's vendor list files them: the copy its vendor
      checker takes, which refuses a file outside the folder of its season
  <out>/<year value>_metadata.json  the season's entry of that list: name,
      uuid, description, website, and instructions when given
The Maven repository is <publish url>/maven (make_repository.py writes it).
The year value is filed under the key platforms.year_key gives. With
--release the publish URL and the website must be https:// URLs: file: URLs
serve only the machine that made them."""
import argparse
import json
import pathlib
import sys

import platforms

UUID = "f16edc59-829b-403b-a905-8e542b643cdb"
DESCRIPTION = ("Driver of the Orvex four-channel and single-channel CAN motor controllers, "
               "their encoders, and the Venli I2C analog sensor board")


def maven_url(publish_url):
    return f"{publish_url.rstrip('/')}/maven"


def json_url(publish_url, season):
    """The season's stable address: the same for every version of the season."""
    return f"{publish_url.rstrip('/')}/{platforms.NAME}-{season.year}.json"


def dependency(artifact, version):
    return {"groupId": platforms.GROUP, "artifactId": artifact, "version": version}


def vendordep(season, package, publish_url):
    """The season's file: the jars for the class path, each zip of native
    libraries valid on the season's release platforms of its uses (a
    desktop-only zip is never deployed to the robot), and the C++ libraries
    with their headers."""
    return {
        "fileName": f"{platforms.NAME}.json",
        "name": platforms.NAME,
        "version": season.version,
        "uuid": UUID,
        platforms.year_key(season.year): season.year,
        "mavenUrls": [maven_url(publish_url)],
        "jsonUrl": json_url(publish_url, season),
        "javaDependencies": [dependency(j.artifact, season.version) for j in package.jars],
        "jniDependencies": [dict(dependency(z.artifact, season.version), isJar=False,
                                 skipInvalidPlatforms=True,
                                 validPlatforms=package.valid_platforms(z, season.name))
                            for z in package.zips if not z.cpp],
        "cppDependencies": [cpp_dependency(z, season, package) for z in package.zips if z.cpp],
    }


def cpp_dependency(package_zip, season, package):
    """A C++ library as GradleRIO links it: its headers zip, and per platform
    its shared library zip (a debug build's by the platform's name + debug)."""
    return dict(dependency(package_zip.artifact, season.version),
                libName=package_zip.libraries[0], headerClassifier="headers", sharedLibrary=True,
                skipInvalidPlatforms=True,
                binaryPlatforms=package.valid_platforms(package_zip, season.name))


def metadata(website, instructions):
    """The season's entry of the vendor list's <year>_metadata.json."""
    entry = {"name": platforms.NAME, "uuid": UUID, "description": DESCRIPTION, "website": website}
    return [dict(entry, instructions=instructions) if instructions else entry]


def refused(arguments):
    """What a release may not publish: anything but https:// addresses."""
    named = {"publish URL": arguments.publish_url, "website": arguments.website}
    return [f"{what} {url!r}" for what, url in named.items() if not url.startswith("https://")]


def site(package, publish_url, website, instructions):
    """Path under the site -> content: per season its file at the stable
    address and under its version, and its list entry."""
    files = {}
    for season in package.seasons.values():
        content = vendordep(season, package, publish_url)
        files[f"{platforms.NAME}-{season.year}.json"] = content
        files[f"{season.year}/{platforms.NAME}-{season.version}.json"] = content
        files[f"{season.year}_metadata.json"] = metadata(website, instructions)
    return files


def main():
    parser = argparse.ArgumentParser()
    for option in ("out", "version", "publish-url", "website"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--instructions", default="")
    parser.add_argument("--year", action="append", help="SEASON=VALUE")
    parser.add_argument("--release", action="store_true")
    arguments = parser.parse_args()
    if arguments.release and refused(arguments):
        sys.exit("a release names https:// URLs only, not: " + "; ".join(refused(arguments)))
    package = platforms.load(arguments.version, platforms.parse_years(arguments.year))
    out = pathlib.Path(arguments.out)
    files = site(package, arguments.publish_url, arguments.website, arguments.instructions)
    for path, content in files.items():
        (out / path).parent.mkdir(parents=True, exist_ok=True)
        (out / path).write_text(json.dumps(content, indent=2) + "\n")
        print(f"Vendor dependency: {out / path}")


if __name__ == "__main__":
    main()
