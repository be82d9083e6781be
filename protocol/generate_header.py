"""generate_header.py <DBC file> <header>

Writes the C++ header of the controllers' messages (protocol/OrvexDbc.h) from
the DBC file, the one description of them: per message its identifier (of
device number 1, as the file has it), length, sender, comment and signals
(start bit, length, sign, factor as a ratio, offset), and the named values of
a signal. The layout of an identifier is the catalogue's (Catalogue.h), not
this script's.

Refuses, naming the message and signal, what the header's readers
(Signals.h) do not read: a line the DBC reader could not parse, a standard
(11-bit) identifier, a big-endian or multiplexed signal, one longer than 32
bits, past its message's end or overlapping another, a factor that is not
positive, a named value beyond its signal's bits, a name that is no C++
identifier or is used twice."""
import contextlib
import dataclasses
import decimal
import io
import logging
import pathlib
import re
import sys

NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
RESERVED = {"kIdentifier", "kSignals", "kMessage"}  # the header's own names in a message
MAX_SIGNAL_BITS = 32


class ParseErrors(logging.Handler):
    """Collects what the DBC reader logs of lines it could not parse."""

    def __init__(self):
        super().__init__(logging.WARNING)
        self.lines = []

    def emit(self, record):
        self.lines.append(" ".join(record.getMessage().split()))


def load(path):
    """The DBC's database and the reader's complaints. It skips a line it
    cannot parse and goes on, logging some and printing others."""
    errors = ParseErrors()
    logging.getLogger("canmatrix").addHandler(errors)
    logging.getLogger("canmatrix").propagate = False
    import canmatrix.formats  # after the handler: the import itself warns of formats it lacks
    errors.lines.clear()
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        database = canmatrix.formats.loadp_flat(str(path))
    complaints = errors.lines + [" ".join(line.split()) for line in printed.getvalue().splitlines()]
    return database, [line for line in complaints if line]


def signal_refusals(frame, signal):
    where = f"{frame.name}.{signal.name}"
    if not NAME.match(signal.name) or signal.name in RESERVED:
        yield f"{where}: the name is no C++ identifier of its own"
    if not signal.is_little_endian:
        yield f"{where}: big-endian (Motorola) byte order; every signal here is little-endian"
    if signal.multiplex is not None or signal.mux_val is not None:
        yield f"{where}: multiplexed"
    if not 1 <= signal.size <= MAX_SIGNAL_BITS:
        yield f"{where}: {signal.size} bits; a signal has 1 to {MAX_SIGNAL_BITS}"
    if signal.start_bit + signal.size > 8 * frame.size:
        yield f"{where}: bits {signal.start_bit} to {signal.start_bit + signal.size - 1} go past " \
              f"the message's {frame.size} bytes"
    if decimal.Decimal(signal.factor) <= 0:
        yield f"{where}: factor {signal.factor} is not positive"
    lowest = -(1 << (signal.size - 1)) if signal.is_signed else 0
    highest = (1 << (signal.size - (1 if signal.is_signed else 0))) - 1
    for value, name in signal.values.items():
        if not NAME.match(str(name)):
            yield f"{where}: value {value} is named {name!r}, no C++ identifier"
        if not lowest <= int(value) <= highest:
            yield f"{where}: value {value} ({name}) does not fit its {signal.size} bits"


def frame_refusals(frame):
    if not NAME.match(frame.name):
        yield f"{frame.name}: the name is no C++ identifier"
    if not frame.arbitration_id.extended:
        yield f"{frame.name}: a standard identifier; the controllers' are extended (29 bits)"
    if len(frame.transmitters) != 1:
        yield f"{frame.name}: {len(frame.transmitters)} senders, not one"
    names = [signal.name for signal in frame.signals]
    for name in sorted({name for name in names if names.count(name) > 1}):
        yield f"{frame.name}.{name}: two signals of this name"
    owner = {}
    for signal in frame.signals:
        yield from signal_refusals(frame, signal)
        for bit in range(signal.start_bit, signal.start_bit + signal.size):
            if bit in owner and owner[bit] != signal.name:
                yield f"{frame.name}.{signal.name}: overlaps {owner[bit]} at bit {bit}"
                break
            owner[bit] = signal.name


