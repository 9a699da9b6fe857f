#!/usr/bin/python3
"""Synthesises the nine sound clips of the game into assets/sounds.

Usage: /usr/bin/python3 assets/tools/make_sounds.py

Standard library only. Every clip is mono, 8-bit unsigned PCM in a RIFF WAVE file, at the sample
rate and length the game was designed with. The noise comes from a fixed seed, so the files come
out byte for byte the same on every run.
"""

import math
import os
import random
import struct

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sounds"))
TWO_PI = 2 * math.pi


class Clip:
    def __init__(self, rate, seconds):
        self.rate = rate
        self.n = int(round(rate * seconds))
        self.s = [0.0] * self.n

    def t(self, i):
        return i / self.rate

    def add(self, start, samples):
        """Mixes `samples` in from `start` seconds on; whatever runs past the end is cut."""
        i0 = int(round(start * self.rate))
        for j, v in enumerate(samples):
            if i0 + j >= self.n:
                break
            self.s[i0 + j] += v

    def fade(self, fade_in, fade_out):
        a, b = int(fade_in * self.rate), int(fade_out * self.rate)
        for i in range(min(a, self.n)):
            self.s[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
        for i in range(min(b, self.n)):
            self.s[self.n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)

    def normalise(self, peak):
        top = max(abs(v) for v in self.s) or 1.0
        self.s = [v * peak / top for v in self.s]

    def pcm8(self):
        return bytes(max(0, min(255, int(round(128 + 127 * v)))) for v in self.s)


def write_wave(path, rate, data):
    """A canonical RIFF WAVE file: PCM, one channel, 8 bits; odd data gets its pad byte."""
    pad = b"\x00" if len(data) % 2 else b""
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" +
            struct.pack("<I", len(data)) + data + pad)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


# --- building blocks ------------------------------------------------------------------------


def tone(rate, seconds, freq, partials=((1, 1.0),), attack=0.005, decay=0.3, vibrato=0.0,
         glide=None):
    """A note: `partials` are (multiple, level); `decay` is the time constant of the fall;
    `glide` (target, time constant) bends the pitch; partials above 0.45 x rate are left out."""
    out = []
    phase = 0.0
    n = int(seconds * rate)
    for i in range(n):
        t = i / rate
        f = freq
        if glide:
            f = glide[0] + (freq - glide[0]) * math.exp(-t / glide[1])
        if vibrato:
            f *= 1 + vibrato * math.sin(TWO_PI * 5.5 * t) * min(1.0, t / 0.25)
        phase += TWO_PI * f / rate
        env = min(1.0, t / attack) * math.exp(-t / decay)
        v = sum(level * math.sin(phase * k) for k, level in partials if f * k < 0.45 * rate)
        out.append(env * v)
    return out


def brass(rate, seconds, freq, level=1.0):
    """A bright, brass-like note whose upper partials open up after the attack."""
    n = int(seconds * rate)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = freq * (1 + 0.004 * math.sin(TWO_PI * 5.0 * t) * min(1.0, t / 0.3))
        phase += TWO_PI * f / rate
        body = min(1.0, t / 0.03) * (0.75 + 0.25 * math.exp(-t / 0.08))
        release = min(1.0, (seconds - t) / 0.06)
        bright = min(1.0, t / 0.05)
        v = 0.0
        for k in range(1, 12):
            if f * k >= 0.45 * rate:
                break
            v += math.sin(phase * k) * (1.0 / k ** 0.9) * (bright ** (0.3 * k))
        out.append(level * body * release * v)
    return out


def noise(rng, count):
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def lowpass(samples, rate, cutoff):
    """One-pole low-pass; `cutoff` is a number or a function of the time in seconds."""
    y = 0.0
    out = []
    for i, x in enumerate(samples):
        fc = cutoff(i / rate) if callable(cutoff) else cutoff
        a = 1 - math.exp(-TWO_PI * fc / rate)
        y += a * (x - y)
        out.append(y)
    return out


def bandpass(samples, rate, centre, q):
    """A two-pole resonator (RBJ band-pass, constant peak gain)."""
    w = TWO_PI * centre / rate
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def echo(samples, rate, delay, gain, repeats):
    out = list(samples)
    d = int(delay * rate)
    for r in range(1, repeats + 1):
        g = gain ** r
        for i in range(len(samples)):
            if i + r * d < len(out):
                out[i + r * d] += g * samples[i]
    return out


