"""Explosion frames, the exploded looks, and small particles for the step effect."""
import math
import random

from palette import WORLDS
from svgkit import *

S = 128
FIRE = ("#fff6c8", "#ffd36a", "#ff9a3a", "#e8553d")
SMOKE, SMOKE_LO = "#8a7a76", "#5e5250"

EXPLOSION_FRAMES = 6


def explosion(f):
    """Flash, fireball, rings of sparks, then smoke that thins away."""
    t = f / (EXPLOSION_FRAMES - 1)
    rng = random.Random(7)
    defs, body = [], []
    # ground scorch
    body.append(ellipse(64, 96, 30 + 18 * t, 10 + 5 * t, fill=SHADOW, fop=0.3 * (1 - t * 0.5)))
    # fireball shrinks as smoke grows
    fire_r = [24, 46, 52, 44, 28, 10][f]
    fire_op = [1, 1, 0.95, 0.8, 0.55, 0.25][f]
    smoke_r = [0, 18, 30, 40, 46, 50][f]
    smoke_op = [0, 0.5, 0.75, 0.8, 0.6, 0.3][f]
    cy = 70 - 10 * t
    if smoke_r:
        puffs = []
        for k in range(7):
            a = math.radians(k * 360 / 7 + 20)
            x, y = 64 + math.cos(a) * smoke_r * 0.7, cy - 4 + math.sin(a) * smoke_r * 0.55 - 8 * t
            puffs.append((x, y, smoke_r * (0.42 + 0.1 * (k % 3))))
        # outline pass under the fill pass, so the puffs merge into one cloud
        for (x, y, r) in puffs:
            body.append(circle(x, y, r + 2.5, fill=OUT, fop=smoke_op * 0.8))
        for (x, y, r) in puffs:
            body.append(circle(x, y + 3, r, fill=SMOKE_LO, fop=1))
        for (x, y, r) in puffs:
            body.append(circle(x - r * 0.15, y - r * 0.15, r * 0.8, fill=SMOKE, fop=1))
        body[-3 * len(puffs):] = [g(body[-3 * len(puffs):], op=smoke_op)]
    defs.append(rad("fire", 64, cy, max(fire_r, 1), [(0, FIRE[0], fire_op), (0.35, FIRE[1], fire_op),
                                                     (0.7, FIRE[2], fire_op), (1, FIRE[3], 0)]))
    # a jagged burst outline for the early frames, then a soft ball
    if f <= 3:
        pts = []
        spikes = 12
        for k in range(spikes * 2):
            a = math.radians(k * 180 / spikes + f * 7)
            r = fire_r * (1.0 if k % 2 == 0 else 0.7) * (0.95 + 0.1 * rng.random())
            pts.append((64 + math.cos(a) * r, cy + math.sin(a) * r))
        d = "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in pts) + " Z"
        body.append(path(d, fill=FIRE[2], fop=fire_op, stroke=OUT, sw=3, sop=fire_op))
    body.append(circle(64, cy, fire_r, fill=url("fire")))
    if f in (1, 2, 3):
        # flying sparks and debris
        for k in range(10):
            a = math.radians(k * 36 + 10)
            r = 30 + f * 14
            x, y = 64 + math.cos(a) * r, cy + math.sin(a) * r * 0.85
            if 0 < x < S and 0 < y < S:
                if k % 3 == 0:
                    body.append(rect(x - 3, y - 3, 6, 6, 1, fill="#5e5250", stroke=OUT, sw=1.5,
                                     extra='transform="rotate(%d %s %s)"' % (k * 30, n(x), n(y))))
                else:
                    body.append(path(star(x, y, 5, 2, 4, k * 20), fill=FIRE[1], stroke=OUT, sw=1.2))
    if f == 0:
        body.append(circle(64, cy, 14, fill="#ffffff"))
    return doc(S, S, body, defs)


