#!/usr/bin/env python3
"""Draws the layout window's tool bar button images, 16 x 15 each, into one 16-colour BMP strip.

Usage: layoutbar.py [output]  (default: platform/tsconfig/resources/layoutbar.bmp)
The images are in the order of the image-carrying buttons of the layout bar's table in the
logon and rights library. Light grey (the button face) is transparent on the bar.
"""
import os
import sys

from mainbar import strip_bmp

DRILL_UP = [
    "................",
    ".......kk.......",
    "......kGGk......",
    ".....kGGGGk.....",
    "....kGGGGGGk....",
    "...kGGGGGGGGk...",
    "..kkkkGGGGkkkk..",
    ".....kGGGGk.....",
    ".....kGGGGk.....",
    ".....kGGGGk.....",
    ".....kkkkkk.....",
    "................",
    ".gggggggggggggg.",
    ".gwwwwwwwwwwwwg.",
    ".gggggggggggggg.",
]
DRILL_DOWN = [
    ".gggggggggggggg.",
    ".gwwwwwwwwwwwwg.",
    ".gggggggggggggg.",
    "................",
    ".....kkkkkk.....",
    ".....kbbbbk.....",
    ".....kbbbbk.....",
    ".....kbbbbk.....",
    "..kkkkbbbbkkkk..",
    "...kbbbbbbbbk...",
    "....kbbbbbbk....",
    ".....kbbbbk.....",
    "......kbbk......",
    ".......kk.......",
    "................",
]
PRINT = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwkkkkwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kggggggggggggk.",
    ".kwwwwwwwwwwwwk.",
    ".kwwwwwwwwwGGwk.",
    ".kwwwwwwwwwwwwk.",
    ".kkkkkkkkkkkkkk.",
    "..kwwwwwwwwwwk..",
    "..kwkkkkkkkkwk..",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
]
SEGMENTS = [
    "................",
    "kkkkkkkkkkkkkkkk",
    "kwwwwkwwwwkwwwwk",
    "kwrrwkwbbwkwGGwk",
    "kwwwwkwwwwkwwwwk",
    "kkkkkkkkkkkkkkkk",
    "kwwwwkwwwwkwwwwk",
    "kwbbwkwGGwkwrrwk",
    "kwwwwkwwwwkwwwwk",
    "kkkkkkkkkkkkkkkk",
    "kwwwwkwwwwkwwwwk",
    "kwGGwkwrrwkwbbwk",
    "kwwwwkwwwwkwwwwk",
    "kkkkkkkkkkkkkkkk",
    "................",
]
REDRAW = [
    "................",
    ".....GGGGGG.....",
    "...GGG....GGG...",
    "..GG........GG..",
    "..G..........G..",
    ".GG..........GG.",
    ".G...........GGG",
    ".G..........GGGG",
    ".G..............",
    ".GG.............",
    "..G.............",
    "..GG........GG..",
    "...GGG....GGG...",
    ".....GGGGGG.....",
    "................",
]
PALETTE = [
    "................",
    ".kkkkkkk........",
    ".kwwkwwk........",
    ".kwkkkwk........",
    ".kkkkkkk........",
    ".kwwkwwk........",
    ".kwkwkwk........",
    ".kkkkkkk..rrrr..",
    ".kwwwkwk.rrrrrr.",
    ".kwkkkwk.rryyrr.",
    ".kkkkkkk.rryyrr.",
    ".kwwkwwk.rrrrrr.",
    ".kwkkwwk..rrrr..",
    ".kkkkkkk........",
    "................",
]
MULTISELECT = [
    "................",
    ".k.k.k.k.k.k.k..",
    "................",
    ".k.bbbb..bbbb.k.",
    "...bbbb..bbbb...",
    ".k.bbbb..bbbb.k.",
    "................",
    ".k.bbbb..bbbb.k.",
    "...bbbb..bbbb...",
    ".k.bbbb..bbbb.k.",
    "................",
    ".k.k.k.k.k.k.kk.",
    ".............kwk",
    "..............kk",
    "................",
]
ENCLOSED = [
    "................",
    "kkkkkkkkkkkk....",
    "k..........k....",
    "k.rrrr.....k....",
    "k.rrrr.....k....",
    "k.rrrr.bbb.k....",
    "k......bbb.k....",
    "k..........k....",
    "kkkkkkkkkkkk....",
    "..........GGG...",
    "..........GGG...",
    "..........GGG...",
    "................",
    "................",
    "................",
]

