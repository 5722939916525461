#!/usr/bin/env python3
"""buttons.py [FOLDER]: draws the pictures of the program's bitmap buttons into FOLDER
(default app/resources) as 24-bit BMP files.

Owner-drawn buttons load their pictures by their caption plus a state letter: U up, D down
(pressed: the edges swapped, the glyph one pixel down and right), X disabled (the glyph grey).
The nesting directions (NESTL, NESTR, NESTU, NESTD, NESTF, NESTB) have all three states; the
position page's buttons (PORIENT, PROTATE, PPITCH, PRESET) up and down; IDB_UPBUTTON and
IDB_DOWNBUTTON are plain arrows. Standard library only."""

import math
import os
import struct
import sys

FACE = (192, 192, 192)
LIGHT = (255, 255, 255)
SHADOW = (128, 128, 128)
DARK = (0, 0, 0)
GLYPH = (0, 0, 128)
GREY = (128, 128, 128)
GREY_LIGHT = (255, 255, 255)


def write_bmp(path, pixels):
    """pixels: rows top-down of (r, g, b)."""
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) // 4 * 4
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        body += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + body)


def blank(width, height, colour):
    return [[colour] * width for _ in range(height)]


def button(width, height, glyph, state):
    """A raised (U), sunken (D) or disabled (X) button face with the glyph: a set of (x, y)."""
    p = blank(width, height, FACE)
    top, bottom = (LIGHT, DARK) if state != "D" else (DARK, LIGHT)
    inner_top, inner_bottom = (FACE, SHADOW) if state != "D" else (SHADOW, FACE)
    for x in range(width):
        p[0][x] = top
        p[height - 1][x] = bottom
        p[1][x] = inner_top if 0 < x < width - 1 else p[1][x]
        p[height - 2][x] = inner_bottom if 0 < x < width - 1 else p[height - 2][x]
    for y in range(height):
        p[y][0] = top
        p[y][width - 1] = bottom
        if 0 < y < height - 1:
            p[y][1] = inner_top
            p[y][width - 2] = inner_bottom
    shift = 1 if state == "D" else 0
    for x, y in glyph:
        x += shift
        y += shift
        if state == "X":
            if 0 <= x + 1 < width and 0 <= y + 1 < height:
                p[y + 1][x + 1] = GREY_LIGHT
        if 0 <= x < width and 0 <= y < height:
            p[y][x] = GREY if state == "X" else GLYPH
    return p


def arrow(direction, size=20):
    """A filled arrow in the middle of the face, pointing left, right, up or down."""
    points = set()
    c = size // 2
    for i in range(6):
        for j in range(-i, i + 1):
            points.add((c - 4 + i, c + j))  # head pointing left
    for i in range(2, 9):
        for j in (-1, 0, 1):
            points.add((c - 4 + i + 4, c + j))  # shaft
    turn = {"L": lambda x, y: (x, y), "R": lambda x, y: (size - 1 - x, y),
            "U": lambda x, y: (y, x), "D": lambda x, y: (y, size - 1 - x)}[direction]
    return {turn(x, y) for x, y in points}


def circle(cx, cy, r, fill=False):
    points = set()
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            d = math.hypot(x - cx, y - cy)
            if (fill and d <= r) or (not fill and abs(d - r) < 0.6):
                points.add((x, y))
    return points


def line(x0, y0, x1, y1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    return {(round(x0 + (x1 - x0) * t / n), round(y0 + (y1 - y0) * t / n)) for t in range(n + 1)}


def nest_glyph(direction):
    if direction in "LRUD":
        return arrow(direction)
    ring = circle(9.5, 9.5, 6)
    if direction == "F":  # towards the viewer: a point in a ring
        return ring | circle(9.5, 9.5, 2, fill=True)
    return ring | line(6, 6, 13, 13) | line(6, 13, 13, 6)  # away: a cross in a ring


def position_glyph(name, size=24):
    c = (size - 1) / 2
    if name == "PORIENT":  # a turn about the upright axis: a flat ring and the axis
        points = set()
        for t in range(360):
            a = math.radians(t)
            points.add((round(c + 8 * math.cos(a)), round(c + 3 * math.sin(a))))
        return points | line(round(c), 3, round(c), size - 4) | line(round(c + 8), round(c), round(c + 5), round(c) - 3)
    if name == "PROTATE":  # a turn in the face: a ring with an arrow head
        return circle(c, c, 7) | line(round(c + 7), round(c), round(c + 4), round(c) - 3) | line(
            round(c + 7), round(c), round(c + 10), round(c) - 3)
    if name == "PPITCH":  # a slope: a tilted board on a base
        return line(4, size - 6, size - 5, 6) | line(4, size - 5, size - 5, size - 5) | line(5, size - 7, size - 4, 7)
    # PRESET: a square, as the product stands before any turn
    s = 6
    return line(s, s, size - 1 - s, s) | line(size - 1 - s, s, size - 1 - s, size - 1 - s) | line(
        size - 1 - s, size - 1 - s, s, size - 1 - s) | line(s, size - 1 - s, s, s)


def triangle(up, size=16):
    points = set()
    for i in range(5):
        y = 5 + i if up else 10 - i
        for x in range(size // 2 - i - 1, size // 2 + i + 1):
            points.add((x, y))
    return points


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "app", "resources")
    for direction in "LRUDFB":
        for state in "UDX":
            write_bmp(os.path.join(folder, "nest%s%s.bmp" % (direction.lower(), state.lower())),
                      button(20, 20, nest_glyph(direction), state))
    for name in ("PORIENT", "PROTATE", "PPITCH", "PRESET"):
        for state in "UD":
            write_bmp(os.path.join(folder, "%s%s.bmp" % (name.lower(), state.lower())),
                      button(24, 24, position_glyph(name), state))
    for up in (True, False):
        write_bmp(os.path.join(folder, "%sbutton.bmp" % ("up" if up else "down")), button(16, 16, triangle(up), "U"))


if __name__ == "__main__":
    main()
