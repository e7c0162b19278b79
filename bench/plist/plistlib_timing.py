#!/usr/bin/env python3
"""Times plistlib on one document: plistlib_timing.py FILE RUNS.

Prints the best read (loads) and write (dumps) times in seconds, and the length of
the text written. Only the calls are timed, not the interpreter's start.
"""
import plistlib
import sys
import time


def best(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        result = work()
        times.append(time.perf_counter() - start)
    return min(times), result


def main():
    path, runs = sys.argv[1], int(sys.argv[2])
    with open(path, "rb") as f:
        text = f.read()
    read, value = best(runs, lambda: plistlib.loads(text))
    write, out = best(runs, lambda: plistlib.dumps(value, sort_keys=False))
    print(f"{read:.6f} {write:.6f} {len(out)}")


main()