def refusals(database, parse_errors):
    yield from (f"unreadable: {line}" for line in parse_errors)
    names = [frame.name for frame in database.frames]
    for name in sorted({name for name in names if names.count(name) > 1}):
        yield f"{name}: two messages of this name"
    for frame in database.frames:
        yield from frame_refusals(frame)


def text(value):
    """A C++ string literal, of one line whatever the value's lines (a DBC
    comment may have several)."""
    escaped = str(value or "").replace("\\", "\\\\").replace('"', '\\"')
    return '"' + escaped.replace("\n", "\\n") + '"'


def comment(value, indent=""):
    return [f"{indent}// {line}" for line in str(value).splitlines()] if value else []


@dataclasses.dataclass
class Ratio:
    numerator: int
    denominator: int

    @staticmethod
    def of(value):
        return Ratio(*decimal.Decimal(value).as_integer_ratio())


def literal(ratio):
    """A double of the ratio, exact for a whole number."""
    whole = f"{ratio.numerator}.0"
    return whole if ratio.denominator == 1 else f"{whole} / {ratio.denominator}"


def signal_lines(signal):
    factor = Ratio.of(signal.factor)
    offset = Ratio.of(signal.offset)
    unit = f"In {signal.unit}. " if signal.unit else ""
    lines = comment(f"{unit}{signal.comment or ''}".strip())
    lines.append(f"inline constexpr Signal {signal.name}{{{text(signal.name)}, {signal.start_bit}, "
                 f"{signal.size}, {str(signal.is_signed).lower()}, {factor.numerator}, "
                 f"{factor.denominator}, {literal(offset)}}};")
    if signal.values:
        lines.append(f"namespace {signal.name}Values {{")
        lines += [f"inline constexpr std::int64_t {name} = {value};"
                  for value, name in sorted(signal.values.items())]
        lines.append(f"}}  // namespace {signal.name}Values")
    return lines


def frame_lines(frame):
    signals = ", ".join(signal.name for signal in frame.signals)
    lines = ["", *comment(frame.comment), f"namespace {frame.name} {{",
             f"inline constexpr std::uint32_t kIdentifier = 0x{frame.arbitration_id.id:08X};"]
    for signal in frame.signals:
        lines += signal_lines(signal)
    lines += [f"inline constexpr std::array<Signal, {len(frame.signals)}> kSignals{{{signals}}};",
              f"inline constexpr Message kMessage{{{text(frame.name)}, kIdentifier, {frame.size}, "
              f"{text(frame.transmitters[0])}, {text(frame.comment)}, kSignals}};",
              f"}}  // namespace {frame.name}"]
    return lines


def header(database, source):
    lines = [f"// Written from {source} by protocol/generate_header.py at build time: edit the",
             "// DBC file, not this header. Identifiers are those of device number 1.",
             "#pragma once", "", "#include <array>", "#include <cstdint>", "",
             '#include "protocol/Signals.h"', "", "namespace Orvex::Dbc {"]
    for frame in database.frames:
        lines += frame_lines(frame)
    messages = ", ".join(f"{frame.name}::kMessage" for frame in database.frames)
    lines += ["", "// Every message, in the file's order.",
              f"inline constexpr std::array<Message, {len(database.frames)}> kMessages{{{messages}}};",
              "", "}  // namespace Orvex::Dbc", ""]
    return "\n".join(lines)


def main():
    source, output = (pathlib.Path(argument) for argument in sys.argv[1:3])
    database, parse_errors = load(source)
    found = list(refusals(database, parse_errors))
    for refusal in found:
        print(f"{source}: {refusal}", file=sys.stderr)
    if found:
        return 1
    content = header(database, f"protocol/{source.name}")
    if not output.is_file() or output.read_text() != content:
        output.parent.mkdir(parents=True, exist_ok=True)
        output.write_text(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
