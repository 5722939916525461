#!/usr/bin/env python3
"""Draws the main tool bar's button images, 16 x 15 each, into one 16-colour BMP strip.

Usage: mainbar.py [output]  (default: platform/tsconfig/resources/mainbar.bmp)
The images are in the order of the buttons in the logon and rights library's tool bar table.
Light grey (the button face) is transparent on the bar.
"""
import os
import struct
import sys

# The 16-colour palette (index: RGB).
PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]
# A letter per colour in the drawings below.
COLOURS = {'k': 0, 'm': 1, 'G': 2, 'o': 3, 'n': 4, 't': 6, '.': 7, 'g': 8, 'r': 9,
           'y': 11, 'b': 12, 'w': 15}

SAVE = [
    "kkkkkkkkkkkkkkk.",
    "knnwwwwwwwwwnnk.",
    "knnwggggggwwnnk.",
    "knnwwwwwwwwwnnk.",
    "knnwggggggwwnnk.",
    "knnwwwwwwwwwnnk.",
    "knnnnnnnnnnnnnk.",
    "knnnnnnnnnnnnnk.",
    "knnngggggggnnnk.",
    "knnngkkggggnnnk.",
    "knnngkkggggnnnk.",
    "knnngkkggggnnnk.",
    "knnngggggggnnnk.",
    "kknnnnnnnnnnnnk.",
    ".kkkkkkkkkkkkkk.",
]
DIRECTORY = [
    "................",
    ".kkkk...........",
    "kyyyykkkkk......",
    "kyyyyyyyyk......",
    "kyyyyyyyyk......",
    "kkkkkkkkkk......",
    "..k.............",
    "..k.....kkk.....",
    "..k....kyyykkkk.",
    "..kkkkkkyyyyyyk.",
    "..k....kkkkkkkk.",
    "..k.....kkk.....",
    "..k....kyyykkkk.",
    "..kkkkkkyyyyyyk.",
    ".......kkkkkkkk.",
]
PLANOGRAMS = [
    "g..............g",
    "g.rr.bbb.GG.yy.g",
    "g.rr.bbb.GG.yy.g",
    "g.rr.bbb.GG.yy.g",
    "gkkkkkkkkkkkkkkg",
    "g..............g",
    "g.yyy.rr.bb.GG.g",
    "g.yyy.rr.bb.GG.g",
    "g.yyy.rr.bb.GG.g",
    "gkkkkkkkkkkkkkkg",
    "g..............g",
    "g.GG.yy.rrr.bb.g",
    "g.GG.yy.rrr.bb.g",
    "g.GG.yy.rrr.bb.g",
    "gkkkkkkkkkkkkkkg",
]
ASSIGNMENTS = [
    "..........rrr...",
    ".........rrrrr..",
    ".........rrwrr..",
    ".........rrrrr..",
    "g......g..rrr...",
    "g.bb.GGg..rrr...",
    "g.bb.GGg...r....",
    "gkkkkkkg...r....",
    "g......g..kkk...",
    "g.yy.rrg........",
    "g.yy.rrg........",
    "gkkkkkkg........",
    "g......g........",
    "g.GG.bbg........",
    "gkkkkkkg........",
]
NOTIFICATION = [
    ".......kk.......",
    "......kyyk......",
    ".....kyyyyk.....",
    "....kyywyyok....",
    "....kyywyyok....",
    "....kyyyyyok....",
    "....kyyyyyok....",
    "...kyyyyyyyok...",
    "...kyyyyyyyok...",
    "..kyyyyyyyyyok..",
    ".kyyyyyyyyyyyok.",
    ".kkkkkkkkkkkkkk.",
    "......kook......",
    ".......kk.......",
    "................",
]
HOME = [
    ".......kk.......",
    "......krrk..kk..",
    ".....krrrrk.kk..",
    "....krrrrrrkkk..",
    "...krrrrrrrrk...",
    "..krrrrrrrrrrk..",
    ".krrrrrrrrrrrrk.",
    "kkkkkkkkkkkkkkkk",
    "..kwwwwwwwwwwk..",
    "..kwbbwwwkkkwk..",
    "..kwbbwwwkmkwk..",
    "..kwwwwwwkmkwk..",
    "..kwwwwwwkmkwk..",
    "..kwwwwwwkmkwk..",
    "..kkkkkkkkkkkk..",
]

# Save, Directory, Planogram Manager, Planogram Assignment Manager, Notification, Home Page.
IMAGES = [SAVE, DIRECTORY, PLANOGRAMS, ASSIGNMENTS, NOTIFICATION, HOME]
WIDTH, HEIGHT = 16, 15


def strip_bmp(images, WIDTH=WIDTH, HEIGHT=HEIGHT):
    """The images side by side as one 16-colour BMP, each WIDTH x HEIGHT."""
    for image in images:
        assert len(image) == HEIGHT and all(len(row) == WIDTH for row in image), image
    width = WIDTH * len(images)
    stride = (width * 4 + 31) // 32 * 4
    pixels = bytearray()
    for y in reversed(range(HEIGHT)):  # a BMP is stored bottom row first
        row = [COLOURS[image[y][x]] for image in images for x in range(WIDTH)]
        packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, width, 2))
        pixels += packed + bytes(stride - len(packed))
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, HEIGHT, 1, 4, 0, len(pixels), 0, 0, 16, 16)
    return header + info + palette + bytes(pixels)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "platform/tsconfig/resources/mainbar.bmp")
    with open(output, "wb") as f:
        f.write(strip_bmp(IMAGES))


if __name__ == "__main__":
    main()
