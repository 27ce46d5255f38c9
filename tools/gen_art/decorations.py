"""Animated decorations placed freely around the map (128 x 128 frames, loop in number order)."""
import math

from palette import WORLDS
from svgkit import *

S = 128


def butterfly(f, wing="#f49ac1", wing_hi="#ffd1de"):
    open_ = [1.0, 0.55, 0.15, 0.55][f]
    dy = [0, -3, -5, -3][f]
    parts = [ellipse(64, 112, 14, 4, fill=SHADOW, fop=0.18)]
    wings = []
    for side in (-1, 1):
        sx = side * open_
        wings.append(g([path("M0 0 C 10 -30 40 -34 38 -8 C 36 6 14 6 0 0 Z", fill=wing, stroke=OUT, sw=3),
                        path("M0 4 C 10 8 30 18 22 30 C 12 36 2 18 0 4 Z", fill=wing_hi, stroke=OUT, sw=3),
                        circle(24, -14, 5, fill="#ffffff", fop=0.7)],
                       "translate(64 %s) scale(%s 1)" % (n(60 + dy), n(sx if abs(sx) > 0.05 else 0.05 * side))))
    parts += wings
    parts.append(ellipse(64, 62 + dy, 4.5, 14, fill="#5a3a2a", stroke=OUT, sw=2))
    parts.append(path("M62 %s q-6 -12 -12 -14 M66 %s q6 -12 12 -14" % (n(50 + dy), n(50 + dy)), stroke=OUT, sw=2))
    return doc(S, S, parts)


def flower_sway(f, petal="#fff4d6", centre="#ffd54a"):
    a = [-6, 0, 6, 0][f]
    parts = [ellipse(64, 112, 22, 6, fill=SHADOW, fop=0.2)]
    head = []
    for k in range(6):
        r = math.radians(k * 60)
        head.append(ellipse(math.cos(r) * 12, math.sin(r) * 12, 9, 7, fill=petal, stroke=OUT, sw=2.5,
                            extra='transform="rotate(%d %s %s)"' % (k * 60, n(math.cos(r) * 12), n(math.sin(r) * 12))))
    head.append(circle(0, 0, 8, fill=centre, stroke=OUT, sw=2.5))
    head.append(circle(-2, -2, 3, fill="#ffffff", fop=0.6))
    stem = [path("M64 112 q-4 -30 0 -62", stroke=OUT, sw=7), path("M64 112 q-4 -30 0 -62", stroke="#5fb548", sw=3.5),
            path(leaf(63, 92, 26, 9, -160), fill="#6fbf4f", stroke=OUT, sw=2.5),
            path(leaf(63, 82, 24, 8, -20), fill="#8fd66a", stroke=OUT, sw=2.5),
            g(head, "translate(64 46)")]
    parts.append(g(stem, "rotate(%d 64 112)" % a))
    return doc(S, S, parts)


def grass_sway(f, col="#5e9a34", hi="#8fd66a"):
    a = [-5, 0, 5, 0][f]
    parts = [ellipse(64, 112, 34, 7, fill=SHADOW, fop=0.2)]
    blades = []
    for k, (x, h, c) in enumerate(((40, 44, col), (52, 66, hi), (64, 56, col), (76, 70, hi), (88, 46, col))):
        lean = (x - 64) * 0.4
        d = "M%d 112 Q%s %s %s %s Q%s %s %d 112 Z" % (x - 5, n(x - 4 + lean * 0.3), n(112 - h * 0.6), n(x + lean), n(112 - h),
                                                    n(x + 4 + lean * 0.3), n(112 - h * 0.6), x + 5)
        blades.append(path(d, fill=c, stroke=OUT, sw=2.5))
    parts.append(g(blades, "rotate(%d 64 112)" % a))
    return doc(S, S, parts)


