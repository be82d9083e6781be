"""check_libraries.py <unpack folder> <native-methods file> <version>

Checks each library of each unpacked zip against its platform's row of
packaging/platforms.txt: machine, class and ABI; what it needs, by the rule
of library_needs.py (the platform library of its build type, of ours only its
zip's libraries, from the platform only the functions its headers declare);
for the driver, exactly the native methods exported and the platform calls of
its season's generation (ELF: tests/driver/exports/check-exports.sh reading the
dynamic section; a Windows DLL: tests/windows/check-pe.py reading its export
and import tables); a release library optimised and stripped, naming its
<library>.debug, which holds the symbols and debug information; a debug
library unoptimised with everything kept. A macOS library is held to
macho.py's rules instead (slices, names, run path, minos, exports, signature)
and to its dSYM bundle."""
import pathlib
import re
import subprocess
import sys
import tempfile

import library_needs
import macho
import platforms
import runtime_needs

unpack, native_methods = pathlib.Path(sys.argv[1]), sys.argv[2]
package = platforms.load(sys.argv[3])
tests = pathlib.Path(__file__).parent.parent / "tests"
exports, pe_check = tests / "driver/exports/check-exports.sh", tests / "windows/check-pe.py"
failed = False


def readelf(*arguments):
    return subprocess.run(["readelf", "--wide", *arguments], capture_output=True, errors="replace",
                          check=False).stdout


def objdump(platform, *arguments):
    return subprocess.run([platform.tool("objdump"), *arguments], capture_output=True,
                          errors="replace", check=False).stdout


def sections(platform, path):
    if platform.windows:
        # "Idx Name Size ..." rows of objdump's section headers.
        return set(re.findall(r"^\s*\d+\s+(\.\S+)", objdump(platform, "-h", str(path)), re.M))
    return set(re.findall(r"\]\s+(\.\S+)", readelf("--section-headers", str(path))))


def symbols_kept(platform, path):
    """Whether the file holds a symbol table (a PE file's is not a section)."""
    if platform.windows:
        return bool(re.search(r"^\[\s*\d+\]", objdump(platform, "-t", str(path)), re.M))
    return ".symtab" in sections(platform, path)


def debug_link(platform, path):
    """The file name that .gnu_debuglink names."""
    if not platform.windows:
        return readelf("--string-dump=.gnu_debuglink", str(path))
    with tempfile.TemporaryDirectory() as work:
        dumped = pathlib.Path(work) / "link"
        subprocess.run([platform.objcopy(), f"--dump-section=.gnu_debuglink={dumped}", str(path),
                        str(pathlib.Path(work) / "copy")], capture_output=True, check=False)
        return dumped.read_bytes().split(b"\0")[0].decode(errors="replace") if dumped.is_file() else ""


def producers(platform, path):
    """GCC records its options in the debug information of each unit (one
    GIMPLE unit for code optimised at link time, where the format keeps no
    early debug information of the C++ units: PE)."""
    info = objdump(platform, "--dwarf=info", str(path)) if platform.windows \
        else readelf("--debug-dump=info", str(path))
    return [line for line in info.splitlines() if "DW_AT_producer" in line
            and ("GNU C++" in line or "GNU GIMPLE" in line)]


def interface(platform, library):
    """The exported and needed names, by the library's format."""
    generation = platform.season
    if platform.windows:
        command = ["/usr/bin/python3", str(pe_check), platform.tool("objdump"), str(library),
                   native_methods, platform.platform_library, generation]
    else:
        command = ["bash", str(exports), str(library), native_methods, platform.platform_library,
                   generation]
    return subprocess.run(command, capture_output=True, text=True, check=False)


def format_problems(platform, library):
    if platform.windows:
        with open(library, "rb") as file:
            if file.read(2) != b"MZ":
                yield "not a PE file"
        # check-pe.py reads the machine; the class of an x86-64 image is PE32+.
        if "pei-x86-64" not in objdump(platform, "-f", str(library)):
            yield f"class is not {platform.elf_class}"
        return
    header = readelf("--file-header", str(library))
    if not re.search(rf"Machine:\s+{re.escape(platform.machine)}$", header, re.M):
        yield f"machine is not {platform.machine}"
    if not re.search(rf"Class:\s+{platform.elf_class}$", header, re.M):
        yield f"class is not {platform.elf_class}"
    if platform.abi == "soft-float" and "soft-float ABI" not in header:
        yield "not the soft-float ABI"


def c_functions(package_zip):
    """The functions a C++ library's C header declares: its exports."""
    found = set()
    for header in package_zip.header_files(pathlib.Path(__file__).resolve().parent.parent).values():
        if header.suffix == ".h":
            # Declarations start their line with the library's export macro.
            found |= set(re.findall(r"^ORVEX\w*_API\s[^;]*?\b(\w+)\s*\(", header.read_text(), re.M))
    return found


def exported(platform, library, strong=False):
    """The names a library exports: an ELF library's defined dynamic symbols
    (`strong`: its global ones alone, without the weak instances of the C++
    library's templates that g++ leaves visible), a DLL's export table."""
    if platform.windows:
        table = objdump(platform, "-p", str(library))
        return set(re.findall(r"^\s*\[\s*\d+\]\s+(\w+)\s*$", table.split("[Ordinal/Name Pointer] Table")[-1], re.M))
    names = set()
    for line in readelf("--dyn-syms", str(library)).splitlines():
        fields = line.split()
        binds = ("GLOBAL",) if strong else ("GLOBAL", "WEAK")
        if len(fields) >= 8 and fields[4] in binds and fields[6] != "UND" and fields[3] != "OBJECT":
            names.add(fields[7].split("@")[0])
    return names


