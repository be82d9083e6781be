"""macho.py: what a macOS library (Mach-O, thin or universal) says of itself,
read from its bytes, and the rules a library of the package keeps:
- both slices, x86_64 and arm64, each a dynamic library;
- named @rpath/<its file> (LC_ID_DYLIB), found beside what loads it, and
  finding what it links beside itself: one run path, @loader_path;
- for macOS 13.3 and later (LC_BUILD_VERSION);
- exactly the exports it is given (its export trie), the same in both slices;
- a valid code signature on arm64, which macOS demands of arm64 code (and on
  x86_64 where there is one): every page's hash as its code directory has it.
What it needs (libraries, imported symbols) is library_needs.py's rule.
Nothing here runs the library: this machine cannot."""
import dataclasses
import hashlib
import pathlib
import struct

FAT_MAGIC, FAT_MAGIC_64 = 0xCAFEBABE, 0xCAFEBABF
MH_MAGIC_64 = 0xFEEDFACF
MH_DYLIB = 6
MACHINES = {0x01000007: "x86_64", 0x0100000C: "arm64"}
LC_SYMTAB, LC_LOAD_DYLIB, LC_ID_DYLIB, LC_UUID, LC_CODE_SIGNATURE = 0x2, 0xC, 0xD, 0x1B, 0x1D
LC_LOAD_WEAK_DYLIB, LC_RPATH, LC_REEXPORT_DYLIB = 0x80000018, 0x8000001C, 0x8000001F
LC_LOAD_UPWARD_DYLIB, LC_DYLD_INFO_ONLY, LC_DYLD_EXPORTS_TRIE = 0x80000023, 0x80000022, 0x80000033
LC_BUILD_VERSION, PLATFORM_MACOS, LC_SEGMENT_64 = 0x32, 1, 0x19
DYLIB_COMMANDS = (LC_LOAD_DYLIB, LC_LOAD_WEAK_DYLIB, LC_REEXPORT_DYLIB, LC_LOAD_UPWARD_DYLIB)
N_STAB, N_TYPE, N_EXT, N_UNDF, N_SECT = 0xE0, 0x0E, 0x01, 0x0, 0xE
CSMAGIC_EMBEDDED_SIGNATURE, CSMAGIC_CODEDIRECTORY, CS_ADHOC = 0xFADE0CC0, 0xFADE0C02, 0x2
CS_HASHTYPE_SHA256 = 2
MACOS = "13.3"


@dataclasses.dataclass
class Slice:
    machine: str
    filetype: int
    name: str = ""                   # LC_ID_DYLIB
    dylibs: list = dataclasses.field(default_factory=list)    # what it loads, in ordinal order
    rpaths: list = dataclasses.field(default_factory=list)
    minos: str = ""
    platform: int = 0
    exports: set = dataclasses.field(default_factory=set)     # names, without the leading _
    imports: list = dataclasses.field(default_factory=list)   # (name without _, library it binds to)
    uuid: bytes = b""
    sections: set = dataclasses.field(default_factory=set)   # "segment,section" of some size
    debug_map: int = 0               # stab entries: what dsymutil reads
    locals: int = 0                  # symbols of its own not exported
    signature: str = "none"          # "none", "ad-hoc", "signed" or what is wrong with it


def _text(data, offset):
    return data[offset:data.index(b"\0", offset)].decode(errors="replace")


def _uleb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def _trie(data, start, size):
    """The names of an export trie."""
    names, pending, seen = set(), [(start, "")], set()
    while pending:
        node, prefix = pending.pop()
        if node in seen or node >= start + size:
            raise ValueError("malformed export trie")
        seen.add(node)
        terminal, at = _uleb(data, node)
        if terminal:
            names.add(prefix)
        at += terminal
        children = data[at]
        at += 1
        for _ in range(children):
            end = data.index(b"\0", at)
            label = data[at:end].decode()
            offset, at = _uleb(data, end + 1)
            pending.append((start + offset, prefix + label))
    return names


def _version(packed):
    major, minor, patch = packed >> 16, (packed >> 8) & 0xFF, packed & 0xFF
    return f"{major}.{minor}" + (f".{patch}" if patch else "")


def _symbols(data, slice_, symoff, nsyms, stroff):
    for index in range(nsyms):
        strx, kind, _, desc, _ = struct.unpack_from("<IBBHQ", data, symoff + 16 * index)
        name = _text(data, stroff + strx)
        if kind & N_STAB:
            slice_.debug_map += 1
        elif (kind & N_TYPE) == N_UNDF and kind & N_EXT:
            ordinal = desc >> 8
            library = slice_.dylibs[ordinal - 1] if 0 < ordinal <= len(slice_.dylibs) else f"ordinal {ordinal}"
            slice_.imports.append((name.removeprefix("_"), library))
        elif (kind & N_TYPE) == N_SECT and not kind & N_EXT:
            slice_.locals += 1


