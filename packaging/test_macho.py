"""The rules of a packaged macOS library (macho.py, and library_needs.py's for
Mach-O), on small universal libraries linked here as the macOS builds link
theirs (Debian's clang for the objects, ld64.lld, llvm-lipo), each breaking
one rule."""
import dataclasses
import pathlib
import struct
import subprocess
import tempfile
import unittest

import library_needs
import macho
import platforms

ENTRY = 'int HAL_Initialize(int, int);\n' \
        '__attribute__((visibility("default"))) int entry(void) { return HAL_Initialize(500, 0); }\n'
EXTRA = '__attribute__((visibility("default"))) int another(void) { return 1; }\n'
CONTROL = 'void ControlOnlyOurStandInHas(void);\n' \
          '__attribute__((visibility("default"))) void reset(void) { ControlOnlyOurStandInHas(); }\n'
NAME = "libOrvexSim.dylib"


def stub(install_name, *symbols):
    """A text stub of a library, as ld64.lld links against one (symbols as
    the linker names them: a C function with its leading _)."""
    listed = ", ".join(symbols)
    return (f"--- !tapi-tbd\ntbd-version: 4\ntargets: [ x86_64-macos, arm64-macos ]\n"
            f"install-name: '{install_name}'\nexports:\n  - targets: [ x86_64-macos, arm64-macos ]\n"
            f"    symbols: [ {listed} ]\n...\n")


@dataclasses.dataclass(frozen=True)
class Row:
    name: str
    found: str                       # what the problems say; "" for none
    machines: tuple = ("x86_64", "arm64")
    minos: str = "13.3"
    install_name: str = f"@rpath/{NAME}"
    rpaths: tuple = ("@loader_path",)
    sources: tuple = (ENTRY,)
    platform: str = "libwpiHal.dylib"  # the stub it links for the platform
    sign: bool = True
    broken_after_signing: bool = False


ROWS = [
    Row("as built", ""),
    Row("one slice", "slices ['arm64'], not arm64 and x86_64", machines=("arm64",)),
    Row("an absolute install name", "named '/usr/local/lib/libOrvexSim.dylib'",
        install_name="/usr/local/lib/libOrvexSim.dylib"),
    Row("no run path", "run paths [], not [@loader_path]", rpaths=()),
    Row("a run path of the build machine", "run paths ['@loader_path', '/work/build/lib']",
        rpaths=("@loader_path", "/work/build/lib")),
    Row("for macOS 11", "minos 11.0, not macOS 13.3", minos="11.0"),
    Row("an export more", "not expected ['another']", sources=(ENTRY, EXTRA)),
    Row("unsigned on arm64", "arm64: code signature: none", sign=False),
    Row("changed after signing", "arm64: code signature: page", broken_after_signing=True),
    Row("the debug platform library in a release one", "needs libwpiHald.dylib, the platform library of the"
        " other build type", platform="libwpiHald.dylib"),
    Row("a library of ours outside its zip", "needs libOrvexDriver.dylib, a library of ours outside its zip",
        platform="libOrvexDriver.dylib"),
    Row("a stand-in's test control", "takes 1 symbols the platform's interface does not declare",
        sources=(ENTRY, CONTROL)),
]


class MachORules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.folder = pathlib.Path(cls.scratch.name)
        for library in ("libwpiHal.dylib", "libwpiHald.dylib", "libOrvexDriver.dylib"):
            (cls.folder / library.replace(".dylib", ".tbd")).write_text(
                stub(f"@rpath/{library}", "_HAL_Initialize", "_ControlOnlyOurStandInHas"))
        (cls.folder / "usr/lib").mkdir(parents=True)
        (cls.folder / "usr/lib/libSystem.tbd").write_text(stub("/usr/lib/libSystem.B.dylib", "dyld_stub_binder"))
        package = platforms.load("1.0.0")
        cls.platform = next(p for p in package.platforms if p.classifier == "osxuniversal" and p.season == "2026")
        cls.declared = library_needs.declared_platform_functions()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def link(self, row):
        folder = self.folder / row.name.replace(" ", "-")
        folder.mkdir()
        slices = []
        for machine in row.machines:
            objects = []
            for number, source in enumerate(row.sources):
                (folder / f"{number}.c").write_text(source)
                objects.append(str(folder / f"{number}-{machine}.o"))
                subprocess.run(["clang", "-target", f"{machine}-apple-macos13.3", "-fvisibility=hidden", "-c",
                                str(folder / f"{number}.c"), "-o", objects[-1]], check=True)
            output = folder / f"{NAME}.{machine}"
            rpaths = [option for path in row.rpaths for option in ("-rpath", path)]
            subprocess.run(["ld64.lld-14", "-arch", machine, "-platform_version", "macos", row.minos, "13.3",
                            "-dylib", "-install_name", row.install_name, *rpaths,
                            *([] if row.sign else ["-no_adhoc_codesign"]), *objects,
                            str(self.folder / row.platform.replace(".dylib", ".tbd")),
                            "-syslibroot", str(self.folder), "-lSystem", "-o", str(output)],
                           check=True, capture_output=True)
            slices.append(str(output))
        library = folder / NAME
        subprocess.run(["llvm-lipo-14", "-create", "-output", str(library), *slices], check=True)
        if row.broken_after_signing:
            self.change_last_signed_byte(library)
        return library

    @staticmethod
    def change_last_signed_byte(library):
        """A byte of the arm64 slice just before its signature: the last page it hashes."""
        data = bytearray(library.read_bytes())
        for index in range(struct.unpack_from(">I", data, 4)[0]):
            cpu, _, offset, _, _ = struct.unpack_from(">IIIII", data, 8 + 20 * index)
            if macho.MACHINES.get(cpu) == "arm64":
                data[offset + _signature_offset(data[offset:]) - 1] ^= 0xFF
        library.write_bytes(bytes(data))

    def test_each_rule(self):
        for row in ROWS:
            with self.subTest(row.name):
                library = self.link(row)
                found = list(macho.problems(library, NAME, {"entry", "reset"} & self.exports(row)))
                found += list(library_needs.problems(self.platform, library, {},
                                                     {"libwpiHal.dylib", "libwpiHald.dylib"}, self.declared))
                if not row.found:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(row.found in text for text in found), found)

    @staticmethod
    def exports(row):
        """What the row's library is meant to export: its entries, but the one added to break the rule."""
        return {"entry"} | ({"reset"} if CONTROL in row.sources else set())


def _signature_offset(data):
    at = 32
    for _ in range(struct.unpack_from("<I", data, 16)[0]):
        command, size = struct.unpack_from("<II", data, at)
        if command == macho.LC_CODE_SIGNATURE:
            return struct.unpack_from("<I", data, at + 8)[0]
        at += size
    raise ValueError("no signature")


if __name__ == "__main__":
    unittest.main()
