"""The five toolbar pictures (16 x 16 units) and the Add button's arrow (100 x 30 units)."""

import math

from artkit import (Canvas, Path, Shape, Strokes, multiply, paint_solid, poly_path, subtract)

BLACK = (24, 24, 24)
RED = (214, 28, 22)
BLUE_FILL = [(0, (130, 180, 255)), (0.5, (46, 98, 230)), (1, (18, 42, 150))]
BLUE_EDGE = (8, 22, 90)


def _green_ground(c):
    tile = Shape().rect(0.9, 0.9, 15.1, 15.1, 2.6)
    paint_solid(c, tile, [(0, (136, 222, 120)), (1, (34, 142, 48))], (18, 84, 28), 0.7,
                (200, 255, 190), None, angle=70, bevel=0.8)


def button_random(px):
    """Random insertion: a clock face over green ground."""
    c = Canvas(16, 16, px / 16)
    _green_ground(c)
    face = Shape().ellipse(8, 8, 5.2)
    paint_solid(c, face, [(0, (255, 255, 255)), (1, (214, 218, 224))], BLACK, 0.75, angle=60)
    ticks = Strokes()
    for i in range(12):
        a = math.pi * i / 6
        r0 = 3.7 if i % 3 else 3.3
        ticks.line(0.55 if i % 3 else 0.8, 8 + r0 * math.sin(a), 8 - r0 * math.cos(a),
                   8 + 4.6 * math.sin(a), 8 - 4.6 * math.cos(a))
    ticks.line(1.0, 8, 8, 8, 4.2).line(0.8, 8, 8, 10.9, 9.3)
    c.paint(BLACK, c.stroke_mask(ticks), opaque=False)
    c.paint(RED, c.shape_mask(Shape().ellipse(8, 8, 0.9)), opaque=False)
    return c.image()


def button_on_change(px):
    """On-change insertion: a white pawn and a black rook joined by a red curve, over green."""
    c = Canvas(16, 16, px / 16)
    _green_ground(c)
    pawn = Shape().rect(2.0, 12.2, 7.4, 13.9, 0.5).ellipse(4.7, 7.9, 1.55)
    pawn.add(poly_path([(3.2, 12.4), (6.2, 12.4), (5.35, 9.2), (4.05, 9.2)]))
    paint_solid(c, pawn, [(0, (255, 255, 255)), (1, (206, 206, 206))], BLACK, 0.6, angle=30)
    rook = Shape().rect(8.7, 12.2, 14.1, 13.9, 0.5).rect(9.7, 8.4, 13.1, 12.6)
    rook.add(poly_path([(9.1, 8.8), (9.1, 5.6), (10.5, 5.6), (10.5, 6.7), (11.0, 6.7), (11.0, 5.6),
                        (11.8, 5.6), (11.8, 6.7), (12.3, 6.7), (12.3, 5.6), (13.7, 5.6),
                        (13.7, 8.8)]))
    paint_solid(c, rook, [(0, (96, 96, 96)), (1, (12, 12, 12))], (250, 250, 250), 0.45, angle=30)
    arc = Strokes().curve(1.15, Path(4.7, 5.3).C(5.2, 1.0, 10.8, 1.0, 11.4, 4.4))
    c.paint(RED, c.stroke_mask(arc))
    return c.image()


def button_low(px):
    """Low level: a blue crescent and a yellow ball."""
    c = Canvas(16, 16, px / 16)
    cut = (8.9, 5.3, 4.4)
    outer = c.shape_mask(Shape().ellipse(6.2, 7.2, 5.4), grow=0.6)
    edge = subtract(outer, c.shape_mask(Shape().ellipse(cut[0], cut[1], cut[2] - 0.6)))
    c.paint(BLUE_EDGE, edge)
    moon = subtract(c.shape_mask(Shape().ellipse(6.2, 7.2, 5.4)),
                    c.shape_mask(Shape().ellipse(cut[0], cut[1], cut[2], cut[2])))
    c.paint(c.gradient(BLUE_FILL, 40), moon)
    ball = Shape().ellipse(11.6, 11.6, 3.4)
    c.paint((150, 96, 0), c.shape_mask(ball, grow=0.6))
    c.paint(c.radial([(0, (255, 255, 220)), (0.35, (255, 232, 40)), (1, (214, 150, 0))],
                     10.5, 10.4, 4.6), c.shape_mask(ball))
    return c.image()


