#!/usr/bin/env python3
"""Draws the database grids' tool bar button images (the Database Editor's and the Database
Catalog's, and the layout editor's), 16 x 15 each, into one 16-colour BMP strip.

Usage: dbgridbar.py [output]  (default: platform/tsconfig/resources/dbgridbar.bmp)
One image per command, in the order of the image table of the database grids' bars in the logon
and rights library. Light grey (the button face) is transparent on the bar.
"""
import os
import sys

from layoutbar import DRILL_DOWN, DRILL_UP, PRINT, REDRAW
from mainbar import strip_bmp

FILTER = [
    "................",
    "kkkkkkkkkkkkkkk.",
    ".kyyyyyyyyyyyk..",
    "..kyyyyyyyyyk...",
    "...kyyyyyyyk....",
    "....kyyyyyk.....",
    ".....kyyyk......",
    "......kyk.......",
    "......kyk.......",
    "......kyk.......",
    "......kyk.......",
    "......kykk......",
    "......kyyk......",
    "......kkkk......",
    "................",
]
SORT = [
    "................",
    "..k.......nnnn..",
    ".kkk.........n..",
    "kkkkk.......n...",
    "..k........n....",
    "..k.......nnnn..",
    "..k.............",
    "..k.......nnn...",
    "..k......n...n..",
    "..k......nnnnn..",
    "..k......n...n..",
    "..k......n...n..",
    "..k.............",
    "................",
    "................",
]
FIELDS = [
    "................",
    "kkkkkkkkkkkkkkk.",
    "kbbbbkbbbbkbbbk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwwkwwwwkwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwwkwwwwkwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwwkwwwwkwwwk.",
    "kkkkkkkkkkkkkkk.",
    "......GG........",
    ".....GGGG.......",
    "....GG..GG......",
    "................",
    "................",
]
FORMAT = [
    "................",
    "kkkkkkkkkkkkkkk.",
    "kwwwkwwwkwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwkwwwkwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwkwwwkwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "..........rr....",
    ".........rrrr...",
    "........rr..rr..",
    ".......rr....rr.",
    "........rr..rr..",
    ".........rrrr...",
    "..........rr....",
]
SWAP = [
    "................",
    "kkkkkk..........",
    "kwwwwk....k.....",
    "kkkkkk....kk....",
    "kwwwwk.kkkkkk...",
    "kkkkkk....kk....",
    "kwwwwk....k.....",
    "kkkkkk..........",
    "........kkkkkkk.",
    "...k....kwkwkwk.",
    "..kk....kwkwkwk.",
    ".kkkkkk.kwkwkwk.",
    "..kk....kwkwkwk.",
    "...k....kkkkkkk.",
    "................",
]
ADD_NEW = [
    "................",
    "kkkkkkkkkkkkk...",
    "kwwwwwwwwwwwk...",
    "kkkkkkkkkkkkk...",
    "kwwwwwwwwwwwk...",
    "kkkkkkkkkkkkk...",
    "kwwwwwwwwwGGG...",
    "kkkkkkkkkkGGG...",
    ".......GGGGGGGGG",
    ".......GGGGGGGGG",
    "..........GGG...",
    "..........GGG...",
    "..........GGG...",
    "................",
    "................",
]
CATEGORY = [
    "................",
    ".....kkkk.......",
    ".....kyyk.......",
    ".....kkkk.......",
    ".......k........",
    "...kkkkkkkkk....",
    "...k.......k....",
    "..kkkk...kkkk...",
    "..kbbk...kbbk...",
    "..kkkk...kkkk...",
    "...k.......k....",
    "..kkkk...kkkk...",
    "..krrk...krrk...",
    "..kkkk...kkkk...",
    "................",
]
HIGHLIGHT = [
    "................",
    "kkkkkkkkkkkkkkk.",
    "krrrrrrrrrrrrrk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwwwwwwwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kyyyyyyyyyyyyyk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwwwwwwwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kGGGGGGGGGGGGGk.",
    "kkkkkkkkkkkkkkk.",
    "................",
    "................",
    "................",
]
LEGEND = [
    "................",
    "kkkkkkkkkkkkkk..",
    "kwwwwwwwwwwwwk..",
    "kwrrwkkkkkkwwk..",
    "kwrrwwwwwwwwwk..",
    "kwwwwwwwwwwwwk..",
    "kwyywkkkkkwwwk..",
    "kwyywwwwwwwwwk..",
    "kwwwwwwwwwwwwk..",
    "kwGGwkkkkkkkwk..",
    "kwGGwwwwwwwwwk..",
    "kwwwwwwwwwwwwk..",
    "kkkkkkkkkkkkkk..",
    "................",
    "................",
]
LAYOUT = [
    "................",
    "kkkkkkkkkkkkkkk.",
    "kwwwwwwwwwwwwwk.",
    "kwrrrwbbbwGGGwk.",
    "kwrrrwbbbwGGGwk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwwwwwwwwwwwk.",
    "kwbbbwGGGwrrrwk.",
    "kwbbbwGGGwrrrwk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwwwwwwwwwwwk.",
    "kwGGGwrrrwbbbwk.",
    "kwGGGwrrrwbbbwk.",
    "kkkkkkkkkkkkkkk.",
    "................",
]
LAYOUT_EDITOR = [
    "................",
    "kkkkkkkkkkkkkkk.",
    "knnnnnnnnnnnnnk.",
    "kkkkkkkkkkkkkkk.",
    "kwrrwkwwwwkwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kwbbwkwwwwkwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kwGGwkwwwwkwwwk.",
    "kkkkkkkkkkkkkkk.",
    "kwrrwkwwwwkwwwk.",
    "kkkkkkkkkkkkkkk.",
    "................",
    "................",
    "................",
]
PUBLISH = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwkk...",
    "....kwkkkkwkwk..",
    "....kwwwwwwkkkk.",
    "....kwkkkkkwwwk.",
    "....kwwwwwwwwwk.",
    "....kwkkkkkkkwk.",
    "....kwwwwwwwwwk.",
    "....kkkkkkkkkkk.",
    "..G.............",
    ".GGG.G.G.G.G....",
    "GGGGG...........",
    ".GGG.G.G.G.G....",
    "..G.............",
]
DESTINATION = [
    "................",
    ".kkkkkkkkkkkkk..",
    ".kyyyyyyyyyyyk..",
    ".kykyyyyyyykyk..",
    ".kyykyyyyykyyk..",
    ".kyyykyyykyyyk..",
    ".kyyyykkkyyyyk..",
    ".kyyyyyyyyyyyk..",
    ".kkkkkkkkkkkkk..",
    "..........r.....",
    ".........rrr....",
    "........rr.rr...",
    "........rr.rr...",
    ".........rrr....",
    "..........r.....",
]

# Filter, Sort, Field Selection, Format Grid, Swap, Add New, Category, Redraw, Print,
# Highlighting, Legend, Layout Window, Layout Editor, Publish, Set Destination, and the layout
# editor's Drill Up and Drill Down.
IMAGES = [FILTER, SORT, FIELDS, FORMAT, SWAP, ADD_NEW, CATEGORY, REDRAW, PRINT, HIGHLIGHT, LEGEND, LAYOUT,
          LAYOUT_EDITOR, PUBLISH, DESTINATION, DRILL_UP, DRILL_DOWN]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "platform/tsconfig/resources/dbgridbar.bmp")
    with open(output, "wb") as f:
        f.write(strip_bmp(IMAGES))


if __name__ == "__main__":
    main()
