#!/usr/bin/env python3
"""Writes the buff popup's three offer pictures (assets/sprites/Buff/): a speed bolt, a
big snowball and a shield, 128 x 128, in colour with a soft shadow, in the style of the
UI kit's gold star (drawn with the kit's raster helpers). Deterministic.

Usage: tools/ui/make_buff_icons.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from raster import Image, arc, circle, grow, hex_rgb, offset, polygon, polyline, shade, subtract, vgradient  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "assets", "sprites", "Buff")
WHITE = (1.0, 1.0, 1.0)


def glossy(img, shape, fill, rim):
    img.shadow(shape, dy=4, blur=6, alpha=0.28)
    img.paint(grow(shape, 4), rim)
    img.paint(shape, vgradient(shade(fill, 0.35), fill, 16, 112))


def speed():
    img = Image(128, 128)
    bolt = grow(polygon([(74, 10), (30, 70), (60, 70), (48, 118), (98, 52), (68, 52), (84, 10)]), 2)
    glossy(img, bolt, hex_rgb("#FFB020"), hex_rgb("#D9661A"))
    img.paint(polyline([(72, 20), (46, 60)], 5), WHITE, alpha=0.45)
    return img


def snowball():
    img = Image(128, 128)
    ball = circle(64, 66, 46)
    glossy(img, ball, hex_rgb("#EAF6FF"), hex_rgb("#7FB3E0"))
    img.paint(offset(subtract(circle(64, 66, 46), circle(56, 58, 46)), 0, 0), hex_rgb("#A9CDEE"), alpha=0.7)
    img.paint(arc(64, 66, 34, 200, 255, 7), WHITE, alpha=0.9)
    for x, y, r in ((50, 84, 5), (80, 50, 4), (84, 82, 3)):
        img.paint(circle(x, y, r), hex_rgb("#C5DDF2"))
    return img


def shield():
    img = Image(128, 128)
    body = grow(polygon([(64, 14), (106, 30), (100, 74), (64, 112), (28, 74), (22, 30)]), 3)
    glossy(img, body, hex_rgb("#46A6FF"), hex_rgb("#1F5FB8"))
    inner = grow(polygon([(64, 30), (90, 40), (86, 70), (64, 96), (42, 70), (38, 40)]), 2)
    img.paint(inner, hex_rgb("#8CCBFF"), alpha=0.55)
    img.paint(polyline([(48, 62), (60, 74), (82, 48)], 10), WHITE)
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("Buff_Speed", speed), ("Buff_SnowBall", snowball), ("Buff_Shield", shield)):
        make().write(os.path.join(OUT, name + ".png"))


if __name__ == "__main__":
    main()
