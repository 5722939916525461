#!/usr/bin/env python3
"""Draws the tool bar images of the Planogram Manager (463), the Planogram Assignment
Manager (467) and the Modeling Manager (473), 16 x 15 each, into one strip per bar.

Usage: managerbars.py [folder]  (default: app/resources; writes toolbar463.bmp, toolbar467.bmp,
toolbar473.bmp)
One image per button of each bar, in its order (separators have none):
463: Find, Sort, Field Selection, Filter, Highlight Editor, Add New, Redraw, Print, Print
     Preview, Copy, Paste;
467: the same without Add New;
473: Find, Sort, Field Selection, Filter, Highlight Editor, Redraw, Planogram Automation
     Settings, Print, Print Preview, Copy.
The images the maintenance manager's bar shares are drawn once, in maintenancebar.py; colours
and format as mainbar.py.
"""
import os
import sys

from mainbar import strip_bmp
from maintenancebar import COPY, FIELDS, FILTER, FIND, HIGHLIGHT, PREVIEW, PRINT, REDRAW, SORT

ADD_NEW = [
    "................",
    ".kkkkkkkk...y...",
    ".kwwwwwwkk.y.y..",
    ".kwwwwwwkwk.y...",
    ".kwwwwwwkkkk....",
    ".kwwwwwwwwwk....",
    ".kwwwwwGwwwk....",
    ".kwwwwwGwwwk....",
    ".kwwwGGGGGwk....",
    ".kwwwwwGwwwk....",
    ".kwwwwwGwwwk....",
    ".kwwwwwwwwwk....",
    ".kwwwwwwwwwk....",
    ".kkkkkkkkkkk....",
    "................",
]
PASTE = [
    "................",
    "....kkkk........",
    ".kkkkwwkkkk.....",
    ".kooko..kook....",
    ".kookkkkkook....",
    ".koooooooook....",
    ".koooookkkkkkk..",
    ".koooookwwwwwkk.",
    ".koooookwkkkwkwk",
    ".koooookwwwwwkkk",
    ".koooookwkkkkkwk",
    ".koooookwwwwwwwk",
    ".kkkkkkkwkkkkkwk",
    "......kkwwwwwwwk",
    "......kkkkkkkkkk",
]

SETTINGS = [
    "................",
    ".......kk.......",
    "...kk.kwwk.kk...",
    "...kwkkwwkkwk...",
    "....kwwwwwwk....",
    "..kkwwkkkkwwkk..",
    ".kwwwkk..kkwwwk.",
    ".kwwwk....kwwwk.",
    ".kwwwk....kwwwk.",
    ".kwwwkk..kkwwwk.",
    "..kkwwkkkkwwkk..",
    "....kwwwwwwk....",
    "...kwkkwwkkwk...",
    "...kk.kwwk.kk...",
    ".......kk.......",
]

BARS = {
    463: [FIND, SORT, FIELDS, FILTER, HIGHLIGHT, ADD_NEW, REDRAW, PRINT, PREVIEW, COPY, PASTE],
    467: [FIND, SORT, FIELDS, FILTER, HIGHLIGHT, REDRAW, PRINT, PREVIEW, COPY, PASTE],
    473: [FIND, SORT, FIELDS, FILTER, HIGHLIGHT, REDRAW, SETTINGS, PRINT, PREVIEW, COPY],
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "app/resources")
    for bitmap, images in BARS.items():
        with open(os.path.join(folder, "toolbar%d.bmp" % bitmap), "wb") as f:
            f.write(strip_bmp(images))


if __name__ == "__main__":
    main()
