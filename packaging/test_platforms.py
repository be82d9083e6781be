"""The season rule and the vendor-dependency file it shapes; the table's
floor of every robot platform."""
import pathlib
import tempfile
import unittest

import make_vendordep
import platforms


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
        vendor = make_vendordep.vendordep(season, package, "https://m", "https://j")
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


if __name__ == "__main__":
    unittest.main()
