"""The rule of what a robot library may need of its system's run-time
libraries: needs described as readelf shows them, against each floor; and
small libraries built here with the cross compilers, linked as the cross
compiler links them and as orvex_robot_library links them (against the
stand-ins of the roboRIO's glibc)."""
import pathlib
import subprocess
import tempfile
import unittest

import runtime_needs
from runtime_needs import Need

ROBORIO, SYSTEMCORE = runtime_needs.FLOORS["roborio-2026"], runtime_needs.FLOORS["systemcore-2027"]

THREAD = '#include <pthread.h>\n' \
         'static void* run(void*) { return nullptr; }\n' \
         'extern "C" int start(pthread_t* t) { return pthread_create(t, nullptr, run, nullptr); }\n'
TIMED_WAIT = '#include <chrono>\n#include <condition_variable>\n#include <mutex>\n' \
             'std::mutex m; std::condition_variable c;\n' \
             'extern "C" void pause() { std::unique_lock l(m); c.wait_for(l, std::chrono::seconds(1)); }\n'
PRINT = '#include <cstdio>\n#include <cstring>\n' \
        'extern "C" int show(const char* s) { return std::printf("%zu\\n", std::strlen(s)); }\n'


class DescribedNeeds(unittest.TestCase):
    def test_needs_that_keep_the_rule(self):
        for floor, need in [
                (ROBORIO, Need("libpthread.so.0", "GLIBC_2.4", "pthread_create")),
                (ROBORIO, Need("libpthread.so.0", "GLIBC_2.4")),
                (ROBORIO, Need("libc.so.6", "GLIBC_2.17", "clock_gettime")),
                (ROBORIO, Need("librt.so.1", "GLIBC_2.4", "clock_gettime")),
                # An older version 2.24 still keeps.
                (ROBORIO, Need("libm.so.6", "GLIBC_2.4", "lgamma")),
                (ROBORIO, Need("libstdc++.so.6", "GLIBCXX_3.4.30",
                               "_ZNSt18condition_variable4waitERSt11unique_lockISt5mutexE")),
                (ROBORIO, Need("libstdc++.so.6", "CXXABI_1.3.13")),
                (ROBORIO, Need("libstdc++.so.6", "CXXABI_ARM_1.3.3", "__aeabi_atexit")),
                (ROBORIO, Need("libgcc_s.so.1", "GCC_3.5", "__gcc_personality_v0")),
                # Not the run-time libraries' business: the platform library.
                (ROBORIO, Need("libwpiHal.so", "HAL_1", "HAL_Initialize")),
                (SYSTEMCORE, Need("libc.so.6", "GLIBC_2.34", "pthread_create")),
                (SYSTEMCORE, Need("libc.so.6", "GLIBC_2.36")),
                (SYSTEMCORE, Need("libstdc++.so.6", "GLIBCXX_3.4.30")),
                (SYSTEMCORE, Need("libgcc_s.so.1", "GCC_12.0.0"))]:
            with self.subTest(floor=floor.name, need=need):
                self.assertEqual(list(runtime_needs.problems([need], floor)), [])

    def test_needs_that_break_it(self):
        for floor, need, problem in [
                # Where glibc 2.34 moved it, and where 2.24 keeps it.
                (ROBORIO, Need("libc.so.6", "GLIBC_2.34", "pthread_create"),
                 "pthread_create needs GLIBC_2.34 of libc.so.6; "
                 "glibc 2.24 has it at GLIBC_2.4 of libpthread.so.0"),
                (ROBORIO, Need("libc.so.6", "GLIBC_2.4", "pthread_create"),
                 "has it at GLIBC_2.4 of libpthread.so.0"),
                (ROBORIO, Need("libc.so.6", "GLIBC_2.34"),
                 "needs GLIBC_2.34 of libc.so.6, which glibc 2.24 does not define"),
                (ROBORIO, Need("libc.so.6", "GLIBC_2.25"), "which glibc 2.24 does not define"),
                (ROBORIO, Need("libm.so.6", "GLIBC_2.29", "exp"),
                 "exp needs GLIBC_2.29 of libm.so.6; glibc 2.24 has it at GLIBC_2.4 of libm.so.6"),
                (ROBORIO, Need("libc.so.6", "GLIBC_2.30", "pthread_cond_clockwait"),
                 "glibc 2.24 has no pthread_cond_clockwait"),
                (ROBORIO, Need("libc.so.6", "GLIBC_2.32", "__libc_single_threaded"),
                 "has no __libc_single_threaded"),
                (ROBORIO, Need("libc.so.6", "GLIBC_PRIVATE", "_dl_x"), "not a public version"),
                (ROBORIO, Need("libstdc++.so.6", "GLIBCXX_3.4.31", "_ZSt21ios_base_library_initv"),
                 "_ZSt21ios_base_library_initv needs GLIBCXX_3.4.31 of libstdc++.so.6, "
                 "newer than the roboRIO"),
                (ROBORIO, Need("libstdc++.so.6", "CXXABI_1.3.14"), "(CXXABI_1.3.13)"),
                (ROBORIO, Need("libgcc_s.so.1", "GCC_13.0.0"), "(GCC_12.1)"),
                (SYSTEMCORE, Need("libc.so.6", "GLIBC_2.38", "__isoc23_strtol"), "newer than linuxsystemcore"),
                (SYSTEMCORE, Need("libstdc++.so.6", "GLIBCXX_3.4.31"), "(GLIBCXX_3.4.30)"),
                (SYSTEMCORE, Need("libstdc++.so.6", "CXXABI_ARM_1.3.3"), "does not have")]:
            with self.subTest(floor=floor.name, need=need):
                self.assertIn(problem, " | ".join(runtime_needs.problems([need], floor)))

    def test_summary_names_the_highest_of_each(self):
        needs = [Need("libc.so.6", "GLIBC_2.4"), Need("libc.so.6", "GLIBC_2.17"),
                 Need("libstdc++.so.6", "GLIBCXX_3.4.9"), Need("libstdc++.so.6", "GLIBCXX_3.4.30")]
        self.assertEqual(runtime_needs.summary(needs, ROBORIO),
                         "needs GLIBC_2.17 (offered 2.24), GLIBCXX_3.4.30 (offered 3.4.30)")


