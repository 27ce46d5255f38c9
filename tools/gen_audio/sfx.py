"""Sound effects and short jingles."""
from synth import *

BELL = ((1, 1.0), (2.01, 0.35), (3.0, 0.18), (4.2, 0.08))
SOFT = ((1, 1.0), (2, 0.25), (3, 0.08))
MARIMBA = ((1, 1.0), (4.0, 0.22), (9.9, 0.05))


def note(freq, seconds, partials=BELL, tau=0.25, attack=0.004, **kw):
    n = int(seconds * SR)
    return tone(freq, seconds, partials, env_exp(n, tau, attack), **kw)


def grow():
    out = buf(0.9)
    for k, m in enumerate((72, 76, 79, 84)):
        add(out, note(midi(m), 0.5, BELL, 0.18), int(k * 0.06 * SR), 0.45)
    sweep = mul(lowpass(noise(0.35, 3), 800, 5000), env_adsr(int(0.35 * SR), 0.15, 0.1, 0.5, 0.15))
    add(out, sweep, 0, 0.12)
    return normalize(reverb(out, 0.3, tail=0.5), 0.8)


def shrink():
    out = buf(0.8)
    add(out, tone(midi(76), 0.35, SOFT, env_exp(int(0.35 * SR), 0.12), glide_to=midi(64)), 0, 0.6)
    for k, m in enumerate((79, 75, 72)):
        add(out, note(midi(m), 0.4, BELL, 0.12), int(k * 0.07 * SR), 0.25)
    return normalize(reverb(out, 0.25, tail=0.5), 0.75)


def stair():
    d = 0.9
    n = int(d * SR)
    grind = mul(lowpass(lowpass(noise(d, 7), 500, 160), 400), env_adsr(n, 0.08, 0.2, 0.6, 0.4))
    rumble = tone(55, d, ((1, 1.0), (2, 0.3)), env_adsr(n, 0.05, 0.3, 0.4, 0.4))
    out = buf(1.3)
    add(out, grind, 0, 0.9)
    add(out, rumble, 0, 0.35)
    add(out, note(midi(79), 0.8, BELL, 0.3), int(0.55 * SR), 0.25)
    add(out, note(midi(86), 0.7, BELL, 0.3), int(0.62 * SR), 0.18)
    return normalize(reverb(out, 0.3, tail=0.6), 0.85)


def explosion():
    d = 1.4
    n = int(d * SR)
    crack = mul(noise(d, 11), env_exp(n, 0.09, 0.001))
    body = mul(lowpass(noise(d, 12), 2500, 150), env_exp(n, 0.35, 0.003))
    boom = tone(90, d, ((1, 1.0), (1.5, 0.3)), env_exp(n, 0.3, 0.002), glide_to=35)
    out = buf(d)
    add(out, highpass(crack, 1500), 0, 0.35)
    add(out, body, 0, 1.0)
    add(out, boom, 0, 0.9)
    return normalize(soft_clip(scale(reverb(out, 0.35, tail=0.8), 1.6)), 0.9)


def jump():
    d = 0.35
    n = int(d * SR)
    out = tone(midi(62), d, SOFT, env_adsr(n, 0.005, 0.1, 0.4, 0.2), glide_to=midi(81))
    add(out, note(midi(86), 0.3, BELL, 0.1), int(0.12 * SR), 0.3)
    return normalize(reverb(out, 0.2, tail=0.4), 0.75)


def walk():
    """A seamless loop of soft paw steps on grass: 6 steps in 1.8 s."""
    loop = 1.8
    n = int(loop * SR)
    out = buf(loop + 0.5)
    for k in range(6):
        d = 0.09
        soft = lowpass(lowpass(lowpass(noise(d, 20 + k), 1400 - 200 * (k % 2)), 1400), 1600)
        tap = mul(soft, env_exp(int(d * SR), 0.025, 0.008))
        thump = tone(110 + 10 * (k % 2), d, ((1, 1.0),), env_exp(int(d * SR), 0.03, 0.006))
        at = int(k * loop / 6 * SR)
        add(out, tap, at, 0.7)
        add(out, thump, at, 0.35)
    return normalize(fold(reverb(out, 0.15, tail=0.3), n), 0.6)


