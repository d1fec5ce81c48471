#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus: one input per source of the given directories
(the golden cases, the emulated programs), in the layout the
target reads (a control byte, the source, then the other files behind FF FE). A case
with include files in its .tree gets the first two as inc.i and sub/more.i, its
include directives renamed to match; a few take a small "funcs" of their own."""
import pathlib
import re
import sys

SEP = b"\xff\xfe"


def tree(path):
    files = {}
    if path.exists():
        for line in path.read_bytes().split(b"\n"):
            line = line.rstrip(b"\r")
            if b"\t" in line:
                name, text = line.split(b"\t", 1)
                files[name.decode()] = text.replace(b"\\r", b"\r").replace(b"\\n", b"\n")
    return files


def main(funcs, out, *dirs):
    out = pathlib.Path(out)
    out.mkdir(parents=True, exist_ok=True)
    table = pathlib.Path(funcs).read_bytes().split(b"\n")
    small = b"\n".join(table[:40]) + b"\n"
    count = 0
    cases = [(pathlib.Path(d), c) for d in dirs for c in sorted(pathlib.Path(d).rglob("*.s"))]
    for n, (top, case) in enumerate(cases):
        name = top.name + "_" + str(case.relative_to(top))[:-2].replace("/", "_")
        source = case.read_bytes()
        files = tree(case.with_suffix(".tree"))
        inputs = {name: b"\x00" + source}
        named = re.findall(rb'include\s+"?([^"\s]+)', source)
        found = [f for f in named if any(k.endswith(f.decode()) for k in files)]
        if found:
            parts = []
            for f, alias in zip(found, [b"inc.i", b"sub/more.i"]):
                source = source.replace(f, alias)
                parts.append(next(v for k, v in files.items() if k.endswith(f.decode())))
            inputs[name + "_inc"] = bytes([1 | (n & 4)]) + source + b"".join(SEP + p for p in parts)
        if b"(" in source and n % 3 == 0:
            inputs[name + "_funcs"] = b"\x02" + source + SEP + small
        for k, data in inputs.items():
            (out / k).write_bytes(data)
            count += 1
    print(f"{count} seeds in {out}")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit("usage: fuzzseeds.py FUNCS OUT_DIR SOURCE_DIR...")
    main(*sys.argv[1:])
