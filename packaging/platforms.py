"""The vendor package as packaging/platforms.txt describes it: seasons,
machines, platforms, jars, zips and licence. Every packaging step reads it
through load().
  platforms.py targets   prints the CMake targets the package takes, for the
                         vendordep target to depend on (a CMake list)"""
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
MAKER = "Brevant"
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


def checker_refusal(folder, vendor):
    """Why WPILib's vendor checker refuses the vendor-dependency file `vendor`
    in a folder named `folder`, or None: it takes a file only in the folder
    named by its season's year value, so the copy at a season's stable
    address (the site's root) never passes, and its <year>/ copy does."""
    seasons = [vendor[key] for key in ("frcYear", "wpilibYear") if key in vendor]
    if len(seasons) != 1:
        return f"carries {len(seasons)} year values, not one"
    if seasons[0] != folder:
        return f"its season {seasons[0]!r} is not its folder's name {folder!r}"
    return None


@dataclasses.dataclass(frozen=True)
class Season:
    name: str
    year: str      # the year value: the JSON's and its folder's
    version: str   # the package version of this season


@dataclasses.dataclass(frozen=True)
class Arch:
    name: str             # as the build presets name it
    binutils: str         # prefix of the objcopy for the machine
    machine: str
    elf_class: str
    abi: str
    debug_files: str      # beside (in the library's zip) or apart (a symbols zip)


@dataclasses.dataclass(frozen=True)
class Platform:
    classifier: str
    season: str
    type: str             # release or debug
    use: str              # robot or desktop
    arch: Arch
    folder: str           # folder of the libraries in a zip
    platform_library: str

    @property
    def release(self):
        return self.type == "release"

    @property
    def build(self):
        """The build preset, and folder under the build root, of its libraries."""
        return f"{self.arch.name}-{self.season}" + ("" if self.release else "-debug")

    @property
    def binutils(self):
        return self.arch.binutils

    @property
    def machine(self):
        return self.arch.machine

    @property
    def elf_class(self):
        return self.arch.elf_class

    @property
    def abi(self):
        return self.arch.abi

    @property
    def windows(self):
        """A Windows DLL (PE), read with objdump."""
        return self.elf_class.startswith("PE")

    @property
    def macos(self):
        """A universal macOS library (Mach-O), read by macho.py; every
        library neither this nor a DLL is ELF."""
        return self.elf_class == "Mach-O"

    def file_name(self, library):
        """The file of the library (a CMake target's name) on this platform."""
        if self.macos:
            return f"lib{library}.dylib"
        return f"{library}.dll" if self.windows else f"lib{library}.so"

    def built(self, root, library):
        """The library in its build folder: a DLL is a run-time file (bin/)."""
        return pathlib.Path(root) / self.build / ("bin" if self.windows else "lib") / self.file_name(library)

    def entry(self, library):
        """The library's path in the platform's zips."""
        return f"{self.folder}/shared/{self.file_name(library)}"

    def import_entry(self, library):
        """The path of a Windows DLL's import library in its zip, which a
        desktop compiler links a program against (<library>.lib)."""
        return f"{self.folder}/shared/{library}.lib"

    def built_import(self, root, library):
        """A DLL's import library in its build folder, beside the DLL."""
        return pathlib.Path(root) / self.build / "bin" / f"{library}.lib"

    def library_entries(self, library):
        """The library's paths in its zip: itself, and for a release build the
        debug information stripped from it where it goes beside; a macOS
        debug build's beside it too, since a Mach-O library leaves its debug
        information in the objects it was linked from."""
        entry = self.entry(library)
        if self.macos and not self.release:
            return [entry, *self.dsym_entries(library)]
        return [entry, *self.debug_entries(library, "beside")]

    def debug_entries(self, library, where="apart"):
        """The paths of a release library's debug file, if it goes `where`."""
        if not self.release or self.arch.debug_files != where:
            return []
        return self.dsym_entries(library) if self.macos else [f"{self.entry(library)}.debug"]

    def dsym_entries(self, library):
        """The files of a macOS library's dSYM bundle, as dsymutil writes it:
        lldb finds <library>.dSYM beside the library."""
        bundle = f"{self.entry(library)}.dSYM/Contents"
        return [f"{bundle}/Info.plist", f"{bundle}/Resources/DWARF/{self.file_name(library)}"]

    @property
    def symbols_classifier(self):
        """The classifier of the zip of debug files kept apart, or None."""
        return f"{self.classifier}symbols" if self.release and self.arch.debug_files == "apart" else None

    def tool(self, name):
        """The binutils program `name` (objcopy, objdump) for the machine."""
        return ("" if self.binutils == "-" else self.binutils) + name

    def objcopy(self):
        return self.tool("objcopy")


@dataclasses.dataclass(frozen=True)
class Jar:
    artifact: str
    target: str           # the CMake target that builds it
    description: str
    per_season: bool = False  # built by each season's build, against that season's WPILib


