#!/usr/bin/env python3
"""Writes a sample system-call table "funcs" for tavik.

Each line is a function name, a NUL byte, then decimal numbers separated by blanks:
the result descriptor (size in bytes, plus 128 for an address in a0), the call
number, then one size per argument (a single 0 for none, a code above 4 for a
selector). Lines end in CR LF and are sorted byte-wise; the first 1013 are indexed.
"""
import sys

# name: (result, call number, argument sizes)
ENTRIES = {
    "AllocBlock": (132, 30, [4]),       # address in a0
    "BeepOnce": (0, 1, []),
    "CountItems": (2, 5, [4]),          # word result
    "DrawBox": (0, 12, [2, 2, 2, 2]),
    "FillArea": (0, 14, [4, 4, 2]),
    "FreeBlock": (0, 31, [4]),
    "GetByte": (1, 40, []),             # byte result
    "GetKey": (2, 41, []),
    "GetLong": (4, 42, []),
    "GetWord": (2, 43, []),
    "MoveTo": (0, 20, [2, 2]),
    "PutChar": (0, 50, [1]),
    "PutText": (0, 51, [4]),
    "PutNum": (0, 52, [4]),             # prints a long in decimal
    "PutHex": (0, 53, [4]),
    "PutByte": (0, 54, [1]),
    "PutStr": (0, 55, [4]),             # a text by its address
    "PutMix": (0, 56, [1, 2, 4]),       # one argument of each size
    "Add3": (2, 57, [2, 2, 2]),         # word result: the sum of three words
    "SelectBank": (0, 60, [161]),       # selector only
    "SelectMode": (2, 61, [160, 2]),    # selector and one word
    "SelectPage": (0, 62, [162, 4]),
    "SetColor": (0, 21, [1, 1, 1]),
    "SetPixel": (0, 22, [2, 2, 4]),
    "SumFive": (4, 70, [4, 4, 4, 4, 4]),
    "Zeta": (0, 99, []),
    "alpha": (0, 100, []),
    "wait": (0, 101, [2]),
}
LINES = 1100


def line(name, entry):
    result, number, sizes = entry
    nums = [result, number] + (sizes if sizes else [0])
    return name.encode() + b"\0" + " ".join(map(str, nums)).encode() + b" \r\n"


def main():
    names = dict(ENTRIES)
    n = 0
    # Filler names sort behind every named entry, so all of those are indexed.
    while len(names) < LINES:
        names["zz%04d" % n] = (0, 200 + n, [2])
        n += 1
    text = b"".join(line(k, names[k]) for k in sorted(names, key=lambda s: s.encode()))
    with open(sys.argv[1], "wb") as out:
        out.write(text)


if __name__ == "__main__":
    main()
