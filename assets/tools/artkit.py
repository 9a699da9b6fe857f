"""A small vector kit for the game's pictures.

Shapes are described in a picture's own unit square (for example 32 x 32 for a piece) and rendered
at any size: everything is drawn 8 times larger with hard edges and then box-filtered down in
premultiplied alpha, which gives clean anti-aliased edges without dark or light fringes.
The same shapes can be written out as SVG, so the scalable icon and its PNGs share one drawing.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SUPERSAMPLE = 8


# ---------------------------------------------------------------------------------------------
# Paths


class Path:
    """A closed outline made of line, quadratic and cubic segments, in unit coordinates."""

    def __init__(self, x, y):
        self.start = (x, y)
        self.segments = []  # (kind, [control points..., end point]) with kind in "LQC"

    @property
    def end(self):
        return self.segments[-1][1][-1] if self.segments else self.start

    def L(self, *xy):
        """One or more straight segments: L(x1, y1, x2, y2, ...)."""
        for i in range(0, len(xy), 2):
            self.segments.append(("L", [(xy[i], xy[i + 1])]))
        return self

    def Q(self, cx, cy, x, y):
        self.segments.append(("Q", [(cx, cy), (x, y)]))
        return self

    def C(self, c1x, c1y, c2x, c2y, x, y):
        self.segments.append(("C", [(c1x, c1y), (c2x, c2y), (x, y)]))
        return self

    def mirrored_close(self, axis_x):
        """Closes a right (or left) half drawn from the axis back to the axis by its mirror image."""
        mirror = lambda p: (2 * axis_x - p[0], p[1])
        points_before = [self.start] + [seg[1][-1] for seg in self.segments[:-1]]
        for (kind, pts), before in zip(reversed(self.segments), reversed(points_before)):
            controls = [mirror(p) for p in reversed(pts[:-1])]
            self.segments.append((kind, controls + [mirror(before)]))
        return self

    def transformed(self, fn):
        out = Path(*fn(self.start))
        out.segments = [(kind, [fn(p) for p in pts]) for kind, pts in self.segments]
        return out

    def polygon(self, steps=24):
        pts = [self.start]
        cur = self.start
        for kind, seg in self.segments:
            if kind == "L":
                pts.append(seg[0])
            else:
                ctrl = [cur] + seg
                for i in range(1, steps + 1):
                    pts.append(_bezier(ctrl, i / steps))
            cur = seg[-1]
        return pts

    def svg(self):
        f = lambda p: "%.2f,%.2f" % p
        parts = ["M" + f(self.start)]
        for kind, seg in self.segments:
            parts.append(kind + " ".join(f(p) for p in seg))
        return " ".join(parts) + " Z"


def _bezier(ctrl, t):
    while len(ctrl) > 1:
        ctrl = [
            (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for a, b in zip(ctrl, ctrl[1:])
        ]
    return ctrl[0]


def poly_path(points):
    p = Path(*points[0])
    for x, y in points[1:]:
        p.L(x, y)
    return p


def star_points(cx, cy, r_out, r_in, n, phase=-math.pi / 2, jitter=None):
    """A star of n points; jitter(i) may scale each point's outer radius."""
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        if jitter and i % 2 == 0:
            r *= jitter(i // 2)
        a = phase + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------------------------------------
# Shapes: unions of paths and ellipses


class Shape:
    def __init__(self):
        self.paths = []
        self.ellipses = []  # (cx, cy, rx, ry)
        self.rects = []  # (x0, y0, x1, y1, radius)

    def add(self, path):
        self.paths.append(path)
        return self

    def ellipse(self, cx, cy, rx, ry=None):
        self.ellipses.append((cx, cy, rx, rx if ry is None else ry))
        return self

    def rect(self, x0, y0, x1, y1, radius=0.0):
        self.rects.append((x0, y0, x1, y1, radius))
        return self

    def transformed(self, fn, scale):
        """Moves the shape by fn (a point map) whose length scale is `scale`."""
        out = Shape()
        out.paths = [p.transformed(fn) for p in self.paths]
        for cx, cy, rx, ry in self.ellipses:
            x, y = fn((cx, cy))
            out.ellipses.append((x, y, rx * scale, ry * scale))
        for x0, y0, x1, y1, r in self.rects:
            a, b = fn((x0, y0)), fn((x1, y1))
            out.rects.append((min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]),
                              max(a[1], b[1]), r * scale))
        return out

    def mask(self, size, k, grow=0.0):
        """Coverage mask at k pixels per unit; `grow` widens the shape by that many units
        (a disk-shaped dilation: thick edges with round joints), which draws outlines."""
        m = Image.new("L", size, 0)
        d = ImageDraw.Draw(m)
        g = grow * k
        for path in self.paths:
            pts = [(x * k, y * k) for x, y in path.polygon()]
            d.polygon(pts, fill=255)
            if g > 0:
                width = max(1, int(round(2 * g)))
                ring = pts + [pts[0]]
                for a, b in zip(ring, ring[1:]):
                    d.line([a, b], fill=255, width=width)
                for x, y in pts:
                    d.ellipse((x - g, y - g, x + g, y + g), fill=255)
        for cx, cy, rx, ry in self.ellipses:
            d.ellipse(((cx - rx) * k - g, (cy - ry) * k - g, (cx + rx) * k + g, (cy + ry) * k + g),
                      fill=255)
        for x0, y0, x1, y1, r in self.rects:
            box = (x0 * k - g, y0 * k - g, x1 * k + g, y1 * k + g)
            rr = r * k + g
            if rr > 0:
                d.rounded_rectangle(box, radius=rr, fill=255)
            else:
                d.rectangle(box, fill=255)
        return m

    def svg_elements(self, style):
        out = ['<path d="%s" %s/>' % (p.svg(), style) for p in self.paths]
        for cx, cy, rx, ry in self.ellipses:
            out.append('<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" %s/>' %
                       (cx, cy, rx, ry, style))
        for x0, y0, x1, y1, r in self.rects:
            out.append('<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" %s/>' %
                       (x0, y0, x1 - x0, y1 - y0, r, style))
        return out


