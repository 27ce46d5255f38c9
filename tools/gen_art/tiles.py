"""Ground and river tiles (128 x 128, full bleed so neighbours join)."""
import math
import random

from palette import WORLDS
from svgkit import *

S = 128


def _face(p, gid):
    """Shared tile body: base colour, a soft lighter face and a darker lower lip."""
    defs = [lin(gid, 0, 0, 0, S, [(0, p["ground_hi"]), (0.55, p["ground"]), (1, p["ground_lo"])])]
    body = [
        rect(0, 0, S, S, fill=p["edge"]),
        rect(2, 2, S - 4, S - 4, rx=14, fill=url(gid)),
        path("M8 %d Q64 %d 120 %d" % (S - 9, S - 5, S - 9), stroke=p["edge"], sw=3, op=0.35),
        path("M12 10 Q40 6 70 8", stroke="#ffffff", sw=3, op=0.25),
    ]
    return defs, body


def _tuft(x, y, s, col):
    return path("M%s %s l%s %s M%s %s l0 %s M%s %s l%s %s" % (
        n(x - 4 * s), n(y), n(-2 * s), n(-7 * s), n(x), n(y), n(-9 * s), n(x + 4 * s), n(y), n(2 * s), n(-7 * s)),
        stroke=col, sw=2.6 * s)


def _flower(x, y, r, petal, centre):
    parts = []
    for i in range(5):
        a = math.radians(i * 72 - 90)
        parts.append(circle(x + math.cos(a) * r, y + math.sin(a) * r, r * 0.75, fill=petal))
    parts.append(circle(x, y, r * 0.6, fill=centre))
    return g(parts)


def _pebble(x, y, rx, ry, col):
    return g([ellipse(x, y + 1.5, rx, ry, fill=SHADOW, fop=0.2),
              ellipse(x, y, rx, ry, fill=col),
              ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.4, ry * 0.3, fill="#ffffff", fop=0.35)])


def ground(world, variant):
    p = WORLDS[world]
    rng = random.Random(world * 100 + variant)
    defs, body = _face(p, "face")
    if world == 1:
        for _ in range(3 + variant):
            body.append(_tuft(rng.uniform(20, 108), rng.uniform(28, 112), rng.uniform(0.8, 1.2), p["detail"]))
        if variant == 1:
            body.append(_flower(38, 44, 5, p["flower"][0], p["flower"][1]))
            body.append(_flower(88, 86, 4, p["flower"][2], p["flower"][1]))
        if variant == 2:
            for k in range(3):
                x, y = rng.uniform(26, 100), rng.uniform(30, 100)
                body.append(circle(x, y, 3, fill=p["flower"][1]))
                body.append(circle(x + 7, y + 3, 2.5, fill=p["flower"][0]))
        if variant == 3:
            body.append(_pebble(84, 40, 9, 6, p["stone"]))
            body.append(_pebble(40, 88, 6, 4, p["stone_hi"]))
    elif world == 2:
        # sand speckles and clover-like grass
        for _ in range(6 + variant * 2):
            body.append(circle(rng.uniform(14, 114), rng.uniform(14, 114), rng.uniform(1.2, 2.2), fill=p["edge"], fop=0.45))
        for _ in range(2 + variant):
            body.append(_tuft(rng.uniform(22, 106), rng.uniform(30, 110), rng.uniform(0.8, 1.1), p["detail"]))
        if variant == 1:
            body.append(_pebble(36, 82, 8, 5, p["stone_hi"]))
            body.append(_pebble(50, 88, 5, 3.5, p["stone"]))
        if variant == 2:
            body.append(_flower(82, 42, 4.5, p["flower"][0], p["flower"][2]))
        if variant == 3:
            body.append(path("M30 50 q10 -8 20 0 q10 8 20 0", stroke=p["ground_hi"], sw=3, op=0.7))
    else:
        # cracked ash with a faint ember glow in some cracks
        for _ in range(10):
            body.append(circle(rng.uniform(12, 116), rng.uniform(12, 116), rng.uniform(1, 2.5), fill=p["ground_lo"], fop=0.7))
        crack_sets = [
            ["M20 40 L40 52 L52 46 L70 62", "M40 52 L36 72"],
            ["M84 22 L78 44 L92 58 L88 80", "M78 44 L60 40"],
            ["M24 96 L46 84 L62 98 L84 90 L104 100"],
            ["M64 20 L60 38 L74 50", "M30 80 L46 74 L54 86"],
        ]
        for d in crack_sets[variant]:
            body.append(path(d, stroke=p["lava_lo"], sw=5, op=0.35))
            body.append(path(d, stroke=p["soil"], sw=2.5))
            if variant in (1, 3):
                body.append(path(d, stroke=p["lava"], sw=1.2, op=0.9))
        if variant == 2:
            body.append(_pebble(90, 44, 8, 6, p["stone_hi"]))
    return doc(S, S, body, defs)


FLOW_FRAMES = 4


def river(direction, frame):
    """Water flowing toward the named side; streaks and chevrons move a quarter tile per frame."""
    p = WORLDS[2]
    off = frame * S / FLOW_FRAMES
    inner = []
    # drawn flowing right, then turned; streaks repeat every tile so neighbours line up
    for k in (-1, 0, 1):
        x0 = off + k * S
        inner.append(path("M%s 28 q16 -6 32 0 t32 0" % n(x0 + 6), stroke="#ffffff", sw=3.5, op=0.45))
        inner.append(path("M%s 100 q14 -5 28 0 t28 0" % n(x0 + 58), stroke="#ffffff", sw=3, op=0.4))
        inner.append(path("M%s 70 q10 -4 20 0" % n(x0 + 20), stroke="#ffffff", sw=2.5, op=0.3))
        inner.append(path("M%s 50 l10 14 l-10 14" % n(x0 + 78), stroke="#ffffff", sw=6, op=0.7))
        inner.append(circle(x0 + 40, 84, 2.5, fill="#ffffff", fop=0.5))
        inner.append(circle(x0 + 110, 40, 2, fill="#ffffff", fop=0.5))
    angle = {"right": 0, "down": 90, "left": 180, "up": 270}[direction]
    body = [rect(0, 0, S, S, fill=p["water"]),
            g(inner, "rotate(%d 64 64)" % angle) if angle else g(inner)]
    return doc(S, S, body)


def generate(w):
    for world in (1, 2, 3):
        name = WORLDS[world]["name"]
        for v in range(4):
            w.put("tiles/w%d/ground_%d.svg" % (world, v), ground(world, v),
                  "%s ground tile, variant %d" % (name, v))
    for d in ("right", "left", "up", "down"):
        for f in range(FLOW_FRAMES):
            w.put("tiles/w2/river_%s_%d.svg" % (d, f), river(d, f),
                  "river flowing %s, flow frame %d of %d" % (d, f, FLOW_FRAMES))
