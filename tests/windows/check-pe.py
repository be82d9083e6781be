"""Checks the Windows form of the driver library from its PE headers.

Usage: check-pe.py <objdump> <OrvexDriver.dll> <expected-exports file> <platform DLL> [<generation>]

- the machine is AMD64 (read from the COFF header itself);
- the export table holds exactly the names of the file (one a line), the
  entry functions that the Java classes declare;
- the import table names only system DLLs and the platform DLL, which is
  named by the build type (wpiHal.dll or wpiHald.dll): the C and C++ run
  times and winpthread are linked in;
- every platform function comes from the platform DLL, and the enabled
  state from the call of the platform generation (2026, the default:
  HAL_GetSystemActive; 2027: HAL_GetOutputsEnabled, never the 2027 stub
  HAL_GetSystemActive).
"""
import re
import struct
import subprocess
import sys

AMD64 = 0x8664
# DLLs that every Windows x86-64 system has.
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "advapi32.dll", "user32.dll", "ws2_32.dll",
               "ntdll.dll", "ucrtbase.dll"}
SYSTEM_PREFIXES = ("api-ms-win-",)
ENABLED_STATE = {"2026": "HAL_GetSystemActive", "2027": "HAL_GetOutputsEnabled"}


def machine(path):
    with open(path, "rb") as dll:
        header = dll.read(4096)
    (pe_offset,) = struct.unpack_from("<I", header, 0x3C)
    if header[pe_offset:pe_offset + 4] != b"PE\0\0":
        return None
    (value,) = struct.unpack_from("<H", header, pe_offset + 4)
    return value


IMPORTED = re.compile(r"^([0-9a-f]+)\s+(\d+)\s+(\S+)$")


def tables(objdump, path):
    """(exported names, {imported DLL: [function names]}) from objdump -p."""
    text = subprocess.run([objdump, "-p", path], check=True, capture_output=True,
                          text=True).stdout
    exports, imports = [], {}
    section, current = None, None
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("[Ordinal/Name Pointer] Table"):
            section = "exports"
        elif stripped.startswith("DLL Name:"):
            section, current = "imports", stripped.split(":", 1)[1].strip()
            imports[current] = []
        elif not stripped:
            section = None
        elif section == "exports" and stripped.startswith("["):
            exports.append(stripped.split("]", 1)[1].strip())
        elif section == "imports" and IMPORTED.match(stripped):
            # "<address> <hint> <name>" under the DLL's name.
            imports[current].append(IMPORTED.match(stripped).group(3))
    return exports, imports


def main():
    objdump, dll, expected_file, platform = sys.argv[1:5]
    generation = sys.argv[5] if len(sys.argv) > 5 else "2026"
    failures = []
    found = machine(dll)
    if found != AMD64:
        failures.append(f"machine is {found!r}, not AMD64 (0x8664)")

    with open(expected_file) as listing:
        expected = sorted(line.strip() for line in listing if line.strip())
    exports, imports = tables(objdump, dll)
    if sorted(exports) != expected:
        missing = sorted(set(expected) - set(exports))
        extra = sorted(set(exports) - set(expected))
        failures.append(f"exports differ: missing {missing}, not expected {extra}")

    for name in imports:
        lower = name.lower()
        if lower != platform.lower() and lower not in SYSTEM_DLLS and \
                not lower.startswith(SYSTEM_PREFIXES):
            failures.append(f"imports {name}, neither a system DLL nor {platform}")
    from_platform = next((functions for name, functions in imports.items()
                          if name.lower() == platform.lower()), None)
    if from_platform is None:
        failures.append(f"does not import {platform}")
    elif not all(function.startswith("HAL_") for function in from_platform):
        failures.append(f"imports from {platform} other than HAL_ functions: {from_platform}")
    else:
        wrong = [name for g, name in ENABLED_STATE.items() if g != generation]
        if ENABLED_STATE[generation] not in from_platform or set(wrong) & set(from_platform):
            failures.append(f"the {generation} generation takes the enabled state from "
                            f"{ENABLED_STATE[generation]}, not {wrong}: imports {from_platform}")
    for name, functions in imports.items():
        if name.lower() != platform.lower():
            stray = [function for function in functions if function.startswith("HAL_")]
            if stray:
                failures.append(f"platform functions from {name}: {stray}")

    for failure in failures:
        print(f"FAIL: {dll}: {failure}")
    if failures:
        return 1
    print(f"{dll}: AMD64, {len(exports)} exports as declared, imports "
          f"{', '.join(sorted(imports))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