# ---------------------------------------------------------------------------------------------
# Strokes: thin detail lines and dots drawn over a shape


class Strokes:
    def __init__(self):
        self.lines = []  # (points, width)
        self.dots = []  # (cx, cy, r)

    def line(self, width, *xy):
        self.lines.append(([(xy[i], xy[i + 1]) for i in range(0, len(xy), 2)], width))
        return self

    def curve(self, width, path, closed=False):
        pts = path.polygon()
        if closed:
            pts = pts + [pts[0]]
        self.lines.append((pts, width))
        return self

    def dot(self, cx, cy, r):
        self.dots.append((cx, cy, r))
        return self

    def transformed(self, fn, scale):
        out = Strokes()
        out.lines = [([fn(p) for p in pts], w * scale) for pts, w in self.lines]
        out.dots = [fn((cx, cy)) + (r * scale,) for cx, cy, r in self.dots]
        return out

    def mask(self, size, k):
        m = Image.new("L", size, 0)
        d = ImageDraw.Draw(m)
        for pts, width in self.lines:
            w = width * k
            px = [(x * k, y * k) for x, y in pts]
            d.line(px, fill=255, width=max(1, int(round(w))), joint="curve")
            for x, y in (px[0], px[-1]):  # round caps
                d.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=255)
        for cx, cy, r in self.dots:
            d.ellipse(((cx - r) * k, (cy - r) * k, (cx + r) * k, (cy + r) * k), fill=255)
        return m

    def svg_elements(self, colour):
        out = []
        for pts, width in self.lines:
            d = "M" + " L".join("%.2f,%.2f" % p for p in pts)
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.2f" '
                       'stroke-linecap="round" stroke-linejoin="round"/>' % (d, colour, width))
        for cx, cy, r in self.dots:
            out.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' % (cx, cy, r, colour))
        return out


# ---------------------------------------------------------------------------------------------
# Layers: a supersampled RGBA canvas that shapes are painted on