def button_middle(px):
    """Middle level: black strokes and red arcs."""
    c = Canvas(16, 16, px / 16)
    strokes = Strokes()
    for y, x0 in ((4.0, 2.0), (8.0, 1.0), (12.0, 2.0)):
        strokes.line(2.0, x0, y, x0 + 3.6, y)
    c.paint(BLACK, c.stroke_mask(strokes))
    arcs = Strokes()
    for r in (5.2, 8.4):
        pts = [(2.6 + r * math.cos(a), 8 + r * math.sin(a))
               for a in [math.radians(-55 + 110 * i / 20) for i in range(21)]]
        arcs.line(1.35, *[v for p in pts for v in p])
    c.paint(RED, c.stroke_mask(arcs))
    return c.image()


def button_high(px):
    """High level: two blue balls with red trails."""
    c = Canvas(16, 16, px / 16)
    fade = c.gradient([(0, (40, 40, 40)), (0.5, (190, 190, 190)), (1, (255, 255, 255))], 0,
                      (0.5, 0, 10, 16)).convert("L")
    for cx, cy in ((11.8, 4.6), (10.2, 11.4)):
        trail = Shape().add(poly_path([(0.6, cy - 0.7), (cx, cy - 2.7), (cx, cy + 2.7),
                                       (0.6, cy + 0.7)]))
        c.paint(RED, multiply(c.shape_mask(trail), fade))
        ball = Shape().ellipse(cx, cy, 3.0)
        c.paint(BLUE_EDGE, c.shape_mask(ball, grow=0.6))
        c.paint(c.radial([(0, (200, 226, 255)), (0.4, (60, 120, 240)), (1, (16, 40, 150))],
                         cx - 1.0, cy - 1.0, 4.2), c.shape_mask(ball))
    return c.image()


BUTTONS = (button_random, button_on_change, button_low, button_middle, button_high)


def add_arrow(ppu):
    """The Add button's arrow: a curved arrow pointing left, toward the field."""
    c = Canvas(100, 30, ppu)
    spine = [(94.0, 23.0), (80.0, 5.0), (52.0, 6.0), (30.0, 12.6)]

    def at(t):
        u = 1 - t
        w = (u ** 3, 3 * u * u * t, 3 * u * t * t, t ** 3)
        return (sum(w[i] * spine[i][0] for i in range(4)), sum(w[i] * spine[i][1] for i in range(4)))

    steps = 40
    centre = [at(i / steps) for i in range(steps + 1)]
    left, right = [], []
    for i, (x, y) in enumerate(centre):
        a, b = centre[max(0, i - 1)], centre[min(steps, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy)
        nx, ny = -dy / n, dx / n
        half = 3.2 + 1.4 * i / steps
        left.append((x + nx * half, y + ny * half))
        right.append((x - nx * half, y - ny * half))
    shaft = poly_path(left + right[::-1])
    end, before = centre[-1], centre[-2]
    dx, dy = end[0] - before[0], end[1] - before[1]
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    nx, ny = -uy, ux
    head_len, head_half = 23.0, 10.5
    base = (end[0] - ux * 1.0, end[1] - uy * 1.0)
    tip = (base[0] + ux * head_len, base[1] + uy * head_len)
    head = poly_path([
        tip,
        (base[0] + nx * head_half, base[1] + ny * head_half),
        (base[0] + ux * 3.0 + nx * 4.0, base[1] + uy * 3.0 + ny * 4.0),
        (base[0] + ux * 3.0 - nx * 4.0, base[1] + uy * 3.0 - ny * 4.0),
        (base[0] - nx * head_half, base[1] - ny * head_half),
    ])
    shape = Shape().add(shaft).add(head).ellipse(spine[0][0], spine[0][1], 3.2)
    paint_solid(c, shape, [(0, (236, 226, 104)), (0.5, (200, 188, 52)), (1, (140, 130, 20))],
                (204, 20, 16), 1.3, (255, 250, 190), (110, 100, 10), angle=80, bevel=1.4)
    return c.image()
