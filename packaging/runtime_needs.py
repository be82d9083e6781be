"""What a library needs of the system's C, C++ and GCC run-time libraries, and
whether a robot controller's system offers it.

A library's needs are its version needs (.gnu.version_r: a file and a
version of it, which the loader looks for before anything else) and the
symbols it takes at those versions (.dynsym), as readelf shows them. A floor
is what a robot's own system offers its libraries:
- the C library: every symbol of the robot's glibc with the library that
  defines it and its version (a table, cmake/robot/glibc-2.24-arm.txt for the
  roboRIO), or, where the robot's glibc is the cross compiler's, its highest
  GLIBC_ version;
- the highest version of each of the other run-time libraries' nodes
  (GLIBCXX_ and CXXABI_ of libstdc++, GCC_ of libgcc_s).

  runtime_needs.py <floor> <library>...
prints what each library needs and fails on any need the floor cannot meet,
naming the symbol and what it needs."""
import dataclasses
import functools
import importlib.util
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The version nodes of the run-time libraries (GLIBC_2.4, CXXABI_ARM_1.3.3),
# in the order the summary names them.
PREFIXES = ("GLIBC", "GLIBCXX", "CXXABI", "CXXABI_ARM", "GCC")
RUNTIME_VERSION = re.compile(r"(GLIBC|GLIBCXX|CXXABI_ARM|CXXABI|GCC)_(.*)$")
PUBLIC = re.compile(r"\d+(\.\d+)*")  # GLIBC_PRIVATE is not


@dataclasses.dataclass(frozen=True)
class Need:
    file: str        # the library the version is needed from
    version: str
    symbol: str = None  # None: the version need itself


@dataclasses.dataclass(frozen=True)
class Floor:
    name: str            # of the system, for the messages
    glibc: str           # its glibc's version
    highest: dict        # version prefix -> highest version offered
    libc_table: pathlib.Path = None  # its glibc's symbols; None: every symbol up to `glibc`


FLOORS = {
    # NI Linux RT on the roboRIO: glibc 2.24, the run-time libraries of NI's GCC 12.1.
    "roborio-2026": Floor("the roboRIO (glibc 2.24, GCC 12.1)", "2.24",
                          {"GLIBCXX": "3.4.30", "CXXABI": "1.3.13", "CXXABI_ARM": "1.3.3", "GCC": "12.1"},
                          ROOT / "cmake/robot/glibc-2.24-arm.txt"),
    # linuxsystemcore, built with Debian 12's arm64 toolchain: glibc 2.36, GCC 12.2.
    "systemcore-2027": Floor("linuxsystemcore (glibc 2.36, GCC 12.2)", "2.36",
                             {"GLIBC": "2.36", "GLIBCXX": "3.4.30", "CXXABI": "1.3.13", "GCC": "12.2"}),
}


def _number(version):
    return tuple(int(part) for part in version.split("."))


def _load_stub_maker():
    found = importlib.util.spec_from_file_location("libc_stubs", ROOT / "cmake/robot/libc_stubs.py")
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


@functools.lru_cache(maxsize=None)
def libc_symbols(table):
    """{(library, version, symbol)} of a C library table."""
    return {(library, version, symbol)
            for library, symbols in _load_stub_maker().read_table(table).items()
            for symbol, versions in symbols.items() for version in versions}


def parse(version_info, dynamic_symbols):
    """The needs that `readelf --version-info --wide` and `readelf --dyn-syms
    --wide` of one library show."""
    needs, files, current = [], {}, None
    for line in version_info[version_info.find("Version needs section"):].splitlines():
        if match := re.search(r"File: (\S+)", line):
            current = match.group(1)
        elif match := re.search(r"Name: (\S+)\s+Flags: .*Version: (\d+)", line):
            files[match.group(2)] = current
            needs.append(Need(current, match.group(1)))
    # "3: 00000000  0 FUNC  GLOBAL DEFAULT  UND pthread_create@GLIBC_2.34 (13)"
    for match in re.finditer(r"\sUND\s+([^@\s]+)@(\S+) \((\d+)\)", dynamic_symbols):
        needs.append(Need(files.get(match.group(3), "?"), match.group(2), match.group(1)))
    return needs


def read(library):
    def readelf(option):
        return subprocess.run(["readelf", option, "--wide", str(library)], capture_output=True,
                              text=True, errors="replace", check=True).stdout
    return parse(readelf("--version-info"), readelf("--dyn-syms"))


def problems(needs, floor):
    """What of `needs` the floor cannot meet, one text a need."""
    for need in needs:
        match = RUNTIME_VERSION.match(need.version)
        if not match:
            continue  # not a run-time library's version (a library of ours, unversioned)
        prefix, number = match.groups()
        what = need.symbol or "the library"
        if not PUBLIC.fullmatch(number):
            yield f"{what} needs {need.version} of {need.file}, not a public version"
        elif prefix == "GLIBC" and floor.libc_table:
            yield from _libc_problems(need, floor)
        elif prefix not in floor.highest:
            yield f"{what} needs {need.version} of {need.file}, which {floor.name} does not have"
        elif _number(number) > _number(floor.highest[prefix]):
            yield (f"{what} needs {need.version} of {need.file}, newer than {floor.name} offers "
                   f"({prefix}_{floor.highest[prefix]})")


def _libc_problems(need, floor):
    """A need of the C library, looked up in the robot glibc's own table."""
    table = libc_symbols(floor.libc_table)
    if need.symbol is None:
        if not any(file == need.file and version == need.version for file, version, _ in table):
            yield f"needs {need.version} of {need.file}, which glibc {floor.glibc} does not define"
        return
    if (need.file, need.version, need.symbol) in table:
        return
    offered = sorted(f"{version} of {file}" for file, version, symbol in table if symbol == need.symbol)
    where = f"has it at {', '.join(offered)}" if offered else f"has no {need.symbol}"
    yield f"{need.symbol} needs {need.version} of {need.file}; glibc {floor.glibc} {where}"


def summary(needs, floor):
    """The highest version needed of each run-time library's nodes, beside
    what the floor offers: "needs GLIBC_2.4 (offered 2.24), ..."."""
    highest = {}
    for need in needs:
        match = RUNTIME_VERSION.match(need.version)
        if match and PUBLIC.fullmatch(match.group(2)):
            prefix, number = match.groups()
            if prefix not in highest or _number(number) > _number(highest[prefix]):
                highest[prefix] = number
    offered = {"GLIBC": floor.glibc, **floor.highest}
    return "needs " + ", ".join(f"{prefix}_{highest[prefix]} (offered {offered.get(prefix, 'none')})"
                                for prefix in PREFIXES if prefix in highest)


def main(floor_name, *libraries):
    floor = FLOORS[floor_name]
    failed = False
    for library in libraries:
        needs = read(library)
        print(f"{pathlib.Path(library).name}: {summary(needs, floor)}")
        for text in problems(needs, floor):
            print(f"FAIL: {pathlib.Path(library).name}: {text}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
