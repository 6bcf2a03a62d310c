"""Shop portraits of the racer skins: the racer's head and shoulders seen from the front,
on a transparent ground and cut round at the bottom to sit on a round badge, in the
skin's colours and with its hat and scarf, drawn with a small anti-aliased rasterizer
and written as RGBA PNG. Only the standard library is
used, and the same skin always gives the same bytes.
"""
import math
import struct
import zlib

SIZE = 128
SAMPLES = 3  # per pixel side; 9 samples a pixel smooth the edges


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# --- shapes: each is (bounding box, inside test) in pixel space, y down -----------------

def ellipse(cx, cy, rx, ry, clip=None):
    def inside(x, y):
        if clip and not clip(x, y):
            return False
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0
    return (cx - rx, cy - ry, cx + rx, cy + ry), inside


def circle(cx, cy, r, clip=None):
    return ellipse(cx, cy, r, r, clip)


def rect(x0, y0, x1, y1):
    return (x0, y0, x1, y1), lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment(x0, y0, x1, y1, width):
    # Points within width / 2 of the segment: a stroke with round ends.
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    h = width / 2.0

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= h * h
    return (min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h), inside


def polygon(points, clip=None):
    xs, ys = [p[0] for p in points], [p[1] for p in points]

    def inside(x, y):
        if clip and not clip(x, y):
            return False
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return (min(xs), min(ys), max(xs), max(ys)), inside


class Canvas:
    def __init__(self):
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(SIZE * SIZE)]

    def fill(self, shape, colour, mask=None):
        (x0, y0, x1, y1), inside = shape
        step = 1.0 / SAMPLES
        for py in range(max(0, int(y0)), min(SIZE, int(math.ceil(y1)) + 1)):
            for px in range(max(0, int(x0)), min(SIZE, int(math.ceil(x1)) + 1)):
                hits = 0
                for sy in range(SAMPLES):
                    y = py + (sy + 0.5) * step
                    for sx in range(SAMPLES):
                        x = px + (sx + 0.5) * step
                        if inside(x, y) and (mask is None or mask(x, y)):
                            hits += 1
                if hits:
                    self.blend(px, py, colour, hits / float(SAMPLES * SAMPLES))

    def blend(self, x, y, colour, alpha):
        p = self.px[y * SIZE + x]
        out_a = alpha + p[3] * (1 - alpha)
        for i in range(3):
            p[i] = (colour[i] * alpha + p[i] * p[3] * (1 - alpha)) / out_a
        p[3] = out_a


def draw(hat, scarf, colours):
    """The portrait of a skin: its hat and scarf names and its colour roles."""
    c = {k: rgb(v) for k, v in colours.items()}
    canvas = Canvas()
    centre, radius = SIZE / 2.0, SIZE / 2.0 - 2
    in_badge = circle(centre, centre, radius - 3)[1]

    # No background: the screens put the picture on a badge of their own, so that a skin
    # drawn in one colour still shows the racer's outline. The shoulders end at the badge.
    if scarf == "cape":
        canvas.fill(ellipse(64, 126, 58, 42), c["accent"], mask=in_badge)
    canvas.fill(ellipse(64, 128, 46, 36), c["body"], mask=in_badge)  # coat and shoulders
    canvas.fill(circle(64, 112, 3.5), c["dark"], mask=in_badge)  # a coat button
    if scarf != "none":
        canvas.fill(ellipse(64, 92, 31, 7), c["accent"], mask=in_badge)
    if scarf in ("long", "double"):
        canvas.fill(rect(70, 92, 80, 118), c["accent2"] if scarf == "double" else c["accent"], mask=in_badge)
    if scarf == "double":
        canvas.fill(rect(48, 92, 58, 116), c["accent"], mask=in_badge)

    canvas.fill(circle(64, 62, 29), mix(c["face"], (0, 0, 0), 0.12))  # a soft outline
    canvas.fill(circle(64, 62, 27.5), c["face"])
    canvas.fill(ellipse(54, 60, 3.2, 4.2), c["eye"])
    canvas.fill(ellipse(74, 60, 3.2, 4.2), c["eye"])
    canvas.fill(ellipse(64, 69, 4.0, 3.4), c["nose"])
    HATS[hat](canvas, c)
    return canvas


