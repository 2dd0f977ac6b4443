#!/usr/bin/env python3
"""Writes TOBURI's pictures as SVG files beside this script.

The pictures are drawn here once, in one palette and one line weight, so that the toolbar
sets, the tree pictures and the program's icons look like one family. The toolbar pictures
are drawn on a 16-unit grid; the 24-pixel set is the same drawing with every coordinate
rounded to the 24-pixel grid, so one-pixel lines stay on whole pixels in both sets.

Run it after changing a drawing and commit the SVG files it writes; the build only reads
the SVG files.
"""
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))

INK = "#34405a"
PAPER = "#ffffff"
PAPER2 = "#e9eef6"
LINE = "#9aa4b5"
BLUE = "#2f6fd6"
BLUE_D = "#1f4f9e"
BLUE_L = "#cfe0fb"
GREEN = "#2e9a4e"
GREEN_L = "#d3efd9"
RED = "#d23c3c"
RED_D = "#9c2530"
YELLOW = "#f6c445"
YELLOW_D = "#b98a17"
ORANGE = "#ea8a2c"
GRAY = "#7d8696"
GRAY_L = "#d9dee7"
PINK = "#ff4d98"
INDIGO = "#233f7a"
VERMILION = "#e2452b"


class Canvas:
    """One picture: coordinates in 16-grid units, written at size s pixels."""

    def __init__(self, size):
        self.s = size
        self.k = size / 16.0
        self.parts = []

    def p(self, v):
        return round(v * self.k)

    def _num(self, v):
        return ("%.2f" % v).rstrip("0").rstrip(".")

    def _paint(self, fill, stroke, width):
        out = ' fill="%s"' % (fill or "none")
        if stroke:
            out += ' stroke="%s" stroke-width="%s"' % (stroke, self._num(width * self.k if width != 1 else 1))
        return out

    def rect(self, x, y, w, h, fill, stroke=INK, width=1, r=0):
        x0, y0, x1, y1 = self.p(x), self.p(y), self.p(x + w), self.p(y + h)
        if stroke:
            inset = 0.5 if width == 1 else width * self.k / 2
            x0, y0, x1, y1 = x0 + inset, y0 + inset, x1 - inset, y1 - inset
        rr = ' rx="%s"' % self._num(r * self.k) if r else ""
        self.parts.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            self._num(x0), self._num(y0), self._num(x1 - x0), self._num(y1 - y0), rr,
            self._paint(fill, stroke, width)))

    def hline(self, x0, x1, y, color, width=1):
        # A crisp horizontal stroke one or more whole pixels thick, its top edge at y.
        t = max(1, round(width * self.k))
        yy = self.p(y) + t / 2
        self.parts.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"/>' % (
            self.p(x0), self._num(yy), self.p(x1), self._num(yy), color, t))

    def vline(self, x, y0, y1, color, width=1):
        t = max(1, round(width * self.k))
        xx = self.p(x) + t / 2
        self.parts.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"/>' % (
            self._num(xx), self.p(y0), self._num(xx), self.p(y1), color, t))

    def poly(self, pts, fill, stroke=INK, width=1):
        off = 0.5 if stroke and width == 1 else 0
        d = " ".join("%s,%s" % (self._num(self.p(x) + off), self._num(self.p(y) + off)) for x, y in pts)
        self.parts.append('<polygon points="%s"%s stroke-linejoin="round"/>' % (d, self._paint(fill, stroke, width)))

    def circle(self, cx, cy, r, fill, stroke=INK, width=1):
        self.parts.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (
            self._num(cx * self.k), self._num(cy * self.k), self._num(r * self.k), self._paint(fill, stroke, width)))

    def path(self, d, fill, stroke=INK, width=1, cap="round"):
        scaled = re.sub(r"-?\d+(?:\.\d+)?", lambda m: self._num(float(m.group()) * self.k), d)
        self.parts.append('<path d="%s"%s stroke-linecap="%s" stroke-linejoin="round"/>' % (
            scaled, self._paint(fill, stroke, width), cap))

    def raw(self, text):
        self.parts.append(text)

    def svg(self, body=None):
        body = "\n  ".join(self.parts) if body is None else body
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n  %s\n</svg>\n'
                % (self.s, self.s, self.s, self.s, body))


# ---- shared shapes ------------------------------------------------------------------------

def page(c, x=3, y=1, w=10, h=14, lines=True, fold=3):
    c.poly([(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)], PAPER)
    c.poly([(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)], PAPER2)
    if lines:
        for ly in range(y + fold + 2, y + h - 1, 2):
            c.hline(x + 2, x + w - 2, ly, LINE)