def lose():
    out = buf(1.8)
    for k, m in enumerate((67, 66, 65)):
        d = 0.38 if k < 2 else 0.9
        e = env_adsr(int(d * SR), 0.02, 0.1, 0.7, 0.2)
        add(out, tone(midi(m), d, ((1, 1.0), (2, 0.5), (3, 0.25)), e, vibrato=0.01 if k == 2 else 0.0,
                      glide_to=midi(m - 1) if k == 2 else None), int(k * 0.34 * SR), 0.5)
    return normalize(reverb(lowpass(out, 2200), 0.3, tail=0.8), 0.75)


def win_menu():
    out = buf(2.4)
    for k, m in enumerate((72, 76, 79, 84)):
        add(out, note(midi(m), 0.6, MARIMBA, 0.2), int(k * 0.11 * SR), 0.5)
    for m in (72, 76, 79, 84, 88):
        add(out, note(midi(m), 1.8, BELL, 0.7, 0.01), int(0.5 * SR), 0.22)
    add(out, pluck(midi(48), 1.6, 0.4, 5), int(0.5 * SR), 0.5)
    for k in range(5):
        add(out, note(midi(96 + (k % 3) * 2), 0.3, BELL, 0.08), int((0.6 + 0.12 * k) * SR), 0.12)
    return normalize(reverb(out, 0.35, tail=1.0), 0.85)


def lose_menu():
    out = buf(2.2)
    for k, m in enumerate((69, 65, 64, 62)):
        add(out, note(midi(m), 0.9, MARIMBA, 0.3), int(k * 0.28 * SR), 0.45)
    for m in (50, 57, 62, 65):
        add(out, tone(midi(m), 1.4, SOFT, env_adsr(int(1.4 * SR), 0.2, 0.3, 0.6, 0.6)), int(0.85 * SR), 0.13)
    return normalize(reverb(out, 0.35, tail=1.0), 0.8)


def click():
    d = 0.07
    n = int(d * SR)
    out = tone(1400, d, ((1, 1.0), (2.7, 0.3)), env_exp(n, 0.012, 0.001))
    add(out, mul(highpass(noise(d, 30), 2000), env_exp(n, 0.006, 0.0005)), 0, 0.3)
    return normalize(out + [0.0] * int(0.03 * SR), 0.6)


def card_pick():
    d = 0.15
    n = int(d * SR)
    out = mul(lowpass(noise(d, 40), 3000, 6000), env_adsr(n, 0.02, 0.05, 0.5, 0.08))
    add(out, note(midi(84), 0.15, BELL, 0.05), 0, 0.25)
    return normalize(out, 0.5)


def card_turn():
    d = 0.12
    n = int(d * SR)
    out = mul(lowpass(noise(d, 41), 2500), env_exp(n, 0.03, 0.002))
    add(out, note(midi(79), 0.12, MARIMBA, 0.04), 0, 0.4)
    return normalize(out, 0.5)


SOUNDS = {
    "grow": (grow, "a plant grows: rising bells"),
    "shrink": (shrink, "a plant shrinks: falling tone"),
    "stair": (stair, "stairs open or close: stone grinding and a chime"),
    "explosion": (explosion, "a plant or block explodes"),
    "jump": (jump, "the fox jumps for joy"),
    "walk": (walk, "paw steps, a seamless 1.8 s loop"),
    "lose": (lose, "the fox walks into a trap"),
    "win_menu": (win_menu, "jingle as the win menu opens"),
    "lose_menu": (lose_menu, "jingle as the lose menu opens"),
    "click": (click, "button click"),
    "card_pick": (card_pick, "a card is lifted from the hand"),
    "card_turn": (card_turn, "a card is turned a quarter"),
}
