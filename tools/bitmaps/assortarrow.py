#!/usr/bin/env python3
"""Draws bitmap 454 of the assortment library: the 17 x 17 red arrow, pointing up and right,
that marks a store starting a group in the printed cluster editor (the screen paints the same
figure: the corner (right, top), the middle of the bottom edge, the centre and the middle of
the left edge).

Usage: assortarrow.py [output]  (default: assortplan/resources/arrow454.bmp)
"""
import os
import struct
import sys

SIZE = 17
RED = (255, 0, 0)
WHITE = (255, 255, 255)


def inside(x, y, polygon):
    """Even-odd rule at the pixel's centre."""
    px, py = x + 0.5, y + 0.5
    result = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > py) != (y2 > py):
            cross = x1 + (py - y1) * (x2 - x1) / (y2 - y1)
            if px < cross:
                result = not result
    return result


def pixels():
    m = SIZE / 2
    polygon = [(SIZE, 0), (m, SIZE), (m, m), (0, m)]
    return [[RED if inside(x, y, polygon) else WHITE for x in range(SIZE)] for y in range(SIZE)]


def bmp(rows):
    width = len(rows[0])
    stride = (width * 3 + 3) & ~3
    data = b""
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, len(rows), 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)) + header + data


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assortplan/resources/arrow454.bmp")
    with open(out, "wb") as f:
        f.write(bmp(pixels()))


if __name__ == "__main__":
    main()
