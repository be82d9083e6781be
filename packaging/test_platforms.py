"""The season rule and the vendor-dependency file it shapes; the build
presets checked against the table; the table's floor of every robot
platform."""
import copy
import json
import pathlib
import tempfile
import unittest

import make_vendordep
import platforms
import presets


class SeasonRule(unittest.TestCase):
    def test_key_of_each_year_value(self):
        for year, key in [("2025", "frcYear"), ("2026", "frcYear"), ("2027", "wpilibYear"),
                          ("2027_alpha5", "wpilibYear"), ("2028_beta1", "wpilibYear")]:
            with self.subTest(year=year):
                self.assertEqual(platforms.year_key(year), key)

    def test_year_value_without_a_year_is_refused(self):
        for year in ("", "alpha5", "27"):
            with self.subTest(year=year), self.assertRaises(ValueError):
                platforms.year_key(year)

    def test_set_year_value_changes_key_and_nothing_else(self):
        package = platforms.load("1.2.3", {"2026": "2027_alpha5"})
        season = package.seasons["2026"]
        vendor = make_vendordep.vendordep(season, package, "https://example.org")
        self.assertEqual(vendor["wpilibYear"], "2027_alpha5")
        self.assertNotIn("frcYear", vendor)
        self.assertEqual(vendor["version"], "1.2.3")

    def test_years_of_unknown_seasons_are_refused(self):
        with self.assertRaises(SystemExit):
            platforms.load("1.0.0", {"2031": "2031"})

    def test_robot_platform_without_its_floor_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            table = pathlib.Path(folder) / "platforms.txt"
            rows = platforms.TABLE.read_text().splitlines()
            table.write_text("\n".join(r for r in rows if not r.startswith("runtime  linuxathena ")))
            with self.assertRaises(SystemExit):
                platforms.load("1.0.0", table=table)


def configure(data, name):
    return next(p for p in data["configurePresets"] if p["name"] == name)


def rename(data, old, new):
    for kind in ("configurePresets", "buildPresets", "testPresets"):
        for preset in data[kind]:
            for key in ("name", "configurePreset"):
                if preset.get(key) == old:
                    preset[key] = new


class PresetsAgainstTable(unittest.TestCase):
    """Each edit of the presets that leaves them out of step with the table,
    or a name that no longer says what the preset builds, is found."""
    @classmethod
    def setUpClass(cls):
        cls.package = platforms.load("1.0.0")
        cls.presets = json.loads(presets.PRESETS.read_text())

    def test_presets_of_the_repository_agree(self):
        self.assertEqual(presets.problems(self.package, self.presets), [])

    def test_disagreements_are_found(self):
        def irregular(data):      # a package build under a name of the old kind
            rename(data, "aarch64-2027", "aarch64")

        def wrong_part(data):     # named 2026, built against 2027
            configure(data, "armv7-2026")["inherits"][2] = "generation-2027"

        def library_tested(data):  # a package-only build given no library-only part
            configure(data, "windows-2027")["inherits"].remove("library-only")

        def orphan(data):         # a build neither tested nor packaged
            data["configurePresets"].append({"name": "armv7-2027", "inherits": [
                "base", "arch-armv7", "generation-2027", "library-only"]})
            data["buildPresets"].append({"name": "armv7-2027", "configurePreset": "armv7-2027"})

        def no_build_preset(data):
            data["buildPresets"] = [p for p in data["buildPresets"] if p["name"] != "x86-64-2027-debug"]

        def generation_unset(data):
            configure(data, "generation-2027")["cacheVariables"] = {}

        def debug_stage(data):
            data["testPresets"].append({"name": "x86-64-2026-debug", "configurePreset": "x86-64-2026-debug"})

        for edit, expected in [(irregular, "aarch64: not named"), (wrong_part, "its name says"),
                               (library_tested, "its name says"), (orphan, "neither a test stage"),
                               (no_build_preset, "no build preset"), (generation_unset, "ORVEX_PLATFORM"),
                               (debug_stage, "a debug build has no tests")]:
            with self.subTest(edit=edit.__name__):
                data = copy.deepcopy(self.presets)
                edit(data)
                found = presets.problems(self.package, data)
                self.assertTrue(any(expected in text for text in found), found)

    def test_a_table_build_without_its_preset_is_found(self):
        data = copy.deepcopy(self.presets)
        data["configurePresets"] = [p for p in data["configurePresets"] if p["name"] != "aarch64-2026-debug"]
        found = presets.problems(self.package, data)
        self.assertTrue(any("builds aarch64-2026-debug (platforms of linuxarm64debug)" in t for t in found), found)


if __name__ == "__main__":
    unittest.main()