# --- the clips ------------------------------------------------------------------------------


def blast(rng):
    """An explosion: a noise burst whose colour darkens as it dies, over a falling thump."""
    c = Clip(22050, 0.62)
    burst = lowpass(noise(rng, c.n), c.rate, lambda t: 300 + 5200 * math.exp(-t / 0.09))
    for i in range(c.n):
        t = c.t(i)
        env = min(1.0, t / 0.004) * (0.55 * math.exp(-t / 0.06) + 0.45 * math.exp(-t / 0.22))
        c.s[i] += 2.2 * burst[i] * env
    c.add(0, tone(c.rate, 0.62, 120, ((1, 1.0), (2, 0.3)), attack=0.004, decay=0.13,
                  glide=(38, 0.12)))
    crackle = [0.0] * c.n
    for _ in range(40):
        i = int(rng.uniform(0.02, 0.45) * c.rate)
        crackle[i] = rng.uniform(-1, 1) * math.exp(-i / c.rate / 0.2)
    c.s = [a + 0.7 * b for a, b in zip(c.s, bandpass(crackle, c.rate, 2500, 1.5))]
    c.fade(0.002, 0.05)
    c.normalise(0.74)
    return c


def bloomer(rng):
    """A short, dull click for a move that is not allowed."""
    c = Clip(22050, 0.01)
    for i in range(c.n):
        t = c.t(i)
        square = 1.0 if math.sin(TWO_PI * 620 * t) >= 0 else -1.0
        c.s[i] = (0.6 * square + 0.4 * math.sin(TWO_PI * 310 * t)) * math.exp(-t / 0.004)
    c.s = lowpass(c.s, c.rate, 4000)
    c.normalise(0.6)
    return c


def fin(rng):
    """Game over: a calm phrase stepping down to a low, fading chord."""
    c = Clip(11025, 2.74)
    soft = ((1, 1.0), (2, 0.28), (3, 0.1), (4, 0.04))
    phrase = [(0.00, 659.3, 0.55), (0.38, 523.3, 0.55), (0.76, 440.0, 0.6), (1.16, 329.6, 1.5)]
    for start, f, length in phrase:
        c.add(start, tone(c.rate, length + 0.3, f, soft, attack=0.02, decay=length * 0.8))
    c.add(1.16, tone(c.rate, 1.55, 220.0, soft, attack=0.05, decay=0.9))
    c.add(1.16, tone(c.rate, 1.55, 261.6, soft, attack=0.05, decay=0.9, vibrato=0.003))
    c.s = echo(c.s, c.rate, 0.11, 0.28, 3)
    c.fade(0.01, 0.25)
    c.normalise(0.62)
    return c


def insert(rng):
    """A piece drops in: a soft pop with a small bell-like plink."""
    c = Clip(11025, 0.23)
    c.add(0, tone(c.rate, 0.23, 1250, ((1, 1.0),), attack=0.002, decay=0.045, glide=(740, 0.018)))
    c.add(0.004, tone(c.rate, 0.22, 1760, ((1, 0.35), (2.76, 0.12)), attack=0.002, decay=0.05))
    c.fade(0.002, 0.03)
    c.normalise(0.62)
    return c


def move(rng):
    """A wooden piece set down and slid a little."""
    c = Clip(22050, 0.18)
    for f, level, tau in ((430, 1.0, 0.018), (1130, 0.55, 0.009), (2380, 0.3, 0.005)):
        c.add(0, tone(c.rate, 0.1, f, ((1, level),), attack=0.0008, decay=tau))
    knock = lowpass(noise(rng, int(0.004 * c.rate)), c.rate, 3000)
    c.add(0, [v * 1.5 * (1 - i / len(knock)) for i, v in enumerate(knock)])
    slide_len = int(0.14 * c.rate)
    slide = bandpass(noise(rng, slide_len), c.rate, 900, 0.8)
    env = [math.sin(math.pi * i / slide_len) ** 2 * 0.5 for i in range(slide_len)]
    c.add(0.03, [a * b for a, b in zip(slide, env)])
    c.fade(0.001, 0.02)
    c.normalise(0.64)
    return c


