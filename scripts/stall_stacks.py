#!/usr/bin/env python3
"""Turns the call stacks that a benchmark writes with ONDRELO_STALL_TRACE set
(bench/StallTrace.h) into function names and source lines.

Reads the benchmark's error output from a file or standard input and writes it again,
each frame of the form "file(+offset)[address]" with the function and line found for it
in that file; frames that already name a symbol stay as they are. The build keeps its debug
information in .dwo files beside the objects, where addr2line finds the functions but not
their lines: llvm-symbolizer (Debian's llvm) is used where it is installed, addr2line
otherwise.

    ONDRELO_STALL_TRACE=1 build/bench/record_pages_bench 2> stacks.txt
    scripts/stall_stacks.py stacks.txt
"""
import re
import shutil
import subprocess
import sys

FRAME = re.compile(r"^(?P<file>[^()\s]+)\(\+(?P<offset>0x[0-9a-f]+)\)\[0x[0-9a-f]+\]$")


def resolve(path, offset, cache):
    key = (path, offset)
    if key not in cache:
        # The return address points after the call: one byte back lands inside it.
        address = hex(max(0, int(offset, 16) - 1))
        if shutil.which("llvm-symbolizer"):
            command = ["llvm-symbolizer", "--demangle", "--inlining", f"--obj={path}", address]
        else:
            command = ["addr2line", "-f", "-C", "-i", "-e", path, address]
        try:
            out = subprocess.run(command, capture_output=True, text=True,
                                 check=False).stdout.strip().split("\n")
        except OSError:
            out = []
        pairs = [f"{out[i]} at {out[i + 1]}" for i in range(0, len(out) - 1, 2) if out[i]]
        cache[key] = " / ".join(pairs) if pairs else f"{path}(+{offset})"
    return cache[key]


def main():
    source = open(sys.argv[1], encoding="utf-8", errors="replace") if len(sys.argv) > 1 else sys.stdin
    cache = {}
    for line in source:
        match = FRAME.match(line.strip())
        if match:
            print("    " + resolve(match["file"], match["offset"], cache))
        else:
            sys.stdout.write(line)


if __name__ == "__main__":
    main()
