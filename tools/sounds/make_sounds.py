#!/usr/bin/env python3
"""Synthesises every sound of the game as 16-bit mono WAV files
at 22050 Hz: five music tracks of about a minute (bells, pads, plucked bass and drums
over a chord progression, with a melody made from two motifs) and the effects (clicks,
coins, snow crunches, whooshes, fireworks, jingles, a dog's bark and emoji voices).

Everything comes from our own oscillators, noise and a seeded generator, so two runs
write the same bytes. Standard library only.

The build runs it into the build tree (cmake/GeneratedAssets.cmake), one sound per
call so that they are made in parallel; the WAVs are not kept in the repository.

Usage: tools/sounds/make_sounds.py --out DIR [NAME ...]
       tools/sounds/make_sounds.py --list
"""
import argparse
import array
import math
import os
import sys
import wave

SR = 22050
TWO_PI = 2.0 * math.pi


class Rng:
    """xorshift32: the same sequence on every machine and Python version."""

    def __init__(self, seed):
        self.s = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        x = self.s
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.s = x
        return x

    def uniform(self, a=0.0, b=1.0):
        return a + (b - a) * (self.next() / 4294967295.0)

    def choice(self, seq):
        return seq[self.next() % len(seq)]


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def samples(seconds):
    return max(1, int(seconds * SR))


def lowpass_coef(cutoff):
    return 1.0 - math.exp(-TWO_PI * min(cutoff, SR * 0.45) / SR)


def mix(dst, src, at, gain=1.0):
    """Adds src into dst from sample index `at`, clipped to dst's length."""
    n = min(len(src), len(dst) - at)
    for i in range(max(0, n)):
        dst[at + i] += src[i] * gain


def envelope(buf, attack=0.005, release=0.02):
    n = len(buf)
    a, r = samples(attack), samples(release)
    for i in range(min(a, n)):
        buf[i] *= i / a
    for i in range(min(r, n)):
        buf[n - 1 - i] *= i / r
    return buf


def master(buf, loudness, peak):
    """Brings the level to `loudness` (RMS), without letting the peaks pass `peak`:
    quiet, spiky sounds are limited softly instead of staying faint."""
    rms = math.sqrt(sum(v * v for v in buf) / len(buf)) or 1e-9
    g = loudness / rms
    return [peak * math.tanh(v * g / peak) for v in buf]


# --- instruments ------------------------------------------------------------------------

def bell(freq, dur, amp=1.0):
    """Glockenspiel-like: inharmonic partials, each dying faster than the last."""
    n = samples(dur)
    out = [0.0] * n
    for ratio, level, life in ((1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (2.76, 0.3, 0.4), (5.4, 0.12, 0.2)):
        f = freq * ratio
        if f > SR * 0.45:
            continue
        w = TWO_PI * f / SR
        k = math.exp(-5.0 / (life * dur * SR))
        a = level * amp
        for i in range(n):
            out[i] += a * math.sin(w * i)
            a *= k
    return envelope(out, 0.002, 0.01)


def pluck(freq, dur, rng, amp=1.0, damping=0.996):
    """Karplus-Strong string."""
    n = samples(dur)
    period = max(2, int(round(SR / freq)))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    out = [0.0] * n
    for i in range(n):
        j = i % period
        v = line[j]
        line[j] = damping * 0.5 * (v + line[(j + 1) % period])
        out[i] = v * amp
    return envelope(out, 0.001, 0.02)


def pad(freqs, dur, cutoff=1400.0, amp=0.25):
    """Soft chord of detuned saws through a low-pass, slow attack and release."""
    n = samples(dur)
    raw = [0.0] * n
    for f in freqs:
        for detune in (0.996, 1.004):
            inc = f * detune / SR
            phase = (f * 7.31) % 1.0
            for i in range(n):
                raw[i] += 2.0 * phase - 1.0
                phase += inc
                if phase >= 1.0:
                    phase -= 1.0
    a = lowpass_coef(cutoff)
    y = 0.0
    for i in range(n):
        y += a * (raw[i] - y)
        raw[i] = y * amp / len(freqs)
    return envelope(raw, min(0.4, dur / 3), min(0.6, dur / 3))


def bass(freq, dur, amp=0.6):
    n = samples(dur)
    w = TWO_PI * freq / SR
    k = math.exp(-3.0 / (dur * SR))
    out, a = [0.0] * n, amp
    for i in range(n):
        out[i] = a * (math.sin(w * i) + 0.3 * math.sin(2 * w * i) + 0.1 * math.sin(3 * w * i))
        a *= k
    return envelope(out, 0.004, 0.03)


def sweep(f0, f1, dur, amp=1.0, shape="sine", curve=1.0):
    """A tone gliding from f0 to f1 (curve > 1 lingers near f0)."""
    n = samples(dur)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = (i / n) ** curve
        f = f0 + (f1 - f0) * t
        phase += f / SR
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TWO_PI * p)
        elif shape == "saw":
            v = 2.0 * p - 1.0
        else:
            v = 1.0 if p < 0.5 else -1.0
        out[i] = v * amp
    return out


