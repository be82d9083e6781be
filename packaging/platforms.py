"""The vendor package as packaging/platforms.txt describes it: seasons, build
folders and platforms. Every packaging step reads it through load()."""
import dataclasses
import pathlib
import re
import shlex
import subprocess
import sys

import runtime_needs

TABLE = pathlib.Path(__file__).with_name("platforms.txt")
NAME = "OrvexDriver"
GROUP = "com.brevant.frc"
# The jars a project puts on its class path: the driver's, and the simulated
# devices' (pure Java, inert on the robot: it loads its native library only
# when a simulation class is used).
JARS = ("OrvexDriver-java", "OrvexDriver-sim-java")
# The last season of the roboRIO. WPILib's tools read the season of a
# vendor-dependency file from "frcYear" up to it ("2026") and from
# "wpilibYear" after it ("2027_alpha5"), and file each in a folder named
# exactly by that value.
LAST_FRC_YEAR = 2026


def year_key(year):
    """The key a vendor-dependency file carries its season's year value under."""
    match = re.match(r"\d{4}", year)
    if not match:
        raise ValueError(f"year value {year!r} does not start with a year")
    return "frcYear" if int(match.group()) <= LAST_FRC_YEAR else "wpilibYear"


@dataclasses.dataclass(frozen=True)
class Season:
    name: str
    year: str      # the year value: the JSON's and its folder's
    version: str   # the package version of this season


@dataclasses.dataclass(frozen=True)
class Platform:
    classifier: str
    season: str
    type: str             # release or debug
    use: str              # robot or desktop
    build: str            # build folder under the build root
    folder: str           # folder of the libraries in a zip
    platform_library: str
    binutils: str         # prefix of the objcopy for the machine
    machine: str
    elf_class: str
    abi: str

    @property
    def release(self):
        return self.type == "release"

    @property
    def windows(self):
        """A Windows DLL (PE), read with objdump; every other library is ELF."""
        return self.elf_class.startswith("PE")

    def file_name(self, library):
        """The file of the library (a CMake target's name) on this platform."""
        return f"{library}.dll" if self.windows else f"lib{library}.so"

    def built(self, root, library):
        """The library in its build folder: a DLL is a run-time file (bin/)."""
        return pathlib.Path(root) / self.build / ("bin" if self.windows else "lib") / self.file_name(library)

    def entry(self, library):
        """The library's path in the platform's zips."""
        return f"{self.folder}/shared/{self.file_name(library)}"

    def library_entries(self, library):
        """The library's paths in a zip: itself, and for a release build the
        debug information stripped from it."""
        entry = self.entry(library)
        return [entry, f"{entry}.debug"] if self.release else [entry]

    def tool(self, name):
        """The binutils program `name` (objcopy, objdump) for the machine."""
        return ("" if self.binutils == "-" else self.binutils) + name

    def objcopy(self):
        return self.tool("objcopy")


@dataclasses.dataclass(frozen=True)
class Zip:
    artifact: str
    uses: tuple           # robot, desktop
    libraries: tuple      # CMake targets

    def entries(self, platform):
        """The paths in the platform's zip."""
        return [path for library in self.libraries for path in platform.library_entries(library)]


@dataclasses.dataclass(frozen=True)
class Package:
    seasons: dict     # name -> Season
    builds: dict      # folder -> CMake options
    platforms: list
    zips: list
    runtimes: dict    # classifier of a robot platform -> its floor (runtime_needs.py)

    def of_season(self, season):
        return [p for p in self.platforms if p.season == season]

    def zip_platforms(self, package_zip, season):
        """The platforms of the season that get the zip."""
        return [p for p in self.of_season(season) if p.use in package_zip.uses]

    def valid_platforms(self, package_zip, season):
        """What the vendor-dependency file names the zip valid on: the
        season's release platforms of the zip's uses."""
        return [p.classifier for p in self.zip_platforms(package_zip, season) if p.release]

    def libraries_of(self, platform):
        """Every library the platform's zips hold."""
        return [library for z in self.zips if platform.use in z.uses for library in z.libraries]


def host_machine():
    """The machine of this computer, as readelf names it (that of the rows
    the check can run)."""
    header = subprocess.run(["readelf", "--file-header", str(pathlib.Path(sys.executable).resolve())],
                            capture_output=True, text=True, check=True).stdout
    return re.search(r"Machine:\s+(.*)$", header, re.M).group(1).strip()


def load(version, years=None, table=TABLE):
    """Reads the table; `years` maps a season to a year value set by the build."""
    years = years or {}
    seasons, builds, platforms, zips, runtimes = {}, {}, [], [], {}
    for number, line in enumerate(table.read_text().splitlines(), 1):
        fields = shlex.split(line, comments=True)
        if not fields:
            continue
        kind, values = fields[0], fields[1:]
        try:
            if kind == "season":
                name, year, template = values
                seasons[name] = Season(name, years.get(name) or year,
                                       template.format(version=version))
            elif kind == "build":
                builds[values[0]] = values[1:]
            elif kind == "platform":
                platforms.append(Platform(*values))
            elif kind == "zip":
                artifact, uses, *libraries = values
                if not libraries:
                    raise ValueError(f"zip {artifact} names no library")
                zips.append(Zip(artifact, tuple(uses.split(",")), tuple(libraries)))
            elif kind == "runtime":
                classifier, floor = values
                if floor not in runtime_needs.FLOORS:
                    raise ValueError(f"unknown floor {floor!r}")
                runtimes[classifier] = floor
            else:
                raise ValueError(f"unknown row kind {kind!r}")
        except (TypeError, ValueError) as error:
            raise SystemExit(f"{table}:{number}: {error}") from error
    for platform in platforms:
        if platform.season not in seasons or platform.build not in builds:
            raise SystemExit(f"{table}: {platform.classifier} names an unknown season or build")
    robots = {p.classifier for p in platforms if p.use == "robot"}
    if set(runtimes) != robots:
        raise SystemExit(f"{table}: runtime rows for {sorted(runtimes)}, robot platforms {sorted(robots)}")
    unknown = set(years) - set(seasons)
    if unknown:
        raise SystemExit(f"year values given for unknown seasons {sorted(unknown)}")
    return Package(seasons, builds, platforms, zips, runtimes)


def parse_years(pairs):
    """`SEASON=VALUE` arguments as a dict."""
    return dict(pair.split("=", 1) for pair in pairs or [])
