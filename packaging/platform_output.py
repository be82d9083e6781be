"""What a program run beside a platform library prints that is the platform
library's own: WPILib's writes lines of its own as it starts (ours writes
none), which no check of the program's output may count against it."""
import re

# HAL_Initialize reports the simulation extensions it loads, or that there are
# none: "HAL Extensions: No extensions found".
_START_UP = re.compile(r"HAL Extensions: ")


def program_lines(output):
    """The lines of `output` that are the program's, in order."""
    return [line for line in output.splitlines() if not _START_UP.match(line)]
