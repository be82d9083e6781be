"""build_libraries.py <source folder> <build root> <calling build> [--list | <folder>...]

Builds the libraries of every platform of packaging/platforms.txt in its build
folder under <build root>, side by side; each folder is configured with the
build preset of its name when new, and configured again otherwise. The calling build
(the one running the packaging) has built its own already. Only the libraries
are built: those of the zips of
the folder's platforms, and for desktop platforms of this computer's machine
the simulated platform library under the name the build gives it, which the
package check runs the driver against.
ORVEX_JOBS (default: the number of cores) is shared among the builds; with
fewer jobs than folders, that many folders build at a time.
With folders named, only those are built; --list prints every folder, one a
line, and builds none: the test command builds those no stage makes beside
its stages, one at a time each, and calls this again to package."""
import os
import pathlib
import shlex
import subprocess
import sys
import time

import platforms
import presets


def targets_of(folder, package, machine):
    """The libraries the folder's platforms ship; and the simulated platform
    where the check runs the driver (desktop rows of this computer's machine),
    with the test controls' Java library, whose SimDevice lookup the check's
    team-like test uses; and the per-season jars where it is a season's
    build of them."""
    rows = [p for p in package.platforms if p.build == folder]
    wanted = {library for p in rows for library in package.libraries_of(p)}
    if any(p.use == "desktop" and p.machine == machine for p in rows):
        wanted |= {"wpiHal", "OrvexSimControlJNI"}
    if any(package.java_build(season, machine) == folder for season in package.seasons):
        wanted |= {j.target for j in package.jars if j.per_season}
    return sorted(wanted)


def start(source, folder, targets, jobs, log):
    """Configures (with the preset of the folder's name when new), then
    builds, in one shell chain writing to `log`. A folder configured before is
    configured again first: the build tool must know targets added since."""
    new = not (folder / "CMakeCache.txt").is_file()
    preset = ["--preset", folder.name] if new else []
    commands = [["cmake", "-S", str(source), "-B", str(folder), *preset]]
    commands.append(["cmake", "--build", str(folder), "-j", str(jobs), "--target", *targets])
    script = " && ".join(shlex.join(command) for command in commands)
    return subprocess.Popen(["bash", "-c", script], cwd=source, stdout=log, stderr=subprocess.STDOUT)


def build_all(source, root, package, folders, total):
    """Builds the folders with `total` jobs; whether any failed. Each build
    gets an equal share; with fewer jobs than folders, that many build at a
    time with one job each, since more compilers than jobs only take turns on
    the cores."""
    jobs = max(1, total // max(1, len(folders)))
    machine = platforms.host_machine()
    pending, running, failed = list(folders), {}, False
    while pending or running:
        while pending and len(running) < total:
            name = pending.pop(0)
            log = open(root / f"{name}-library.log", "w")
            running[name] = (start(source, root / name, targets_of(name, package, machine),
                                   jobs, log), log)
        ended = [name for name, (process, _) in running.items() if process.poll() is not None]
        if not ended:
            time.sleep(0.2)
        for name in ended:
            process, log = running.pop(name)
            log.close()
            if process.returncode != 0:
                print(f"== building the libraries in {root / name} failed:")
                print((root / f"{name}-library.log").read_text())
                failed = True
    return failed


def main():
    arguments = sys.argv[1:]
    if len(arguments) < 3:
        sys.exit(f"usage: {sys.argv[0]} <source> <build root> <calling build> [--list | <folder>...]")
    source, root, calling = (pathlib.Path(a).resolve() for a in arguments[:3])
    named = arguments[3:]
    package = platforms.load(version="")
    disagreements = presets.problems(package)
    if disagreements:
        sys.exit("the build presets and packaging/platforms.txt disagree:\n" + "\n".join(disagreements))
    folders = [name for name in package.builds if (root / name).resolve() != calling]
    if named == ["--list"]:
        print("\n".join(folders))
        return
    unknown = set(named) - set(folders)
    if unknown:
        sys.exit(f"not a build folder of the package: {' '.join(sorted(unknown))}")
    folders = [name for name in folders if not named or name in named]
    # Called from the outer make: its job server must not reach the inner builds.
    for name in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL"):
        os.environ.pop(name, None)
    total = max(1, int(os.environ.get("ORVEX_JOBS", os.cpu_count())))
    root.mkdir(parents=True, exist_ok=True)
    sys.exit(1 if build_all(source, root, package, folders, total) else 0)


if __name__ == "__main__":
    main()
