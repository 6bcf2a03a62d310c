#!/usr/bin/env python3
"""Writes the UI sprite kit (assets/sprites/UI/): panels, buttons, icons, the coin, bars,
the joystick, the spin wheel, backgrounds and the title logo, drawn for a 540 x 960
reference canvas. Sprites meant to be drawn sliced get a "<name>.sprite.json" beside
them with their border in texels (left, bottom, right, top). Deterministic, standard
library only.

Usage: tools/art/make_ui_sprites.py [ASSET_DIR]   (default: the repository's assets/)
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import (Image, arc, circle, clamp01, ellipse, grow, hex_rgb, mix, offset, polygon,  # noqa: E402
                    polyline, rbox, rotate, segment, shade, smoothstep, subtract, union, vgradient)

WHITE = (1.0, 1.0, 1.0)
NAVY = hex_rgb("#16304F")
ACCENTS = {
    "Green": hex_rgb("#4CC94A"), "Blue": hex_rgb("#3A8EF0"), "Orange": hex_rgb("#FF9A2E"),
    "Red": hex_rgb("#F0484A"), "Yellow": hex_rgb("#FFCC33"), "Purple": hex_rgb("#9B5CF0"),
    "Grey": hex_rgb("#A8B3BF"),
}
GOLD = hex_rgb("#FFC73A")


class Kit:
    def __init__(self, folder):
        self.folder = folder
        self.written = []

    def save(self, name, img, border=None):
        img.write(os.path.join(self.folder, name + ".png"))
        meta = os.path.join(self.folder, name + ".sprite.json")
        if border:
            with open(meta, "w") as f:
                json.dump({"border": list(border)}, f)
                f.write("\n")
        elif os.path.exists(meta):
            os.remove(meta)
        self.written.append(name)


# --- panels and buttons -----------------------------------------------------------------

def panel(kit):
    img = Image(160, 160)
    body = rbox(14, 10, 146, 142, 34)
    img.shadow(body, dy=8, blur=12, alpha=0.30)
    img.paint(grow(body, 3), hex_rgb("#A9C6E6"))
    img.paint(body, vgradient(WHITE, hex_rgb("#E3EEF9"), 10, 142))
    kit.save("Panel", img, (56, 56, 56, 56))

    img = Image(96, 96)
    inner = rbox(6, 6, 90, 90, 22)
    img.paint(inner, hex_rgb("#D6E6F6"))
    img.paint(offset(rbox(6, 6, 90, 90, 22), 0, 4), hex_rgb("#E9F2FB"), bbox=(0, 0, 96, 96))
    img.paint(subtract(inner, offset(inner, 0, 4)), hex_rgb("#BCD3EC"))
    kit.save("PanelInner", img, (32, 32, 32, 32))


def ribbon(kit):
    w, h = 360, 110
    img = Image(w, h)
    blue, dark = hex_rgb("#2F86E8"), hex_rgb("#1D5FB3")
    tails = [polygon([(6, 34), (74, 34), (74, 96), (6, 96), (30, 65)]),
             polygon([(w - 6, 34), (w - 74, 34), (w - 74, 96), (w - 6, 96), (w - 30, 65)])]
    band = rbox(40, 14, w - 40, 84, 18)
    for t in tails:
        img.shadow(t, dy=5, blur=8, alpha=0.25)
    img.shadow(band, dy=6, blur=10, alpha=0.30)
    for t in tails:
        img.paint(grow(t, 2), shade(dark, -0.3))
        img.paint(t, dark)
    # The folds where the band turns under.
    img.paint(polygon([(40, 84), (74, 84), (74, 96)]), shade(dark, -0.45))
    img.paint(polygon([(w - 40, 84), (w - 74, 84), (w - 74, 96)]), shade(dark, -0.45))
    img.paint(grow(band, 3), shade(blue, -0.35))
    img.paint(band, vgradient(shade(blue, 0.25), blue, 14, 84))
    img.paint(rbox(52, 20, w - 52, 44, 10), WHITE, alpha=0.22)
    kit.save("HeaderRibbon", img, (90, 40, 90, 40))


def button(kit, name, base):
    w, h = 240, 104
    img = Image(w, h)
    body = rbox(10, 8, w - 10, 86, 34)
    lip = offset(body, 0, 8)
    img.shadow(lip, dy=4, blur=8, alpha=0.30)
    img.paint(grow(union(body, lip), 3), shade(base, -0.55))
    img.paint(lip, shade(base, -0.30))
    img.paint(body, vgradient(shade(base, 0.22), base, 8, 86))
    # Gloss along the top edge.
    img.paint(rbox(24, 14, w - 24, 40, 13), WHITE, alpha=0.30)
    kit.save("Button_" + name, img, (48, 48, 48, 48))


def buttons(kit):
    for name, colour in ACCENTS.items():
        button(kit, name, colour)


def close_button(kit):
    img = Image(96, 96)
    red = ACCENTS["Red"]
    body = circle(48, 44, 36)
    lip = circle(48, 49, 36)
    img.shadow(lip, dy=3, blur=6, alpha=0.30)
    img.paint(grow(union(body, lip), 3), WHITE)
    img.paint(lip, shade(red, -0.35))
    img.paint(body, vgradient(shade(red, 0.2), red, 8, 80))
    x = union(segment(34, 30, 62, 58, 11), segment(62, 30, 34, 58, 11))
    img.paint(offset(x, 0, 2), shade(red, -0.5), alpha=0.5)
    img.paint(x, WHITE)
    kit.save("ButtonClose", img)


# --- icons (white glyphs with a soft dark shade, so they read on any button) --------------

def gear():
    teeth = [rotate(rbox(56, 14, 72, 40, 4), 64, 64, k * 45) for k in range(8)]
    return subtract(union(circle(64, 64, 36), *teeth), circle(64, 64, 14))


def bag():
    body = rbox(26, 46, 102, 110, 14)
    handle = arc(64, 48, 20, 180, 0, 10)
    return union(body, handle)


def wheel_icon():
    ring = subtract(circle(64, 64, 46), circle(64, 64, 35))
    spokes = [rotate(segment(64, 30, 64, 98, 8), 64, 64, a) for a in (0, 45, 90, 135)]
    return union(ring, circle(64, 64, 12), *spokes)


def home():
    roof = grow(polygon([(22, 64), (64, 26), (106, 64)]), 4)
    walls = rbox(34, 58, 94, 108, 8)
    return subtract(union(roof, walls), rbox(55, 80, 73, 112, 5))


def arrow_head(cx, cy, r, angle, size):
    a = math.radians(angle)
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # the way the arc runs at its end
    nx, ny = math.cos(a), math.sin(a)
    return grow(polygon([(px + tx * size, py + ty * size), (px + nx * size * 0.9 - tx * 2, py + ny * size * 0.9 - ty * 2),
                         (px - nx * size * 0.9 - tx * 2, py - ny * size * 0.9 - ty * 2)]), 2)


def retry():
    return union(arc(64, 66, 34, 330, 240, 13), arrow_head(64, 66, 34, 240, 20))


def play():
    return grow(polygon([(44, 30), (96, 64), (44, 98)]), 5)


def speaker():
    return union(rbox(20, 48, 46, 80, 5), grow(polygon([(36, 50), (66, 26), (66, 102), (36, 78)]), 3))


def sound(on):
    if on:
        return union(speaker(), arc(70, 64, 18, 300, 60, 9), arc(70, 64, 36, 305, 55, 9))
    return union(speaker(), segment(80, 46, 110, 82, 10), segment(110, 46, 80, 82, 10))


def slash(shape):
    line = segment(26, 24, 104, 104, 10)
    return union(subtract(shape, segment(26, 24, 104, 104, 22)), line)


def music(on):
    heads = union(rotate(ellipse(42, 92, 15, 11), 42, 92, -20), rotate(ellipse(88, 82, 15, 11), 88, 82, -20))
    stems = union(segment(54, 90, 54, 30, 8), segment(100, 80, 100, 22, 8))
    beam = polygon([(50, 26), (104, 16), (104, 34), (50, 44)])
    note = union(heads, stems, beam)
    return note if on else slash(note)


def vibration(on):
    phone = subtract(rbox(44, 22, 84, 106, 9), rbox(52, 32, 76, 90, 3))
    waves = union(polyline([(32, 40), (24, 52), (32, 64), (24, 76), (32, 88)], 7),
                  polyline([(96, 40), (104, 52), (96, 64), (104, 76), (96, 88)], 7))
    both = union(phone, waves)
    return both if on else slash(both)


def shield():
    body = grow(polygon([(64, 18), (102, 32), (98, 72), (64, 108), (30, 72), (26, 32)]), 3)
    return subtract(body, polyline([(46, 62), (60, 76), (84, 48)], 10))


def mail():
    env = rbox(18, 34, 110, 96, 10)
    return subtract(env, polyline([(24, 42), (64, 72), (104, 42)], 7))


def star_shape(cx, cy, r_out, r_in, rounding=0):
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return grow(polygon(pts), rounding)


def watch_ad():
    screen = rbox(16, 28, 112, 100, 16)
    return subtract(screen, grow(polygon([(54, 46), (82, 64), (54, 82)]), 3))


def lock():
    shackle = arc(64, 54, 22, 180, 0, 11)
    legs = union(segment(42, 54, 42, 66, 11), segment(86, 54, 86, 66, 11))
    body = rbox(30, 60, 98, 110, 12)
    hole = union(circle(64, 80, 7), segment(64, 80, 64, 96, 6))
    return union(shackle, legs, subtract(body, hole))


def check():
    return polyline([(28, 66), (52, 90), (100, 40)], 18)


def chevron(left):
    pts = [(78, 26), (42, 64), (78, 102)] if left else [(50, 26), (86, 64), (50, 102)]
    return polyline(pts, 20)


def no_wifi():
    waves = union(arc(64, 96, 60, 225, 315, 10), arc(64, 96, 40, 225, 315, 10), arc(64, 96, 20, 225, 315, 10))
    return slash(union(waves, circle(64, 98, 7)))


ICONS = {
    "Settings": gear, "Shop": bag, "Spin": wheel_icon, "Home": home, "Retry": retry, "Play": play,
    "SoundOn": lambda: sound(True), "SoundOff": lambda: sound(False),
    "MusicOn": lambda: music(True), "MusicOff": lambda: music(False),
    "VibrationOn": lambda: vibration(True), "VibrationOff": lambda: vibration(False),
    "Privacy": shield, "Feedback": mail, "WatchAd": watch_ad, "Lock": lock, "Check": check,
    "ArrowLeft": lambda: chevron(True), "ArrowRight": lambda: chevron(False), "NoWifi": no_wifi,
}


def icons(kit):
    for name, make in ICONS.items():
        img = Image(128, 128)
        shape = make()
        img.paint(offset(grow(shape, 3), 0, 4), NAVY, alpha=0.35, soft=3)
        img.paint(shape, WHITE)
        kit.save("Icon_" + name, img)
    # The rating star, in gold and as an empty slot.
    for name, fill, rim in (("Star", GOLD, hex_rgb("#E08A12")), ("StarEmpty", hex_rgb("#D5DEE8"), hex_rgb("#A9B6C4"))):
        img = Image(128, 128)
        s = star_shape(64, 68, 52, 24, 6)
        img.shadow(s, dy=4, blur=6, alpha=0.25)
        img.paint(grow(s, 4), rim)
        img.paint(s, vgradient(shade(fill, 0.35), fill, 20, 110))
        img.paint(intersect_top(s, 60), WHITE, alpha=0.25)
        kit.save("Icon_" + name, img)


def intersect_top(shape, y_cut):
    return lambda x, y: max(shape(x, y) + 5, y - y_cut)


def coin(kit):
    img = Image(96, 96)
    rim, face = hex_rgb("#E0901A"), GOLD
    outer = circle(48, 46, 40)
    img.shadow(outer, dy=3, blur=5, alpha=0.30)
    img.paint(offset(outer, 0, 4), shade(rim, -0.25))
    img.paint(outer, rim)
    img.paint(circle(48, 46, 33), vgradient(shade(face, 0.4), face, 12, 80))
    img.paint(subtract(circle(48, 46, 33), circle(48, 46, 29)), shade(rim, 0.1), alpha=0.6)
    star = star_shape(48, 48, 18, 8, 2)
    img.paint(offset(star, 0, 2), shade(rim, -0.2), alpha=0.7)
    img.paint(star, shade(face, 0.55))
    img.paint(arc(48, 46, 24, 200, 250, 5), WHITE, alpha=0.7)
    kit.save("Coin", img)


# --- bars, badges, plates ------------------------------------------------------------------

def bars(kit):
    img = Image(220, 64)
    pill = rbox(4, 6, 216, 58, 26)
    img.paint(pill, NAVY, alpha=0.55)
    img.paint(subtract(pill, grow(pill, -3)), WHITE, alpha=0.35)
    kit.save("GoldBar", img, (32, 30, 32, 30))

    img = Image(200, 76)
    blue = ACCENTS["Blue"]
    badge = rbox(8, 6, 192, 64, 29)
    img.shadow(badge, dy=4, blur=6, alpha=0.3)
    img.paint(grow(badge, 4), WHITE)
    img.paint(badge, vgradient(shade(blue, 0.25), shade(blue, -0.1), 6, 64))
    img.paint(rbox(22, 11, 178, 30, 9), WHITE, alpha=0.25)
    kit.save("LevelBadge", img, (38, 36, 38, 36))

    img = Image(220, 56)
    plate = rbox(4, 4, 216, 52, 24)
    img.paint(plate, NAVY, alpha=0.50)
    kit.save("NamePlate", img, (28, 26, 28, 26))

    img = Image(420, 44)
    track = rbox(2, 2, 418, 42, 20)
    img.paint(track, NAVY, alpha=0.65)
    img.paint(subtract(track, offset(track, 0, 4)), (0.0, 0.0, 0.0), alpha=0.35)
    kit.save("LoadingBarBackground", img)

    img = Image(420, 44)
    fill = rbox(6, 6, 414, 38, 16)
    green = hex_rgb("#59D64F")
    img.paint(fill, vgradient(shade(hex_rgb("#C8F560"), 0.1), green, 6, 38))
    img.paint(rbox(14, 9, 406, 19, 5), WHITE, alpha=0.45)
    kit.save("LoadingBarFill", img)


def backdrop_and_dots(kit):
    img = Image(64, 64)
    # Darker towards the edges: the popup seems lifted off a blurred scene.
    img.each(lambda x, y: NAVY + (0.52 + 0.18 * clamp01(math.hypot(x - 32, y - 32) / 45) ** 2,))
    kit.save("Dim", img)

    img = Image(64, 64)
    img.each(lambda x, y: WHITE + ((1 - clamp01(math.hypot(x - 32, y - 32) / 31)) ** 1.6,))
    kit.save("SoftDot", img)

    img = Image(128, 128)
    img.paint(circle(64, 64, 62), WHITE)
    kit.save("Circle", img)


def joystick(kit):
    img = Image(240, 240)
    ring = subtract(circle(120, 120, 110), circle(120, 120, 96))
    img.paint(circle(120, 120, 104), WHITE, alpha=0.14)
    img.paint(offset(ring, 0, 3), NAVY, alpha=0.25, soft=3)
    img.paint(ring, WHITE, alpha=0.75)
    kit.save("JoystickRing", img)

    img = Image(110, 110)
    knob = circle(55, 53, 44)
    img.shadow(knob, dy=4, blur=6, alpha=0.35)
    img.paint(grow(knob, 3), hex_rgb("#9CC2E6"))
    img.paint(knob, vgradient(WHITE, hex_rgb("#D9E9F8"), 9, 97))
    img.paint(ellipse(46, 36, 20, 11), WHITE, alpha=0.8)
    kit.save("JoystickKnob", img)


# --- the spin wheel -------------------------------------------------------------------------

WHEEL_COLOURS = ["#F0484A", "#FF9A2E", "#FFCC33", "#4CC94A", "#2EC4D6", "#3A8EF0", "#9B5CF0", "#F25FA8"]


def wheel(kit):
    s, c = 512, 256.0
    img = Image(s, s)
    img.shadow(circle(c, c, 246), dy=8, blur=10, alpha=0.30)
    img.paint(circle(c, c, 250), hex_rgb("#E08A12"))
    img.paint(circle(c, c, 242), GOLD)
    colours = [hex_rgb(h) for h in WHEEL_COLOURS]

    def sectors(x, y):
        r = math.hypot(x - c, y - c)
        if r > 226.5:
            return (0, 0, 0, 0)
        # Sector i runs clockwise from the top, i x 45 degrees on.
        a = (math.degrees(math.atan2(y - c, x - c)) + 90) % 360
        base = colours[int(a // 45) % 8]
        col = mix(shade(base, 0.35), base, smoothstep(40, 226, r))
        edge = clamp01(226.5 - r)
        # White spokes between sectors.
        off = min(a % 45, 45 - a % 45) * math.pi / 180 * r
        if off < 3.5 and r > 8:
            col, edge = WHITE, edge
        elif off < 4.5 and r > 8:
            col = mix(WHITE, col, off - 3.5)
        return col + (edge,)
    img.each(sectors)
    img.paint(subtract(circle(c, c, 230), circle(c, c, 224)), WHITE)
    for k in range(16):
        a = math.radians(-90 + k * 22.5 + 11.25)
        bx, by = c + 236 * math.cos(a), c + 236 * math.sin(a)
        img.paint(circle(bx, by, 6.5), WHITE if k % 2 else hex_rgb("#FFF3B0"), bbox=(bx - 9, by - 9, bx + 9, by + 9))
    kit.save("Wheel", img)

    img = Image(80, 110)
    pointer = union(circle(40, 36, 30), grow(polygon([(18, 50), (62, 50), (40, 100)]), 2))
    img.shadow(pointer, dy=4, blur=6, alpha=0.35)
    img.paint(grow(pointer, 4), WHITE)
    img.paint(pointer, vgradient(shade(ACCENTS["Red"], 0.2), shade(ACCENTS["Red"], -0.15), 6, 100))
    img.paint(circle(40, 36, 11), WHITE)
    kit.save("WheelPointer", img)

    img = Image(120, 120)
    hub = circle(60, 58, 46)
    img.shadow(hub, dy=4, blur=6, alpha=0.35)
    img.paint(grow(hub, 4), WHITE)
    img.paint(hub, vgradient(shade(GOLD, 0.4), hex_rgb("#F0A020"), 12, 104))
    img.paint(star_shape(60, 60, 26, 11, 2), WHITE)
    kit.save("WheelHub", img)


# --- backgrounds and the title -----------------------------------------------------------

SKY_TOP, SKY_HORIZON = hex_rgb("#7FC4F5"), hex_rgb("#EAF6FF")
PINE = hex_rgb("#2F6B4F")


def hills_background(w, h, seed):
    rnd = random.Random(seed)
    img = Image(w, h)
    horizon = h * 0.60
    layers = []
    for k, (base, amp, colour, top_shade) in enumerate([
            (0.56, 0.05, hex_rgb("#D7E7F6"), hex_rgb("#C3D8EE")),
            (0.66, 0.05, hex_rgb("#EAF2FB"), hex_rgb("#CFDFF0")),
            (0.80, 0.04, hex_rgb("#F7FAFD"), hex_rgb("#DCE7F3"))]):
        waves = [(rnd.uniform(0.8, 1.8) * (1 + 0.4 * k), rnd.uniform(0, 6.283), rnd.uniform(0.4, 1.0)) for _ in range(3)]
        layers.append((base, amp, colour, top_shade, waves))

    def height(layer, x):
        base, amp, _, _, waves = layer
        u = x / w
        return h * (base - amp * sum(a * math.sin(f * 6.283 * u + p) for f, p, a in waves) / 2.0)

    tops = [[height(layer, px + 0.5) for px in range(w)] for layer in layers]

    def pixel(x, y):
        col = mix(SKY_TOP, SKY_HORIZON, smoothstep(0, horizon, y) ** 0.8)
        px = int(x)
        for layer, top in zip(layers, tops):
            t = top[px]
            cov = clamp01(y - t + 0.5)
            if cov > 0:
                hill = mix(layer[3], layer[2], smoothstep(0, 40, y - t) * 0.6 + 0.4 * smoothstep(0, h * 0.25, y - t))
                col = mix(col, hill, cov)
        return col + (1.0,)
    img.each(pixel)
    # A pale sun glow and a few soft clouds.
    img.paint(circle(w * 0.78, h * 0.12, h * 0.05), hex_rgb("#FFF9E8"), alpha=0.9, soft=h * 0.05)
    for _ in range(4):
        cx, cy = rnd.uniform(0, w), rnd.uniform(h * 0.08, h * 0.35)
        for j in range(3):
            ex, ey = cx + (j - 1) * w * 0.07, cy + (j % 2) * h * 0.008
            img.paint(ellipse(ex, ey, w * 0.09, h * 0.025), WHITE, alpha=0.7, soft=12,
                      bbox=(ex - w * 0.12, ey - h * 0.05, ex + w * 0.12, ey + h * 0.05))
    # Pines on the middle hills, smaller further back.
    for layer_index in (0, 1):
        top = tops[layer_index]
        for _ in range(7 if layer_index == 0 else 5):
            px = rnd.uniform(0.03, 0.97) * w
            size = (h * 0.035 if layer_index == 0 else h * 0.06) * rnd.uniform(0.8, 1.2)
            pine(img, px, top[int(px)] + size * 0.15, size)
    # Snowflakes.
    for _ in range(int(w * h / 3000)):
        fx, fy, fr = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(1.5, 4.0)
        img.paint(circle(fx, fy, fr), WHITE, alpha=rnd.uniform(0.5, 0.9), soft=1.6,
                  bbox=(fx - fr - 3, fy - fr - 3, fx + fr + 3, fy + fr + 3))
    return img


def pine(img, x, ground, size):
    trunk = rbox(x - size * 0.08, ground - size * 0.35, x + size * 0.08, ground, size * 0.03)
    img.paint(trunk, hex_rgb("#7A5233"), bbox=(x - size, ground - size * 2.2, x + size, ground + 2))
    for k, (width, y0) in enumerate(((0.55, 0.25), (0.45, 0.75), (0.33, 1.2))):
        tier = grow(polygon([(x - size * width, ground - size * y0), (x + size * width, ground - size * y0),
                             (x, ground - size * (y0 + 0.8))]), 1.5)
        img.paint(tier, mix(PINE, shade(PINE, 0.15), k / 2), bbox=(x - size, ground - size * 2.2, x + size, ground))
        cap = polygon([(x - size * width * 0.45, ground - size * (y0 + 0.45)),
                       (x + size * width * 0.45, ground - size * (y0 + 0.45)), (x, ground - size * (y0 + 0.8))])
        img.paint(grow(cap, 1), WHITE, alpha=0.95, bbox=(x - size, ground - size * 2.2, x + size, ground))


# Letters as strokes in a box one unit high (y down) with their advance widths.
LETTERS = {
    "F": (0.62, [[(0, 1), (0, 0), (0.62, 0)], [(0, 0.48), (0.48, 0.48)]], []),
    "R": (0.66, [[(0, 1), (0, 0), (0.36, 0)], [(0, 0.52), (0.36, 0.52)], [(0.3, 0.52), (0.66, 1)]],
          [(0.36, 0.26, 0.26, 270, 90)]),
    "O": (0.84, [], [(0.42, 0.5, 0.5, 0, 360)]),
    "S": (0.64, [], [(0.32, 0.26, 0.26, 90, 340), (0.32, 0.74, 0.26, 270, 160)]),
    "T": (0.72, [[(0, 0), (0.72, 0)], [(0.36, 0), (0.36, 1)]], []),
    "L": (0.56, [[(0, 0), (0, 1), (0.56, 1)]], []),
    "A": (0.76, [[(0, 1), (0.38, 0), (0.76, 1)], [(0.16, 0.64), (0.6, 0.64)]], []),
    "N": (0.68, [[(0, 1), (0, 0), (0.68, 1), (0.68, 0)]], []),
    "E": (0.6, [[(0.6, 0), (0, 0), (0, 1), (0.6, 1)], [(0, 0.5), (0.48, 0.5)]], []),
}


def word(text, x, y, size, thick, tilt):
    """The strokes of `text` from (x, y) (top left), letters `size` pixels high."""
    parts = []
    for k, ch in enumerate(text):
        width, lines, arcs = LETTERS[ch]
        strokes = [polyline([(x + px * size, y + py * size) for px, py in line], thick) for line in lines]
        for cx, cy, r, a0, a1 in arcs:
            if a1 - a0 >= 360:
                strokes.append(lambda px, py, cx=x + cx * size, cy=y + cy * size, rx=r * size, ry=0.5 * size:
                               abs(ellipse(cx, cy, rx - 0.0, ry)(px, py)) - thick / 2)
            else:
                strokes.append(arc(x + cx * size, y + cy * size, r * size, a0, a1, thick))
        letter = union(*strokes)
        angle = tilt * (1 if k % 2 == 0 else -1)
        parts.append(rotate(letter, x + width * size / 2, y + size / 2, angle))
        x += width * size + thick + size * 0.1
    return union(*parts)


def word_width(text, size, thick):
    return sum(LETTERS[ch][0] * size + thick + size * 0.1 for ch in text) - thick - size * 0.1


def logo(kit):
    w, h = 520, 290
    img = Image(w, h)
    size, thick = 84, 25
    lines = []
    for k, text in enumerate(("FROST", "LANE")):
        ww = word_width(text, size, thick)
        lines.append(word(text, (w - ww) / 2, 36 + k * (size + 46), size, thick, 4))
    shape = union(*lines)
    img.shadow(grow(shape, 10), dy=8, blur=10, alpha=0.35)
    img.paint(grow(shape, 10), hex_rgb("#1F4E9A"))
    img.paint(offset(shape, 0, 6), hex_rgb("#7FB4E8"))
    img.paint(shape, vgradient(WHITE, hex_rgb("#CBE6FF"), 30, 270))
    kit.save("Logo", img)


def backgrounds(kit):
    kit.save("SplashBackground", hills_background(540, 960, 11))
    kit.save("LoadingPhone", hills_background(540, 960, 23))
    kit.save("LoadingTablet", hills_background(768, 1024, 37))


def main(argv):
    assets = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(assets, "sprites", "UI")
    os.makedirs(out, exist_ok=True)
    kit = Kit(out)
    only = set(argv[2:])
    steps = [panel, ribbon, buttons, close_button, icons, coin, bars,
             backdrop_and_dots, joystick, wheel, logo, backgrounds]
    for step in steps:
        if not only or getattr(step, "__name__", "") in only:
            step(kit)
    print(f"{out}: {len(kit.written)} sprites")


if __name__ == "__main__":
    main(sys.argv)
