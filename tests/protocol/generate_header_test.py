"""The header generator (protocol/generate_header.py): the file as it is gives
the header and no refusal; a comment of several lines stays one literal;
each edit that the readers could not read is refused, naming its message and
signal.

Usage: generate_header_test.py (run by CTest)."""
import pathlib
import sys
import tempfile
import unittest

PROTOCOL = pathlib.Path(__file__).resolve().parents[2] / "protocol"
sys.path.insert(0, str(PROTOCOL))
import generate_header  # noqa: E402

DBC = (PROTOCOL / "orvex.dbc").read_text()

# What an edit replaces in the file, with what, and the refusal it must bring.
EDITS = [
    ("big-endian", " SG_ Speed : 0|16@1+", " SG_ Speed : 0|16@0+", "SpeedReply.Speed: big-endian"),
    ("longer than 32 bits", " SG_ EncoderCount : 0|32@1-", " SG_ EncoderCount : 0|33@1-",
     "EncoderCountReply.EncoderCount: 33 bits"),
    ("overlapping", " SG_ CurrentFraction : 8|8@1+", " SG_ CurrentFraction : 4|8@1+",
     "CurrentReply.CurrentFraction: overlaps CurrentWhole"),
    ("past the end", "BO_ 2181826177 SpeedReply: 8", "BO_ 2181826177 SpeedReply: 1",
     "SpeedReply.Speed: bits 0 to 15 go past"),
    ("standard identifier", "BO_ 2181826177 SpeedReply:", "BO_ 1601 SpeedReply:",
     "SpeedReply: a standard identifier"),
    ("unparsed line", "BO_ 2181824513 DeviceNumberQuery: 8 Driver",
     "BO_ 2181824513 DeviceNumberQuery 8 Driver", "unreadable"),
    ("value beyond its bits", 'ModelCode 1 "OrvexQuad"', 'ModelCode 256 "OrvexQuad"',
     "HardwareReply.ModelCode: value 256"),
    ("factor not positive", " SG_ CurrentFraction : 8|8@1+ (0.01,0)", " SG_ CurrentFraction : 8|8@1+ (0,0)",
     "CurrentReply.CurrentFraction: factor 0"),
    ("two signals of one name", " SG_ FirmwareMinor :", " SG_ FirmwareMajor :",
     "FirmwareReply.FirmwareMajor: two signals"),
]


def refusals(text):
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "orvex.dbc"
        path.write_text(text)
        database, parse_errors = generate_header.load(path)
        return database, list(generate_header.refusals(database, parse_errors))


class Generator(unittest.TestCase):
    def test_the_file_gives_every_message(self):
        database, found = refusals(DBC)
        self.assertEqual(found, [])
        header = generate_header.header(database, "protocol/orvex.dbc")
        names = [line.split()[2].rstrip(":") for line in DBC.splitlines() if line.startswith("BO_ ")]
        self.assertTrue(names)
        self.assertEqual([name for name in names if f"namespace {name} {{" in header], names)

    def test_a_comment_of_several_lines_is_one_literal(self):
        old = 'CM_ BO_ 2181825537 "API 16: reply.";'
        self.assertIn(old, DBC)
        edited = DBC.replace(old, 'CM_ BO_ 2181825537 "API 16: reply.\nSaid "twice" \\ here.";', 1)
        database, found = refusals(edited)
        self.assertEqual(found, [])
        header = generate_header.header(database, "protocol/orvex.dbc")
        message = next(line for line in header.splitlines() if 'kMessage{"CurrentReply"' in line)
        self.assertIn('"API 16: reply.\\nSaid \\"twice\\" \\\\ here.", kSignals};', message)

    def test_what_the_readers_cannot_read_is_refused(self):
        for name, old, new, wanted in EDITS:
            with self.subTest(name):
                self.assertIn(old, DBC)
                _, found = refusals(DBC.replace(old, new, 1))
                self.assertTrue(any(wanted in refusal for refusal in found), found)


if __name__ == "__main__":
    unittest.main(warnings="ignore")  # the DBC reader's own modules warn of deprecated imports
