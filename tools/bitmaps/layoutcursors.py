#!/usr/bin/env python3
"""Draws the layout view's cursors as 32 x 32 two-colour .cur files: 190 zoom (Ctrl with the
numeric-pad keys), 191 the palette's arrow, 319 the sizing tools' arrow with a frame of
handles, 420 the adding tool's arrow with a plus, 436 the pasting tool's arrow with a clipboard, the drags' 410 copy, 455 move onto a
pegboard and 456 copy onto a pegboard (140, the move onto a shelf, is the grid's drag cursor), and the scene-graph controller's 240 rotate, 241
rotate with the button down, 242 zoom, 243 zoom down, 244 pan, 245 pan down, 246 walk and 247
light. The aiming tool's zones point their way: 202 up-left, 199 up, 204 up-right, 194 left,
224 the centre's target, 197 right, 201 down-left, 198 down, 203 down-right; 200 browsing
(an arrow with a page), 222 the line tool's cross, 249 facings (an arrow with three facings),
412 and 524 scanning onto an open shelf and onto a pegboard (a bar code over a shelf or a
board), 450 multi-select (an arrow with a dotted frame), 480 the section line's cut.

Usage: layoutcursors.py [folder]  (default: app/resources)
Each picture is 16 x 16 in the cursor's top left: "k" black, "w" white, anything else
transparent; "h" (black) marks the hot spot.
"""
import os
import struct
import sys

ARROW = [
    "h...............",
    "kk..............",
    "kwk.............",
    "kwwk............",
    "kwwwk...........",
    "kwwwwk..........",
    "kwwwwwk.........",
    "kwwwwwwk........",
    "kwwwwwwwk.......",
    "kwwwwwkkkk......",
    "kwwkwwk.........",
    "kwk.kwwk........",
    "kk..kwwk........",
    "k....kwwk.......",
    ".....kwwk.......",
    "......kk........",
]

MAGNIFIER = [
    "....kkkk........",
    "..kkwwwwkk......",
    ".kwwwwwwwwk.....",
    ".kwwwwwwwwk.....",
    "kwwwwwwwwwwk....",
    "kwwwwhwwwwwk....",
    "kwwwwwwwwwwk....",
    "kwwwwwwwwwwk....",
    ".kwwwwwwwwk.....",
    ".kwwwwwwwwk.....",
    "..kkwwwwkkkk....",
    "....kkkk.kwkk...",
    "..........kwkk..",
    "...........kwkk.",
    "............kwk.",
    ".............k..",
]


def magnifier_with(mark):
    rows = [list(r) for r in MAGNIFIER]
    for y, line in enumerate(mark):
        for x, c in enumerate(line):
            if c == "k":
                rows[3 + y][3 + x] = "k"
    rows[5][5] = "h"
    return ["".join(r) for r in rows]


PLUS = ["..k..", "..k..", "kkkkk", "..k..", "..k.."]
MINUS = [".....", ".....", "kkkkk", ".....", "....."]

ROTATE = [
    "......kkkk......",
    "....kkwwwwkk....",
    "...kwwkkkkwwk...",
    "..kwkk....kkwk..",
    "..kwk......kwk..",
    ".kwk........kwk.",
    ".kwk........kwk.",
    ".kwk...h....kwk.",
    "kkwkk.......kwk.",
    "kwwwk.......kwk.",
    ".kwk.......kwk..",
    "..k........kwk..",
    "..........kwk...",
    "......kkkkwk....",
    "......kwwwk.....",
    "......kkkk......",
]

HAND = [
    "......kk........",
    "...kk.kwk.kk....",
    "..kwwkkwk.kwk...",
    "..kwwkkwkkwwk...",
    "...kwkkwkkwk.kk.",
    "...kwwkwwkwkkwwk",
    ".kkkwwwwwwwkkwk.",
    "kwwkwwwwhwwwwwk.",
    "kwwwwwwwwwwwwk..",
    ".kwwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "....kwwwwwwk....",
    ".....kwwwwwk....",
    ".....kkkkkkk....",
]

GRAB = [
    "................",
    "................",
    "................",
    "....kk.kk.kk....",
    "...kwwkwwkwwkk..",
    "...kwwwwwwwwwwk.",
    "..kkwwwwwwwwwwk.",
    ".kwwkwwwhwwwwwk.",
    ".kwwwwwwwwwwwwk.",
    "..kwwwwwwwwwwwk.",
    "..kwwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "....kwwwwwwwk...",
    ".....kwwwwwwk...",
    ".....kwwwwwwk...",
    ".....kkkkkkkk...",
]