def reeds(f):
    a = [-4, 0, 4, 0][f]
    parts = [ellipse(64, 112, 30, 7, fill="#2f7fb8", fop=0.5), path("M40 112 q24 -6 48 0", stroke="#ffffff", sw=2.5, op=0.6)]
    stalks = []
    for (x, h, lean) in ((50, 84, -6), (62, 98, 0), (74, 90, 6), (84, 70, 10)):
        d = "M%d 112 q%s %s %s %s" % (x, n(lean * 0.3), n(-h * 0.5), n(lean), n(-h))
        stalks.append(path(d, stroke=OUT, sw=6))
        stalks.append(path(d, stroke="#4f8a5a", sw=3))
        stalks.append(rect(x + lean - 5, 112 - h - 2, 10, 24, 5, fill="#8a5a34", stroke=OUT, sw=2.5))
    stalks.append(path(leaf(60, 112, 50, 6, -115), fill="#6fb07a", stroke=OUT, sw=2.2))
    stalks.append(path(leaf(68, 112, 46, 6, -70), fill="#4fae7a", stroke=OUT, sw=2.2))
    parts.append(g(stalks, "rotate(%d 64 112)" % a))
    return doc(S, S, parts)


def dragonfly(f):
    dy = [0, -3, 0, 3][f]
    flap = [1.0, 0.4, 1.0, 0.4][f]
    parts = [ellipse(64, 112, 16, 4, fill=SHADOW, fop=0.15)]
    for (y, ang) in ((52, -18), (60, 18)):
        for side in (-1, 1):
            parts.append(g(ellipse(side * 22, 0, 22, 6 * flap + 1, fill="#e8f8ff", fop=0.8, stroke="#4a8aa8", sw=2),
                           "translate(64 %s) rotate(%d)" % (n(y + dy), ang * side)))
    parts.append(rect(61, 46 + dy, 6, 50, 3, fill="#2f9ab8", stroke=OUT, sw=2))
    parts.append(circle(64, 44 + dy, 7, fill="#3fb8c8", stroke=OUT, sw=2))
    parts.append(circle(61, 42 + dy, 2.5, fill="#ffffff"))
    return doc(S, S, parts)


def ripple(f):
    parts = []
    for k in range(3):
        t = ((f / 4.0) + k / 3.0) % 1.0
        parts.append(ellipse(64, 80, 12 + 44 * t, 5 + 18 * t, stroke="#ffffff", sw=4 * (1 - t) + 1, op=0.85 * (1 - t)))
    parts.append(ellipse(64, 80, 8, 3, fill="#ffffff", fop=0.5))
    return doc(S, S, parts)


def fish(f):
    """A little fish leaping out of the water and back."""
    t = f / 4.0
    x = 34 + 60 * t
    y = 86 - math.sin(math.pi * t) * 50
    ang = -40 + 80 * t
    parts = [ellipse(34, 92, 14, 4, stroke="#ffffff", sw=3, op=0.6 if f == 0 else 0.2),
             ellipse(94, 92, 14, 4, stroke="#ffffff", sw=3, op=0.6 if f == 3 else 0.2)]
    body = [path("M-20 0 Q0 -14 18 0 Q0 14 -20 0 Z", fill="#ff9a5a", stroke=OUT, sw=2.5),
            path("M-18 0 L-30 -10 L-28 10 Z", fill="#ffc08a", stroke=OUT, sw=2.5),
            circle(10, -2, 2.5, fill=OUT), path("M-4 -10 q6 4 0 10", stroke="#ffc08a", sw=2.5)]
    parts.append(g(body, "translate(%s %s) rotate(%s)" % (n(x), n(y), n(ang))))
    for k in range(3):
        parts.append(circle(x - 20 + k * 8, y + 16 + k * 3, 2.5, fill="#bfe3ff", fop=0.8))
    return doc(S, S, parts)


