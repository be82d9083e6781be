"""libc_stubs.py <table> <out folder> <compiler> [<compiler flag>...]

Link-only stand-ins for an older C library than the cross compiler's: for
each library of <table> (rows "library version symbol"), a shared object of
that library's name that defines each of its symbols at the versions the row
gives (the highest as the default) and holds no code. A library linked
against them records each symbol at the version the older C library has it,
needed from the library that defines it there, and the link fails on a
symbol the older one lacks. They are never loaded: at run time the system's
own C library serves, and a newer glibc keeps the old versions.

Writes into <out folder> each library (libc.so.6, libpthread.so.0, ...) and
the name a link asks for (libc.so, libpthread.so, ...). libc.so is a linker
script, as glibc's own: the C library, the part of it that is only static
(libc_nonshared.a of the compiler's sysroot: atexit, pthread_atfork, ...),
and, where needed, the libraries whose functions glibc 2.34 moved into
libc.so.6, so that code compiled against newer headers, which never names
them, finds its thread, dynamic-loading and clock functions where the older
library keeps them."""
import collections
import pathlib
import subprocess
import sys

# Libraries whose functions later glibc moved into libc.so.6.
MERGED_INTO_LIBC = ("libpthread.so.0", "libdl.so.2", "librt.so.1")


def read_table(path):
    """{library: {symbol: [versions]}} of the table's rows."""
    table = collections.defaultdict(lambda: collections.defaultdict(list))
    for line in pathlib.Path(path).read_text().splitlines():
        fields = line.split("#", 1)[0].split()
        if fields:
            library, version, symbol = fields
            table[library][symbol].append(version)
    return table


def version_key(version):
    """GLIBC_2.10 after GLIBC_2.9."""
    return tuple(int(part) for part in version.rpartition("_")[2].split("."))


def assembly(symbols):
    """For each symbol a definition at each of its versions, the highest the
    default; the labels themselves (__stub_*) stay local."""
    lines = ["\t.text"]
    for number, (symbol, versions) in enumerate(sorted(symbols.items())):
        *older, default = sorted(set(versions), key=version_key)
        versioned = [f"{symbol}@{version}" for version in older] + [f"{symbol}@@{default}"]
        for index, name in enumerate(versioned):
            label = f"__stub_{number}_{index}"
            lines += [f"\t.globl {label}", f"\t.type {label}, %function", f"{label}:",
                      f"\t.symver {label}, {name}"]
    return "\n".join(lines) + "\n"


def version_script(symbols):
    """Every version node of the library, and nothing else exported."""
    versions = sorted({v for versions in symbols.values() for v in versions}, key=version_key)
    return "".join(f"{version} {{ {'local: __stub_*; ' if index == 0 else ''}}};\n"
                   for index, version in enumerate(versions))


def make_stub(out, library, symbols, compiler, flags):
    source, script = out / f"{library}.s", out / f"{library}.map"
    source.write_text(assembly(symbols))
    script.write_text(version_script(symbols))
    subprocess.run([compiler, *flags, "-shared", "-nostdlib", f"-Wl,-soname,{library}",
                    f"-Wl,--version-script={script}", "-o", str(out / library), str(source)], check=True)


def link_name(library):
    """libpthread.so.0 -> libpthread.so"""
    return library[:library.index(".so") + 3]


def libc_script(out, table, compiler, flags):
    nonshared = subprocess.run([compiler, *flags, "-print-file-name=libc_nonshared.a"],
                               capture_output=True, text=True, check=True).stdout.strip()
    merged = " ".join(str(out / name) for name in MERGED_INTO_LIBC if name in table)
    return (f"/* The C library as the robot's glibc offers it: link-only stand-ins. */\n"
            f"GROUP ( {out / 'libc.so.6'} {nonshared} AS_NEEDED ( {merged} ) )\n")


def main(table_path, out, compiler, *flags):
    out = pathlib.Path(out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    table = read_table(table_path)
    for library, symbols in table.items():
        make_stub(out, library, symbols, compiler, flags)
        name = out / link_name(library)
        name.unlink(missing_ok=True)
        if library == "libc.so.6":
            name.write_text(libc_script(out, table, compiler, flags))
        else:
            name.symlink_to(library)


if __name__ == "__main__":
    main(*sys.argv[1:])