WALK = [
    "......kkk.......",
    ".....kwwwk......",
    ".....kwwwk......",
    "......kkk.......",
    "....kkwwwkk.....",
    "...kwwwwwwwk....",
    "..kwkwwwwwkwk...",
    "..kk.kwhwk.kk...",
    ".....kwwwk......",
    "....kwwkwwk.....",
    "....kwk.kwk.....",
    "...kwk...kwk....",
    "...kwk...kwk....",
    "..kwk.....kwk...",
    "..kkk.....kkk...",
    "................",
]

LIGHT = [
    ".....kkkkk......",
    "...kkwwwwwkk....",
    "..kwwwwwwwwwk...",
    ".kwwwwwwwwwwwk..",
    ".kwwwwwwwwwwwk..",
    ".kwwwwwhwwwwwk..",
    ".kwwwwwwwwwwwk..",
    "..kwwwwwwwwwk...",
    "...kwwwwwwwk....",
    "....kwwwwwk.....",
    "....kkkkkkk.....",
    "....kwwwwwk.....",
    "....kkkkkkk.....",
    "....kwwwwwk.....",
    ".....kkkkk......",
    "................",
]


def arrow_with(mark, top, left):
    rows = [list(r) for r in ARROW]
    for y, line in enumerate(mark):
        for x, c in enumerate(line):
            if c != ".":
                rows[top + y][left + x] = c
    return ["".join(r) for r in rows]


SIZE_FRAME = [
    "kkk.kkk",
    "kwk.kwk",
    "kkk.kkk",
    ".......",
    "kkk.kkk",
    "kwk.kwk",
    "kkk.kkk",
]

ADD_PLUS = [
    "..kkk..",
    "..kwk..",
    "kkkwkkk",
    "kwwwwwk",
    "kkkwkkk",
    "..kwk..",
    "..kkk..",
]


CLIPBOARD = [
    "..kkk..",
    "kkkwkkk",
    "kwwwwwk",
    "kwkkkwk",
    "kwwwwwk",
    "kwkkkwk",
    "kkkkkkk",
]


# The drags' marks: a pegboard is a frame with holes.
COPY_PLUS = ADD_PLUS

PEG_BOARD = [
    "kkkkkkk",
    "kwwwwwk",
    "kwkwkwk",
    "kwwwwwk",
    "kwkwkwk",
    "kwwwwwk",
    "kkkkkkk",
]

PEG_COPY = [
    "kkkkkkk",
    "kwwkwwk",
    "kwwkwwk",
    "kkkkkkk",
    "kwwkwwk",
    "kwwkwwk",
    "kkkkkkk",
]


# The aiming zones: an arrow drawn pointing up or up-left, turned for the other ways; the hot
# spot in the middle.
AIM_UP = [
    "................",
    ".......kk.......",
    "......kwwk......",
    ".....kwwwwk.....",
    "....kwwwwwwk....",
    "...kwwwwwwwwk...",
    "..kkkkwwwwkkkk..",
    ".....kwwwwk.....",
    ".....kwwhwk.....",
    ".....kwwwwk.....",
    ".....kwwwwk.....",
    ".....kwwwwk.....",
    ".....kwwwwk.....",
    ".....kkkkkk.....",
    "................",
    "................",
]

AIM_UP_LEFT = [
    "................",
    ".kkkkkkkk.......",
    ".kwwwwwwk.......",
    ".kwwwwwk........",
    ".kwwwwk.........",
    ".kwwwwwk........",
    ".kwwkwwwk.......",
    ".kwk.kwwwk......",
    ".kk...kwhwk.....",
    ".......kwwwk....",
    "........kwwwk...",
    ".........kwwwk..",
    "..........kwwk..",
    "...........kk...",
    "................",
    "................",
]

AIM_CENTRE = [
    "................",
    ".......k........",
    ".....kkkkk......",
    "....kwwkwwk.....",
    "...kwkkkkkwk....",
    "...kwk.k.kwk....",
    ".kkkkkkhkkkkkk..",
    "...kwk.k.kwk....",
    "...kwkkkkkwk....",
    "....kwwkwwk.....",
    ".....kkkkk......",
    ".......k........",
    "................",
    "................",
    "................",
    "................",
]


def turned(picture):
    # A quarter turn clockwise, the hot spot with it.
    return ["".join(picture[15 - x][y] for x in range(16)) for y in range(16)]


def mirrored(picture):
    return ["".join(reversed(row)) for row in picture]


def flipped(picture):
    return list(reversed(picture))


