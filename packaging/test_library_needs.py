"""The rule of what a packaged library may need, on small ELF libraries built
here: a platform library of each build type that also exports a test control
of its own, and libraries that call into it."""
import pathlib
import subprocess
import tempfile
import unittest

import library_needs
import platforms

PLATFORM = 'extern "C" int HAL_Initialize(int t, int m) { return t + m; }\n' \
           'extern "C" void ControlOnlyOurStandInHas() {}\n'
CALLS_PLATFORM = 'extern "C" int HAL_Initialize(int, int);\n' \
                 'extern "C" int start() { return HAL_Initialize(500, 0); }\n'
CALLS_CONTROL = 'extern "C" void ControlOnlyOurStandInHas();\n' \
                'extern "C" void reset() { ControlOnlyOurStandInHas(); }\n'
CALLS_SIM = 'extern "C" int start();\nextern "C" int begin() { return start(); }\n'


class LibraryNeeds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.folder = pathlib.Path(cls.scratch.name)
        cls.build("libwpiHal.so", PLATFORM)
        cls.build("libwpiHald.so", PLATFORM)
        cls.build("libOrvexDriver.so", CALLS_PLATFORM, "wpiHal")
        cls.build("libOrvexSim.so", CALLS_PLATFORM, "wpiHal")
        cls.build("libOrvexSimDebugPlatform.so", CALLS_PLATFORM, "wpiHald")
        cls.build("libOrvexSimControl.so", CALLS_CONTROL, "wpiHal")
        cls.build("libOrvexSimJNI.so", CALLS_SIM, "OrvexSim")
        cls.build("libOrvexSimJNIDriver.so", CALLS_SIM, "OrvexSim", "OrvexDriver")
        cls.build("libOrvexAlone.so", 'extern "C" int nothing() { return 0; }\n')
        package = platforms.load("1.0.0")
        cls.platform = next(p for p in package.platforms if p.classifier == "linuxx86-64")
        cls.declared = library_needs.declared_platform_functions()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    @classmethod
    def build(cls, name, code, *needs):
        source = cls.folder / f"{name}.cpp"
        source.write_text(code)
        # Every library named is needed, used or not.
        subprocess.run(["g++", "-shared", "-fPIC", "-Wl,--no-as-needed", "-o", str(cls.folder / name), str(source),
                        f"-L{cls.folder}", *(f"-l{n}" for n in needs)], check=True)

    def problems(self, name, siblings=()):
        return list(library_needs.problems(
            self.platform, self.folder / name, {s: self.folder / s for s in siblings},
            {"libwpiHal.so", "libwpiHald.so"}, self.declared))

    def test_libraries_that_keep_the_rule(self):
        for name, siblings in [("libOrvexDriver.so", ()),
                               ("libOrvexSim.so", ("libOrvexSimJNI.so",)),
                               # Reaches the platform through libOrvexSim, calls only into it.
                               ("libOrvexSimJNI.so", ("libOrvexSim.so",))]:
            with self.subTest(name=name):
                self.assertEqual(self.problems(name, siblings), [])

    def test_libraries_that_break_it(self):
        for name, siblings, problem in [
                ("libOrvexSimControl.so", (), "ControlOnlyOurStandInHas"),
                ("libOrvexSimDebugPlatform.so", (), "needs libwpiHald.so"),
                ("libOrvexSimDebugPlatform.so", (), "reaches no libwpiHal.so"),
                ("libOrvexSimJNIDriver.so", ("libOrvexSim.so",), "needs libOrvexDriver.so"),
                # Without libOrvexSim in its zip it neither reaches the platform nor may call start().
                ("libOrvexSimJNI.so", (), "reaches no libwpiHal.so"),
                ("libOrvexSimJNI.so", (), "start"),
                ("libOrvexAlone.so", (), "reaches no libwpiHal.so")]:
            with self.subTest(name=name, problem=problem):
                self.assertIn(problem, " | ".join(self.problems(name, siblings)))


if __name__ == "__main__":
    unittest.main()