def macos_exports(platform, name, package_zip):
    """What a macOS library must export: the native methods (the driver), its
    C header's functions (a C++ library), else what the same library of the
    season's Linux x86-64 zip of its build type exports."""
    if name == platforms.NAME:
        return {line.strip() for line in open(native_methods) if line.strip()}
    if package_zip.cpp:
        return c_functions(package_zip)
    twin = next(p for p in package.of_season(platform.season)
                if p.arch.name == "x86-64" and p.release == platform.release)
    version = package.seasons[platform.season].version
    return exported(twin, unpack / f"{package_zip.artifact}-{version}-{twin.classifier}" / twin.entry(name),
                    strong=True)


def macos_problems(platform, name, library, package_zip):
    """The Mach-O rules (macho.py); the driver's enabled state from the call
    of its season's generation; the debug information in the dSYM bundle
    beside it (a debug library, which keeps its debug map) or unpacked from
    its symbols zip (a release library, stripped of both)."""
    yield from macho.problems(library, library.name, macos_exports(platform, name, package_zip))
    slices = macho.read(library)
    if name == platforms.NAME:
        calls = {n for s in slices for n, lib in s.imports if lib == f"@rpath/{platform.platform_library}"}
        wanted = library_needs.pe.ENABLED_STATE[platform.season]
        wrong = set(library_needs.pe.ENABLED_STATE.values()) - {wanted}
        if wanted not in calls or calls & wrong:
            yield f"the {platform.season} generation takes the enabled state from {wanted}, not {sorted(wrong)}"
    kept = [s.machine for s in slices if s.debug_map or s.locals]
    if platform.release and kept:
        yield f"not stripped: debug map or local symbols kept in {kept}"
    if not platform.release and len(kept) != len(slices):
        yield "a slice has no debug map"
    dwarf = library.parent / f"{library.name}.dSYM/Contents/Resources/DWARF/{library.name}"
    debug = macho.read(dwarf) if dwarf.is_file() else []
    if sorted((s.machine, s.uuid) for s in debug) != sorted((s.machine, s.uuid) for s in slices):
        yield f"{library.name}.dSYM is missing or not of this library (its slices' UUIDs)"
    elif not all("__DWARF,__debug_info" in s.sections for s in debug):
        yield f"{library.name}.dSYM holds no debug information"


def problems(platform, name, library, siblings, package_zip=None):
    if platform.macos:
        yield from macos_problems(platform, name, library, package_zip)
        yield from library_needs.problems(platform, library, siblings, platform_libraries(platform), declared)
        return
    yield from format_problems(platform, library)
    if package_zip is not None and package_zip.cpp:
        functions = c_functions(package_zip)
        if exported(platform, library) != functions:
            yield (f"exports {sorted(exported(platform, library) ^ functions)} differ from the "
                   f"functions of its C header")
    yield from library_needs.problems(platform, library, siblings, platform_libraries(platform),
                                      declared)
    if platform.classifier in package.runtimes:
        floor = runtime_needs.FLOORS[package.runtimes[platform.classifier]]
        yield from runtime_needs.problems(runtime_needs.read(library), floor)
    if name == platforms.NAME:
        result = interface(platform, library)
        if result.returncode != 0:
            yield "exports: " + result.stdout.strip()
    debug = library.with_name(library.name + ".debug")
    if platform.release:
        if ".debug_info" in sections(platform, library) or symbols_kept(platform, library):
            yield "not stripped: debug information or symbols kept"
        if debug.name not in debug_link(platform, library):
            yield f"does not name {debug.name}"
        if not symbols_kept(platform, debug):
            yield f"{debug.name} holds no symbols"
        units = producers(platform, debug)
        if not units or any(" -O0" in unit for unit in units):
            yield f"{debug.name}: no debug information, or a unit is not optimised"
    else:
        units = producers(platform, library)
        if not units or any(" -O0" not in unit for unit in units):
            yield "no debug information, or a unit is optimised"


def runtime(platform, library):
    """What a robot library needs of its system's run-time libraries."""
    floor = package.runtimes.get(platform.classifier)
    if floor is None:
        return ""
    return ", " + runtime_needs.summary(runtime_needs.read(library), runtime_needs.FLOORS[floor])


def platform_libraries(platform):
    return {p.platform_library for p in package.platforms if p.elf_class == platform.elf_class}


declared = library_needs.declared_platform_functions()
for package_zip in package.zips:
    for platform in (p for season in package.seasons for p in package.zip_platforms(package_zip, season)):
        version = package.seasons[platform.season].version
        folder = unpack / f"{package_zip.artifact}-{version}-{platform.classifier}"
        files = {platform.file_name(name): folder / platform.entry(name) for name in package_zip.libraries}
        for name in package_zip.libraries:
            library = files[platform.file_name(name)]
            siblings = {file: path for file, path in files.items() if path != library}
            found = list(problems(platform, name, library, siblings, package_zip)) if library.is_file() \
                else ["not unpacked"]
            for text in found:
                print(f"FAIL: {platform.classifier}: {library.name}: {text}")
            if not found:
                print(f"{platform.season} {platform.classifier} {library.name}: {platform.machine} "
                      f"{platform.elf_class}, reaches {platform.platform_library}, "
                      f"{'stripped' if platform.release else 'unstripped'}{runtime(platform, library)}: ok")
            failed = failed or bool(found)
sys.exit(1 if failed else 0)
