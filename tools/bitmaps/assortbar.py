#!/usr/bin/env python3
"""Draws the assortment planning frame's tool bar images, 16 x 16 each, into one 16-colour BMP.

Usage: assortbar.py [output]  (default: assortplan/resources/assortbar.bmp)
The images are in the order of the bar's buttons (separators and the category box skipped):
Sort, Field Selection, Sort by KPI, Filter, Highlighting, Labels, Redraw, Clustering Criteria,
Cluster Editor, Cluster Analysis, Browse, Print, Print Preview, Zoom, Assortment, Clearance,
Undelete, Forecast, Add Item, Copy Item, Plan vs. Goal, Assortment Information, Calculator,
Fixture Summary, Sku Replacement. Light grey (the button face) is transparent on the bar.
"""
import os
import sys

from mainbar import strip_bmp

SIZE = 16


class Canvas:
    def __init__(self):
        self.px = [["."] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def rect(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, c)
                elif fill:
                    self.dot(x, y, fill)

    def circle(self, cx, cy, r, c, fill=None):
        for y in range(SIZE):
            for x in range(SIZE):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if abs(d - r) < 0.6:
                    self.dot(x, y, c)
                elif fill and d < r - 0.5:
                    self.dot(x, y, fill)

    def rows(self):
        return ["".join(row) for row in self.px]


def image(draw):
    canvas = Canvas()
    draw(canvas)
    return canvas.rows()


def sort(c):
    c.line(3, 2, 3, 13, "k"); c.line(1, 11, 3, 13, "k"); c.line(5, 11, 3, 13, "k")
    for i, w in enumerate((2, 4, 6, 8)):
        c.line(7, 3 + i * 3, 7 + w, 3 + i * 3, "n")


def field_selection(c):
    c.rect(1, 2, 14, 13, "k", "w")
    c.line(1, 5, 14, 5, "k")
    for x in (5, 10):
        c.line(x, 2, x, 13, "g")
    c.line(6, 9, 8, 11, "G"); c.line(8, 11, 13, 6, "G")


def sort_by_kpi(c):
    for i, h in enumerate((3, 6, 9, 12)):
        c.rect(1 + i * 4, 14 - h, 3 + i * 4, 14, "k", "b")


def filter_(c):
    c.line(1, 2, 14, 2, "k"); c.line(1, 2, 6, 8, "k"); c.line(14, 2, 9, 8, "k")
    c.line(6, 8, 6, 14, "k"); c.line(9, 8, 9, 12, "k"); c.line(6, 14, 9, 12, "k")
    c.line(3, 3, 12, 3, "y")


def highlighting(c):
    c.rect(1, 1, 14, 14, "k", "w")
    c.rect(3, 3, 7, 7, "k", "r"); c.rect(8, 8, 12, 12, "k", "y")


def labels(c):
    c.line(2, 4, 10, 4, "k"); c.line(2, 11, 10, 11, "k"); c.line(2, 4, 2, 11, "k")
    c.line(10, 4, 14, 7, "k"); c.line(10, 11, 14, 8, "k")
    for y in range(5, 11):
        c.line(3, y, 9, y, "y")
    c.dot(11, 7, "k")


def redraw(c):
    c.circle(7.5, 7.5, 5.5, "G")
    for x in range(8, 15):
        for y in range(0, 7):
            if c.px[y][x] == "G":
                c.px[y][x] = "."
    c.line(13, 2, 13, 6, "G"); c.line(9, 6, 13, 6, "G")


def clustering_criteria(c):
    c.line(2, 1, 2, 13, "k"); c.line(2, 13, 14, 13, "k")
    c.line(1, 2, 2, 1, "k"); c.line(3, 2, 2, 1, "k"); c.line(13, 12, 14, 13, "k"); c.line(13, 14, 14, 13, "k")
    c.line(7, 2, 7, 12, "g"); c.line(3, 7, 13, 7, "g")


def cluster_editor(c):
    c.rect(1, 1, 11, 11, "k", "w")
    c.line(1, 6, 11, 6, "k"); c.line(6, 1, 6, 11, "k")
    c.line(8, 14, 14, 8, "o"); c.line(9, 14, 14, 9, "o"); c.dot(8, 15, "k")


def cluster_analysis(c):
    c.circle(4, 4, 2.5, "k", "r"); c.circle(11, 5, 3, "k", "G"); c.circle(6, 11, 3.5, "k", "b")


def browse(c):
    c.rect(1, 1, 10, 13, "k", "w")
    for y in (4, 7, 10):
        c.line(3, y, 8, y, "g")
    c.circle(10, 9, 3, "k", "t"); c.line(12, 12, 15, 15, "k")


def print_(c):
    c.rect(4, 1, 11, 5, "k", "w")
    c.rect(1, 5, 14, 11, "k", "g")
    c.rect(4, 9, 11, 14, "k", "w")
    c.dot(12, 7, "G")


def print_preview(c):
    c.rect(1, 1, 10, 14, "k", "w")
    for y in (4, 6, 8):
        c.line(3, y, 8, y, "g")
    c.circle(10, 10, 3, "k"); c.line(12, 12, 15, 15, "k")


def zoom(c):
    c.circle(6, 6, 4.5, "k", "w")
    c.line(4, 6, 8, 6, "k"); c.line(6, 4, 6, 8, "k")
    c.line(9, 9, 14, 14, "k"); c.line(10, 9, 14, 13, "k")


def assortment(c):
    c.rect(1, 7, 7, 13, "k", "o"); c.rect(8, 7, 14, 13, "k", "o"); c.rect(4, 1, 11, 6, "k", "o")


def clearance(c):
    labels(c)
    c.dot(5, 6, "r"); c.dot(8, 9, "r"); c.line(4, 10, 9, 5, "r")


def undelete(c):
    c.line(3, 6, 12, 6, "b"); c.line(12, 6, 12, 12, "b"); c.line(5, 12, 12, 12, "b")
    c.line(3, 6, 6, 3, "b"); c.line(3, 6, 6, 9, "b")


def forecast(c):
    c.line(1, 14, 14, 14, "k"); c.line(1, 1, 1, 14, "k")
    c.line(2, 11, 6, 8, "b"); c.line(6, 8, 9, 10, "b"); c.line(9, 10, 14, 3, "r")


def add_item(c):
    c.rect(6, 2, 9, 13, "G", "G"); c.rect(2, 6, 13, 9, "G", "G")


def copy_item(c):
    c.rect(1, 1, 9, 10, "k", "w"); c.rect(6, 5, 14, 14, "k", "w")
    for y in (8, 10, 12):
        c.line(8, y, 12, y, "g")


def plan_vs_goal(c):
    c.circle(7.5, 7.5, 6.5, "r"); c.circle(7.5, 7.5, 4, "r"); c.circle(7.5, 7.5, 1.5, "r", "r")


def information(c):
    c.circle(7.5, 7.5, 6.5, "n", "n")
    c.rect(7, 3, 8, 4, "w", "w"); c.rect(7, 6, 8, 12, "w", "w")


def calculator(c):
    c.rect(2, 1, 13, 14, "k", "g")
    c.rect(4, 3, 11, 5, "k", "w")
    for y in (8, 11):
        for x in (4, 7, 10):
            c.rect(x, y, x + 1, y + 1, "k", "w")


def fixture_summary(c):
    c.line(1, 1, 1, 14, "k"); c.line(14, 1, 14, 14, "k")
    for y in (4, 9, 14):
        c.line(1, y, 14, y, "k")
    c.rect(3, 1, 5, 3, "r", "r"); c.rect(7, 6, 10, 8, "b", "b"); c.rect(3, 11, 6, 13, "G", "G")


def sku_replacement(c):
    c.line(2, 4, 13, 4, "b"); c.line(13, 4, 10, 1, "b"); c.line(13, 4, 10, 7, "b")
    c.line(2, 11, 13, 11, "r"); c.line(2, 11, 5, 8, "r"); c.line(2, 11, 5, 14, "r")


IMAGES = [image(d) for d in (sort, field_selection, sort_by_kpi, filter_, highlighting, labels, redraw,
                             clustering_criteria, cluster_editor, cluster_analysis, browse, print_, print_preview,
                             zoom, assortment, clearance, undelete, forecast, add_item, copy_item, plan_vs_goal,
                             information, calculator, fixture_summary, sku_replacement)]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assortplan/resources/assortbar.bmp")
    assert len(IMAGES) == 25
    with open(output, "wb") as f:
        f.write(strip_bmp(IMAGES, SIZE, SIZE))


if __name__ == "__main__":
    main()