def ember(f):
    p = WORLDS[3]
    parts = []
    for k, (x, base) in enumerate(((44, 0.0), (64, 0.33), (84, 0.66))):
        t = (f / 4.0 + base) % 1.0
        y = 110 - 90 * t
        r = 6 * (1 - t) + 2
        xx = x + math.sin(t * 6 + k) * 8
        parts.append(circle(xx, y, r * 2, fill=p["lava"], fop=0.35 * (1 - t)))
        parts.append(circle(xx, y, r, fill=p["lava_hi"], fop=1 - t * 0.7))
    return doc(S, S, parts)


def smoke(f):
    parts = []
    for k in range(3):
        t = (f / 4.0 + k / 3.0) % 1.0
        parts.append(circle(64 + math.sin(t * 5 + k) * 10, 104 - 84 * t, 10 + 18 * t, fill="#8a7a76", fop=0.6 * (1 - t)))
    parts.append(ellipse(64, 110, 16, 5, fill="#2e2627"))
    parts.append(ellipse(64, 109, 8, 2.5, fill="#ff7a2a"))
    return doc(S, S, parts)


def lava_bubble(f):
    p = WORLDS[3]
    parts = [ellipse(64, 96, 40, 16, fill=p["soil"], stroke=OUT, sw=3),
             ellipse(64, 96, 32, 11, fill=p["lava"]),
             ellipse(60, 94, 20, 6, fill=p["lava_hi"], fop=0.7)]
    r = [4, 9, 13, 3][f]
    if f < 3:
        parts.append(circle(70, 92 - r * 0.6, r, fill=p["lava_hi"], stroke=p["lava_lo"], sw=2))
        parts.append(circle(67, 90 - r * 0.9, r * 0.3, fill="#ffffff", fop=0.7))
    else:
        for (dx, dy) in ((-10, -16), (0, -22), (10, -14)):
            parts.append(circle(70 + dx, 90 + dy, 3, fill=p["lava_hi"]))
    return doc(S, S, parts)


def crystal(f):
    glow = [0.25, 0.45, 0.65, 0.45][f]
    defs = [rad("g", 64, 70, 56, [(0, "#ffd36a", glow), (1, "#ff7a2a", 0)])]
    parts = [circle(64, 70, 56, fill=url("g")), ellipse(64, 108, 30, 7, fill=SHADOW, fop=0.3)]
    for (x, h, w, a, c) in ((50, 50, 14, -18, "#ff9a5a"), (78, 44, 13, 16, "#ff7a4a"), (64, 74, 18, 0, "#ffb36a")):
        parts.append(g([poly([(-w / 2, 0), (-w / 2, -h * 0.75), (0, -h), (w / 2, -h * 0.75), (w / 2, 0)], fill=c, stroke=OUT, sw=3),
                        path("M%s %s L0 %s" % (n(-w / 4), n(-h * 0.7), n(-h * 0.92)), stroke="#ffffff", sw=2.5, op=0.6)],
                       "translate(%d 106) rotate(%d)" % (x, a)))
    return doc(S, S, parts, defs)


def generate(w):
    decos = [
        (1, "butterfly", butterfly, "butterfly fluttering"),
        (1, "flower", flower_sway, "daisy swaying"),
        (1, "grass", grass_sway, "tall grass swaying"),
        (1, "butterfly_blue", lambda f: butterfly(f, "#7cc6ea", "#d8f2ff"), "blue butterfly fluttering"),
        (2, "reeds", reeds, "reeds swaying at the water's edge"),
        (2, "dragonfly", dragonfly, "dragonfly hovering"),
        (2, "ripple", ripple, "ripples spreading on water"),
        (2, "fish", fish, "a fish leaping"),
        (3, "embers", ember, "embers rising"),
        (3, "smoke", smoke, "smoke from a vent"),
        (3, "lava_bubble", lava_bubble, "bubbling lava pool"),
        (3, "crystal", crystal, "fire crystal pulsing"),
    ]
    for world, name, fn, what in decos:
        for f in range(4):
            w.put("decorations/w%d/%s_%d.svg" % (world, name, f), fn(f), "%s, frame %d of 4 (loop)" % (what, f))
