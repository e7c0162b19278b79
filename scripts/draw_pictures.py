#!/usr/bin/env python3
"""Draw Quorvane's pictures into resources/.

Every picture is drawn twice from the same description: once at its nominal
size (N.png) and once at double resolution (N@2x.png).  Shapes are described
by signed distance functions in the picture's own units (one unit is one pixel
of the nominal size); a pixel is covered by the part of the shape that lies
within half a pixel of its centre, which gives smooth, anti-aliased edges.

Only the Python standard library is used: the PNG files are written with zlib
and struct.  The output is deterministic, so running the script again gives
byte-identical files.

    python3 scripts/draw_pictures.py            # writes into resources/
    python3 scripts/draw_pictures.py OUTDIR     # writes somewhere else
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(os.path.dirname(HERE), "resources")

DARK_GREY = "#444444"
WHITE = "#ffffff"
BLACK = "#000000"


# --------------------------------------------------------------------------
# Colours and paints
# --------------------------------------------------------------------------

def rgb(hex_colour, alpha=1.0):
    """'#rrggbb' -> (r, g, b, a) with all parts in 0..1."""
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0,
            int(h[4:6], 16) / 255.0, alpha)


def mix(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def linear_gradient(x0, y0, x1, y1, stops):
    """A paint that changes colour along the line (x0, y0) -> (x1, y1).

    stops is a list of (position 0..1, colour) in increasing position.
    """
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def paint(x, y):
        t = ((x - x0) * dx + (y - y0) * dy) / length2
        if t <= stops[0][0]:
            return stops[0][1]
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if t <= p1:
                return mix(c0, c1, (t - p0) / (p1 - p0))
        return stops[-1][1]

    return paint


# --------------------------------------------------------------------------
# Signed distance functions (negative inside, positive outside)
# --------------------------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry, angle=0.0):
    """An (approximate) ellipse, optionally turned by angle degrees."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    k = min(rx, ry)

    def d(x, y):
        px, py = x - cx, y - cy
        u, v = px * ca + py * sa, -px * sa + py * ca
        return (math.hypot(u / rx, v / ry) - 1.0) * k

    return d


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hw, hh = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hw, abs(y - cy) - hh
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r

    return d


def segment(ax, ay, bx, by, width):
    """A straight stroke with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-12
    half = width / 2.0

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - half

    return d


def polyline(points, width):
    return union(*[segment(a[0], a[1], b[0], b[1], width)
                   for a, b in zip(points, points[1:])])


def arc(cx, cy, r, start, end, width):
    """A circular stroke with round ends, from start to end degrees.

    Angles grow clockwise on screen (y points down); 0 is to the right,
    90 straight down, 270 straight up.
    """
    a0, a1 = math.radians(start), math.radians(end)
    span = (a1 - a0) % (2 * math.pi)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]
    half = width / 2.0

    def d(x, y):
        if ((math.atan2(y - cy, x - cx) - a0) % (2 * math.pi)) <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - half
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half

    return d


def polygon(points):
    """Exact distance to a simple polygon given by its corners."""
    n = len(points)

    def d(x, y):
        best = float("inf")
        sign = 1.0
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * t, wy - ey * t
            best = min(best, bx * bx + by * by)
            c1 = y >= yi
            c2 = y < yj
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best)

    return d


def curve(p0, p1, p2, steps=12):
    """Points along a quadratic Bezier curve, for building polygons."""
    points = []
    for i in range(steps + 1):
        t = i / float(steps)
        u = 1.0 - t
        points.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                       u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return points


def half_plane(nx, ny, px, py):
    """Everything on the side of the line through (px, py) that the normal
    (nx, ny) points away from."""
    length = math.hypot(nx, ny)
    nx, ny = nx / length, ny / length
    return lambda x, y: (x - px) * nx + (y - py) * ny


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def subtract(shape, *holes):
    return lambda x, y: max(shape(x, y), *(-h(x, y) for h in holes))


def outline(shape, width):
    """The band of the given width centred on a shape's edge."""
    half = width / 2.0
    return lambda x, y: abs(shape(x, y)) - half


def grow(shape, amount):
    return lambda x, y: shape(x, y) - amount


def everywhere(x, y):
    return -1e9


