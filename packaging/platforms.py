"""The vendor package as packaging/platforms.txt describes it: seasons, build
folders and platforms. Every packaging step reads it through load()."""
import dataclasses
import pathlib
import re
import shlex
import subprocess
import sys

TABLE = pathlib.Path(__file__).with_name("platforms.txt")
NAME = "OrvexDriver"
GROUP = "com.brevant.frc"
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
    folder: str           # folder of the library in its zip
    library: str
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

    def built(self, root):
        """The library in its build folder: a DLL is a run-time file (bin/)."""
        return pathlib.Path(root) / self.build / ("bin" if self.windows else "lib") / self.library

    def zip_entries(self):
        """The paths in the platform's zip: the library, and for a release
        build the debug information stripped from it."""
        names = [self.library] + ([self.library + ".debug"] if self.release else [])
        return [f"{self.folder}/shared/{name}" for name in names]

    def tool(self, name):
        """The binutils program `name` (objcopy, objdump) for the machine."""
        return ("" if self.binutils == "-" else self.binutils) + name

    def objcopy(self):
        return self.tool("objcopy")


@dataclasses.dataclass(frozen=True)
class Package:
    seasons: dict     # name -> Season
    builds: dict      # folder -> CMake options
    platforms: list

    def of_season(self, season):
        return [p for p in self.platforms if p.season == season]


def host_machine():
    """The machine of this computer, as readelf names it (that of the rows
    the check can run)."""
    header = subprocess.run(["readelf", "--file-header", str(pathlib.Path(sys.executable).resolve())],
                            capture_output=True, text=True, check=True).stdout
    return re.search(r"Machine:\s+(.*)$", header, re.M).group(1).strip()


def load(version, years=None, table=TABLE):
    """Reads the table; `years` maps a season to a year value set by the build."""
    years = years or {}
    seasons, builds, platforms = {}, {}, []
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
            else:
                raise ValueError(f"unknown row kind {kind!r}")
        except (TypeError, ValueError) as error:
            raise SystemExit(f"{table}:{number}: {error}") from error
    for platform in platforms:
        if platform.season not in seasons or platform.build not in builds:
            raise SystemExit(f"{table}: {platform.classifier} names an unknown season or build")
    unknown = set(years) - set(seasons)
    if unknown:
        raise SystemExit(f"year values given for unknown seasons {sorted(unknown)}")
    return Package(seasons, builds, platforms)


def parse_years(pairs):
    """`SEASON=VALUE` arguments as a dict."""
    return dict(pair.split("=", 1) for pair in pairs or [])
