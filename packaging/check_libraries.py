"""check_libraries.py <unpack folder> <native-methods file> <version>

Checks each unpacked driver library against its row of packaging/platforms.txt,
reading the ELF files: machine, class and ABI; exactly the native methods
exported (tests/exports/check-exports.sh) and the platform library of its
build type needed, the other one not; a release library optimised and
stripped, naming its libOrvexDriver.so.debug, which holds the symbols and
debug information; a debug library unoptimised with everything kept."""
import pathlib
import re
import subprocess
import sys

import platforms

unpack, native_methods = pathlib.Path(sys.argv[1]), sys.argv[2]
package = platforms.load(sys.argv[3])
exports = pathlib.Path(__file__).parent.parent / "tests/exports/check-exports.sh"
failed = False


def readelf(*arguments):
    return subprocess.run(["readelf", "--wide", *arguments], capture_output=True, errors="replace",
                          check=False).stdout


def sections(path):
    return set(re.findall(r"\]\s+(\.\S+)", readelf("--section-headers", str(path))))


def producers(path):
    """GCC records its options in the debug information of each unit."""
    return [line for line in readelf("--debug-dump=info", str(path)).splitlines()
            if "DW_AT_producer" in line and "GNU C++" in line]


def problems(platform, library):
    header = readelf("--file-header", str(library))
    if not re.search(rf"Machine:\s+{re.escape(platform.machine)}$", header, re.M):
        yield f"machine is not {platform.machine}"
    if not re.search(rf"Class:\s+{platform.elf_class}$", header, re.M):
        yield f"class is not {platform.elf_class}"
    if platform.abi == "soft-float" and "soft-float ABI" not in header:
        yield "not the soft-float ABI"
    result = subprocess.run(["bash", str(exports), str(library), native_methods,
                             platform.platform_library], capture_output=True, text=True, check=False)
    if result.returncode != 0:
        yield "exports: " + result.stdout.strip()
    debug = library.with_name(library.name + ".debug")
    if platform.release:
        kept = {".debug_info", ".symtab"} & sections(library)
        if kept:
            yield f"not stripped: {sorted(kept)} kept"
        link = readelf("--string-dump=.gnu_debuglink", str(library))
        if debug.name not in link:
            yield f"does not name {debug.name}"
        if ".symtab" not in sections(debug):
            yield f"{debug.name} holds no symbols"
        units = producers(debug)
        if not units or any(" -O0" in unit for unit in units):
            yield f"{debug.name}: no debug information, or a unit is not optimised"
    else:
        units = producers(library)
        if not units or any(" -O0" not in unit for unit in units):
            yield "no debug information, or a unit is optimised"


for platform in package.platforms:
    version = package.seasons[platform.season].version
    library = unpack / f"OrvexDriver-driver-{version}-{platform.classifier}" / platform.zip_entries()[0]
    found = list(problems(platform, library)) if library.is_file() else ["no library unpacked"]
    for text in found:
        print(f"FAIL: {platform.classifier}: {text}")
    if not found:
        print(f"{platform.classifier}: {platform.machine} {platform.elf_class}, needs "
              f"{platform.platform_library}, {'stripped' if platform.release else 'unstripped'}: ok")
    failed = failed or bool(found)
sys.exit(1 if failed else 0)
