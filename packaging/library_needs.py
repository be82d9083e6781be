"""What a packaged library takes from outside itself, and the rule for it.

A library of a zip may need:
- the platform library of its build type, never the other build type's; it
  reaches the platform directly or through a library of its zip it needs
  (libOrvexSimJNI through libOrvexSim);
- of our own libraries only those of its zip;
- from the platform only functions that platform/include/ declares (HAL_*,
  HALSIM_*), the platform's interface: nothing else our stand-in exports (its
  test controls) is there in WPILib's platform library;
- otherwise only the system's libraries and their symbols.
ELF libraries are read with readelf (dynamic section and dynamic symbols), a
DLL with objdump's import table (tests/windows/check-pe.py reads it), a macOS
library by macho.py (the libraries it loads, each symbol it imports with the
library it is bound to), whose system library is libSystem alone: the C++ run
time is linked into it."""
import importlib.util
import pathlib
import re
import subprocess

import macho

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Our libraries, packaged or not (the stand-in's, the test controls'), are
# named after the project.
OURS = ("libOrvex", "Orvex")
# The one system library a macOS library of ours loads.
MACOS_SYSTEM = ("/usr/lib/libSystem.B.dylib",)
# Versions of the symbols of the system's C, C++ and GCC run-time libraries.
SYSTEM_VERSION = re.compile(r"(GLIBC|GLIBCXX|CXXABI|GCC)_")


def _load_pe_check():
    found = importlib.util.spec_from_file_location("check_pe", ROOT / "tests/windows/check-pe.py")
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


pe = _load_pe_check()


def declared_platform_functions(include=ROOT / "platform/include"):
    """The HAL_ and HALSIM_ functions the platform's headers declare or call."""
    names = set()
    for header in include.rglob("*.h"):
        code = re.sub(r"/\*.*?\*/|//[^\n]*", " ", header.read_text(), flags=re.S)
        names |= set(re.findall(r"\b(HAL(?:SIM)?_\w+)\s*\(", code))
    return names


class Elf:
    """needed: DT_NEEDED; undefined: (name, version) of the strong undefined
    dynamic symbols; defined: the names the library exports."""

    def __init__(self, path):
        dynamic = _run(["readelf", "--dynamic", "--wide", str(path)])
        self.needed = re.findall(r"\(NEEDED\).*\[(.*)\]$", dynamic, re.M)
        self.undefined, self.defined = [], set()
        # Columns: Num Value Size Type Bind Vis Ndx Name [(version index)].
        for fields in (line.split() for line in _run(["readelf", "--dyn-syms", "--wide", str(path)])
                       .splitlines()):
            if len(fields) < 8 or not fields[0].rstrip(":").isdigit():
                continue
            name, _, version = fields[7].partition("@")
            if fields[6] != "UND":
                self.defined.add(name)
            elif fields[4] != "WEAK":
                self.undefined.append((name, version.lstrip("@")))


class MachO:
    """needed: the libraries it loads (those of @rpath by their file name);
    imports: (name, library file name) of each slice's imported symbols;
    defined: what it exports."""

    def __init__(self, path):
        slices = macho.read(path)
        named = lambda library: library.removeprefix("@rpath/")
        self.needed = sorted({named(lib) for s in slices for lib in s.dylibs})
        self.imports = sorted({(name, named(lib)) for s in slices for name, lib in s.imports})
        self.defined = set().union(*(s.exports for s in slices))


class Dll:
    """needed: the DLLs of the import table; imports: DLL -> functions."""

    def __init__(self, platform, path):
        _, self.imports = pe.tables(platform.tool("objdump"), str(path))
        self.needed = list(self.imports)


def _run(command):
    return subprocess.run(command, capture_output=True, text=True, errors="replace", check=True).stdout


def _system_dll(name):
    return name.lower() in pe.SYSTEM_DLLS or name.lower().startswith(pe.SYSTEM_PREFIXES)


def problems(platform, library, siblings, platform_libraries, declared):
    """What breaks the rule in `library` (a path) of a zip of `platform`;
    `siblings`: file name -> path of the zip's other libraries;
    `platform_libraries`: the platform library names of both build types (of
    the library's format)."""
    read = (lambda path: Dll(platform, path)) if platform.windows else MachO if platform.macos else Elf
    found = read(library)
    near = {name: read(path) for name, path in siblings.items() if name in found.needed}
    other = set(platform_libraries) - {platform.platform_library}
    for name in found.needed:
        if name in other:
            yield f"needs {name}, the platform library of the other build type"
        elif name.startswith(OURS) and name not in siblings:
            yield f"needs {name}, a library of ours outside its zip"
        elif platform.windows and name != platform.platform_library and name not in siblings \
                and not _system_dll(name):
            yield f"imports {name}, neither a system DLL, nor {platform.platform_library}, nor of its zip"
        elif platform.macos and name not in (platform.platform_library, *siblings, *MACOS_SYSTEM):
            yield f"loads {name}, neither libSystem, nor {platform.platform_library}, nor of its zip"
    if not any(platform.platform_library in lib.needed for lib in [found, *near.values()]):
        yield f"reaches no {platform.platform_library}, neither itself nor through its zip's libraries"
    if platform.windows:
        stray = [f for f in found.imports.get(platform.platform_library, []) if f not in declared]
    elif platform.macos:
        stray = [name for name, library in found.imports
                 if library == platform.platform_library and name not in declared]
    else:
        provided = set().union(*(lib.defined for lib in near.values()))
        stray = [name for name, version in found.undefined
                 if name not in declared and name not in provided and not SYSTEM_VERSION.match(version)]
    if stray:
        yield (f"takes {len(stray)} symbols the platform's interface does not declare (nor its zip's "
               f"libraries, nor the system): {' '.join(sorted(stray)[:8])}")
