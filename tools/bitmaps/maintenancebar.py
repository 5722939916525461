#!/usr/bin/env python3
"""Draws the Planogram Maintenance Manager's tool bar images, 16 x 15 each, into one strip.

Usage: maintenancebar.py [output]  (default: app/resources/toolbar474.bmp)
One image per button of the bar, in its order (separators have none): Find, Sort, Field
Selection, Filter, Highlight Editor, Redraw, Print, Print Preview, Copy. Colours and format
as mainbar.py.
"""
import os
import sys

from mainbar import strip_bmp

FIND = [
    "................",
    "..kkk....kkk....",
    ".kgggk..kgggk...",
    ".kgwgk..kgwgk...",
    "kkkkkkkkkkkkkk..",
    "kggggkgkggggk...",
    "kgwwgkgkgwwgk...",
    "kgwwgk.kgwwgk...",
    "kggggk.kggggk...",
    ".kkkk...kkkk....",
    "................",
    "................",
    "................",
    "................",
    "................",
]
SORT = [
    "................",
    "...k............",
    "..kkk.....kkkk..",
    ".kkkkk.......k..",
    "...k........k...",
    "...k.......k....",
    "...k......kkkk..",
    "...k............",
    "...k......kkkk..",
    "...k.........k..",
    "...k......kkkk..",
    ".kkkkk....k.....",
    "..kkk.....kkkk..",
    "...k............",
    "................",
]
FIELDS = [
    "................",
    ".kkkkkkkkkkkkkk.",
    ".knnnnkwwwwkwwk.",
    ".kkkkkkkkkkkkkk.",
    ".knnnnkwwwwkwwk.",
    ".knnnnkwwwwkwwk.",
    ".kkkkkkkkkkkkkk.",
    ".knnnnkwwwwkwwk.",
    ".knnnnkwwwwkwwk.",
    ".kkkkkkkkkkkkkk.",
    ".knnnnkwwwwkwwk.",
    ".knnnnkwwwwkwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
]
FILTER = [
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kwwwwwwwwwwwwk.",
    "..kwwwwwwwwwwk..",
    "...kwwwwwwwwk...",
    "....kwwwwwwk....",
    ".....kwwwwk.....",
    "......kwwk......",
    "......kwwk......",
    "......kwwk......",
    "......kwwk......",
    "......kwwk......",
    "......kkkk......",
    "................",
    "................",
]
HIGHLIGHT = [
    "................",
    "..........kkk...",
    ".........kyyyk..",
    "........kyyyk...",
    ".......kyyyk....",
    "......kyyyk.....",
    ".....kyyyk......",
    "....kyyyk.......",
    "...kkyyk........",
    "...kkkk.........",
    "..kkk...........",
    "................",
    ".yyyyyyyyyyyyy..",
    ".yyyyyyyyyyyyy..",
    "................",
]
REDRAW = [
    "................",
    ".....GGGGG......",
    "...GG.....GG.G..",
    "..G.........GG..",
    "..G........GGG..",
    ".G.........GGGG.",
    ".G..............",
    ".G...........G..",
    "..............G.",
    ".GGGG.........G.",
    "..GGG........G..",
    "..GG.........G..",
    "..G.GG.....GG...",
    "......GGGGG.....",
    "................",
]
PRINT = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwkkkkwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".k............k.",
    ".k..........G.k.",
    ".kkkkkkkkkkkkkk.",
    ".k............k.",
    ".k.kwwwwwwwwk.k.",
    ".kkkwkkkkkkwkkk.",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
    "................",
]
PREVIEW = [
    "................",
    ".kkkkkkkkk......",
    ".kwwwwwwwkk.....",
    ".kwkkkkwwkwk....",
    ".kwwwwwwwkkkk...",
    ".kwkkkkkkkwwk...",
    ".kwwwwkkkkwwk...",
    ".kwkkkgwwgkwk...",
    ".kwwwkwwwwkwk...",
    ".kwkkkwwwwkwk...",
    ".kwwwkgwwgkwk...",
    ".kwwwwkkkkkwk...",
    ".kwwwwwwwwkkk...",
    ".kkkkkkkkkkkkk..",
    "............kkk.",
]
COPY = [
    "................",
    ".kkkkkk.........",
    ".kwwwwkk........",
    ".kwkkwkwk.......",
    ".kwwwwkkkk......",
    ".kwkkkkkkkkk....",
    ".kwwwwkwwwwkk...",
    ".kwkkkkwkkwkwk..",
    ".kwwwwkwwwwkkkk.",
    ".kkkkkkwkkkkkwk.",
    "......kwwwwwwwk.",
    "......kwkkkkkwk.",
    "......kwwwwwwwk.",
    "......kkkkkkkkk.",
    "................",
]

IMAGES = [FIND, SORT, FIELDS, FILTER, HIGHLIGHT, REDRAW, PRINT, PREVIEW, COPY]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "app/resources/toolbar474.bmp")
    with open(output, "wb") as f:
        f.write(strip_bmp(IMAGES))


if __name__ == "__main__":
    main()