def magnifier(c, cx=6.5, cy=6.5, r=4.2):
    c.path("M %s %s L %s %s" % (cx + r * 0.7, cy + r * 0.7, cx + r * 0.7 + 4, cy + r * 0.7 + 4), None, INK, 2.6)
    c.circle(cx, cy, r, BLUE_L, INK, 1.3)
    c.path("M %s %s Q %s %s %s %s" % (cx - r * 0.55, cy - 0.3, cx - r * 0.5, cy - r * 0.5, cx - 0.3, cy - r * 0.55),
           None, PAPER, 1)


def triangle(c, direction, x, y, size, fill):
    # A filled arrow head with its point in the given direction, inside the box at (x, y).
    s = size
    pts = {
        "up": [(x, y + s), (x + s / 2, y), (x + s, y + s)],
        "down": [(x, y), (x + s, y), (x + s / 2, y + s)],
        "left": [(x + s, y), (x, y + s / 2), (x + s, y + s)],
        "right": [(x, y), (x + s, y + s / 2), (x, y + s)],
    }[direction]
    c.poly(pts, fill, INK if s >= 4 else None)


def arrow(c, direction, fill=BLUE):
    # A block arrow filling most of the picture.
    if direction == "up":
        pts = [(8, 1), (14, 7), (10.5, 7), (10.5, 14), (5.5, 14), (5.5, 7), (2, 7)]
    elif direction == "down":
        pts = [(8, 15), (14, 9), (10.5, 9), (10.5, 2), (5.5, 2), (5.5, 9), (2, 9)]
    elif direction == "left":
        pts = [(1, 8), (7, 2), (7, 5.5), (14, 5.5), (14, 10.5), (7, 10.5), (7, 14)]
    else:
        pts = [(15, 8), (9, 2), (9, 5.5), (2, 5.5), (2, 10.5), (9, 10.5), (9, 14)]
    c.poly(pts, fill)


def item_row(c, y, indent, new=False):
    # One row of an outline: a bullet and a title bar; a new row is green with a plus.
    x = 1 + indent
    if new:
        c.rect(x, y, 5, 5, GREEN)
        c.hline(x + 1, x + 4, y + 2, PAPER)
        c.vline(x + 2, y + 1, y + 4, PAPER)
        c.rect(x + 6, y + 1, 15 - (x + 6), 3, GREEN_L, GREEN)
    else:
        c.rect(x + 0.5 if c.s == 16 else x, y + 1, 3, 3, BLUE, BLUE_D)
        c.rect(x + 5, y + 1.5, 15 - (x + 5), 2, "#b7bfcc", None)


def window_frame(c):
    c.rect(1, 2, 14, 12, PAPER)
    c.rect(1, 2, 14, 3, BLUE)


def gear(c, cx, cy, r_out, r_in, teeth=8, hole=None, fill=GRAY_L):
    pts = []
    for i in range(teeth * 4):
        a = (i / (teeth * 4.0)) * 2 * math.pi
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M " + " L ".join("%.2f %.2f" % p for p in pts) + " Z"
    c.path(d, fill, INK, 1)
    c.circle(cx, cy, hole or r_in * 0.4, PAPER, INK, 1)


def plug(c, x=0, y=0, scale=1.0):
    def t(px, py):
        return (x + px * scale, y + py * scale)
    # Prongs, body and cable.
    for px in (5, 9):
        a, b = t(px, 1), t(px + 1.6, 5)
        c.rect(a[0], a[1], b[0] - a[0], b[1] - a[1], GRAY_L, INK)
    a, b = t(3, 5), t(13, 10)
    c.poly([a, (b[0], a[1]), (b[0], b[1] - 1 * scale), (b[0] - 3 * scale, b[1] + 1.5 * scale),
            (a[0] + 3 * scale, b[1] + 1.5 * scale), (a[0], b[1] - 1 * scale)], ORANGE)
    s0, s1 = t(8, 11.5), t(8, 15)
    c.path("M %.2f %.2f Q %.2f %.2f %.2f %.2f" % (s0[0], s0[1], s0[0] - 3 * scale, (s0[1] + s1[1]) / 2, s1[0] - 1 * scale,
                                               s1[1]), None, INK, 1.4)


# ---- the 32 toolbar pictures --------------------------------------------------------------

