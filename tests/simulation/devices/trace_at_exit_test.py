"""A trace holds only whole lines when the process ends while frames pass.

Usage: trace_at_exit_test.py <trace producer> [<emulator command>...]

Runs the producer, which exits in the middle of sending, several times with
ORVEX_SIM_CAN_TRACE pointing at a fresh file, and checks every line of each
trace is a whole candump line.
"""
import os
import re
import subprocess
import sys
import tempfile

RUNS = 10
LINE = re.compile(r"\(\d+\.\d{6}\) can0 [0-9A-F]{8}#[0-9A-F]{16}\n")


def broken_lines(command, path):
    env = dict(os.environ, ORVEX_SIM_CAN_TRACE=path)
    subprocess.run(command, env=env, check=True, timeout=120)
    with open(path, newline="") as trace:
        lines = trace.readlines()
    if not lines:
        return ["(no frames traced)"]
    return [line for line in lines if not LINE.fullmatch(line)]


def main():
    command = sys.argv[2:] + [sys.argv[1]]
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for run in range(RUNS):
            broken = broken_lines(command, os.path.join(folder, f"can{run}.log"))
            for line in broken[:3]:
                print(f"FAIL run {run}: {line!r}")
            failures += bool(broken)
    print(f"{RUNS - failures} of {RUNS} traces whole")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