# --------------------------------------------------------------------------
# The canvas
# --------------------------------------------------------------------------

class Canvas:
    """Premultiplied RGBA pixels, addressed in the picture's own units."""

    def __init__(self, units_w, units_h, scale):
        self.scale = scale
        self.width = int(round(units_w * scale))
        self.height = int(round(units_h * scale))
        self.pixels = [[0.0, 0.0, 0.0, 0.0]
                       for _ in range(self.width * self.height)]

    def fill(self, shape, paint, opacity=1.0, box=None, samples=0):
        """Paint the inside of shape over what is already there.

        paint is a colour (r, g, b, a) or a function (x, y) -> colour.
        box = (x0, y0, x1, y1) in units limits the work to that area.
        samples = n > 0 measures coverage with n x n points per pixel
        instead of from the distance (needed for shapes whose distance
        is not measured in picture units).
        """
        s = self.scale
        px = 1.0 / s
        if box is None:
            ix0, iy0, ix1, iy1 = 0, 0, self.width, self.height
        else:
            ix0 = max(0, int(math.floor(box[0] * s)) - 1)
            iy0 = max(0, int(math.floor(box[1] * s)) - 1)
            ix1 = min(self.width, int(math.ceil(box[2] * s)) + 1)
            iy1 = min(self.height, int(math.ceil(box[3] * s)) + 1)
        solid = None if callable(paint) else paint
        offsets = [(k + 0.5) / samples for k in range(samples)]
        for iy in range(iy0, iy1):
            y = (iy + 0.5) * px
            row = iy * self.width
            for ix in range(ix0, ix1):
                x = (ix + 0.5) * px
                if samples:
                    inside = 0
                    for oy in offsets:
                        for ox in offsets:
                            if shape((ix + ox) * px, (iy + oy) * px) < 0:
                                inside += 1
                    cover = inside / float(samples * samples)
                else:
                    cover = 0.5 - shape(x, y) * s
                if cover <= 0.0:
                    continue
                if cover > 1.0:
                    cover = 1.0
                r, g, b, a = solid or paint(x, y)
                a *= cover * opacity
                p = self.pixels[row + ix]
                keep = 1.0 - a
                p[0] = r * a + p[0] * keep
                p[1] = g * a + p[1] * keep
                p[2] = b * a + p[2] * keep
                p[3] = a + p[3] * keep

    def png(self):
        """The picture as PNG bytes (8-bit RGBA, straight alpha)."""
        raw = bytearray()
        for iy in range(self.height):
            raw.append(0)  # filter: none
            for p in self.pixels[iy * self.width:(iy + 1) * self.width]:
                a = p[3]
                if a <= 0.0:
                    raw.extend(b"\0\0\0\0")
                    continue
                raw.extend(_byte(c / a) for c in p[:3])
                raw.append(_byte(a))

        def chunk(kind, data):
            body = kind + data
            return (struct.pack(">I", len(data)) + body
                    + struct.pack(">I", zlib.crc32(body) & 0xffffffff))

        header = struct.pack(">IIBBBBB", self.width, self.height,
                             8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def _byte(v):
    return max(0, min(255, int(round(v * 255.0))))


# --------------------------------------------------------------------------
# The pictures.  Each function draws into a canvas whose units are the
# pixels of the picture's nominal size.
# --------------------------------------------------------------------------

def bird_glyph():
    """A small bird flying to the right, wing raised, in a 16 x 16 box."""
    body = ellipse(8.4, 10.0, 5.0, 3.0, angle=-22)
    head = circle(12.0, 6.6, 2.4)
    beak = polygon([(13.8, 5.3), (15.9, 5.8), (14.0, 7.4)])
    tail = polygon([(5.0, 11.2), (0.4, 10.6), (1.8, 14.2), (6.0, 13.0)])
    wing = polygon(curve((9.8, 8.4), (6.6, 2.8), (1.4, 1.4))
                   + curve((1.4, 1.4), (3.0, 8.0), (7.0, 10.8))[1:])
    return union(body, head, beak, tail, wing)


def draw_twitter(c, colour):
    c.fill(bird_glyph(), rgb(colour))


def facebook_glyph():
    """A rounded square with an 'f' cut out of it, in a 16 x 16 box."""
    square = rounded_rect(1, 1, 15, 15, 3)
    stem = segment(9.6, 17, 9.6, 6.6, 2.4)
    hook = arc(12.2, 6.6, 2.6, 180, 270, 2.4)
    top = segment(12.2, 4.0, 13.4, 4.0, 2.4)
    bar = segment(7.4, 8.6, 12.6, 8.6, 2.0)
    return subtract(square, union(stem, hook, top, bar))


def draw_facebook(c, colour):
    c.fill(facebook_glyph(), rgb(colour))


def draw_share(c, colour):
    """Three dots joined by two lines, in a 24 x 24 box."""
    a, b, d = (6.5, 12.0), (17.5, 5.5), (17.5, 18.5)
    lines = union(segment(a[0], a[1], b[0], b[1], 1.8),
                  segment(a[0], a[1], d[0], d[1], 1.8))
    dots = union(circle(a[0], a[1], 3.2), circle(b[0], b[1], 3.2),
                 circle(d[0], d[1], 3.2))
    c.fill(union(lines, dots), rgb(colour))


def draw_app_icon(c):
    """The application icon, in a 256 x 256 box."""
    # A soft shadow under the badge.
    badge = rounded_rect(12, 12, 244, 244, 54)
    shadow = rounded_rect(14, 20, 242, 250, 54)
    for i in range(6):
        c.fill(grow(shadow, i * 1.5), rgb(BLACK), opacity=0.05)

    # The badge: a blue gradient with a gentle sheen on its upper half.
    blue = linear_gradient(0, 12, 0, 244, [(0.0, rgb("#5cb3ff")),
                                           (1.0, rgb("#1d4fbf"))])
    c.fill(badge, blue)
    sheen = intersect(badge, ellipse(128, 30, 170, 110))
    c.fill(sheen, linear_gradient(0, 12, 0, 140, [(0.0, rgb(WHITE, 0.22)),
                                                  (1.0, rgb(WHITE, 0.0))]))
    c.fill(outline(grow(badge, -1.5), 3), rgb(WHITE, 0.18))

    # The envelope with its flap drawn as a V in the badge's blue.
    envelope = rounded_rect(46, 66, 210, 180, 14)
    c.fill(grow(envelope, 4), rgb("#0b2d75"), opacity=0.18,
           box=(40, 60, 216, 190))
    c.fill(envelope, linear_gradient(0, 66, 0, 180,
                                     [(0.0, rgb(WHITE)),
                                      (1.0, rgb("#e4eefc"))]))
    flap = polyline([(58, 80), (128, 132), (198, 80)], 9)
    c.fill(flap, blue, box=(50, 70, 206, 140))
    lower = union(segment(58, 168, 104, 126, 5), segment(198, 168, 152, 126, 5))
    c.fill(lower, rgb("#b9cfee"), box=(50, 118, 206, 176))

    # A round seal at the lower right holding "&#"-like angle brackets.
    cx, cy, r = 190, 186, 40
    c.fill(circle(cx, cy, r + 6), blue, box=(cx - r - 8, cy - r - 8,
                                             cx + r + 8, cy + r + 8))
    c.fill(circle(cx, cy, r), rgb(WHITE), box=(cx - r, cy - r, cx + r, cy + r))
    brackets = union(
        polyline([(cx - 12, cy - 16), (cx - 26, cy), (cx - 12, cy + 16)], 7),
        polyline([(cx + 12, cy - 16), (cx + 26, cy), (cx + 12, cy + 16)], 7),
        segment(cx + 5, cy - 18, cx - 5, cy + 18, 6))
    c.fill(brackets, rgb("#1d4fbf"), box=(cx - r, cy - r, cx + r, cy + r))


def draw_info_line(c):
    """An opaque, softly shaded strip, in a 25 x 25 box."""
    c.fill(everywhere, linear_gradient(0, 0, 0, 25, [
        (0.0, rgb("#f6f6f6")), (0.5, rgb("#ececec")), (1.0, rgb("#dadada"))]))
    c.fill(lambda x, y: y - 1.0, rgb(WHITE), opacity=0.8)
    c.fill(lambda x, y: 24.0 - y, rgb("#bdbdbd"))


def draw_clipboard(c, colour):
    """A clipboard: a board with a clip and a few lines, in a 24 x 24 box."""
    clip = rounded_rect(8, 2, 16, 6.5, 1.5)
    board = subtract(outline(rounded_rect(4.5, 4, 19.5, 22, 2.2), 2),
                     grow(rounded_rect(8, 2, 16, 6.5, 1.5), 1.3))
    ring = circle(12, 2.6, 1.0)
    lines = union(segment(8, 11, 16, 11, 1.6), segment(8, 14.5, 16, 14.5, 1.6),
                  segment(8, 18, 13, 18, 1.6))
    c.fill(union(board, subtract(clip, ring), lines), rgb(colour))


def draw_donate(c):
    """The face of the donate button: a warm pill, in a 25 x 25 box.

    The program shows this picture stretched to 100 x 25, so the pill is
    described in that wider space and squeezed by four across: once it is
    stretched its ends become round.
    """
    squeeze = 4.0

    def stretched(shape):
        return lambda x, y: shape(x * squeeze, y)

    pill = rounded_rect(0.5, 0.5, 99.5, 24.5, 12)
    c.fill(stretched(pill), linear_gradient(0, 0.5, 0, 24.5, [
        (0.0, rgb("#ffe07a")), (0.5, rgb("#ffbf3f")), (1.0, rgb("#f58f1c"))]),
        samples=6)
    c.fill(stretched(grow(pill, -2)), linear_gradient(0, 2, 0, 14, [
        (0.0, rgb(WHITE, 0.45)), (1.0, rgb(WHITE, 0.0))]), samples=6)
    c.fill(stretched(outline(grow(pill, -0.5), 1)), rgb("#c8690a", 0.8),
           samples=6)


def holtwerk_logo():
    """A ring holding an 'H' whose posts reach the ring, in 128 x 128.

    The bar of the H climbs from left to right, which makes the monogram
    less plain.
    """
    cx = cy = 64
    ring = outline(circle(cx, cy, 56), 9)
    inner = circle(cx, cy, 54)
    posts = union(segment(44, 0, 44, 128, 13), segment(84, 0, 84, 128, 13))
    bar = segment(44, 71, 84, 57, 12)
    return union(ring, intersect(union(posts, bar), inner))


def draw_holtwerk(c, colour):
    c.fill(holtwerk_logo(), rgb(colour))


# name -> (units across, units down, pixels across at 1x, drawing function)
PICTURES = [
    ("Twitter_dgrau16", 16, 16, 16, lambda c: draw_twitter(c, DARK_GREY)),
    ("Twitter_weiss16", 16, 16, 16, lambda c: draw_twitter(c, WHITE)),
    ("Facebook_dgrau16", 16, 16, 16, lambda c: draw_facebook(c, DARK_GREY)),
    ("Facebook_weiss16", 16, 16, 16, lambda c: draw_facebook(c, WHITE)),
    ("ShareIcon24", 24, 24, 24, lambda c: draw_share(c, DARK_GREY)),
    ("ShareIcon_w24", 24, 24, 24, lambda c: draw_share(c, WHITE)),
    ("Quorvane256x256", 256, 256, 256, draw_app_icon),
    ("Quorvane120", 256, 256, 120, draw_app_icon),
    ("InfoLine25", 25, 25, 25, draw_info_line),
    ("clipboard24", 24, 24, 24, lambda c: draw_clipboard(c, DARK_GREY)),
    ("Spenden25", 25, 25, 25, draw_donate),
    ("HoltwerkLogoV3White128", 128, 128, 128,
     lambda c: draw_holtwerk(c, WHITE)),
    ("HoltwerkLogoV3Black128", 128, 128, 128,
     lambda c: draw_holtwerk(c, BLACK)),
]


def main(argv):
    out = argv[1] if len(argv) > 1 else DEFAULT_OUT
    os.makedirs(out, exist_ok=True)
    for name, units_w, units_h, pixels, draw in PICTURES:
        for suffix, factor in (("", 1), ("@2x", 2)):
            canvas = Canvas(units_w, units_h, pixels * factor / float(units_w))
            draw(canvas)
            path = os.path.join(out, name + suffix + ".png")
            with open(path, "wb") as f:
                f.write(canvas.png())
            print(path)


if __name__ == "__main__":
    main(sys.argv)
