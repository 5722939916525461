#!/usr/bin/env python3
"""Draws the edge cursors of the report page's page setup area as 32 x 32 two-colour .cur
files: 143 a vertical bar with arrows to the left and right (a vertical edge), 144 a
horizontal bar with arrows up and down (a horizontal edge). Pictures as in layoutcursors.py.

Usage: panecursors.py [folder]  (default: app/resources)
"""
import os
import sys

from layoutcursors import cur_file

VERTICAL_EDGE = [
    "................",
    "................",
    "................",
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
    "................",
    "................",
]


def transposed(picture):
    return ["".join(picture[x][y] for x in range(16)) for y in range(16)]


CURSORS = {143: VERTICAL_EDGE, 144: transposed(VERTICAL_EDGE)}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "app/resources")
    for number, picture in CURSORS.items():
        with open(os.path.join(folder, "pane%d.cur" % number), "wb") as f:
            f.write(cur_file(picture))


if __name__ == "__main__":
    main()
