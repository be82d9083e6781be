"""make_vendordep.py --out <folder> --version <version> --maven-url <url>
    --json-url <url> --website <url> [--year SEASON=VALUE]... [--release]

Writes, for every season of packaging/platforms.txt, what a robot project and
WPILib's vendor-dependency list take:
  <out>/<year value>/OrvexDriver-<package version>.json  the vendor-dependency file
  <out>/<year value>.json                                the season's list entry
The year value is filed under the key platforms.year_key gives. The JSON URL
may name {year} and {version}. With --release every URL must be https://
(the website, when given): file: URLs serve only the machine that made them."""
import argparse
import json
import pathlib
import sys

import platforms

UUID = "f16edc59-829b-403b-a905-8e542b643cdb"
DESCRIPTION = ("Driver of the Orvex four-channel and single-channel CAN motor controllers, "
               "their encoders, and the Venli I2C analog sensor board")


def dependency(artifact, version):
    return {"groupId": platforms.GROUP, "artifactId": artifact, "version": version}


def vendordep(season, package, maven_url, json_url):
    """The season's file: the jars for the class path, and each zip of native
    libraries valid on the season's release platforms of its uses (a
    desktop-only zip is never deployed to the robot)."""
    return {
        "fileName": f"{platforms.NAME}.json",
        "name": platforms.NAME,
        "version": season.version,
        "uuid": UUID,
        platforms.year_key(season.year): season.year,
        "mavenUrls": [maven_url],
        "jsonUrl": json_url,
        "javaDependencies": [dependency(artifact, season.version) for artifact in platforms.JARS],
        "jniDependencies": [dict(dependency(z.artifact, season.version), isJar=False,
                                 skipInvalidPlatforms=True,
                                 validPlatforms=package.valid_platforms(z, season.name))
                            for z in package.zips],
        "cppDependencies": [],
    }


def list_entry(season, path, website):
    return [{"path": path, "name": platforms.NAME, "version": season.version, "uuid": UUID,
             "description": DESCRIPTION, "website": website}]


def main():
    parser = argparse.ArgumentParser()
    for option in ("out", "version", "maven-url", "json-url", "website"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--year", action="append", help="SEASON=VALUE")
    parser.add_argument("--release", action="store_true")
    arguments = parser.parse_args()
    package = platforms.load(arguments.version, platforms.parse_years(arguments.year))
    out = pathlib.Path(arguments.out)
    files = {}
    for season in package.seasons.values():
        path = f"{season.year}/{platforms.NAME}-{season.version}.json"
        json_url = arguments.json_url.format(year=season.year, version=season.version)
        files[path] = vendordep(season, package, arguments.maven_url, json_url)
        files[f"{season.year}.json"] = list_entry(season, path, arguments.website)
    if arguments.release:
        urls = {"mavenUrls": arguments.maven_url}
        if arguments.website:
            urls["website"] = arguments.website
        urls.update({f"jsonUrl of {p}": f["jsonUrl"] for p, f in files.items() if isinstance(f, dict)})
        plain = [f"{key} {url!r}" for key, url in urls.items() if not url.startswith("https://")]
        if plain:
            sys.exit("a release names https:// URLs only, not: " + "; ".join(plain))
    for path, content in files.items():
        (out / path).parent.mkdir(parents=True, exist_ok=True)
        (out / path).write_text(json.dumps(content, indent=2) + "\n")
        print(f"Vendor dependency: {out / path}")


if __name__ == "__main__":
    main()