def b_new(c):
    page(c, 2, 1, 10, 14, lines=False)
    c.path("M 12.5 1 L 13.4 3.6 L 16 4.5 L 13.4 5.4 L 12.5 8 L 11.6 5.4 L 9 4.5 L 11.6 3.6 Z", YELLOW, YELLOW_D, 1)


def b_save(c):
    c.rect(1, 1, 14, 14, BLUE, BLUE_D, r=1)
    c.rect(4, 1, 8, 5, GRAY_L, BLUE_D)
    c.rect(9, 2, 2, 3, GRAY, None)
    c.rect(3, 8, 10, 7, PAPER, BLUE_D)
    c.hline(5, 11, 10, LINE)
    c.hline(5, 11, 12, LINE)


def b_open(c):
    c.poly([(1, 3), (6, 3), (7, 4.5), (13, 4.5), (13, 14), (1, 14)], YELLOW_D)
    c.poly([(3, 7), (15.5, 7), (13, 14), (1, 14)], YELLOW, YELLOW_D)
    c.path("M 9 5 Q 11 0.5 14.5 2", None, GREEN, 1.4)
    triangle(c, "right", 13, 0, 3, GREEN)


def b_print(c):
    c.rect(4, 1, 8, 6, PAPER)
    c.rect(1, 6, 14, 6, GRAY_L, r=1)
    c.rect(4, 10, 8, 5, PAPER)
    c.hline(5, 11, 12, LINE)
    c.rect(12, 7.5, 2, 1.5, GREEN, None)


def b_export_text(c):
    page(c, 1, 1, 10, 14)
    arrow_pts = [(16, 11), (12, 7), (12, 9.5), (8, 9.5), (8, 12.5), (12, 12.5), (12, 15)]
    c.poly(arrow_pts, GREEN)


def b_export_html(c):
    page(c, 1, 1, 10, 14)
    c.circle(11, 11, 4.5, BLUE_L, BLUE_D, 1)
    c.path("M 6.5 11 L 15.5 11 M 11 6.5 Q 8 11 11 15.5 M 11 6.5 Q 14 11 11 15.5", None, BLUE_D, 0.9)


def b_undo(c):
    c.path("M 13 13 Q 14 5 5 6", None, BLUE, 2.4)
    c.poly([(1, 6), (6, 2), (6, 10)], BLUE, BLUE_D)


def b_cut(c):
    c.path("M 4 11 L 10.5 1.5", None, GRAY, 1.6)
    c.path("M 12 11 L 5.5 1.5", None, GRAY, 1.6)
    c.circle(4, 12.5, 2.4, PAPER, RED, 1.6)
    c.circle(12, 12.5, 2.4, PAPER, RED, 1.6)
    c.circle(8, 6.6, 0.9, INK, None)


def b_copy(c):
    page(c, 1, 1, 9, 11, fold=3)
    page(c, 6, 4, 9, 11, fold=3)


def b_paste(c):
    c.rect(1, 2, 11, 13, "#c8924a", "#8a5a22", r=1)
    c.rect(4, 1, 5, 3, GRAY_L, INK)
    page(c, 6, 5, 9, 10, fold=3)


def b_find(c):
    magnifier(c, 6.5, 6.5, 4.5)


def b_find_next(c):
    magnifier(c, 5.5, 5.5, 4)
    triangle(c, "down", 10, 10, 6, GREEN)


def b_find_prev(c):
    magnifier(c, 5.5, 5.5, 4)
    triangle(c, "up", 10, 9, 6, GREEN)


def b_replace(c):
    c.rect(1, 1, 7, 7, PAPER, BLUE_D)
    c.hline(3, 6, 4, BLUE)
    c.rect(8, 8, 7, 7, ORANGE, "#a85a14")
    c.hline(10, 13, 11, PAPER)
    c.path("M 10 2.5 Q 13 2.5 13 5.5", None, GREEN, 1.4)
    triangle(c, "down", 11, 5, 4, GREEN)
    c.path("M 6 13.5 Q 3 13.5 3 10.5", None, GREEN, 1.4)
    triangle(c, "up", 1, 8, 4, GREEN)


def b_insert_before(c):
    item_row(c, 2, 0, new=True)
    item_row(c, 9, 0)


def b_add_after(c):
    item_row(c, 2, 0)
    item_row(c, 9, 0, new=True)


def b_add_child(c):
    item_row(c, 2, 0)
    c.vline(2, 6, 11, LINE)
    c.hline(2, 5, 11, LINE)
    item_row(c, 9, 4, new=True)