def noise(dur, rng, amp=1.0, cutoff=None, highpass=None):
    n = samples(dur)
    out = [rng.uniform(-amp, amp) for _ in range(n)]
    if cutoff:
        a, y = lowpass_coef(cutoff), 0.0
        for i in range(n):
            y += a * (out[i] - y)
            out[i] = y
    if highpass:
        a, y = lowpass_coef(highpass), 0.0
        for i in range(n):
            y += a * (out[i] - y)
            out[i] -= y
    return out


def decay(buf, seconds_to_silence):
    k = math.exp(-6.0 / (seconds_to_silence * SR))
    g = 1.0
    for i in range(len(buf)):
        buf[i] *= g
        g *= k
    return buf


def kick(amp=0.9):
    out = sweep(140.0, 42.0, 0.28, amp, curve=0.35)
    return decay(out, 0.3)


def snare(rng, amp=0.5):
    out = noise(0.2, rng, amp, cutoff=6000)
    mix(out, sweep(200.0, 170.0, 0.2, amp * 0.5), 0)
    return decay(out, 0.18)


def hat(rng, amp=0.18, length=0.05):
    return decay(noise(length, rng, amp, highpass=5000), length)


# --- music ------------------------------------------------------------------------------

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]

# Rhythms of a two-bar motif, in eighth notes: (start, length).
RHYTHMS = [
    [(0, 2), (2, 1), (3, 1), (4, 2), (6, 2), (8, 3), (11, 1), (12, 4)],
    [(0, 1), (1, 1), (2, 2), (4, 1), (5, 1), (6, 2), (8, 2), (10, 2), (12, 3)],
    [(0, 3), (3, 1), (4, 2), (6, 1), (7, 1), (8, 4), (12, 2), (14, 2)],
    [(0, 2), (2, 2), (4, 1), (5, 1), (6, 1), (7, 1), (8, 2), (10, 1), (11, 1), (12, 4)],
]


