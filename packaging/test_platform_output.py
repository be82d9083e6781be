"""The platform library's own start-up lines, told from a program's."""
import unittest

import platform_output


class ProgramLines(unittest.TestCase):
    def test_the_platforms_start_up_lines_are_left_out(self):
        output = ("HAL Extensions: No extensions found\nopened: true\n"
                  "HAL Extensions: Attempting to load: libhalsim_gui.so\nread: x\n")
        self.assertEqual(platform_output.program_lines(output), ["opened: true", "read: x"])

    def test_the_programs_lines_stay_whole_even_when_they_name_the_platform(self):
        output = "Firmware version could not be obtained\n  HAL Extensions: indented\n"
        self.assertEqual(platform_output.program_lines(output),
                         ["Firmware version could not be obtained", "  HAL Extensions: indented"])


if __name__ == "__main__":
    unittest.main()
