#!/usr/bin/env python3
"""Writes the race tracks' sprites (assets/sprites/Track/): the soft round stamp that
the snow surfaces press into their trail textures, and the emoji pictures of the racers'
bubbles. Deterministic, written with the standard library only.

Usage: tools/levels/make_track_sprites.py [ASSET_DIR]   (default: the repository's assets/)
"""
import math
import os
import struct
import sys
import zlib


def write_png(path, size, pixel):
    """`pixel(x, y)` gives (r, g, b, a) in 0..255 for each texel, top row first."""
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def radius(x, y, size):
    c = (size - 1) / 2
    return math.hypot(x - c, y - c) / c


def stamp(x, y, size=64):
    # White, opaque at the centre and fading to nothing at the rim.
    r = radius(x, y, size)
    a = 0 if r >= 1 else int(255 * (1 - r * r) ** 1.5)
    return (255, 255, 255, a)


def face(colour, mouth):
    def pixel(x, y, size=64):
        r = radius(x, y, size)
        if r > 1:
            return (0, 0, 0, 0)
        u, v = (x - 31.5) / 31.5, (y - 31.5) / 31.5
        dark = (40, 30, 30, 255)
        for ex in (-0.35, 0.35):
            if math.hypot(u - ex, v + 0.25) < 0.13:
                return dark
        if mouth == "smile" and 0.28 < math.hypot(u, v - 0.05) < 0.4 and v > 0.15:
            return dark
        if mouth == "frown" and 0.28 < math.hypot(u, v - 0.75) < 0.4 and v < 0.5 and v > 0.3:
            return dark
        if r > 0.92:
            return (max(0, colour[0] - 60), max(0, colour[1] - 60), max(0, colour[2] - 60), 255)
        return colour + (255,)
    return pixel


def main(argv):
    assets = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(assets, "sprites", "Track")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "SnowStamp.png"), 64, stamp)
    write_png(os.path.join(out, "EmojiFunny_1.png"), 64, face((255, 210, 60), "smile"))
    write_png(os.path.join(out, "EmojiFunny_2.png"), 64, face((120, 220, 120), "smile"))
    write_png(os.path.join(out, "EmojiAngry_1.png"), 64, face((235, 80, 60), "frown"))
    write_png(os.path.join(out, "EmojiAngry_2.png"), 64, face((200, 110, 230), "frown"))
    print(f"{out}: stamp and four emoji sprites")


if __name__ == "__main__":
    main(sys.argv)
