#!/usr/bin/env python3
"""Draws the assortment library's cursor as a 32 x 32 two-colour .cur file: 460, the arrow
carrying a cell of the clustering grid (a framed square below and right of its tip), shown
while a cell is dragged onto a sub-assortment. Pictures as in layoutcursors.py.

Usage: assortcursors.py [folder]  (default: assortplan/resources)
"""
import os
import sys

from layoutcursors import cur_file

CELL_DRAG = [
    "h...............",
    "kk..............",
    "kwk.............",
    "kwwk............",
    "kwwwk...........",
    "kwwwwk..........",
    "kwwwwwk.........",
    "kwwwwwwk........",
    "kwwwwkkkkkkkkkk.",
    "kwwkwkwwwwwwwwk.",
    "kwk.kkwkkkkkkwk.",
    "kk..kkwk....kwk.",
    "k...kkwk....kwk.",
    "....kkwkkkkkkwk.",
    "....kwwwwwwwwwk.",
    "....kkkkkkkkkkk.",
]

CURSORS = {460: CELL_DRAG}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assortplan/resources")
    for number, picture in CURSORS.items():
        with open(os.path.join(folder, "celldrag%d.cur" % number), "wb") as f:
            f.write(cur_file(picture))


if __name__ == "__main__":
    main()
