#!/usr/bin/env python3
"""Draws bitmap 171, the node picture of the tree grids' bitmap-and-text cells: a closed
folder, 16 x 16, on white (the cells' interior).

Usage: treenode.py [output]  (default: app/resources/treenode171.bmp)
Colours and format as mainbar.py.
"""
import os
import sys

from mainbar import strip_bmp

FOLDER = [
    "wwwwwwwwwwwwwwww",
    "wwwwwwwwwwwwwwww",
    "wwwwwwwwwwwwwwww",
    "wkkkkkwwwwwwwwww",
    "kyyyyykwwwwwwwww",
    "kyyyyyykkkkkkkkw",
    "kyyyyyyyyyyyyyko",
    "kywwwwwwwwwwwyko",
    "kywyyyyyyyyyyyko",
    "kywyyyyyyyyyyyko",
    "kywyyyyyyyyyyyko",
    "kywyyyyyyyyyyyko",
    "kyyyyyyyyyyyyyko",
    "wkkkkkkkkkkkkkko",
    "wwoooooooooooooo",
    "wwwwwwwwwwwwwwww",
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "app/resources/treenode171.bmp")
    with open(output, "wb") as f:
        f.write(strip_bmp([FOLDER], WIDTH=16, HEIGHT=16))


if __name__ == "__main__":
    main()
