"""The vendor-dependency files' addresses: what a release may publish, and
the season's one address that `vendordep --update` reads; which copies WPILib's
vendor checker takes; the C++ library as the files name it."""
import argparse
import pathlib
import unittest

import make_vendordep
import platforms


class ReleaseAddresses(unittest.TestCase):
    def test_only_https_is_published(self):
        for publish, website, refused in [
                ("https://example.org/orvex", "https://example.org", []),
                ("https://example.org/orvex/", "https://example.org/team", []),
                ("file:///srv/orvex", "https://example.org", ["publish URL"]),
                ("http://example.org/orvex", "https://example.org", ["publish URL"]),
                ("https://example.org/orvex", "http://example.org", ["website"]),
                ("https://example.org/orvex", "", ["website"]),
                ("file:///srv/orvex", "", ["publish URL", "website"])]:
            with self.subTest(publish=publish, website=website):
                found = make_vendordep.refused(argparse.Namespace(publish_url=publish, website=website))
                self.assertEqual([text.split(" '")[0] for text in found], refused)


class SeasonAddress(unittest.TestCase):
    def test_each_version_of_a_season_names_the_same_json_url(self):
        files = [make_vendordep.vendordep(platforms.load(version).seasons[season],
                                          platforms.load(version), "https://example.org/orvex/")
                 for version in ("1.0.0", "1.1.0") for season in ("2026", "2027")]
        self.assertEqual([f["jsonUrl"] for f in files],
                         ["https://example.org/orvex/OrvexDriver-2026.json",
                          "https://example.org/orvex/OrvexDriver-2027_alpha5.json"] * 2)
        self.assertEqual({f["mavenUrls"][0] for f in files}, {"https://example.org/orvex/maven"})
        self.assertEqual([f["version"] for f in files], ["1.0.0", "1.0.0-2027", "1.1.0", "1.1.0-2027"])

    def test_list_entry_names_instructions_only_when_given(self):
        self.assertNotIn("instructions", make_vendordep.metadata("https://w", "")[0])
        self.assertEqual(make_vendordep.metadata("https://w", "https://w/install")[0]["instructions"],
                         "https://w/install")


class CheckerFolders(unittest.TestCase):
    def test_a_file_passes_only_in_the_folder_of_its_season(self):
        for folder, vendor, refused in [
                ("2026", {"frcYear": "2026"}, False),
                ("2027_alpha5", {"wpilibYear": "2027_alpha5"}, False),
                ("vendordep", {"frcYear": "2026"}, True),
                ("2027", {"wpilibYear": "2027_alpha5"}, True),
                ("2026", {"wpilibYear": "2027_alpha5"}, True),
                ("2026", {}, True),
                ("2026", {"frcYear": "2026", "wpilibYear": "2026"}, True)]:
            with self.subTest(folder=folder, vendor=vendor):
                self.assertEqual(platforms.checker_refusal(folder, vendor) is not None, refused)

    def test_of_the_site_only_the_season_folders_copies_pass(self):
        files = make_vendordep.site(platforms.load("1.0.0"), "https://example.org/orvex",
                                    "https://example.org", "")
        passing = [path for path, content in files.items() if not path.endswith("_metadata.json") and
                   platforms.checker_refusal(pathlib.PurePosixPath("vendordep", path).parent.name,
                                             content) is None]
        self.assertEqual(passing, ["2026/OrvexDriver-1.0.0.json", "2027_alpha5/OrvexDriver-1.0.0-2027.json"])


class CppDependencies(unittest.TestCase):
    def test_the_simulation_is_a_cpp_dependency_of_the_desktops_only(self):
        package = platforms.load("1.0.0")
        for season in package.seasons.values():
            file = make_vendordep.vendordep(season, package, "https://example.org/orvex")
            with self.subTest(season=season.name):
                (sim,) = [d for d in file["cppDependencies"] if d["artifactId"] == "OrvexSim-cpp"]
                self.assertEqual((sim["libName"], sim["headerClassifier"], sim["sharedLibrary"],
                                  sim["skipInvalidPlatforms"]), ("OrvexSim", "headers", True, True))
                self.assertEqual(sorted(sim["binaryPlatforms"]),
                                 sorted(p.classifier for p in package.of_season(season.name)
                                        if p.release and p.use == "desktop"))

    def test_the_device_api_is_a_cpp_dependency_with_headers_on_every_platform(self):
        package = platforms.load("1.0.0")
        for season in package.seasons.values():
            file = make_vendordep.vendordep(season, package, "https://example.org/orvex")
            with self.subTest(season=season.name):
                self.assertNotIn("OrvexLib-cpp", [d["artifactId"] for d in file["jniDependencies"]])
                (cpp,) = [d for d in file["cppDependencies"] if d["artifactId"] == "OrvexLib-cpp"]
                self.assertEqual((cpp["artifactId"], cpp["libName"], cpp["headerClassifier"],
                                  cpp["sharedLibrary"], cpp["version"]),
                                 ("OrvexLib-cpp", "OrvexLib", "headers", True, season.version))
                self.assertEqual(sorted(cpp["binaryPlatforms"]),
                                 sorted(p.classifier for p in package.of_season(season.name) if p.release))

    def test_a_windows_zip_holds_the_import_library(self):
        package = platforms.load("1.0.0")
        cpp = next(z for z in package.zips if z.artifact == "OrvexLib-cpp")
        windows = next(p for p in package.platforms if p.windows and not p.release)
        self.assertEqual(cpp.entries(windows), ["windows/x86-64/shared/OrvexLib.dll",
                                                "windows/x86-64/shared/OrvexLib.lib"])


if __name__ == "__main__":
    unittest.main()