PAGE = [
    "kkkkk..",
    "kwwwkk.",
    "kwkkwk.",
    "kwwwwk.",
    "kwkkwk.",
    "kwwwwk.",
    "kkkkkk.",
]

CROSS = [
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    "................",
    "kkkkkk.h.kkkkkk.",
    "................",
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    "................",
]

FACINGS = [
    "kkkkkkk",
    "kwkwkwk",
    "kwkwkwk",
    "kwkwkwk",
    "kwkwkwk",
    "kwkwkwk",
    "kkkkkkk",
]

DOTTED_FRAME = [
    "k.k.k.k",
    ".......",
    "k.....k",
    ".......",
    "k.....k",
    ".......",
    "k.k.k.k",
]


def bar_code_over(mount):
    rows = [
        "h...............",
        "kkkkkkkkkkkkkk..",
        "kwkwkkwkwkkwwk..",
        "kwkwkkwkwkkwwk..",
        "kwkwkkwkwkkwwk..",
        "kwkwkkwkwkkwwk..",
        "kwkwkkwkwkkwwk..",
        "kkkkkkkkkkkkkk..",
        "................",
    ]
    return rows + mount


SHELF = [
    "kkkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwwk",
    "kkkkkkkkkkkkkkkk",
    "..kk........kk..",
    "..kk........kk..",
    "................",
    "................",
]

BOARD = [
    "kkkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwwk",
    "kwkwwkwwkwwkwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwkwwkwwkwwkwwwk",
    "kwwwwwwwwwwwwwwk",
    "kkkkkkkkkkkkkkkk",
]

SECTION = [
    ".......kk.......",
    ".......kk.......",
    ".......kk.......",
    "...k...kk...k...",
    "..kk...kk...kk..",
    ".kwkkkkkkkkkkwk.",
    "kwwwwwwhwwwwwwwk",
    ".kwkkkkkkkkkkwk.",
    "..kk...kk...kk..",
    "...k...kk...k...",
    ".......kk.......",
    ".......kk.......",
    ".......kk.......",
    "................",
    "................",
    "................",
]


def with_down_mark(picture):
    # A button held down: a small black square in the lower right.
    rows = [list(r) for r in picture]
    for y in range(12, 16):
        for x in range(12, 16):
            rows[y][x] = "k"
    return ["".join(r) for r in rows]


CURSORS = {
    190: magnifier_with(PLUS),
    191: ARROW,
    240: ROTATE,
    241: with_down_mark(ROTATE),
    242: magnifier_with(PLUS),
    243: with_down_mark(magnifier_with(MINUS)),
    244: HAND,
    245: GRAB,
    246: WALK,
    247: LIGHT,
    319: arrow_with(SIZE_FRAME, 8, 9),
    420: arrow_with(ADD_PLUS, 8, 9),
    436: arrow_with(CLIPBOARD, 8, 9),
    410: arrow_with(COPY_PLUS, 8, 9),
    455: arrow_with(PEG_BOARD, 8, 9),
    456: arrow_with(PEG_COPY, 8, 9),
    202: AIM_UP_LEFT,
    199: AIM_UP,
    204: mirrored(AIM_UP_LEFT),
    194: turned(turned(turned(AIM_UP))),
    224: AIM_CENTRE,
    197: turned(AIM_UP),
    201: flipped(AIM_UP_LEFT),
    198: flipped(AIM_UP),
    203: flipped(mirrored(AIM_UP_LEFT)),
    200: arrow_with(PAGE, 8, 9),
    222: CROSS,
    249: arrow_with(FACINGS, 8, 9),
    412: bar_code_over(SHELF),
    524: bar_code_over(BOARD),
    450: arrow_with(DOTTED_FRAME, 8, 9),
    480: SECTION,
}


def cur_file(picture):
    size = 32
    hot = (0, 0)
    xor_rows, and_rows = [], []
    for y in range(size):
        xor_bits, and_bits = 0, 0
        for x in range(size):
            c = picture[y][x] if y < 16 and x < 16 else "."
            if c == "h":
                hot = (x, y)
            xor_bits = (xor_bits << 1) | (1 if c == "w" else 0)
            and_bits = (and_bits << 1) | (0 if c in "kwh" else 1)
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    colours = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + colours + b"".join(reversed(xor_rows)) + b"".join(reversed(and_rows))
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "app/resources")
    for number, picture in CURSORS.items():
        with open(os.path.join(folder, "layout%d.cur" % number), "wb") as f:
            f.write(cur_file(picture))


if __name__ == "__main__":
    main()
