"""The chess pieces: silhouettes, detail lines and the colours of the three styles.

Every piece is drawn in a 32 x 32 unit box, standing on a common base, so a set looks like a set.
"""

from artkit import Canvas, Path, Shape, Strokes, multiply, paint_solid

QUEEN, BISHOP, KNIGHT, ROOK = "queen", "bishop", "knight", "rook"
KINDS = (QUEEN, BISHOP, KNIGHT, ROOK)
AXIS = 16.0


def _base(shape):
    shape.rect(6.0, 26.4, 26.0, 29.6, 1.1)
    shape.rect(8.2, 24.6, 23.8, 26.9, 0.7)
    return shape


def queen():
    body = (
        Path(AXIS, 25.2)
        .L(20.4, 25.2)
        .Q(20.6, 23.0, 18.8, 21.4)
        .Q(17.6, 19.8, 17.8, 17.0)
        .L(17.9, 16.5)
        .L(20.0, 16.3)
        .Q(20.9, 15.6, 20.0, 14.9)
        .L(18.3, 14.6)
        .Q(19.4, 11.8, 21.9, 9.2)
        .L(23.3, 5.4)
        .L(20.5, 8.2)
        .L(19.5, 4.7)
        .L(17.8, 8.0)
        .L(AXIS, 5.6)
        .mirrored_close(AXIS)
    )
    shape = _base(Shape()).add(body).ellipse(AXIS, 4.4, 1.8)
    details = Strokes().curve(0.9, Path(10.9, 10.4).Q(AXIS, 12.2, 21.1, 10.4))
    details.line(0.8, 12.8, 15.5, 19.2, 15.5)
    return shape, details


def bishop():
    body = (
        Path(AXIS, 25.2)
        .L(20.1, 25.2)
        .Q(20.3, 23.0, 18.6, 21.6)
        .Q(17.4, 20.0, 17.6, 17.2)
        .L(17.7, 16.6)
        .L(19.9, 16.4)
        .Q(20.8, 15.7, 19.9, 15.0)
        .L(18.1, 14.7)
        .C(21.6, 13.2, 21.8, 8.4, AXIS, 4.4)
        .mirrored_close(AXIS)
    )
    shape = _base(Shape()).add(body).ellipse(AXIS, 3.5, 1.4)
    details = Strokes().line(1.15, 20.0, 7.9, 16.2, 11.4)
    details.line(0.8, 12.9, 15.7, 19.1, 15.7)
    return shape, details


def knight():
    head = (
        Path(22.6, 25.2)
        .Q(24.4, 19.0, 23.6, 13.2)
        .Q(23.0, 8.2, 19.8, 5.8)
        .L(19.6, 2.6)
        .L(17.4, 4.9)
        .Q(13.0, 5.0, 10.4, 8.8)
        .Q(8.2, 11.8, 6.2, 14.6)
        .Q(5.3, 16.6, 7.3, 17.6)
        .Q(9.6, 18.3, 11.5, 16.8)
        .Q(12.8, 15.9, 13.8, 16.1)
        .Q(12.0, 20.0, 9.8, 25.2)
    )
    shape = _base(Shape()).add(head)
    details = (
        Strokes()
        .dot(14.4, 9.4, 0.95)
        .dot(7.9, 15.3, 0.6)
        .curve(0.8, Path(20.4, 6.9).Q(22.6, 11.0, 21.9, 16.8))
        .curve(0.7, Path(7.4, 17.0).Q(8.6, 17.1, 9.6, 16.5))
    )
    return shape, details


def rook():
    body = (
        Path(AXIS, 25.2)
        .L(21.6, 25.2)
        .Q(21.8, 23.2, 20.4, 22.3)
        .L(20.0, 13.4)
        .L(22.4, 11.6)
        .L(22.4, 4.8)
        .L(19.8, 4.8)
        .L(19.8, 7.6)
        .L(17.5, 7.6)
        .L(17.5, 4.8)
        .L(AXIS, 4.8)
        .mirrored_close(AXIS)
    )
    shape = _base(Shape()).add(body)
    details = Strokes().line(0.8, 11.6, 13.5, 20.4, 13.5)
    details.line(0.6, 12.0, 17.6, 20.0, 17.6).line(0.6, 12.0, 21.4, 20.0, 21.4)
    details.line(0.6, 16.0, 13.5, 16.0, 17.6).line(0.6, 14.0, 17.6, 14.0, 21.4)
    details.line(0.6, 18.0, 17.6, 18.0, 21.4)
    return shape, details


SHAPES = {QUEEN: queen, BISHOP: bishop, KNIGHT: knight, ROOK: rook}


class Look:
    """How one set of pieces is coloured."""

    def __init__(self, fill, outline, detail, rim_light, rim_dark, outline_width=1.1):
        self.fill = fill  # gradient stops, lit side first
        self.outline = outline
        self.detail = detail
        self.rim_light = rim_light
        self.rim_dark = rim_dark
        self.outline_width = outline_width


# Index by (style, set); set 0 is the dark set, 1 the light set.
LOOKS = {
    (0, 0): Look([(0, (128, 150, 136)), (0.5, (86, 107, 95)), (1, (48, 62, 55))],
                 (14, 22, 18), (20, 30, 25), (176, 196, 184), (28, 38, 33)),
    (0, 1): Look([(0, (255, 253, 242)), (0.5, (246, 235, 204)), (1, (220, 200, 154))],
                 (74, 54, 32), (112, 84, 52), (255, 255, 255), (184, 160, 112)),
    (1, 0): Look([(0, (255, 255, 255)), (0.6, (250, 248, 248)), (1, (222, 216, 216))],
                 (212, 18, 18), (212, 18, 18), (255, 255, 255), (200, 180, 180), 1.45),
    (1, 1): Look([(0, (255, 255, 255)), (0.6, (248, 249, 252)), (1, (214, 220, 234))],
                 (22, 66, 222), (22, 66, 222), (255, 255, 255), (176, 188, 220), 1.45),
    (2, 0): Look([(0, (226, 172, 70)), (0.45, (168, 114, 30)), (1, (100, 62, 8))],
                 (56, 34, 4), (72, 44, 6), (255, 226, 150), (80, 50, 8)),
    (2, 1): Look([(0, (255, 252, 214)), (0.45, (252, 230, 140)), (1, (226, 188, 78))],
                 (126, 88, 16), (150, 108, 28), (255, 255, 240), (200, 160, 60)),
}


def paint_piece(canvas, kind, look, place=None):
    """Paints a piece on `canvas`; `place` maps the 32-unit box into the canvas: (x, y, scale)."""
    shape, details = SHAPES[kind]()
    if place:
        x, y, s = place
        fn = lambda p: (x + p[0] * s, y + p[1] * s)
        shape = shape.transformed(fn, s)
        details = details.transformed(fn, s)
    else:
        s = 1.0
    box = (place[0], place[1], place[0] + 32 * s, place[1] + 32 * s) if place else None
    body = paint_solid(canvas, shape, look.fill, look.outline, look.outline_width * s,
                       look.rim_light, look.rim_dark, 25, box, bevel=s)
    canvas.paint(look.detail, multiply(canvas.stroke_mask(details), body), opaque=False)


def render_piece(kind, look, px):
    canvas = Canvas(32, 32, px / 32)
    paint_piece(canvas, kind, look)
    return canvas.image()
