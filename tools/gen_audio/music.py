"""Music loops: a small arranger (chords, bass, arpeggio, melody, percussion) rendered as seamless loops."""
import random

from synth import *
from sfx import BELL, MARIMBA

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]

FLUTE = ((1, 1.0), (2, 0.18), (3, 0.06))
PAD = ((1, 1.0), (2, 0.28), (3, 0.1), (4, 0.04))
BASS = ((1, 1.0), (2, 0.35), (3, 0.1))


def deg(root, scale, d, octave=0):
    """MIDI note of scale degree d (0-based, may exceed the octave)."""
    o, k = divmod(d, len(scale))
    return root + 12 * (octave + o) + scale[k]


def chord(root, scale, d):
    return [deg(root, scale, d + i) for i in (0, 2, 4)]


class Track:
    def __init__(self, bpm, beats, bars, seed):
        self.bpm, self.beats, self.bars = bpm, beats, bars
        self.beat = 60.0 / bpm
        self.length = self.beat * beats * bars
        self.n = int(round(self.length * SR))
        self.out = [0.0] * (self.n + int(3 * SR))
        self.rng = random.Random(seed)

    def at(self, beat):
        return int(round(beat * self.beat * SR))

    def put(self, sound, beat, gain):
        add(self.out, sound, self.at(beat), gain)

    def render(self, wet=0.28):
        x = reverb(self.out, wet, 0.86, 0.35, tail=0.1)
        x = fold(x, self.n)
        return normalize(soft_clip(scale(normalize(x, 1.0), 1.2)), 0.8)


def instrument(kind, m, dur, rng):
    f = midi(m)
    if kind == "harp":
        return pluck(f, max(dur, 1.2), 0.55, rng.randrange(1 << 20))
    if kind == "guitar":
        return pluck(f, max(dur, 0.9), 0.35, rng.randrange(1 << 20))
    if kind == "marimba":
        return tone(f, 0.9, MARIMBA, env_exp(int(0.9 * SR), 0.22))
    if kind == "bell":
        return tone(f, 1.6, BELL, env_exp(int(1.6 * SR), 0.5))
    if kind == "flute":
        d = dur * 0.95
        return tone(f, d + 0.15, FLUTE, env_adsr(int((d + 0.15) * SR), 0.06, 0.1, 0.8, 0.18), vibrato=0.006)
    if kind == "bass":
        return tone(f, dur + 0.1, BASS, env_adsr(int((dur + 0.1) * SR), 0.01, 0.3, 0.55, 0.12))
    raise ValueError(kind)


def pad(t, notes, beat, beats, gain, attack=0.4):
    d = beats * t.beat + 0.6
    for m in notes:
        for det in (0.998, 1.002):
            e = env_adsr(int(d * SR), attack, 0.4, 0.8, 0.7)
            t.put(tone(midi(m) * det, d, PAD, e), beat, gain)


def drum(kind, seed):
    if kind == "kick":
        return tone(110, 0.3, ((1, 1.0),), env_exp(int(0.3 * SR), 0.09, 0.002), glide_to=45)
    if kind == "tom":
        return tone(180, 0.45, ((1, 1.0), (1.6, 0.2)), env_exp(int(0.45 * SR), 0.14, 0.002), glide_to=110)
    if kind == "low_tom":
        return tone(95, 0.6, ((1, 1.0), (1.5, 0.25)), env_exp(int(0.6 * SR), 0.2, 0.002), glide_to=60)
    if kind == "shaker":
        d = 0.08
        return mul(highpass(noise(d, seed), 4000), env_adsr(int(d * SR), 0.02, 0.02, 0.4, 0.04))
    if kind == "rim":
        return tone(900, 0.05, ((1, 1.0), (2.3, 0.4)), env_exp(int(0.05 * SR), 0.01, 0.001))
    raise ValueError(kind)


def melody(t, root, scl, prog, lead, rhythms, octave, gain, start_bar=0, bars=None, seed_shift=0):
    """Chord tones on strong beats, steps in between; returns to the tonic in the last bar."""
    rng = random.Random(t.rng.random() + seed_shift)
    bars = bars or t.bars
    cur = 7 * octave + prog[0]
    for b in range(start_bar, start_bar + bars):
        ch = prog[b % len(prog)]
        pattern = rhythms[rng.randrange(len(rhythms))] if b % 4 != 3 else rhythms[0]
        pos = 0.0
        for k, dur in enumerate(pattern):
            strong = pos == 0 or abs(pos - t.beats / 2) < 1e-6
            if b == start_bar + bars - 1 and k == len(pattern) - 1:
                target = 7 * octave  # resolve home so the loop joins
            elif strong:
                options = [7 * octave + ch + i for i in (0, 2, 4, 7)]
                target = min(options, key=lambda o: abs(o - cur) + rng.random() * 2.5)
            else:
                target = cur + rng.choice((-1, 1, 1, -1, 2, -2))
            target = max(7 * octave - 3, min(7 * octave + 9, target))
            if dur > 0:
                m = deg(root, scl, target)
                t.put(instrument(lead, m, dur * t.beat, rng), b * t.beats + pos, gain)
            cur = target
            pos += abs(dur)


def track_menu():
    """A gentle waltz for the menu: harp and flute in C."""
    t = Track(92, 3, 16, 101)
    root, scl = 60, MAJOR
    prog = [0, 5, 3, 4, 0, 3, 1, 4]
    for b in range(t.bars):
        c = chord(root, scl, prog[b % 8])
        pad(t, [m - 12 for m in c], b * 3, 3, 0.05)
        t.put(instrument("bass", deg(root, scl, prog[b % 8], -2), t.beat * 1.5, t.rng), b * 3, 0.28)
        for k, m in enumerate([c[0], c[1], c[2], c[1] + 12, c[2], c[1]]):
            t.put(instrument("harp", m, 1.0, t.rng), b * 3 + k * 0.5, 0.16)
    melody(t, root, scl, prog, "flute", [[1.5, 0.5, 1], [1, 1, 1], [2, 1], [0.5, 0.5, 1, 1], [3]], 1, 0.2, 0, 8)
    melody(t, root, scl, prog, "bell", [[1, 1, 1], [1.5, 0.5, 1], [2, 1], [3]], 1, 0.16, 8, 8, 1)
    return t.render(0.32)


