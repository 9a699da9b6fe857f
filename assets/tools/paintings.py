"""The two decorative paintings: the main window's balls and the About window's picture."""

import math
import random

import effects
import pieces
from artkit import Canvas, Shape, Strokes, poly_path

BALL_COLOURS = [
    ((255, 120, 110), (214, 24, 20), (110, 8, 6)),
    ((150, 190, 255), (36, 90, 226), (12, 30, 120)),
    ((160, 240, 140), (40, 170, 50), (10, 80, 20)),
    ((255, 244, 150), (244, 196, 20), (140, 96, 0)),
    ((226, 160, 255), (140, 50, 200), (60, 12, 96)),
    ((255, 200, 130), (240, 120, 20), (130, 56, 0)),
]


def paint_ball(c, cx, cy, r, colours):
    light, mid, dark = colours
    ball = Shape().ellipse(cx, cy, r)
    c.paint(tuple(v // 2 for v in dark), c.shape_mask(ball, grow=max(0.6, r * 0.07)))
    c.paint(c.radial([(0, light), (0.45, mid), (1, dark)], cx - r * 0.35, cy - r * 0.4, r * 1.5),
            c.shape_mask(ball))
    gloss = Shape().ellipse(cx - r * 0.36, cy - r * 0.42, r * 0.3, r * 0.2)
    c.paint((255, 255, 255), c.soften(c.shape_mask(gloss), r * 0.06), opaque=False)


def balls(ppu):
    """A heap of glossy balls between a dark queen and a light knight."""
    c = Canvas(129, 73, ppu)
    pieces.paint_piece(c, pieces.QUEEN, pieces.LOOKS[(0, 0)], (-4.0, 0.5, 2.2))
    pieces.paint_piece(c, pieces.KNIGHT, pieces.LOOKS[(2, 1)], (68.0, 2.0, 2.12))
    heap = [
        (49, 60, 9.5, 0), (68, 61, 9.5, 1), (87, 60.5, 9.0, 2),
        (58, 44, 9.0, 3), (77, 44.5, 9.0, 4), (67.5, 28.5, 8.5, 5),
    ]
    for cx, cy, r, i in heap:
        paint_ball(c, cx, cy, r, BALL_COLOURS[i])
    effects.paint_spark(c, 88, 17, 5.5)
    effects.paint_spark(c, 47, 22, 3.6)
    effects.paint_spark(c, 116, 62, 2.8)
    return c.image()


def _floor(c, horizon, cx, focal, height, distance, cols, rows):
    """A checkerboard seen from `height` squares above and `distance` squares before its near
    edge; returns project(x, depth) placing a board point (in squares) on the canvas."""

    def project(x, depth):
        z = distance + depth
        return (cx + focal * x / z, horizon + focal * height / z)

    edge = [project(-cols / 2, 0), project(cols / 2, 0), project(cols / 2, rows),
            project(-cols / 2, rows)]
    c.paint((70, 44, 20), c.shape_mask(Shape().add(poly_path(edge)), grow=1.0))
    for j in range(rows):
        for i in range(cols):
            x0 = -cols / 2 + i
            quad = [project(x0, j), project(x0 + 1, j), project(x0 + 1, j + 1), project(x0, j + 1)]
            shade = (192, 192, 192) if (i + j) % 2 == 0 else (128, 128, 128)
            c.paint(shade, c.shape_mask(Shape().add(poly_path(quad))))
    return project


def about(ppu):
    """Pieces on a board under a burst of flame."""
    c = Canvas(161, 145, ppu)
    c.paint(c.radial([(0, (84, 120, 206)), (0.6, (34, 52, 124)), (1, (14, 20, 58))], 110, 30, 150),
            c.shape_mask(Shape().rect(0, 0, 161, 145)))
    rng = random.Random(4)
    stars = Strokes()
    for _ in range(26):
        stars.dot(rng.uniform(2, 158), rng.uniform(2, 62), rng.uniform(0.35, 0.8))
    c.paint((220, 228, 255), c.stroke_mask(stars), opaque=False)
    focal, distance = 300.0, 9.0
    project = _floor(c, horizon=-80, cx=80.5, focal=focal, height=6.9, distance=distance, cols=10,
                     rows=6)
    effects.paint_burst(c, 116, 34, 25, seed=9, points=15)
    for i in range(10):
        a = 2 * math.pi * i / 10 + 0.3
        effects.paint_spark(c, 116 + 34 * math.cos(a), 34 + 29 * math.sin(a), 2.6 + (i % 3))

    def stand(kind, look, x, depth, height):
        fx, fy = project(x + 0.5, depth + 0.5)
        s = height * focal / (distance + depth + 0.5) / 32
        pieces.paint_piece(c, kind, look, (fx - 16 * s, fy - 28.5 * s, s))

    stand(pieces.ROOK, pieces.LOOKS[(1, 1)], -3, 4, 1.9)
    stand(pieces.BISHOP, pieces.LOOKS[(0, 0)], 0, 3, 2.0)
    stand(pieces.QUEEN, pieces.LOOKS[(2, 0)], -2, 1, 2.2)
    stand(pieces.KNIGHT, pieces.LOOKS[(0, 1)], 1, 0, 2.0)
    return c.image()