@dataclasses.dataclass(frozen=True)
class Zip:
    artifact: str
    uses: tuple           # robot, desktop
    description: str
    libraries: tuple      # CMake targets
    headers: str = ""     # a C++ library's header folders (in the source tree, comma-separated); "" for a JNI one

    @property
    def cpp(self):
        """A C++ library (cppDependencies), with a headers zip and, on Windows,
        import libraries; else a JNI library (jniDependencies)."""
        return bool(self.headers)

    def entries(self, platform):
        """The library paths in the platform's zip."""
        paths = [path for library in self.libraries for path in platform.library_entries(library)]
        if self.cpp and platform.windows:
            paths += [platform.import_entry(library) for library in self.libraries]
        return paths

    def header_files(self, source):
        """Path in the headers zip -> file: the header folders' headers, each
        path from one folder only."""
        files = {}
        for name in self.headers.split(","):
            folder = pathlib.Path(source) / name
            for path in sorted(folder.rglob("*")):
                if path.is_file() and path.suffix in (".h", ".hpp"):
                    entry = path.relative_to(folder).as_posix()
                    if entry in files:
                        raise SystemExit(f"{self.artifact}: {entry} is in two header folders")
                    files[entry] = path
        return files

    def debug_entries(self, platform):
        """The paths in the platform's zip of debug files kept apart."""
        return [path for library in self.libraries for path in platform.debug_entries(library)]


@dataclasses.dataclass(frozen=True)
class Licence:
    name: str             # SPDX identifier
    url: str


@dataclasses.dataclass(frozen=True)
class Package:
    seasons: dict     # name -> Season
    arches: dict      # name -> Arch
    platforms: list
    jars: list
    zips: list
    licence: Licence
    runtimes: dict    # classifier of a robot platform -> its floor (runtime_needs.py)

    @property
    def builds(self):
        """The build presets that make the package's libraries."""
        return sorted({p.build for p in self.platforms})

    def of_season(self, season):
        return [p for p in self.platforms if p.season == season]

    def zip_platforms(self, package_zip, season):
        """The platforms of the season that get the zip."""
        return [p for p in self.of_season(season) if p.use in package_zip.uses]

    def valid_platforms(self, package_zip, season):
        """What the vendor-dependency file names the zip valid on: the
        season's release platforms of the zip's uses."""
        return [p.classifier for p in self.zip_platforms(package_zip, season) if p.release]

    def java_build(self, season, machine):
        """The build folder whose per-season jars are the season's: its
        release build for a desktop of this machine."""
        return next(p.build for p in self.of_season(season)
                    if p.use == "desktop" and p.release and p.machine == machine)

    def libraries_of(self, platform):
        """Every library the platform's zips hold."""
        return [library for z in self.zips if platform.use in z.uses for library in z.libraries]

    def artifact(self, name):
        """The jar or zip row of the artifact."""
        return next(a for a in [*self.jars, *self.zips] if a.artifact == name)

    def targets(self):
        """Every CMake target the package takes from the calling build: its
        jars, its libraries, and the simulated platform the check runs them on."""
        return sorted({j.target for j in self.jars} | {lib for z in self.zips for lib in z.libraries}
                      | {"wpiHal"})


def host_machine():
    """The machine of this computer, as readelf names it (that of the rows
    the check can run)."""
    header = subprocess.run(["readelf", "--file-header", str(pathlib.Path(sys.executable).resolve())],
                            capture_output=True, text=True, check=True).stdout
    return re.search(r"Machine:\s+(.*)$", header, re.M).group(1).strip()


def load(version, years=None, table=TABLE):
    """Reads the table; `years` maps a season to a year value set by the build."""
    years = years or {}
    seasons, arches, platforms, jars, zips, licences, runtimes = {}, {}, [], [], [], [], {}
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
            elif kind == "arch":
                arches[values[0]] = Arch(*values)
                if arches[values[0]].debug_files not in ("beside", "apart"):
                    raise ValueError(f"debug files of {values[0]} go neither beside nor apart")
            elif kind == "platform":
                classifier, season, build_type, use, arch, *rest = values
                if arch not in arches:
                    raise ValueError(f"{classifier} names the unknown arch {arch!r}")
                platforms.append(Platform(classifier, season, build_type, use, arches[arch], *rest))
            elif kind == "jar":
                artifact, target, description, *rest = values
                if rest not in ([], ["per-season"]):
                    raise ValueError(f"jar {artifact}: {rest} is not per-season")
                jars.append(Jar(artifact, target, description, bool(rest)))
            elif kind == "zip":
                artifact, uses, description, *libraries = values
                if not libraries:
                    raise ValueError(f"zip {artifact} names no library")
                zips.append(Zip(artifact, tuple(uses.split(",")), description, tuple(libraries)))
            elif kind == "cpp":
                artifact, uses, description, library, headers = values
                zips.append(Zip(artifact, tuple(uses.split(",")), description, (library,), headers))
            elif kind == "licence":
                licences.append(Licence(*values))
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
        if platform.season not in seasons or platform.type not in ("release", "debug"):
            raise SystemExit(f"{table}: {platform.classifier} names an unknown season or type")
    robots = {p.classifier for p in platforms if p.use == "robot"}
    if set(runtimes) != robots:
        raise SystemExit(f"{table}: runtime rows for {sorted(runtimes)}, robot platforms {sorted(robots)}")
    unknown = set(years) - set(seasons)
    if unknown:
        raise SystemExit(f"year values given for unknown seasons {sorted(unknown)}")
    if len(licences) != 1:
        raise SystemExit(f"{table}: {len(licences)} licence rows, not one")
    return Package(seasons, arches, platforms, jars, zips, licences[0], runtimes)


def parse_years(pairs):
    """`SEASON=VALUE` arguments as a dict."""
    return dict(pair.split("=", 1) for pair in pairs or [])


if __name__ == "__main__" and sys.argv[1:] == ["targets"]:
    print(";".join(load(version="").targets()), end="")