def hexcolour(c):
    return "#%02x%02x%02x" % tuple(c[:3])


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Canvas:
    """A picture of w x h units rendered at `px_per_unit` output pixels per unit."""

    def __init__(self, w, h, px_per_unit):
        self.k = px_per_unit * SUPERSAMPLE
        self.size = (int(round(w * self.k)), int(round(h * self.k)))
        self.out_size = (int(round(w * px_per_unit)), int(round(h * px_per_unit)))
        self.rgb = Image.new("RGB", self.size, (0, 0, 0))
        self.alpha = Image.new("L", self.size, 0)

    # Masks ----------------------------------------------------------------------------------
    def shape_mask(self, shape, grow=0.0):
        return shape.mask(self.size, self.k, grow)

    def stroke_mask(self, strokes):
        return strokes.mask(self.size, self.k)

    def shifted(self, mask, dx, dy):
        return ImageChops.offset(mask, int(round(dx * self.k)), int(round(dy * self.k)))

    def soften(self, mask, radius):
        return mask.filter(ImageFilter.GaussianBlur(radius * self.k))

    # Paint ----------------------------------------------------------------------------------
    def paint(self, fill, mask, opaque=True):
        """Paints `fill` (a colour or an RGB image) through `mask`. An opaque paint also adds the
        mask to the picture's coverage; a non-opaque one only recolours what is already there."""
        src = fill if isinstance(fill, Image.Image) else Image.new("RGB", self.size, fill)
        self.rgb = Image.composite(src, self.rgb, mask)
        if opaque:
            self.alpha = ImageChops.lighter(self.alpha, mask)

    def gradient(self, stops, angle_deg=0.0, box=None):
        """An RGB image of a linear gradient across `box` (units; whole canvas when None) along
        `angle_deg` (0 = left to right, 90 = top to bottom); `stops` are (t, colour) pairs."""
        x0, y0, x1, y1 = box if box else (0, 0, self.size[0] / self.k, self.size[1] / self.k)
        a = math.radians(angle_deg)
        ux, uy = math.cos(a), math.sin(a)
        corners = [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]
        proj = [x * ux + y * uy for x, y in corners]
        lo, hi = min(proj), max(proj)
        span = hi - lo if hi > lo else 1.0
        return self._field(lambda x, y: _ramp(stops, (x * ux + y * uy - lo) / span))

    def radial(self, stops, cx, cy, r):
        return self._field(lambda x, y: _ramp(stops, math.hypot(x - cx, y - cy) / r))

    def _field(self, colour_at):
        """An RGB image of colour_at(x, y) in units. It is sampled on a small grid and enlarged
        with interpolation: the colour fields drawn here are all smooth."""
        grid = 64
        small = Image.new("RGB", (grid, grid))
        px = small.load()
        w, h = self.size[0] / self.k, self.size[1] / self.k
        for j in range(grid):
            for i in range(grid):
                px[i, j] = colour_at((i + 0.5) / grid * w, (j + 0.5) / grid * h)
        return small.resize(self.size, Image.BILINEAR)

    def image(self):
        """The finished picture at its output size, RGBA, edges anti-aliased without fringes."""
        big = self.rgb.copy()
        big.putalpha(self.alpha)
        return big.convert("RGBa").reduce(SUPERSAMPLE).convert("RGBA")


def paint_solid(canvas, shape, fill, outline, outline_width, rim_light=None, rim_dark=None,
                angle=25.0, box=None, bevel=1.0):
    """Paints a shape with an outline, a gradient fill and a soft bevel lit from the top left.
    Returns the shape's own mask so callers can clip details to it."""
    canvas.paint(outline, canvas.shape_mask(shape, grow=outline_width))
    body = canvas.shape_mask(shape)
    canvas.paint(canvas.gradient(fill, angle, box), body)
    if rim_light or rim_dark:
        d = bevel
        lit = canvas.soften(subtract(body, canvas.shifted(body, d, d)), 0.35 * d)
        shade = canvas.soften(subtract(body, canvas.shifted(body, -d, -d)), 0.35 * d)
        if rim_light:
            canvas.paint(rim_light, multiply(scaled_mask(lit, 0.75), body), opaque=False)
        if rim_dark:
            canvas.paint(rim_dark, multiply(scaled_mask(shade, 0.55), body), opaque=False)
    return body


def _ramp(stops, t):
    t = min(1.0, max(0.0, t))
    for (ta, ca), (tb, cb) in zip(stops, stops[1:]):
        if t <= tb:
            return mix(ca, cb, 0 if tb == ta else (t - ta) / (tb - ta))
    return tuple(stops[-1][1][:3])


def multiply(a, b):
    return ImageChops.multiply(a, b)


def subtract(a, b):
    return ImageChops.subtract(a, b)


def scaled_mask(mask, factor):
    return mask.point(lambda v: int(v * factor))