def degree_midi(root, scale, degree):
    return root + scale[degree % 7] + 12 * (degree // 7)


def make_motif(rng, rhythm):
    notes, degree = [], rng.choice([7, 9, 11])
    for start, length in rhythm:
        degree = max(5, min(14, degree + rng.choice([-2, -1, -1, 0, 1, 1, 2, 3, -3])))
        notes.append((start, length, degree))
    return notes


def song(seed, bpm, root, scale, progression, seconds, lead="bell", four_on_floor=False):
    rng = Rng(seed)
    eighth = 30.0 / bpm
    bar = 8 * eighth
    bars = max(8, int(round(seconds / bar / 4.0)) * 4)
    out = [0.0] * (samples(bars * bar) + samples(2.5))
    motifs = [make_motif(rng, rng.choice(RHYTHMS)) for _ in range(2)]
    # A A B A phrases over four bars each half; the middle four bars are a break.
    brk = range(bars // 2 - 2, bars // 2 + 2)

    for b in range(bars):
        t0 = b * bar
        at = samples(t0)
        chord_degree = progression[b % len(progression)]
        chord = [degree_midi(root, scale, chord_degree + k) for k in (0, 2, 4)]
        intro, outro, in_break = b < 4, b >= bars - 4, b in brk
        main = not (intro or outro or in_break)

        mix(out, pad([hz(m) for m in chord], bar + 0.3, cutoff=900 if in_break else 1500), at, 0.9)

        if not intro and not in_break:
            low = chord[0] - 24
            for step, length in ((0, 3), (3, 1), (4, 3), (7, 1)):
                note = low if step in (0, 4) else low + 12
                mix(out, bass(hz(note), length * eighth), at + samples(step * eighth), 0.55)

        if main or outro:
            for beat in range(4):
                bt = at + samples(beat * 2 * eighth)
                if four_on_floor or beat in (0, 2):
                    mix(out, kick(), bt, 0.8)
                if beat in (1, 3):
                    mix(out, snare(rng), bt, 0.6)
            for e in range(8):
                mix(out, hat(rng, length=0.08 if e % 2 else 0.04), at + samples(e * eighth), 0.7)
        elif in_break:
            for e in range(0, 8, 2):
                mix(out, hat(rng, 0.1), at + samples(e * eighth), 0.7)

        if intro or in_break:
            # Arpeggio of the chord, high and sparse.
            for e, k in enumerate((0, 1, 2, 1)):
                mix(out, bell(hz(chord[k] + 12), 1.2, 0.35), at + samples(e * 2 * eighth))
        if main:
            phrase = (b - 4) // 2 % 4
            motif = motifs[1 if phrase == 2 else 0]
            half = (b - 4) % 2
            for start, length, degree in motif:
                if start // 8 != half:
                    continue
                when = at + samples((start % 8) * eighth)
                midi = degree_midi(root, scale, degree)
                if start % 4 == 0:  # strong beats take the nearest chord tone
                    midi = min((c + 12 * o for c in chord for o in (1, 2)), key=lambda c: abs(c - midi))
                if lead == "bell":
                    mix(out, bell(hz(midi), max(0.5, length * eighth * 2), 0.5), when)
                else:
                    mix(out, pluck(hz(midi), length * eighth + 0.3, rng, 0.55), when)
                    mix(out, bell(hz(midi + 12), 0.4, 0.12), when)
    return out


MUSIC = {
    # The home screen: calm, bells over a soft pad.
    "BgMusic_16": dict(seed=16, bpm=96, root=53, scale=MAJOR, progression=[0, 5, 3, 4], seconds=62, lead="bell"),
    # The race queue.
    "BgMusic_8": dict(seed=8, bpm=128, root=48, scale=MAJOR, progression=[0, 4, 5, 3], seconds=62, lead="pluck",
                      four_on_floor=True),
    "BgMusic_9": dict(seed=9, bpm=120, root=45, scale=MINOR, progression=[0, 5, 2, 6], seconds=62, lead="bell"),
    "BgMusic_12": dict(seed=12, bpm=136, root=50, scale=MAJOR, progression=[0, 3, 4, 4], seconds=62, lead="pluck"),
    "BgMusic_13": dict(seed=13, bpm=112, root=52, scale=MINOR, progression=[0, 3, 6, 4], seconds=62, lead="bell",
                       four_on_floor=True),
}


# --- effects ----------------------------------------------------------------------------

def fx_button_click(rng):
    out = decay(sweep(2200.0, 1400.0, 0.05, 0.8), 0.04)
    mix(out, decay(noise(0.01, rng, 0.5, highpass=3000), 0.01), 0)
    return out


def fx_coin(rng):
    out = [0.0] * samples(0.45)
    mix(out, bell(hz(83), 0.12, 0.8), 0)
    mix(out, bell(hz(88), 0.4, 0.9), samples(0.07))
    return out


def fx_coin_bag(rng):
    out = [0.0] * samples(1.3)
    for _ in range(16):
        at = samples(rng.uniform(0.0, 0.9))
        mix(out, bell(rng.uniform(2000.0, 3800.0), rng.uniform(0.1, 0.25), rng.uniform(0.3, 0.7)), at)
    mix(out, decay(noise(0.3, rng, 0.3, cutoff=3000), 0.3), 0)
    return out


def crunch(dur, rng, grains, cutoff):
    out = [0.0] * samples(dur)
    for _ in range(grains):
        g = decay(noise(rng.uniform(0.01, 0.03), rng, rng.uniform(0.3, 1.0), cutoff=cutoff), 0.02)
        mix(out, g, samples(rng.uniform(0.0, dur - 0.03)))
    return out


def fx_fill_bridge(rng):
    return envelope(crunch(0.18, rng, 10, 2500), 0.005, 0.05)


def fx_roll_snowball(rng):
    out = noise(0.85, rng, 0.5, cutoff=500)
    for i in range(len(out)):  # the ball's turns as a slow swell
        out[i] *= 0.6 + 0.4 * math.sin(TWO_PI * 5.0 * i / SR)
    mix(out, crunch(0.85, rng, 18, 1800), 0, 0.5)
    return envelope(out, 0.05, 0.2)


def fx_snowball_explosion(rng):
    n = samples(0.9)
    src = noise(0.9, rng, 1.0)
    out, y = [0.0] * n, 0.0
    for i in range(n):  # a low-pass closing from bright to dull
        y += lowpass_coef(4000.0 * (1.0 - i / n) + 200.0) * (src[i] - y)
        out[i] = y
    decay(out, 0.8)
    mix(out, decay(sweep(90.0, 40.0, 0.4, 0.9), 0.4), 0)
    return out


def fx_whoosh(rng, dur=0.8, rising=True):
    n = samples(dur)
    src = noise(dur, rng, 1.0)
    out, lo, y = [0.0] * n, 0.0, 0.0
    for i in range(n):
        t = i / n
        cutoff = 300.0 + 3500.0 * (t if rising else 1.0 - t)
        y += lowpass_coef(cutoff) * (src[i] - y)
        lo += lowpass_coef(cutoff * 0.3) * (y - lo)
        out[i] = (y - lo) * math.sin(math.pi * t)
    return out


def fx_spring(rng):
    n = samples(0.6)
    out, phase = [0.0] * n, 0.0
    for i in range(n):
        t = i / SR
        f = (200.0 + 300.0 * t / 0.6) * (1.0 + 0.35 * math.sin(TWO_PI * 14.0 * t) * math.exp(-4.0 * t))
        phase += f / SR
        out[i] = math.sin(TWO_PI * phase) * math.exp(-2.5 * t)
    return envelope(out, 0.003, 0.05)


def fx_grounding(rng):
    out = decay(sweep(100.0, 40.0, 0.4, 0.9, curve=0.5), 0.35)
    mix(out, decay(noise(0.15, rng, 0.5, cutoff=900), 0.12), 0)
    return out


def crackle(dur, rng, count, amp):
    out = [0.0] * samples(dur)
    for _ in range(count):
        t = rng.uniform(0.0, dur - 0.02) ** 1.0
        g = decay(noise(0.008, rng, amp * rng.uniform(0.3, 1.0), highpass=2000), 0.008)
        mix(out, g, samples(t), math.exp(-2.0 * t / dur))
    return out


def fx_firework_1(rng):
    out = [0.0] * samples(1.8)
    mix(out, envelope(sweep(700.0, 2600.0, 0.7, 0.35), 0.05, 0.05), 0)
    mix(out, decay(noise(0.5, rng, 0.9, cutoff=1500), 0.4), samples(0.7))
    mix(out, crackle(1.0, rng, 60, 0.6), samples(0.75))
    return out


def fx_firework_2(rng):
    out = [0.0] * samples(2.2)
    boom = decay(noise(0.8, rng, 1.0, cutoff=400), 0.7)
    mix(boom, decay(sweep(70.0, 35.0, 0.6, 0.8), 0.6), 0)
    mix(out, boom, 0)
    mix(out, crackle(1.9, rng, 90, 0.5), samples(0.15))
    return out


def fx_level_complete(rng):
    out = [0.0] * samples(2.4)
    for k, m in enumerate((72, 76, 79, 84)):
        mix(out, bell(hz(m), 0.6, 0.7), samples(k * 0.12))
        mix(out, pluck(hz(m - 12), 0.5, rng, 0.5), samples(k * 0.12))
    for m in (72, 76, 79, 84):
        mix(out, bell(hz(m), 1.8, 0.45), samples(0.55))
    mix(out, pad([hz(m) for m in (60, 64, 67)], 1.8, 2200, 0.6), samples(0.5))
    return out


def fx_level_fail(rng):
    out = [0.0] * samples(2.3)
    for k, (m, dur) in enumerate(((67, 0.35), (66, 0.35), (65, 0.35), (64, 1.1))):
        n = samples(dur)
        tone, phase = [0.0] * n, 0.0
        for i in range(n):
            t = i / SR
            f = hz(m) / 2 * (1.0 + 0.012 * math.sin(TWO_PI * 5.5 * t) * min(1.0, t * 3))
            phase += f / SR
            tone[i] = 2.0 * (phase % 1.0) - 1.0
        a, y = 0.0, 0.0
        for i in range(n):  # the "wah": the filter opens, then closes
            a = lowpass_coef(400.0 + 1400.0 * math.sin(math.pi * i / n))
            y += a * (tone[i] - y)
            tone[i] = y * 0.6
        mix(out, envelope(tone, 0.02, 0.08), samples(k * 0.4))
    return out


def fx_dog_barking(rng):
    out = [0.0] * samples(0.8)
    for start in (0.0, 0.32):
        bark = sweep(rng.uniform(520.0, 600.0), 260.0, 0.16, 0.8, shape="saw", curve=0.6)
        a, y = lowpass_coef(1600.0), 0.0
        for i in range(len(bark)):
            y += a * (bark[i] - y)
            bark[i] = y
        mix(bark, noise(0.16, rng, 0.25, cutoff=2500), 0)
        mix(out, envelope(decay(bark, 0.2), 0.004, 0.03), samples(start))
    return out


def fx_emoji_funny_1(rng):  # a giggle
    out = [0.0] * samples(0.8)
    for k in range(5):
        f = 950.0 - 60.0 * k
        chirp = envelope(sweep(f * 1.15, f, 0.09, 0.6), 0.01, 0.03)
        mix(out, chirp, samples(k * 0.13))
    return out


def fx_emoji_funny_2(rng):  # a slide whistle up
    out = sweep(600.0, 1500.0, 0.5, 0.6, curve=1.5)
    for i in range(len(out)):
        out[i] *= 1.0 + 0.2 * math.sin(TWO_PI * 9.0 * i / SR)
    return envelope(out, 0.02, 0.08)


def fx_emoji_funny_3(rng):  # ta-da
    out = [0.0] * samples(0.9)
    mix(out, bell(hz(79), 0.3, 0.7), 0)
    mix(out, bell(hz(84), 0.7, 0.8), samples(0.15))
    mix(out, bell(hz(88), 0.6, 0.4), samples(0.15))
    return out


def fx_emoji_angry_1(rng):  # a grumble
    out = sweep(120.0, 95.0, 0.6, 0.7, shape="saw")
    a, y = lowpass_coef(700.0), 0.0
    for i in range(len(out)):
        y += a * (out[i] - y)
        out[i] = y * (0.6 + 0.4 * math.sin(TWO_PI * 11.0 * i / SR))
    return envelope(out, 0.03, 0.1)


def fx_emoji_angry_2(rng):  # hmph
    out = [0.0] * samples(0.36)
    mix(out, decay(noise(0.12, rng, 0.5, cutoff=1800), 0.12), 0)
    mix(out, envelope(sweep(320.0, 150.0, 0.3, 0.6, shape="saw", curve=0.7), 0.01, 0.06), samples(0.03))
    return out


def fx_emoji_angry_3(rng):  # a buzzer
    out = [0.0] * samples(0.55)
    for start in (0.0, 0.28):
        mix(out, envelope(sweep(150.0, 140.0, 0.2, 0.4, shape="square"), 0.005, 0.02), samples(start))
    return out


EFFECTS = {
    "ButtonClick": fx_button_click,
    "Coin": fx_coin,
    "CoinBag": fx_coin_bag,
    "FillUpBridgeSnow": fx_fill_bridge,
    "RollSnowBall": fx_roll_snowball,
    "SnowBallExplosion": fx_snowball_explosion,
    "StartSlideBridge": lambda rng: fx_whoosh(rng, 0.8, True),
    "StartSpringBridge": fx_spring,
    "Grounding": fx_grounding,
    "Firework_1": fx_firework_1,
    "Firework_2": fx_firework_2,
    "Level_Complete": fx_level_complete,
    "Level_Fail": fx_level_fail,
    "DogBarking": fx_dog_barking,
    "EmojiFunny_1": fx_emoji_funny_1,
    "EmojiFunny_2": fx_emoji_funny_2,
    "EmojiFunny_3": fx_emoji_funny_3,
    "EmojiAngry_1": fx_emoji_angry_1,
    "EmojiAngry_2": fx_emoji_angry_2,
    "EmojiAngry_3": fx_emoji_angry_3,
}


def write_wav(path, buf):
    pcm = array.array("h", (int(round(max(-1.0, min(1.0, v)) * 32767.0)) for v in buf))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def main():
    parser = argparse.ArgumentParser(description="Writes the game's sounds as WAV files.")
    parser.add_argument("names", nargs="*", help="only these sounds (default: all)")
    parser.add_argument("--out", help="output folder")
    parser.add_argument("--list", action="store_true", help="print the names of the sounds and exit")
    args = parser.parse_args()
    jobs = [(name, lambda p=params: song(**p), 0.16) for name, params in MUSIC.items()]
    jobs += [(name, lambda f=fn, s=i: f(Rng(1000 + s)), 0.2) for i, (name, fn) in enumerate(EFFECTS.items())]
    if args.list:
        print("\n".join(job[0] for job in jobs))
        return
    if not args.out:
        parser.error("--out is required")
    unknown = set(args.names) - {job[0] for job in jobs}
    if unknown:
        parser.error("unknown sound(s): " + ", ".join(sorted(unknown)))
    os.makedirs(args.out, exist_ok=True)
    for name, make, loudness in jobs:
        if args.names and name not in args.names:
            continue
        buf = master(make(), loudness, 0.9)
        write_wav(os.path.join(args.out, name + ".wav"), buf)
        print("%-18s %6.2f s" % (name, len(buf) / SR))


if __name__ == "__main__":
    main()