def _beanie(canvas, c, cuff="white", bobble=False):
    canvas.fill(ellipse(64, 46, 31, 26, clip=lambda x, y: y <= 46), c["accent"])
    canvas.fill(rect(33, 40, 95, 48), c[cuff])
    if bobble:
        canvas.fill(circle(64, 18, 8), c["white"])


def _tophat(canvas, c):
    canvas.fill(ellipse(64, 38, 40, 5), c["dark"])
    canvas.fill(rect(44, 6, 84, 37), c["dark"])
    canvas.fill(rect(44, 28, 84, 34), c["accent"])


def _cap(canvas, c):
    canvas.fill(ellipse(64, 46, 30, 24, clip=lambda x, y: y <= 46), c["accent"])
    canvas.fill(ellipse(64, 46, 34, 5), mix(c["accent"], (0, 0, 0), 0.2))
    canvas.fill(circle(64, 23, 3), c["white"])


def _earmuffs(canvas, c):
    ring = lambda x, y: 30 ** 2 <= (x - 64) ** 2 + (y - 62) ** 2 <= 34 ** 2 and y <= 62
    canvas.fill(((30, 28, 98, 62), ring), c["dark"])
    canvas.fill(ellipse(34, 64, 9, 12), c["accent"])
    canvas.fill(ellipse(94, 64, 9, 12), c["accent"])


def _party(canvas, c):
    cone = [(44, 38), (84, 38), (64, 4)]
    canvas.fill(polygon(cone), c["accent"])
    canvas.fill(polygon(cone, clip=lambda x, y: 20 <= y <= 28), c["white"])
    canvas.fill(circle(64, 5, 5), c["white"])


def _crown(canvas, c):
    canvas.fill(rect(40, 28, 88, 38), c["accent"])
    for x in (42, 56, 70, 84):
        canvas.fill(polygon([(x - 6, 29), (x + 6, 29), (x, 14)]), c["accent"])
    canvas.fill(circle(64, 33, 3.5), rgb("#D62839"))


def _horns(canvas, c):
    ivory = rgb("#D9C49A")
    canvas.fill(polygon([(40, 40), (50, 33), (34, 10)]), ivory)
    canvas.fill(polygon([(88, 40), (78, 33), (94, 10)]), ivory)


def _antlers(canvas, c):
    brown = rgb("#6B4423")
    for s in (-1, 1):
        canvas.fill(segment(64 + s * 18, 38, 64 + s * 30, 10, 6), brown)
        canvas.fill(segment(64 + s * 25, 22, 64 + s * 40, 16, 5), brown)


def _helmet(canvas, c):
    canvas.fill(ellipse(64, 58, 33, 32, clip=lambda x, y: y <= 58), c["accent"])
    canvas.fill(rect(60, 26, 68, 52), c["body"])
    canvas.fill(rect(36, 50, 92, 62), c["dark"])
    canvas.fill(rect(40, 52, 88, 60), rgb("#7FD1FF"))


def _chef(canvas, c):
    edge = mix(c["white"], (0, 0, 0), 0.18)
    for cx, cy, r in ((46, 20, 15), (64, 13, 17), (82, 20, 15)):
        canvas.fill(circle(cx, cy, r + 1.2), edge)
    for cx, cy, r in ((46, 20, 15), (64, 13, 17), (82, 20, 15)):
        canvas.fill(circle(cx, cy, r), c["white"])
    canvas.fill(rect(41, 27, 87, 39), edge)
    canvas.fill(rect(42, 28, 86, 38), c["white"])


HATS = {
    "none": lambda canvas, c: None,
    "beanie": _beanie,
    "bobble": lambda canvas, c: _beanie(canvas, c, cuff="accent2", bobble=True),
    "tophat": _tophat,
    "cap": _cap,
    "earmuffs": _earmuffs,
    "party": _party,
    "crown": _crown,
    "horns": _horns,
    "antlers": _antlers,
    "helmet": _helmet,
    "chef": _chef,
}


def write_png(path, canvas):
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # no filter
        for x in range(SIZE):
            p = canvas.px[y * SIZE + x]
            row += bytes(max(0, min(255, int(round(v * 255)))) for v in p)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
