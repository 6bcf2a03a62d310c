"""A small anti-aliased rasterizer for the UI sprites: shapes are signed distance
functions in pixel space (negative inside, y down), painted over an RGBA float
image with "over" compositing, and written as PNG. Standard library only; the same
calls always give the same bytes.
"""
import math
import struct
import zlib


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def shade(c, k):
    """k < 0 darkens towards black, k > 0 lightens towards white."""
    return mix(c, (0.0, 0.0, 0.0), -k) if k < 0 else mix(c, (1.0, 1.0, 1.0), k)


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def smoothstep(a, b, x):
    t = clamp01((x - a) / (b - a))
    return t * t * (3 - 2 * t)


# --- distance functions -------------------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Not exact, but close enough near the edge for anti-aliasing.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k


def rbox(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def segment(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    l2 = dx * dx + dy * dy or 1e-9
    h = w / 2

    def d(x, y):
        t = clamp01(((x - x0) * dx + (y - y0) * dy) / l2)
        return math.hypot(x0 + t * dx - x, y0 + t * dy - y) - h
    return d


def polyline(points, w):
    return union(*[segment(a[0], a[1], b[0], b[1], w) for a, b in zip(points, points[1:])])


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey or 1e-9))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, r, a0, a1, w):
    """A stroke of width w along the circle from angle a0 to a1 (degrees, clockwise on
    screen since y points down), with round ends."""
    a0r, a1r = math.radians(a0), math.radians(a1)
    span = (a1r - a0r) % (2 * math.pi)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0r, a1r)]

    def d(x, y):
        a = (math.atan2(y - cy, x - cx) - a0r) % (2 * math.pi)
        if a <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - w / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - w / 2
    return d


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def grow(f, r):
    return lambda x, y: f(x, y) - r


def offset(f, dx, dy):
    return lambda x, y: f(x - dx, y - dy)


def rotate(f, cx, cy, degrees):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    return lambda x, y: f(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


# --- the image ------------------------------------------------------------------------

class Image:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)

    def blend(self, i, r, g, b, a):
        p = self.px
        da = p[i + 3]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        k = da * (1 - a)
        p[i] = (r * a + p[i] * k) / oa
        p[i + 1] = (g * a + p[i + 1] * k) / oa
        p[i + 2] = (b * a + p[i + 2] * k) / oa
        p[i + 3] = oa

    def paint(self, sdf, colour, alpha=1.0, soft=1.0, bbox=None):
        """Fills the shape. `colour` is (r, g, b) or a function (x, y) -> (r, g, b);
        `soft` widens the edge (a blur of about that many pixels)."""
        x0, y0, x1, y1 = bbox or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        flat = None if callable(colour) else colour
        for py in range(y0, y1):
            y = py + 0.5
            for px in range(x0, x1):
                x = px + 0.5
                d = sdf(x, y)
                if soft <= 1.0:
                    cov = 0.5 - d
                    if cov <= 0:
                        continue
                    if cov > 1:
                        cov = 1.0
                else:
                    if d >= soft:
                        continue
                    cov = 1.0 - smoothstep(-soft, soft, d)
                c = flat or colour(x, y)
                self.blend((py * self.w + px) * 4, c[0], c[1], c[2], alpha * cov)

    def shadow(self, sdf, dy=6.0, blur=10.0, alpha=0.35, colour=(0.05, 0.10, 0.20), bbox=None):
        self.paint(offset(sdf, 0, dy), colour, alpha, soft=blur, bbox=bbox)

    def each(self, fn):
        """Paints every pixel from fn(x, y) -> (r, g, b, a) over what is there."""
        for py in range(self.h):
            for px in range(self.w):
                r, g, b, a = fn(px + 0.5, py + 0.5)
                if a > 0:
                    self.blend((py * self.w + px) * 4, r, g, b, a)

    def write(self, path):
        rows = bytearray()
        p = self.px
        for y in range(self.h):
            rows.append(0)
            base = y * self.w * 4
            for i in range(base, base + self.w * 4):
                rows.append(int(clamp01(p[i]) * 255 + 0.5))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def vgradient(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, clamp01((y - y0) / (y1 - y0)))
