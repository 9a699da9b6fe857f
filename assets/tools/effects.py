"""The four explosion frames and the sparks and bursts that the paintings reuse."""

import math
import random

from artkit import Canvas, Path, Shape, Strokes, multiply, poly_path, star_points, subtract

RED = (226, 36, 18)
DARK_RED = (128, 12, 6)
ORANGE = (255, 136, 20)
YELLOW = (255, 226, 60)
PALE = (255, 252, 214)


def paint_spark(canvas, cx, cy, r, colour=YELLOW, rim=ORANGE, rays=4, phase=-math.pi / 2):
    """A small star-shaped spark with a darker rim so it reads on light grey."""
    shape = Shape().add(poly_path(star_points(cx, cy, r, r * 0.3, rays, phase)))
    canvas.paint(rim, canvas.shape_mask(shape, grow=max(0.35, r * 0.16)))
    canvas.paint(colour, canvas.shape_mask(shape))
    canvas.paint(PALE, canvas.shape_mask(Shape().ellipse(cx, cy, r * 0.22)), opaque=False)


def paint_burst(canvas, cx, cy, r, seed=7, points=12, hollow=0.0):
    """A red and yellow burst of flame; with `hollow` > 0 it is a ring around a hole of that
    share of the radius."""
    rng = random.Random(seed)
    jit = [0.82 + 0.3 * rng.random() for _ in range(points)]
    outer = Shape().add(poly_path(star_points(cx, cy, r, r * 0.62, points, jitter=lambda i: jit[i])))
    middle = Shape().add(poly_path(star_points(cx, cy, r * 0.78, r * 0.5, points,
                                               phase=-math.pi / 2 + math.pi / points,
                                               jitter=lambda i: jit[(i + 3) % points])))
    inner = Shape().add(poly_path(star_points(cx, cy, r * 0.5, r * 0.33, points,
                                              jitter=lambda i: jit[(i + 5) % points])))
    hole = canvas.shape_mask(Shape().ellipse(cx, cy, r * hollow)) if hollow > 0 else None
    cut = (lambda m: subtract(m, hole)) if hole else (lambda m: m)
    canvas.paint(DARK_RED, cut(canvas.shape_mask(outer, grow=r * 0.06)))
    canvas.paint(canvas.radial([(0, YELLOW), (0.55, ORANGE), (1, RED)], cx, cy, r),
                 cut(canvas.shape_mask(outer)))
    canvas.paint(canvas.radial([(0, PALE), (0.6, YELLOW), (1, ORANGE)], cx, cy, r * 0.8),
                 cut(canvas.shape_mask(middle)), opaque=False)
    if hollow > 0:
        rim = subtract(canvas.shape_mask(Shape().ellipse(cx, cy, r * hollow), grow=r * 0.06), hole)
        canvas.paint(ORANGE, rim)
    else:
        canvas.paint(PALE, canvas.shape_mask(inner), opaque=False)


def frame_sparks(px):
    """Last frame: scattered sparks in a ring."""
    c = Canvas(32, 32, px / 32)
    rng = random.Random(11)
    for i in range(9):
        a = 2 * math.pi * i / 9 + rng.uniform(-0.2, 0.2)
        d = rng.uniform(10.0, 11.6)
        r = rng.uniform(2.1, 2.8)
        paint_spark(c, 16 + d * math.cos(a), 16 + d * math.sin(a), r,
                    colour=YELLOW if i % 2 else (255, 184, 40), rim=(196, 52, 8))
    for i in range(7):
        a = 2 * math.pi * (i + 0.5) / 7 + rng.uniform(-0.3, 0.3)
        d = rng.uniform(6.5, 8.5)
        paint_spark(c, 16 + d * math.cos(a), 16 + d * math.sin(a), 1.5, colour=ORANGE, rim=DARK_RED)
    return c.image()


def frame_ring(px):
    """Third frame: a ring-shaped burst of red and yellow flame."""
    c = Canvas(32, 32, px / 32)
    paint_burst(c, 16, 16, 13.0, seed=5, points=14, hollow=0.42)
    return c.image()


def frame_burst(px):
    """Second frame: a compact red and yellow burst."""
    c = Canvas(32, 32, px / 32)
    paint_burst(c, 16, 16.5, 11.5, seed=3, points=11)
    return c.image()


def frame_flash(px):
    """First frame: the piece, smaller, cracking under a flash."""
    c = Canvas(32, 32, px / 32)
    pawn = (
        Path(16, 27.6)
        .L(22.0, 27.6)
        .Q(22.4, 25.6, 20.6, 25.2)
        .Q(18.6, 24.4, 18.0, 20.6)
        .L(17.9, 17.4)
        .L(19.4, 17.0)
        .Q(19.8, 16.4, 19.0, 16.0)
        .L(17.6, 15.8)
        .Q(19.6, 14.6, 19.6, 12.6)
        .Q(19.6, 9.2, 16, 9.2)
        .mirrored_close(16)
    )
    body = Shape().add(pawn)
    c.paint((40, 26, 14), c.shape_mask(body, grow=1.1))
    c.paint(c.gradient([(0, (250, 196, 110)), (0.5, (190, 120, 50)), (1, (110, 60, 24))], 20,
                       (10, 9, 22, 28)), c.shape_mask(body))
    crack = Strokes().line(0.8, 17.4, 10.4, 15.6, 13.6, 17.2, 16.4, 15.2, 20.8, 16.4, 24.6)
    c.paint((40, 26, 14), multiply(c.stroke_mask(crack), c.shape_mask(body)), opaque=False)
    glow = Shape().add(poly_path(star_points(20.6, 10.4, 9.0, 1.5, 8)))
    c.paint(ORANGE, c.shape_mask(glow, grow=0.5))
    c.paint(YELLOW, c.shape_mask(glow))
    c.paint(PALE, c.shape_mask(Shape().add(poly_path(star_points(20.6, 10.4, 5.6, 1.3, 4)))))
    c.paint((255, 255, 255), c.shape_mask(Shape().ellipse(20.6, 10.4, 1.6)))
    return c.image()


# In the order of the picture list: code 1 (last frame) to code 4 (first frame).
FRAMES = (frame_sparks, frame_ring, frame_burst, frame_flash)