FRONT = [
    "................",
    "..kkkkkkkkkkkk..",
    "..kbbbbbbbbbbk..",
    "..kbwwbbbbwwbk..",
    "..kbwwbbbbwwbk..",
    "..kbbbbbbbbbbk..",
    "..kkkkkkkkkkkk..",
    "..kbbbbbbbbbbk..",
    "..kbwwbbbbwwbk..",
    "..kbwwbbbbwwbk..",
    "..kbbbbbbbbbbk..",
    "..kkkkkkkkkkkk..",
    "................",
    "......kkkk......",
    "................",
]
SIDE = [
    "................",
    "....kkkkkk......",
    "....kggggk......",
    "....kggggk......",
    "....kggggkkk....",
    "....kggggkbk....",
    "....kkkkkkkk....",
    "....kggggk......",
    "....kggggk......",
    "....kggggkkk....",
    "....kggggkbk....",
    "....kkkkkkkk....",
    "................",
    "..kk............",
    "................",
]
TOP = [
    "................",
    ".......k........",
    "......kkk.......",
    ".......k........",
    "................",
    "..kkkkkkkkkkkk..",
    "..kggggggggggk..",
    "..kgbbbgbbbggk..",
    "..kgbbbgbbbggk..",
    "..kggggggggggk..",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "................",
    "................",
]
NOTCHES = [
    "................",
    "...kkkkkkkkkk...",
    "...kk.kk.kk.k...",
    "...kggggggggk...",
    "...kk.kk.kk.k...",
    "...kggggggggk...",
    "...kk.kk.kk.k...",
    "...kggggggggk...",
    "...kk.kk.kk.k...",
    "...kggggggggk...",
    "...kk.kk.kk.k...",
    "...kggggggggk...",
    "...kk.kk.kk.k...",
    "...kkkkkkkkkk...",
    "................",
]
STACK_LIMIT = [
    "................",
    "rrrrrrrrrrrrrrrr",
    "................",
    "................",
    "..kkkk....kkkk..",
    "..kbbk....kbbk..",
    "..kbbk....kbbk..",
    "..kkkk....kkkk..",
    "..kbbk....kbbk..",
    "..kbbk....kbbk..",
    "..kkkk....kkkk..",
    "kkkkkkkkkkkkkkkk",
    "kggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
    "................",
]
LEGEND = [
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kwwwwwwwwwwwwk.",
    ".kwrrwkkkkkkwwk.",
    ".kwrrwwwwwwwwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kwGGwkkkkkwwwk.",
    ".kwGGwwwwwwwwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kwbbwkkkkkkkwk.",
    ".kwbbwwwwwwwwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kwyywkkkkwwwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
]
GEOMETRY = [
    "................",
    ".....kkkkkkkk...",
    "....kt.....tk...",
    "...kt.....tkk...",
    "..kkkkkkkkk.k...",
    "..k.......k.k...",
    "..k.......k.k...",
    "..k.......k.k...",
    "..k.......kk....",
    "..k.......k.....",
    "..kkkkkkkkk.....",
    "................",
    ".kkk.kkk.kkk.k..",
    ".k.k.k.k.k.k.k..",
    "................",
]

# Drill Up, Drill Down, Redraw, Palette, MultiSelect, Enclosed selection, Print, Print Segments,
# Front, Left Side, Top, Notches, Stack Limit Line, Highlight Legend, Geometry Dump.
IMAGES = [DRILL_UP, DRILL_DOWN, REDRAW, PALETTE, MULTISELECT, ENCLOSED, PRINT, SEGMENTS,
          FRONT, SIDE, TOP, NOTCHES, STACK_LIMIT, LEGEND, GEOMETRY]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "platform/tsconfig/resources/layoutbar.bmp")
    with open(output, "wb") as f:
        f.write(strip_bmp(IMAGES))


if __name__ == "__main__":
    main()