def signature(data, dataoff, datasize):
    """Whether the embedded signature's code directory hashes every page of
    what precedes it, as macOS checks before it runs a page."""
    magic, _, count = struct.unpack_from(">III", data, dataoff)
    if magic != CSMAGIC_EMBEDDED_SIGNATURE:
        return "no embedded signature where LC_CODE_SIGNATURE points"
    for index in range(count):
        _, offset = struct.unpack_from(">II", data, dataoff + 12 + 8 * index)
        blob = dataoff + offset
        if struct.unpack_from(">I", data, blob)[0] != CSMAGIC_CODEDIRECTORY:
            continue
        (_, _, _, flags, hash_offset, _, _, slots, limit, hash_size, hash_type, _,
         page_shift) = struct.unpack_from(">IIIIIIIIIBBBB", data, blob)
        if hash_type != CS_HASHTYPE_SHA256 or hash_size != 32:
            return f"code directory hash type {hash_type}, not SHA-256"
        if limit != dataoff:
            return f"the code directory covers {limit} bytes, the signature starts at {dataoff}"
        page = 1 << page_shift
        if slots != (limit + page - 1) // page:
            return f"{slots} page hashes for {limit} bytes of {page}-byte pages"
        for number in range(slots):
            wanted = data[blob + hash_offset + 32 * number:blob + hash_offset + 32 * (number + 1)]
            if hashlib.sha256(data[number * page:min((number + 1) * page, limit)]).digest() != wanted:
                return f"page {number} does not match its hash"
        return "ad-hoc" if flags & CS_ADHOC else "signed"
    return "no code directory"


def read_slice(data):
    magic, cpu, _, filetype, ncmds, _, _, _ = struct.unpack_from("<IIIIIIII", data, 0)
    if magic != MH_MAGIC_64:
        raise ValueError("not a 64-bit Mach-O file")
    slice_ = Slice(MACHINES.get(cpu, hex(cpu)), filetype)
    at, symtab = 32, None
    for _ in range(ncmds):
        command, size = struct.unpack_from("<II", data, at)
        if command == LC_ID_DYLIB:
            slice_.name = _text(data, at + struct.unpack_from("<I", data, at + 8)[0])
        elif command in DYLIB_COMMANDS:
            slice_.dylibs.append(_text(data, at + struct.unpack_from("<I", data, at + 8)[0]))
        elif command == LC_RPATH:
            slice_.rpaths.append(_text(data, at + struct.unpack_from("<I", data, at + 8)[0]))
        elif command == LC_BUILD_VERSION:
            slice_.platform, minos = struct.unpack_from("<II", data, at + 8)
            slice_.minos = _version(minos)
        elif command == LC_UUID:
            slice_.uuid = data[at + 8:at + 24]
        elif command == LC_SEGMENT_64:
            for number in range(struct.unpack_from("<I", data, at + 64)[0]):
                section, segment, _, size_of = struct.unpack_from("<16s16sQQ", data, at + 72 + 80 * number)
                if size_of:
                    slice_.sections.add(f"{segment.rstrip(bytes(1)).decode()},{section.rstrip(bytes(1)).decode()}")
        elif command == LC_SYMTAB:
            symtab = struct.unpack_from("<III", data, at + 8)
        elif command == LC_DYLD_INFO_ONLY:
            offset, size_of = struct.unpack_from("<II", data, at + 40)
            slice_.exports = {n.removeprefix("_") for n in _trie(data, offset, size_of)} if size_of else set()
        elif command == LC_DYLD_EXPORTS_TRIE:
            offset, size_of = struct.unpack_from("<II", data, at + 8)
            slice_.exports = {n.removeprefix("_") for n in _trie(data, offset, size_of)}
        elif command == LC_CODE_SIGNATURE:
            slice_.signature = signature(data, *struct.unpack_from("<II", data, at + 8))
        at += size
    if symtab:
        _symbols(data, slice_, *symtab)
    return slice_


def read(path):
    """The slices of the file, thin or universal."""
    data = pathlib.Path(path).read_bytes()
    magic, count = struct.unpack_from(">II", data, 0)
    if magic not in (FAT_MAGIC, FAT_MAGIC_64):
        return [read_slice(data)]
    slices, entry = [], ">IIQQII" if magic == FAT_MAGIC_64 else ">IIIII"
    for index in range(count):
        _, _, offset, size, *_ = struct.unpack_from(entry, data, 8 + struct.calcsize(entry) * index)
        slices.append(read_slice(data[offset:offset + size]))
    return slices


def problems(path, file_name, exports):
    """What breaks the rules above in the library at `path`, deployed as
    `file_name`, which must export exactly `exports` (names without the _)."""
    try:
        slices = read(path)
    except (ValueError, struct.error, IndexError) as error:
        yield f"not a readable Mach-O library: {error}"
        return
    machines = sorted(s.machine for s in slices)
    if machines != ["arm64", "x86_64"]:
        yield f"slices {machines}, not arm64 and x86_64"
    for slice_ in slices:
        yield from (f"{slice_.machine}: {text}" for text in slice_problems(slice_, file_name, exports))
    if len({frozenset(s.exports) for s in slices}) > 1:
        yield "the slices export different symbols"


def slice_problems(slice_, file_name, exports):
    if slice_.filetype != MH_DYLIB:
        yield f"file type {slice_.filetype}, not a dynamic library"
    if slice_.name != f"@rpath/{file_name}":
        yield f"named {slice_.name!r}, not @rpath/{file_name}"
    if slice_.rpaths != ["@loader_path"]:
        yield f"run paths {slice_.rpaths}, not [@loader_path]"
    if slice_.platform != PLATFORM_MACOS or slice_.minos != MACOS:
        yield f"built for platform {slice_.platform} minos {slice_.minos or 'none'}, not macOS {MACOS}"
    if slice_.exports != set(exports):
        missing, extra = sorted(set(exports) - slice_.exports), sorted(slice_.exports - set(exports))
        yield f"exports differ: missing {missing[:8]}, not expected {extra[:8]} ({len(extra)})"
    if slice_.signature not in ("ad-hoc", "signed") and (slice_.machine == "arm64" or slice_.signature != "none"):
        yield f"code signature: {slice_.signature}"