def b_delete(c):
    c.path("M 3 3 L 13 13 M 13 3 L 3 13", None, RED, 2.8)


def b_outdent(c):
    for y in (2, 6, 10, 14):
        c.hline(8, 15, y - 0.5, GRAY if y in (2, 14) else BLUE, 1.5 if y in (6, 10) else 1)
    c.poly([(1, 8), (6, 3.5), (6, 12.5)], GREEN)


def b_indent(c):
    for y in (2, 6, 10, 14):
        c.hline(8, 15, y - 0.5, GRAY if y in (2, 14) else BLUE, 1.5 if y in (6, 10) else 1)
    c.poly([(6, 8), (1, 3.5), (1, 12.5)], GREEN)


def b_move_up(c):
    arrow(c, "up", BLUE)


def b_move_down(c):
    arrow(c, "down", BLUE)


def tree_box(c, x, y, plus):
    c.rect(x, y, 5, 5, PAPER, INK)
    c.hline(x + 1, x + 4, y + 2, INK)
    if plus:
        c.vline(x + 2, y + 1, y + 4, INK)


def b_expand_all(c):
    c.vline(3, 6, 14, LINE)
    c.hline(3, 7, 9, LINE)
    c.hline(3, 7, 13, LINE)
    tree_box(c, 1, 1, False)
    c.rect(7, 2, 8, 3, GRAY_L, None)
    c.rect(7, 8, 3, 3, BLUE, BLUE_D)
    c.rect(11, 8.5, 4, 2, GRAY_L, None)
    c.rect(7, 12, 3, 3, BLUE, BLUE_D)
    c.rect(11, 12.5, 4, 2, GRAY_L, None)


def b_help(c):
    c.circle(8, 8, 7, BLUE, BLUE_D, 1)
    c.path("M 5.6 6.2 Q 5.6 3.4 8 3.4 Q 10.4 3.4 10.4 5.8 Q 10.4 7.3 8.8 8 Q 8 8.4 8 9.8", None, PAPER, 1.9)
    c.circle(8, 12.2, 1.15, PAPER, None)


def b_cycle(c):
    window_frame(c)
    c.rect(1, 4, 6, 10, BLUE_L, INK)
    c.path("M 3 9 L 13 9", None, ORANGE, 1.6)
    c.poly([(2, 9), (5, 6.5), (5, 11.5)], ORANGE, None)
    c.poly([(14, 9), (11, 6.5), (11, 11.5)], ORANGE, None)


def b_navigator(c):
    window_frame(c)
    c.rect(1, 4, 7, 10, BLUE_L, INK)
    c.rect(2.5, 6, 2, 2, BLUE, None)
    c.hline(5, 7, 6.5, BLUE_D)
    c.rect(3.5, 9, 2, 2, BLUE, None)
    c.hline(6, 7, 9.5, BLUE_D)
    c.rect(9, 6, 5, 7, GRAY_L, None)


def b_editor(c):
    window_frame(c)
    c.rect(1, 4, 5, 10, GRAY_L, INK)
    for y in (6, 8, 10, 12):
        c.hline(7, 14 if y != 12 else 11, y, BLUE_D)


def b_options(c):
    gear(c, 8, 8, 7.2, 5.2, 8, 2.2)


def b_collapse_all(c):
    for y in (1, 6, 11):
        tree_box(c, 1, y, True)
        c.rect(7, y + 1, 8, 3, GRAY_L, None)


def b_plugin(c):
    plug(c)


def b_plugin_settings(c):
    plug(c, 0, 0, 0.85)
    gear(c, 11.5, 11.5, 4.4, 3.1, 6, 1.3)


def b_stay_on_top(c):
    c.path("M 8 10 L 8 15.5", None, GRAY, 1.4)
    c.poly([(4, 10), (12, 10), (10, 7), (10, 3), (11.5, 1), (4.5, 1), (6, 3), (6, 7)], RED, RED_D)
    c.hline(6.5, 7.5, 3, PAPER)


BUTTONS = [
    b_new, b_save, b_open, b_print, b_export_text, b_export_html, b_undo, b_cut,
    b_copy, b_paste, b_find, b_find_next, b_find_prev, b_replace, b_insert_before, b_add_after,
    b_add_child, b_delete, b_outdent, b_indent, b_move_up, b_move_down, b_expand_all, b_help,
    b_cycle, b_navigator, b_editor, b_options, b_collapse_all, b_plugin, b_plugin_settings, b_stay_on_top,
]