def track_meadow():
    """World 1: a bright walk through the meadow, marimba and flute in G, 4/4."""
    t = Track(108, 4, 16, 202)
    root, scl = 55, MAJOR
    prog = [0, 4, 5, 3, 0, 4, 3, 4]
    for b in range(t.bars):
        d = prog[b % 8]
        c = chord(root, scl, d)
        pad(t, c, b * 4, 4, 0.035)
        for k, bb in enumerate((0, 1.5, 2, 3)):
            m = deg(root, scl, d, -1) if k != 1 else deg(root, scl, d + 4, -1)
            t.put(instrument("bass", m, t.beat * 0.8, t.rng), b * 4 + bb, 0.26)
        for k in range(8):
            m = [c[0] + 12, c[2], c[1] + 12, c[2]][k % 4]
            t.put(instrument("marimba", m, 0.5, t.rng), b * 4 + k * 0.5, 0.11)
        for k in range(8):
            t.put(drum("shaker", b * 8 + k), b * 4 + k * 0.5, 0.05 if k % 2 else 0.08)
        t.put(drum("kick", 0), b * 4, 0.25)
        t.put(drum("kick", 0), b * 4 + 2, 0.18)
    rh = [[1, 1, 1.5, 0.5], [0.5, 0.5, 1, 2], [1.5, 0.5, 2], [1, 1, 2], [2, 1, 1], [-1, 1, 1, 1]]
    melody(t, root + 12, scl, prog, "flute", rh, 0, 0.2, 0, 8)
    melody(t, root + 12, scl, prog, "marimba", rh, 0, 0.22, 8, 8, 2)
    return t.render(0.26)


def track_river():
    """World 2: flowing harp arpeggios like running water, bells on top, D major in 6/8 feel."""
    # counted in eighth notes: six per bar at 168 a minute
    t = Track(168, 6, 16, 303)
    root, scl = 62, MAJOR
    prog = [0, 5, 3, 4, 0, 2, 1, 4]
    for b in range(t.bars):
        d = prog[b % 8]
        c = chord(root, scl, d)
        pad(t, [m - 12 for m in c], b * 6, 6, 0.045, 0.6)
        t.put(instrument("bass", deg(root, scl, d, -2), t.beat * 2.5, t.rng), b * 6, 0.26)
        t.put(instrument("bass", deg(root, scl, d + 4, -2), t.beat * 1.5, t.rng), b * 6 + 3, 0.16)
        arp = [c[0], c[1], c[2], c[0] + 12, c[2], c[1]]
        for k, m in enumerate(arp):
            t.put(instrument("harp", m, 1.0, t.rng), b * 6 + k, 0.15)
        t.put(drum("shaker", b), b * 6 + 3, 0.03)
    rh = [[3, 2, 1], [2, 1, 3], [1, 1, 1, 3], [6], [3, 3]]
    melody(t, root + 12, scl, prog, "bell", rh, 0, 0.17, 0, 8)
    melody(t, root + 12, scl, prog, "flute", rh, 0, 0.17, 8, 8, 3)
    return t.render(0.34)


def track_volcano():
    """World 3: warm but mysterious, A dorian, plucked ostinato over low toms."""
    t = Track(100, 4, 16, 404)
    root, scl = 57, DORIAN
    prog = [0, 0, 6, 3, 0, 5, 6, 4]
    for b in range(t.bars):
        d = prog[b % 8]
        c = chord(root, scl, d)
        pad(t, [m - 12 for m in c], b * 4, 4, 0.045, 0.8)
        t.put(instrument("bass", deg(root, scl, d, -2), t.beat * 1.5, t.rng), b * 4, 0.3)
        t.put(instrument("bass", deg(root, scl, d, -2), t.beat * 0.8, t.rng), b * 4 + 2.5, 0.2)
        for k in range(8):
            m = [c[0], c[2], c[1] + 12, c[2], c[0] + 12, c[2], c[1], c[2]][k]
            t.put(instrument("guitar", m, 0.5, t.rng), b * 4 + k * 0.5, 0.13)
        t.put(drum("low_tom", 0), b * 4, 0.35)
        t.put(drum("tom", 0), b * 4 + 1.5, 0.16)
        t.put(drum("low_tom", 0), b * 4 + 2.5, 0.22)
        t.put(drum("rim", 0), b * 4 + 3, 0.06)
        if b % 2:
            t.put(drum("tom", 0), b * 4 + 3.5, 0.12)
    rh = [[2, 1, 1], [1.5, 0.5, 2], [1, 1, 1, 1], [3, 1], [-1, 1, 2]]
    melody(t, root + 12, scl, prog, "flute", rh, 0, 0.18, 0, 8)
    melody(t, root + 12, scl, prog, "bell", rh, 0, 0.15, 8, 8, 4)
    return t.render(0.3)


TRACKS = {
    "menu": (track_menu, "menu music: a gentle waltz, harp and flute"),
    "world1_meadow": (track_meadow, "world 1 (meadow) music: marimba and flute"),
    "world2_river": (track_river, "world 2 (riverbank) music: flowing harp and bells"),
    "world3_volcano": (track_volcano, "world 3 (volcanic) music: plucked ostinato and low drums"),
}
