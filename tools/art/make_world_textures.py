#!/usr/bin/env python3
"""Writes the textures of the winter world (assets/sprites/World/): wooden planks for the
lane roads, the checkered finish line and the rings of the spring pads. Deterministic,
standard library only.

Usage: tools/art/make_world_textures.py [ASSET_DIR]   (default: the repository's assets/)
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Image, hex_rgb, mix, shade  # noqa: E402


def planks():
    # Four boards running along the lane (v), their seams across it (u).
    w, h = 128, 128
    rnd = random.Random(5)
    wood = hex_rgb("#A8743F")
    tints = [rnd.uniform(-0.10, 0.08) for _ in range(4)]
    img = Image(w, h)

    def pixel(x, y):
        board = int(x / (w / 4))
        u = (x % (w / 4)) / (w / 4)
        base = shade(wood, tints[board])
        grain = 0.04 * math.sin(y * 0.35 + board * 2.1 + 3 * math.sin(x * 0.07))
        col = shade(base, grain)
        edge = min(u, 1 - u) * (w / 4)
        if edge < 1.5:
            col = shade(wood, -0.45)
        elif edge < 3:
            col = mix(shade(wood, -0.25), col, (edge - 1.5) / 1.5)
        return col + (1.0,)
    img.each(pixel)
    return img


def checker():
    w, h = 256, 32
    img = Image(w, h)
    img.each(lambda x, y: ((0.12, 0.14, 0.2) if (int(x / 16) + int(y / 16)) % 2 else (0.97, 0.98, 1.0)) + (1.0,))
    return img


def spring_rings():
    # On a cylinder's cap the texture's middle is the cap's centre.
    s = 128
    img = Image(s, s)
    red, yellow = hex_rgb("#F0484A"), hex_rgb("#FFCC33")

    def pixel(x, y):
        r = math.hypot(x - s / 2, y - s / 2) / (s / 2)
        return (red if int(r * 5) % 2 else yellow) + (1.0,)
    img.each(pixel)
    return img


def snow_grain():
    # Two octaves of value noise that tile: 8 lattice cells across the texture, then 32.
    # The snow shader reads it in world space, 8 of its noise units per repeat; a texture
    # read costs a software renderer far less than hashing the noise for every pixel.
    s = 128
    rnd = random.Random(11)
    lattices = [(n, [[rnd.random() for _ in range(n)] for _ in range(n)]) for n in (8, 32)]

    def noise(n, grid, x, y):
        fx, fy = x * n / s, y * n / s
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a, b = grid[iy % n][ix % n], grid[iy % n][(ix + 1) % n]
        c, d = grid[(iy + 1) % n][ix % n], grid[(iy + 1) % n][(ix + 1) % n]
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty

    img = Image(s, s)

    def pixel(x, y):
        g = 0.65 * noise(*lattices[0], x, y) + 0.35 * noise(*lattices[1], x, y)
        return (g, g, g, 1.0)
    img.each(pixel)
    return img


def main(argv):
    assets = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(assets, "sprites", "World")
    os.makedirs(out, exist_ok=True)
    for name, make in (("WoodPlanks", planks), ("FinishChecker", checker), ("SpringRings", spring_rings),
                       ("SnowGrain", snow_grain)):
        make().write(os.path.join(out, name + ".png"))
    print(f"{out}: 4 textures")


if __name__ == "__main__":
    main(sys.argv)
