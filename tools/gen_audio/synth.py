"""Tiny synthesizer on plain Python lists: oscillators, envelopes, filters, reverb, WAV output."""
import math
import random
import struct
import wave

SR = 44100
TAU = 2 * math.pi


def buf(seconds):
    return [0.0] * int(seconds * SR)


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def add(dst, src, at=0, gain=1.0, wrap=False):
    """Mixes src into dst starting at sample `at`; with wrap, what runs past the end wraps to the start."""
    nd = len(dst)
    for i, v in enumerate(src):
        j = at + i
        if j >= nd:
            if not wrap:
                break
            j %= nd
        dst[j] += v * gain


def env_adsr(n, a, d, s, r, sr=SR):
    """Attack, decay, sustain level, release (seconds); the note is n samples including release."""
    A, D, R = max(1, int(a * sr)), max(1, int(d * sr)), max(1, int(r * sr))
    out = [0.0] * n
    rel_start = max(0, n - R)
    for i in range(n):
        if i < A:
            v = i / A
        elif i < A + D:
            v = 1 - (1 - s) * (i - A) / D
        else:
            v = s
        if i >= rel_start:
            v *= max(0.0, 1 - (i - rel_start) / R)
        out[i] = v
    return out


def env_exp(n, tau, attack=0.004):
    A = max(1, int(attack * SR))
    k = math.exp(-1.0 / (tau * SR))
    out = [0.0] * n
    v = 1.0
    for i in range(n):
        out[i] = (i / A if i < A else 1.0) * v
        v *= k
    return out


def tone(freq, seconds, partials=((1, 1.0),), env=None, vibrato=0.0, vib_rate=5.0, glide_to=None, phase=0.0):
    """Additive tone; partials are (multiple, amplitude). glide_to sweeps the pitch exponentially."""
    n = int(seconds * SR)
    out = [0.0] * n
    ph = [phase] * len(partials)
    for i in range(n):
        t = i / SR
        f = freq
        if glide_to:
            f = freq * (glide_to / freq) ** (i / n)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * t) * min(1.0, t * 3)
        v = 0.0
        for k, (m, amp) in enumerate(partials):
            ph[k] += TAU * f * m / SR
            v += amp * math.sin(ph[k])
        out[i] = v * (env[i] if env else 1.0)
    # never stop on a non-zero sample: that clicks
    f = min(n, int(0.008 * SR))
    for i in range(f):
        out[n - 1 - i] *= i / f
    return out


def pluck(freq, seconds, bright=0.5, seed=1):
    """Karplus-Strong string: warm harp or guitar."""
    rng = random.Random(seed)
    p = max(2, int(SR / freq))
    line = [rng.uniform(-1, 1) for _ in range(p)]
    # soften the excitation
    for _ in range(2):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(p)]
    n = int(seconds * SR)
    out = [0.0] * n
    damp = 0.5 + 0.49 * bright
    idx = 0
    prev = 0.0
    for i in range(n):
        v = line[idx]
        nxt = line[(idx + 1) % p]
        line[idx] = (v * damp + nxt * (1 - damp)) * 0.996
        out[i] = v
        idx = (idx + 1) % p
        prev = v
    del prev
    # short fade at the end to avoid a click
    f = min(n, int(0.02 * SR))
    for i in range(f):
        out[n - 1 - i] *= i / f
    return out


def noise(seconds, seed=0):
    rng = random.Random(seed)
    out = [rng.uniform(-1, 1) for _ in range(int(seconds * SR))]
    f = min(len(out), int(0.008 * SR))
    for i in range(f):
        out[len(out) - 1 - i] *= i / f
    return out


def lowpass(x, cutoff, end_cutoff=None):
    out = [0.0] * len(x)
    y = 0.0
    n = len(x)
    for i, v in enumerate(x):
        c = cutoff if end_cutoff is None else cutoff * (end_cutoff / cutoff) ** (i / n)
        a = 1 - math.exp(-TAU * c / SR)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def mul(x, e):
    return [a * b for a, b in zip(x, e)]


def scale(x, g):
    return [a * g for a in x]


def reverb(x, wet=0.25, room=0.84, damp=0.3, tail=1.6):
    """Schroeder reverb (four combs, two all-passes); returns the input plus its tail."""
    src = x + [0.0] * int(tail * SR)
    total = len(src)
    acc = [0.0] * total
    for delay in (1557, 1617, 1491, 1422):
        line = [0.0] * delay
        idx = 0
        store = 0.0
        for i in range(total):
            o = line[idx]
            store = o * (1 - damp) + store * damp
            line[idx] = src[i] + store * room
            idx += 1
            if idx == delay:
                idx = 0
            acc[i] += o
    for delay in (225, 556):
        line = [0.0] * delay
        idx = 0
        for i in range(total):
            b = line[idx]
            v = acc[i]
            line[idx] = v + b * 0.5
            acc[i] = b - v * 0.5
            idx += 1
            if idx == delay:
                idx = 0
    return [d + w * wet * 0.25 for d, w in zip(src, acc)]


def echo(x, delay_s, feedback=0.35, mix=0.3, repeats=5):
    """Feedback delay; returns the input plus the echoes' tail."""
    d = int(delay_s * SR)
    out = x + [0.0] * (d * repeats)
    wet = [0.0] * len(out)
    for i in range(d, len(out)):
        wet[i] = (out[i - d] + wet[i - d]) * feedback
    return [a + w * mix for a, w in zip(out, wet)]


def fold(x, n):
    """Folds everything past n samples back onto the start: the sound of a seamless loop of length n."""
    out = list(x[:n]) + [0.0] * max(0, n - len(x))
    for i in range(n, len(x)):
        out[i % n] += x[i]
    return out


def normalize(x, peak=0.89):
    m = max(1e-9, max(abs(v) for v in x))
    return [v * peak / m for v in x]


def soft_clip(x):
    return [math.tanh(v) for v in x]


def fade(x, fin=0.0, fout=0.0):
    n = len(x)
    a, b = int(fin * SR), int(fout * SR)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in x))
