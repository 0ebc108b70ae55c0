#!/usr/bin/env python3
"""Checks that two drawings written from the same input are the same bytes
but for the dates: the file header's section locators name the header
variables (record 0) and, when present, the auxiliary header (record 5),
the two places that carry the creation and update dates and the checksums
over them. Any other difference fails. Use it to show that a change for
speed leaves what is written as it was.

usage: same_drawing.py A.dwg B.dwg
"""
import struct
import sys

LOCATOR_COUNT_AT = 21   # RL after the version, release and preview fields
LOCATORS_AT = 25        # records of a number byte, an RL address, an RL size
DATED_SECTIONS = (0, 5)


def dated_ranges(data):
    count = struct.unpack_from("<I", data, LOCATOR_COUNT_AT)[0]
    ranges = []
    for record in DATED_SECTIONS:
        if record < count:
            address, size = struct.unpack_from("<II", data, LOCATORS_AT + 9 * record + 1)
            ranges.append((address, address + size))
    return ranges


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        a = f.read()
    with open(sys.argv[2], "rb") as f:
        b = f.read()
    if len(a) != len(b):
        sys.exit("different: %d and %d bytes" % (len(a), len(b)))
    allowed = dated_ranges(a)
    start = 0
    for low, high in sorted(allowed) + [(len(a), len(a))]:
        if a[start:low] != b[start:low]:
            first = next(i for i in range(start, low) if a[i] != b[i])
            sys.exit("different at byte %d" % first)
        start = max(start, high)
    print("same but for the dates")


if __name__ == "__main__":
    main()
