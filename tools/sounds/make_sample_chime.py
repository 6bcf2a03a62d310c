#!/usr/bin/env python3
"""Writes SampleChime.wav: a soft two-note chime (mono, 22050 Hz, 16-bit) that the engine
sample scene loops. Deterministic: the same bytes on every run. The build writes it into
the build tree's sounds (see cmake/GeneratedAssets.cmake).

Usage: tools/sounds/make_sample_chime.py --out DIR"""
import argparse
import math
import os
import struct

RATE = 22050
SECONDS = 1.5
NOTES = [(0.0, 659.25), (0.35, 987.77)]  # E5 then B5


def sample(t):
    v = 0.0
    for start, freq in NOTES:
        if t >= start:
            age = t - start
            v += math.sin(2 * math.pi * freq * age) * math.exp(-4.0 * age) * 0.35
    return max(-1.0, min(1.0, v))


def main():
    parser = argparse.ArgumentParser(description="Writes the sample scene's chime as a WAV file.")
    parser.add_argument("--out", required=True, help="output folder")
    args = parser.parse_args()
    frames = b"".join(struct.pack("<h", int(sample(i / RATE) * 32767)) for i in range(int(RATE * SECONDS)))
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(frames)) + frames
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "SampleChime.wav"), "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    main()