def b_jump(c):
    c.path("M 2 13 Q 3 3 11 4 Q 14 4.5 14 9", None, ORANGE, 1.8)
    c.poly([(11, 9), (17, 9), (14, 13.5)], ORANGE, "#a85a14")
    c.hline(1, 6, 14.5, GRAY, 1)


# ---- the tree pictures --------------------------------------------------------------------
# Each picture keeps the four left columns free: a selected row shows the same picture with a
# pink arrow there, pointing at the item's title.

def t_book_closed(c):
    c.rect(5, 2, 10, 13, PAPER, INK)
    c.rect(4, 1, 10, 13, BOOK_RED, RED_D)
    c.rect(5, 1, 2, 13, RED_D, None)
    c.hline(8, 12, 4, "#f4c7c7")


def t_book_open(c):
    c.poly([(4, 3), (9.5, 4.5), (9.5, 15), (4, 13.5)], PAPER)
    c.poly([(9.5, 4.5), (15, 3), (15, 13.5), (9.5, 15)], PAPER)
    c.hline(5, 9, 7, LINE)
    c.hline(5, 9, 10, LINE)
    c.hline(11, 14, 7, LINE)
    c.hline(11, 14, 10, LINE)
    c.poly([(4, 13.5), (9.5, 15), (15, 13.5), (15, 15), (9.5, 16), (4, 15)], BOOK_RED, RED_D)


def t_folder_closed(c):
    c.poly([(4, 3), (8, 3), (9, 4.5), (15, 4.5), (15, 14), (4, 14)], YELLOW, YELLOW_D)
    c.hline(5, 14, 6, "#fbe3a0")


def t_folder_open(c):
    c.poly([(4, 3), (8, 3), (9, 4.5), (14, 4.5), (14, 14), (4, 14)], YELLOW_D, INK)
    c.rect(6, 5.5, 7, 5, PAPER, LINE)
    c.poly([(5.5, 8), (16, 8), (14, 14), (4, 14)], YELLOW, YELLOW_D)


def t_bin(c, full):
    c.poly([(5, 5), (14, 5), (13, 15), (6, 15)], GRAY_L, INK)
    for x in (7.5, 9.5, 11.5):
        c.vline(x, 7, 14, GRAY)
    if full:
        c.poly([(5, 5), (6, 1.5), (9, 3), (10.5, 0.5), (13, 2), (14, 5)], PAPER, INK)
        c.rect(8, 1.5, 2, 2, BLUE, None)
        c.rect(11, 3, 2, 1.5, ORANGE, None)
    c.rect(4, 4, 11, 2, GRAY, INK)


def t_clipboard(c, sheet):
    c.rect(4, 2, 11, 14, "#c8924a", "#8a5a22", r=1)
    if sheet:
        c.rect(6, 4, 7, 10, PAPER, LINE)
        for y in (6.5, 8.5, 10.5):
            c.hline(7, 12, y, LINE)
    c.rect(7, 1, 5, 3, GRAY_L, INK)


def t_square(c):
    c.rect(6, 4, 8, 8, BLUE, BLUE_D)
    c.hline(7, 13, 5, "#6d9ce8")


def t_circle(c):
    c.circle(10, 8, 4.3, BLUE, BLUE_D, 1)
    c.circle(8.8, 6.7, 1.2, "#8db3f0", None)


def t_dot(c):
    c.circle(10, 8, 2.6, GREEN, "#1f6b36", 1)


BOOK_RED = "#c8323c"

TREE = [t_book_closed, t_book_open, t_folder_closed, t_folder_open,
        lambda c: t_bin(c, False), lambda c: t_bin(c, True), t_square, t_circle, t_dot,
        lambda c: t_clipboard(c, False), lambda c: t_clipboard(c, True)]


def selection_arrow(c):
    c.poly([(0, 6.5), (2, 6.5), (2, 4), (4.5, 8), (2, 12), (2, 9.5), (0, 9.5)], PINK, "#b8216a")


# ---- program icon, document icon, version picture -----------------------------------------