def exploded_plant():
    """A fire flower after its burst: still standing tall (it blocks the way), its stem bent and its
    petals burnt to ash-grey curls, a last ember in the drooping head, smoke rising."""
    p = WORLDS[3]
    ash, ash_lo, char = "#aa9c96", "#7a6d6a", "#3a302e"
    body = [ellipse(64, 104, 44, 12, fill=SHADOW, fop=0.32),
            ellipse(64, 100, 26, 7, fill=p["soil"] if "soil" in p else "#6b4a3a", stroke=OUT, sw=2.5)]
    for (a, l) in ((-160, 38), (-20, 38), (-130, 30), (-50, 30)):
        body.append(path(leaf(64, 100, l, 9, a), fill=ash_lo, stroke=OUT, sw=2.5))
    # the stem bends over: the head hangs to one side
    stem = "M64 100 q-4 -30 10 -48 q10 -12 18 -4"
    body.append(path(stem, stroke=OUT, sw=9))
    body.append(path(stem, stroke=ash_lo, sw=5))
    hx, hy = 90, 52
    for k in range(6):
        a = k * 60 + 40
        body.append(path(leaf(hx, hy, 22, 9, a), fill=ash if k % 2 else ash_lo, stroke=OUT, sw=2.5))
    body.append(circle(hx, hy, 10, fill=char, stroke=OUT, sw=2.5))
    body.append(circle(hx, hy + 1, 4.5, fill=p["lava"]))
    body.append(circle(hx - 1, hy, 2, fill=p["lava_hi"]))
    # a few curls of ash fall from it
    for (x, y) in ((80, 74), (98, 80), (72, 86)):
        body.append(path("M%d %d q3 -3 6 0 q-3 3 -6 0 Z" % (x, y), fill=ash, stroke=OUT, sw=1.5))
    for (x, y, r, o) in ((86, 34, 7, 0.45), (78, 20, 9, 0.3), (84, 6, 10, 0.18)):
        body.append(circle(x, y, r, fill=SMOKE, fop=o))
    return doc(S, S, body)


def exploded_block():
    p = WORLDS[3]
    body = [ellipse(64, 100, 48, 13, fill=SHADOW, fop=0.35)]
    rocks = [(38, 88, 18, 14, -12), (70, 92, 22, 15, 8), (92, 84, 14, 11, 20), (54, 72, 14, 11, -25), (80, 70, 12, 10, 30)]
    for (x, y, w, h, a) in rocks:
        body.append(g([rect(-w / 2, -h / 2, w, h, 4, fill=p["stone"], stroke=OUT, sw=3),
                       rect(-w / 2, -h / 2, w, h * 0.4, 4, fill=p["stone_hi"]),
                       path("M%s %s l%s 0" % (n(-w / 2 + 3), n(-h / 2 + 2), n(w * 0.5)), stroke="#ffffff", sw=1.6, op=0.35)],
                      "translate(%s %s) rotate(%d)" % (n(x), n(y), a)))
    body.append(path("M48 96 l8 -6 l10 4", stroke=p["lava"], sw=2.5))
    for (x, y, r, o) in ((60, 54, 8, 0.4), (70, 38, 10, 0.26), (62, 20, 11, 0.15)):
        body.append(circle(x, y, r, fill=SMOKE, fop=o))
    return doc(S, S, body)


def particle(kind):
    if kind == "leaf":
        body = [path(leaf(6, 26, 24, 10, -45), fill="#8fd66a", stroke=OUT, sw=2.5),
                path("M8 24 L22 10", stroke="#3f8a34", sw=1.8)]
    elif kind == "sparkle":
        body = [path(star(16, 16, 15, 4, 4, -90), fill="#fff6c8", stroke="#ffd36a", sw=2),
                circle(16, 16, 3.5, fill="#ffffff")]
    elif kind == "dust":
        body = [circle(16, 17, 12, fill="#e6dac6", fop=0.85), circle(12, 13, 5, fill="#ffffff", fop=0.5)]
    elif kind == "ember":
        body = [circle(16, 16, 12, fill="#ff9a3a", fop=0.45), circle(16, 16, 7, fill="#ffd36a"),
                circle(14, 14, 3, fill="#ffffff")]
    else:
        body = [circle(16, 16, 11, stroke="#ffffff", sw=3, op=0.85), circle(16, 16, 5, fill="#ffffff", fop=0.4)]
    return doc(32, 32, body)


def generate(w):
    for f in range(EXPLOSION_FRAMES):
        w.put("effects/explosion_%d.svg" % f, explosion(f), "explosion frame %d of %d (flash, burst, smoke)" % (f, EXPLOSION_FRAMES))
    w.put("effects/exploded_plant.svg", exploded_plant(), "exploded look of a plant: a spent fire flower, still tall, burnt grey, one ember left")
    w.put("effects/exploded_block.svg", exploded_block(), "exploded look of a block: rubble")
    for k, what in (("leaf", "step particle, meadow leaf"), ("sparkle", "step particle, sparkle (portal, start, grown plants)"),
                    ("dust", "step particle, dust puff (stone, sand)"), ("ember", "step particle, ember (volcanic)"),
                    ("bubble", "step particle, water bubble (river)")):
        w.put("effects/particle_%s.svg" % k, particle(k), what)