def origin(rng):
    """A new game: a quick rising arpeggio that rings out."""
    c = Clip(22050, 0.66)
    bell = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
    for k, f in enumerate((523.3, 659.3, 784.0, 1046.5)):
        c.add(0.1 * k, tone(c.rate, 0.66 - 0.1 * k, f, bell, attack=0.004,
                            decay=0.09 if k < 3 else 0.2))
    c.add(0.3, tone(c.rate, 0.36, 523.3, bell, attack=0.01, decay=0.2))
    c.fade(0.003, 0.06)
    c.normalise(0.66)
    return c


def take(rng):
    """A piece picked up: a light tick and a tiny rising blip."""
    c = Clip(11025, 0.18)
    c.add(0, tone(c.rate, 0.05, 2500, ((1, 1.0), (1.48, 0.5)), attack=0.0005, decay=0.004))
    c.add(0, tone(c.rate, 0.06, 900, ((1, 0.5),), attack=0.0008, decay=0.01))
    c.add(0.03, tone(c.rate, 0.1, 1250, ((1, 0.18),), attack=0.01, decay=0.03, glide=(1500, 0.05)))
    c.fade(0.0005, 0.03)
    c.normalise(0.55)
    return c


def trscribe(rng):
    """A record written down: two quick quill strokes and a small chime."""
    c = Clip(22050, 0.51)
    for start, length, centre in ((0.0, 0.11, 3600), (0.13, 0.12, 4300)):
        n = int(length * c.rate)
        grain = bandpass(noise(rng, n), c.rate, centre, 2.2)
        env = []
        for i in range(n):
            t = i / c.rate
            stroke = math.sin(math.pi * i / n)
            jitter = 0.6 + 0.4 * math.sin(TWO_PI * 38 * t + 3 * math.sin(TWO_PI * 11 * t))
            env.append(stroke * jitter)
        c.add(start, [0.9 * a * b for a, b in zip(grain, env)])
    chime = ((1, 1.0), (2.0, 0.3), (2.76, 0.18))
    c.add(0.27, tone(c.rate, 0.24, 1568.0, chime, attack=0.002, decay=0.09))
    c.add(0.3, tone(c.rate, 0.21, 2093.0, chime, attack=0.002, decay=0.08))
    c.fade(0.003, 0.04)
    c.normalise(0.6)
    return c


def yeah(rng):
    """A new record: a brass fanfare ending on a held major chord."""
    c = Clip(11025, 3.14)
    calls = [(0.0, 392.0, 0.13), (0.16, 392.0, 0.13), (0.32, 392.0, 0.13), (0.48, 523.3, 0.42),
             (0.96, 659.3, 0.2), (1.2, 784.0, 0.2)]
    for start, f, length in calls:
        c.add(start, brass(c.rate, length, f))
    for f in (523.3, 659.3, 784.0, 1046.5):
        c.add(1.44, brass(c.rate, 1.68, f, level=0.55))
    roll_len = int(0.45 * c.rate)
    roll = lowpass(noise(rng, roll_len), c.rate, 700)
    c.add(1.0, [v * 0.8 * (i / roll_len) ** 2 for i, v in enumerate(roll)])
    c.add(1.44, tone(c.rate, 1.2, 98.0, ((1, 0.9), (2, 0.3)), attack=0.003, decay=0.35))
    for i in range(c.n):
        t = c.t(i)
        if t > 1.44:
            c.s[i] *= math.exp(-(t - 1.44) / 1.4)
    c.s = echo(c.s, c.rate, 0.09, 0.22, 2)
    c.fade(0.005, 0.35)
    c.normalise(0.66)
    return c


CLIPS = {
    "BLAST": blast,
    "BLOOMER": bloomer,
    "FIN": fin,
    "INSERT": insert,
    "MOVE": move,
    "ORIGIN": origin,
    "TAKE": take,
    "TRSCRIBE": trscribe,
    "YEAH": yeah,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in CLIPS.items():
        clip = make(random.Random(name))
        write_wave(os.path.join(OUT, name + ".wav"), clip.rate, clip.pcm8())
        print("wrote sounds/%s.wav: %d Hz, %d samples" % (name, clip.rate, clip.n))


if __name__ == "__main__":
    main()
