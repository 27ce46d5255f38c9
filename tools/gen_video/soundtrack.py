"""Sound of the story clips, made with the game's own sound generator (tools/gen_audio): a music bed and the
game's sound effects at the moments the picture shows them."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gen_audio"))

import music  # noqa: E402
import sfx  # noqa: E402
from synth import SR, add, buf, env_exp, fade, lowpass, mul, noise, reverb  # noqa: E402

_effects = {}


def effect(name):
    """One of the game's sound effects (sfx.SOUNDS), made once per process."""
    if name not in _effects:
        _effects[name] = sfx.SOUNDS[name][0]()
    return _effects[name]


def world_music(track):
    """The world's own music loop (music.TRACKS)."""
    return music.TRACKS[track][0]()


def steps(seconds):
    """Paw steps for a walk of that length: the game's step loop, repeated and faded at both ends."""
    loop = effect("walk")
    n = int(seconds * SR)
    out = [loop[i % len(loop)] for i in range(n)]
    return fade(out, 0.05, 0.12)


def splash(seconds, seed):
    """Water thrown up and falling back: filtered noise that closes as it dies away."""
    x = lowpass(noise(seconds, seed), 2400, 500)
    return mul(x, env_exp(len(x), seconds * 0.3, attack=0.01))


def intro_cue(seconds):
    """The starting clip's music: the menu's key and instruments, slower, rising to a bright chord as the way
    opens, then settling."""
    t = music.Track(84, 4, int(math.ceil(seconds / (4 * 60 / 84))) + 1, 909)
    root, scl = 60, music.MAJOR
    prog = [0, 5, 3, 4, 0]
    for b, d in enumerate(prog):
        c = music.chord(root, scl, d)
        music.pad(t, [m - 12 for m in c], b * 4, 4, 0.06, 0.9)
        t.put(music.instrument("bass", music.deg(root, scl, d, -2), t.beat * 3, t.rng), b * 4, 0.22)
        arp = [c[0], c[1], c[2], c[1] + 12, c[2] + 12, c[1] + 12, c[2], c[1]]
        for k, m in enumerate(arp):
            if b == 0 and k < 2:
                continue
            t.put(music.instrument("harp", m, 1.0, t.rng), b * 4 + k * 0.5, 0.12 + 0.02 * b)
    # Bells high above as the sparkles fall, and a last chord held.
    for k, m in enumerate((84, 88, 91, 96, 91, 88)):
        t.put(music.instrument("bell", m, 1.0, t.rng), 8 + k * 0.5, 0.08)
    for m in music.chord(root + 12, scl, 0):
        t.put(music.instrument("bell", m, 2.0, t.rng), 16, 0.1)
    out = reverb(t.out, 0.32, 0.86, 0.35, tail=0.1)
    return out


def mix(seconds, bed, bed_gain, cues, fade_in=0.6, fade_out=2.0):
    """The clip's sound: the bed from its start, faded in and out, with (time, samples, gain) cues on top."""
    n = int(round(seconds * SR))
    out = buf(seconds)
    bed = list(bed[:n]) + [0.0] * max(0, n - len(bed))
    fade(bed, fade_in, fade_out)
    add(out, bed, 0, bed_gain)
    for at, samples, gain in cues:
        add(out, samples, int(round(at * SR)), gain)
    # Loud moments (an explosion over the music) are rounded off rather than clipped.
    peak = max(1e-9, max(abs(v) for v in out))
    if peak > 0.95:
        out = [math.tanh(v / peak * 1.4) / math.tanh(1.4) * 0.95 for v in out]
    return out[:n]
