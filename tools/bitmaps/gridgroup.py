#!/usr/bin/env python3
"""Draws the grid windows' group of tool bar button images (Freeze Columns, Currency Format,
Chart, Save as HTML), 16 x 15 each, into one 16-colour BMP strip.

Usage: gridgroup.py [output]  (default: platform/tsconfig/resources/gridgroup.bmp)
One image per command, in the order of the grid group's table in the logon and rights library.
Light grey (the button face) is transparent on the bar.
"""
import os
import sys

from mainbar import strip_bmp

FREEZE = [
    "................",
    "kkkkkkkkkkkkkkk.",
    "kbbbkbbbkbbbbbk.",
    "kkkkkkkkkkkkkkk.",
    "kbbbkbbbkwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kbbbkbbbkwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kbbbkbbbkwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kbbbkbbbkwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "........k.......",
    ".......kkk......",
    "................",
]
CURRENCY = [
    "................",
    ".......k........",
    ".....kkkkk......",
    "....kk.k.kk.....",
    "....kk.k........",
    ".....kkk........",
    ".......kkk......",
    ".......k.kk.....",
    "....kk.k.kk.....",
    ".....kkkkk......",
    ".......k........",
    "................",
    "..GGGGGGGGGGGG..",
    "................",
    "................",
]
CHART = [
    "................",
    "k...............",
    "k.........rr....",
    "k.........rr....",
    "k.........rr....",
    "k.....bb..rr....",
    "k.....bb..rr....",
    "k.....bb..rr....",
    "k.GG..bb..rr....",
    "k.GG..bb..rr....",
    "k.GG..bb..rr....",
    "k.GG..bb..rr....",
    "kkkkkkkkkkkkkkk.",
    "................",
    "................",
]
HTML = [
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwwwwwwwkwk...",
    "..kwwwwwwwkkkk..",
    "..kwwwwwwwwwwk..",
    "..kwwbwwwbwwwk..",
    "..kwbwwwwwbwwk..",
    "..kbwwwwwwwbwk..",
    "..kwbwwwwwbwwk..",
    "..kwwbwwwbwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
]

# Freeze Columns, Currency Format, Chart, Save as HTML.
IMAGES = [FREEZE, CURRENCY, CHART, HTML]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "platform/tsconfig/resources/gridgroup.bmp")
    with open(output, "wb") as f:
        f.write(strip_bmp(IMAGES))


if __name__ == "__main__":
    main()