class BuiltLibraries(unittest.TestCase):
    """Read with readelf as the checks read the packaged libraries."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.folder = pathlib.Path(cls.scratch.name)
        cls.stubs = cls.folder / "robot-libc"
        runtime_needs._load_stub_maker().main(ROBORIO.libc_table, cls.stubs, "arm-linux-gnueabi-g++")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def build(self, compiler, name, code, *options):
        source = self.folder / f"{name}.cpp"
        source.write_text(code)
        library = self.folder / f"lib{name}.so"
        result = subprocess.run([compiler, "-shared", "-fPIC", "-O2", "-Wl,-z,defs", *options,
                                 "-o", str(library), str(source)], capture_output=True, text=True)
        return library if result.returncode == 0 else result.stderr

    def problems(self, library, floor):
        return " | ".join(runtime_needs.problems(runtime_needs.read(library), floor))

    def test_as_the_cross_compiler_links_them(self):
        for compiler, floor, name, code, problem in [
                ("arm-linux-gnueabi-g++", ROBORIO, "armthread", THREAD,
                 "pthread_create needs GLIBC_2.34 of libc.so.6; "
                 "glibc 2.24 has it at GLIBC_2.4 of libpthread.so.0"),
                ("arm-linux-gnueabi-g++", ROBORIO, "armwait", TIMED_WAIT, "has no pthread_cond_clockwait"),
                ("arm-linux-gnueabi-g++", ROBORIO, "armprint", PRINT, ""),
                ("aarch64-linux-gnu-g++", SYSTEMCORE, "aarch64thread", THREAD, ""),
                ("aarch64-linux-gnu-g++", SYSTEMCORE, "aarch64wait", TIMED_WAIT, "")]:
            with self.subTest(name=name):
                library = self.build(compiler, name, code)
                if problem:
                    self.assertIn(problem, self.problems(library, floor))
                else:
                    self.assertEqual(self.problems(library, floor), "")

    def test_linked_against_the_robot_libc(self):
        library = self.build("arm-linux-gnueabi-g++", "robotthread", THREAD, f"-L{self.stubs}")
        self.assertEqual(self.problems(library, ROBORIO), "")
        self.assertIn(Need("libpthread.so.0", "GLIBC_2.4", "pthread_create"), runtime_needs.read(library))
        # What glibc 2.24 lacks does not link at all.
        error = self.build("arm-linux-gnueabi-g++", "robotwait", TIMED_WAIT, f"-L{self.stubs}")
        self.assertIn("undefined reference to `pthread_cond_clockwait", error)


if __name__ == "__main__":
    unittest.main()
