#!/usr/bin/env python3
"""icons.py [FOLDER]: draws the program's icons into FOLDER (default app/resources) as .ico
files of a 32 x 32 and a 16 x 16 picture, 32 bits with their masks.

oxel.ico is the application's (resource 2, the main window's): three shelves of products.
The document icons carry the document-template ids (3 layout, 4 layout editor, 5 item editor,
6 comparative analysis, 7 comparative spreadsheet, 8 store directory, 101 database catalogue,
102 database editor, 107 period performance editor, 113 assortment planning): a page with a
folded corner, a coloured band and a mark of its kind. Standard library only."""

import os
import struct
import sys

PRODUCTS = [(200, 30, 30), (30, 140, 40), (30, 60, 190), (230, 180, 20)]


def application(size):
    s = size / 32
    p = [[None] * size for _ in range(size)]
    def rect(x0, y0, x1, y1, colour):
        for y in range(int(y0 * s), max(int(y1 * s), int(y0 * s) + 1)):
            for x in range(int(x0 * s), max(int(x1 * s), int(x0 * s) + 1)):
                if 0 <= x < size and 0 <= y < size:
                    p[y][x] = colour
    rect(2, 1, 30, 31, (90, 90, 100))       # the fixture's back
    rect(3, 2, 29, 30, (215, 215, 220))
    for row in range(3):
        top = 3 + row * 9
        for i, colour in enumerate(PRODUCTS):
            rect(4 + i * 6.3, top + 1 + (i % 2), 4 + i * 6.3 + 5, top + 7, colour)
        rect(3, top + 7, 29, top + 9, (110, 110, 120))  # the shelf
    return p


DOCUMENTS = {
    "layout": ((30, 60, 190), "shelves"),
    "layouteditor": ((30, 140, 40), "grid"),
    "itemeditor": ((120, 60, 160), "grid"),
    "analysis": ((200, 120, 20), "bubbles"),
    "spreadsheet": ((200, 120, 20), "grid"),
    "storedir": ((20, 130, 150), "list"),
    "catalog": ((150, 40, 40), "list"),
    "dbeditor": ((150, 40, 40), "grid"),
    "performance": ((90, 90, 20), "grid"),
    "assortment": ((180, 40, 120), "bubbles"),
}


def document(size, band, mark):
    s = size / 32
    p = [[None] * size for _ in range(size)]
    def put(x, y, colour):
        if 0 <= x < size and 0 <= y < size:
            p[y][x] = colour
    def rect(x0, y0, x1, y1, colour):
        for y in range(int(y0 * s), max(int(y1 * s), int(y0 * s) + 1)):
            for x in range(int(x0 * s), max(int(x1 * s), int(x0 * s) + 1)):
                put(x, y, colour)
    rect(5, 1, 27, 31, (60, 60, 60))
    rect(6, 2, 26, 30, (255, 255, 255))
    for i in range(int(6 * s)):  # the folded corner
        for j in range(i + 1):
            put(int(26 * s) - 1 - j, int(2 * s) + i, (190, 190, 190))
    rect(6, 2, 20, 7, band)
    if mark == "shelves":
        for row in range(3):
            rect(8, 10 + row * 7, 24, 11 + row * 7, (110, 110, 120))
            for i, colour in enumerate(PRODUCTS[:3]):
                rect(9 + i * 5, 6 + row * 7 + 1, 9 + i * 5 + 4, 10 + row * 7, colour)
    elif mark == "grid":
        for y in range(9, 29, 4):
            rect(8, y, 24, y + 0.6, (120, 120, 120))
        for x in range(8, 26, 5):
            rect(x, 9, x + 0.6, 28, (120, 120, 120))
    elif mark == "list":
        for y in range(10, 28, 4):
            rect(8, y, 10, y + 2, band)
            rect(12, y + 0.5, 24, y + 1.5, (90, 90, 90))
    else:  # bubbles
        for cx, cy, r, colour in ((12, 20, 4, PRODUCTS[0]), (20, 14, 3, PRODUCTS[2]), (20, 24, 2.5, PRODUCTS[1])):
            for y in range(size):
                for x in range(size):
                    if (x / s - cx) ** 2 + (y / s - cy) ** 2 <= r * r:
                        put(x, y, colour)
    return p


def ico_entry(pixels):
    size = len(pixels)
    xor = bytearray()
    for row in reversed(pixels):
        for c in row:
            xor += bytes((0, 0, 0, 0)) if c is None else bytes((c[2], c[1], c[0], 255))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, c in enumerate(row):
            if c is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def write_ico(path, pictures):
    entries = [ico_entry(p) for p in pictures]
    out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for p, data in zip(pictures, entries):
        size = len(p)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in entries:
        out += data
    with open(path, "wb") as f:
        f.write(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "app", "resources")
    write_ico(os.path.join(folder, "oxel.ico"), [application(32), application(16)])
    for name, (band, mark) in DOCUMENTS.items():
        write_ico(os.path.join(folder, name + ".ico"), [document(32, band, mark), document(16, band, mark)])


if __name__ == "__main__":
    main()
