"""The application icon: a gold queen on a checker square with a spark.

One geometry gives both the scalable SVG and the PNGs. The SVG uses only what SVG Tiny (and so
Qt's renderer) supports: paths, rectangles, circles, linear gradients, strokes; no clipping.
"""

import math

import effects
import pieces
from artkit import (Canvas, Path, Shape, hexcolour, multiply, paint_solid, poly_path,
                    star_points)

LIGHT_SQUARE = (204, 204, 204)
DARK_SQUARE = (122, 122, 122)
FRAME = (46, 46, 46)
QUEEN_LOOK = pieces.LOOKS[(2, 1)]
QUEEN_PLACE = (1.9, 1.6, 0.88)  # x, y, scale of the 32-unit piece box
SPARK = (24.6, 7.2, 5.6)
KAPPA = 0.5523


def _corner_quadrant(x0, y0, x1, y1, corner, r):
    """A square quadrant of the tile with one rounded corner: corner is "tl", "tr", "bl" or "br"."""
    k = r * KAPPA
    if corner == "tl":
        return (Path(x0, y0 + r).C(x0, y0 + r - k, x0 + r - k, y0, x0 + r, y0)
                .L(x1, y0, x1, y1, x0, y1))
    if corner == "br":
        return (Path(x1, y1 - r).C(x1, y1 - r + k, x1 - r + k, y1, x1 - r, y1)
                .L(x0, y1, x0, y0, x1, y0))
    if corner == "tr":
        return (Path(x1 - r, y0).C(x1 - r + k, y0, x1, y0 + r - k, x1, y0 + r)
                .L(x1, y1, x0, y1, x0, y0))
    return (Path(x0 + r, y1).C(x0 + r - k, y1, x0, y1 - r + k, x0, y1 - r)
            .L(x0, y0, x1, y0, x1, y1))


def _squares():
    lo, mid, hi, r = 2.0, 16.0, 30.0, 4.2
    return [
        (_corner_quadrant(lo, lo, mid, mid, "tl", r), LIGHT_SQUARE),
        (_corner_quadrant(mid, mid, hi, hi, "br", r), LIGHT_SQUARE),
        (_corner_quadrant(mid, lo, hi, mid, "tr", r), DARK_SQUARE),
        (_corner_quadrant(lo, mid, mid, hi, "bl", r), DARK_SQUARE),
    ]


def _tile_frame():
    return Shape().rect(2.0, 2.0, 30.0, 30.0, 4.2)


def _spark_shape():
    x, y, r = SPARK
    return Shape().add(poly_path(star_points(x, y, r, r * 0.3, 4)))


def render_png(px):
    c = Canvas(32, 32, px / 32)
    # Lines never get thinner than a pixel, so the small icons keep their edges.
    one_pixel = 32 / px
    c.paint(FRAME, c.shape_mask(_tile_frame(), grow=max(1.0, one_pixel)))
    for path, colour in _squares():
        c.paint(colour, c.shape_mask(Shape().add(path)))
    shape, details = pieces.SHAPES[pieces.QUEEN]()
    x, y, s = QUEEN_PLACE
    fn = lambda p: (x + p[0] * s, y + p[1] * s)
    look = QUEEN_LOOK
    body = paint_solid(c, shape.transformed(fn, s), look.fill, look.outline,
                       max(look.outline_width * s, one_pixel), angle=25,
                       box=(x, y, x + 32 * s, y + 32 * s))
    c.paint(look.detail, multiply(c.stroke_mask(details.transformed(fn, s)), body), opaque=False)
    sx, sy, sr = SPARK
    c.paint(effects.ORANGE, c.shape_mask(_spark_shape(), grow=sr * 0.16))
    c.paint(effects.YELLOW, c.shape_mask(_spark_shape()))
    c.paint(effects.PALE, c.shape_mask(Shape().ellipse(sx, sy, sr * 0.22)))
    return c.image()


def _gradient_def(ident, stops, angle_deg, box):
    x0, y0, x1, y1 = box
    ux, uy = math.cos(math.radians(angle_deg)), math.sin(math.radians(angle_deg))
    proj = [px * ux + py * uy for px, py in ((x0, y0), (x1, y0), (x0, y1), (x1, y1))]
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    mid = cx * ux + cy * uy
    a, b = min(proj) - mid, max(proj) - mid
    stop_xml = "".join('<stop offset="%.3f" stop-color="%s"/>' % (t, hexcolour(col))
                       for t, col in stops)
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%.3f" y1="%.3f" '
            'x2="%.3f" y2="%.3f">%s</linearGradient>' %
            (ident, cx + a * ux, cy + a * uy, cx + b * ux, cy + b * uy, stop_xml))


def render_svg():
    look = QUEEN_LOOK
    shape, details = pieces.SHAPES[pieces.QUEEN]()
    x, y, s = QUEEN_PLACE
    sx, sy, sr = SPARK
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
        'width="256" height="256" viewBox="0 0 32 32">',
        "<title>Tavlora</title>",
        "<defs>" + _gradient_def("queenFill", look.fill, 25, (0, 0, 32, 32)) + "</defs>",
    ]
    out += _tile_frame().svg_elements('fill="%s" stroke="%s" stroke-width="2"' %
                                      (hexcolour(FRAME), hexcolour(FRAME)))
    for path, colour in _squares():
        out.append('<path d="%s" fill="%s"/>' % (path.svg(), hexcolour(colour)))
    out.append('<g transform="translate(%.3f,%.3f) scale(%.4f)">' % (x, y, s))
    out += shape.svg_elements('fill="%s" stroke="%s" stroke-width="%.2f" stroke-linejoin="round"'
                              % (hexcolour(look.outline), hexcolour(look.outline),
                                 2 * look.outline_width))
    out += shape.svg_elements('fill="url(#queenFill)"')
    out += details.svg_elements(hexcolour(look.detail))
    out.append("</g>")
    out += _spark_shape().svg_elements('fill="%s" stroke="%s" stroke-width="%.2f" '
                                       'stroke-linejoin="round"' %
                                       (hexcolour(effects.YELLOW), hexcolour(effects.ORANGE),
                                        2 * sr * 0.16))
    out += _spark_shape().svg_elements('fill="%s"' % hexcolour(effects.YELLOW))
    out.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' %
               (sx, sy, sr * 0.22, hexcolour(effects.PALE)))
    out.append("</svg>")
    return "\n".join(out) + "\n"


SIZES = (16, 32, 48, 64, 128, 256)