PROGRAM_ICON_BODY = """
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#3558a0"/>
      <stop offset="1" stop-color="#1c3366"/>
    </linearGradient>
  </defs>
  <rect x="4" y="4" width="56" height="56" rx="10" fill="url(#tile)"/>
  <path d="M 14 12 L 42 12 L 50 20 L 50 54 L 14 54 Z" fill="#ffffff" stroke="#16294f" stroke-width="1.5" stroke-linejoin="round"/>
  <path d="M 42 12 L 42 20 L 50 20 Z" fill="#dfe6f2" stroke="#16294f" stroke-width="1.5" stroke-linejoin="round"/>
  <rect x="19" y="24" width="6" height="6" fill="#c8323c"/>
  <rect x="28" y="25.5" width="17" height="3" rx="1.5" fill="#7d8aa3"/>
  <circle cx="28" cy="36" r="3" fill="#2f6fd6"/>
  <rect x="34" y="34.5" width="11" height="3" rx="1.5" fill="#9aa4b5"/>
  <circle cx="34" cy="45" r="2.2" fill="#2e9a4e"/>
  <rect x="39" y="43.5" width="6" height="3" rx="1.5" fill="#9aa4b5"/>
  <path d="M 21 31 L 21 45 L 30 45" fill="none" stroke="#c3cad8" stroke-width="1.2"/>
  <path d="M 36 9 Q 47 3 58 8 Q 49 7 44 12 Z" fill="#e2452b"/>
"""

DOCUMENT_ICON_BODY = """
  <path d="M 10 4 L 42 4 L 54 16 L 54 60 L 10 60 Z" fill="#ffffff" stroke="#34405a" stroke-width="1.5" stroke-linejoin="round"/>
  <path d="M 42 4 L 42 16 L 54 16 Z" fill="#e9eef6" stroke="#34405a" stroke-width="1.5" stroke-linejoin="round"/>
  <rect x="16" y="20" width="6" height="6" fill="#c8323c"/>
  <rect x="25" y="21.5" width="22" height="3" rx="1.5" fill="#7d8aa3"/>
  <circle cx="25" cy="32" r="3" fill="#2f6fd6"/>
  <rect x="31" y="30.5" width="16" height="3" rx="1.5" fill="#9aa4b5"/>
  <circle cx="31" cy="41" r="2.2" fill="#2e9a4e"/>
  <rect x="36" y="39.5" width="11" height="3" rx="1.5" fill="#9aa4b5"/>
  <rect x="10.75" y="48" width="42.5" height="11.25" fill="#233f7a"/>
  <path d="M 34 57 Q 42 50 52 52 Q 44 53 40 58 Z" fill="#e2452b"/>
"""


def version_picture():
    # The version and splash windows' picture: the program icon beside the program's name.
    icon = PROGRAM_ICON_BODY.replace('id="tile"', 'id="vtile"').replace("url(#tile)", "url(#vtile)")
    return """<svg xmlns="http://www.w3.org/2000/svg" width="360" height="150" viewBox="0 0 360 150">
  <defs>
    <linearGradient id="paper" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fbfaf6"/>
      <stop offset="1" stop-color="#eef1f6"/>
    </linearGradient>
  </defs>
  <rect x="0" y="0" width="360" height="150" fill="url(#paper)"/>
  <rect x="0" y="132" width="360" height="18" fill="#233f7a"/>
  <rect x="0" y="130" width="360" height="2" fill="#e2452b"/>
  <g transform="translate(20 22) scale(1.5)">%s</g>
  <text x="134" y="70" font-family="Noto Sans CJK JP, IPAGothic, VL Gothic, sans-serif" font-size="44" font-weight="bold" fill="#233f7a">とぶり</text>
  <text x="136" y="100" font-family="Noto Sans CJK JP, DejaVu Sans, sans-serif" font-size="20" letter-spacing="4" fill="#34405a">TOBURI</text>
  <text x="136" y="122" font-family="Noto Sans CJK JP, IPAGothic, VL Gothic, sans-serif" font-size="12" fill="#5d6880">日本語のためのアウトラインエディタ</text>
</svg>
""" % icon


def write(path, text):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for size in (16, 24):
        for n, draw in enumerate(BUTTONS):
            c = Canvas(size)
            draw(c)
            write("button%d/button-%02d.svg" % (size, n), c.svg())
    c = Canvas(16)
    b_jump(c)
    write("jump.svg", c.svg())
    for n, draw in enumerate(TREE):
        c = Canvas(16)
        draw(c)
        write("tree/tree-%02d.svg" % (2 * n), c.svg())
        selection_arrow(c)
        write("tree/tree-%02d.svg" % (2 * n + 1), c.svg())
    svg64 = '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">%s</svg>\n'
    write("toburi.svg", svg64 % PROGRAM_ICON_BODY)
    write("toburi-document.svg", svg64 % DOCUMENT_ICON_BODY)
    write("version.svg", version_picture())


if __name__ == "__main__":
    main()
