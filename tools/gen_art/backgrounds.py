"""Backgrounds behind the level map and the menu: 1080 x 2160, the phone's portrait shape at 2x."""
import math
import random

from palette import WORLDS
from svgkit import *

W, H = 1080, 2160


def hills(y, amp, seed, col, bumps=5, stroke=None):
    rng = random.Random(seed)
    pts = []
    for i in range(bumps + 1):
        x = -60 + (W + 120) * i / bumps
        pts.append((x, y - rng.uniform(0.3, 1.0) * amp))
    d = smooth_open(pts) + " L%d %d L%d %d Z" % (W + 60, H + 10, -60, H + 10)
    return path(d, fill=col, stroke=stroke, sw=5 if stroke else None)


def cloud(x, y, s, col="#ffffff", op=0.9):
    parts = [ellipse(x, y + 18 * s, 110 * s, 26 * s, fill=col, fop=op)]
    for (dx, dy, r) in ((-60, 0, 40), (-10, -22, 56), (50, -4, 44), (90, 12, 30)):
        parts.append(circle(x + dx * s, y + dy * s, r * s, fill=col, fop=op))
    return g(parts)


def tree(x, y, s, leaf_col, trunk="#7a4f30"):
    return g([ellipse(x, y + 6 * s, 60 * s, 16 * s, fill=SHADOW, fop=0.25),
              rect(x - 10 * s, y - 70 * s, 20 * s, 76 * s, 6 * s, fill=trunk, stroke=OUT, sw=4),
              circle(x - 34 * s, y - 86 * s, 44 * s, fill=darker(leaf_col, 0.15), stroke=OUT, sw=4),
              circle(x + 34 * s, y - 90 * s, 46 * s, fill=darker(leaf_col, 0.1), stroke=OUT, sw=4),
              circle(x, y - 124 * s, 54 * s, fill=leaf_col, stroke=OUT, sw=4),
              path("M%s %s q%s %s %s %s" % (n(x - 30 * s), n(y - 150 * s), n(20 * s), n(-22 * s), n(50 * s), n(-14 * s)),
                   stroke="#ffffff", sw=6, op=0.35)])


def flowers(rng, n_, area, cols):
    x0, y0, x1, y1 = area
    parts = []
    for _ in range(n_):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        c = rng.choice(cols)
        r = rng.uniform(5, 9)
        for k in range(5):
            a = math.radians(k * 72)
            parts.append(circle(x + math.cos(a) * r, y + math.sin(a) * r, r * 0.7, fill=c))
        parts.append(circle(x, y, r * 0.55, fill="#ffd54a"))
    return parts


def tufts(rng, n_, area, col, op=0.6):
    x0, y0, x1, y1 = area
    parts = []
    for _ in range(n_):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        s = rng.uniform(1.2, 2.2)
        parts.append(path("M%s %s l%s %s M%s %s l0 %s M%s %s l%s %s" % (
            n(x - 6 * s), n(y), n(-3 * s), n(-10 * s), n(x), n(y), n(-13 * s), n(x + 6 * s), n(y), n(3 * s), n(-10 * s)),
            stroke=col, sw=3 * s, op=op))
    return parts


def vignette(col, op):
    return [rect(0, 0, W, 260, fill=url("vig_t")), rect(0, H - 420, W, 420, fill=url("vig_b"))], [
        lin("vig_t", 0, 0, 0, 260, [(0, col, op), (1, col, 0)]),
        lin("vig_b", 0, H - 420, 0, H, [(0, col, 0), (1, col, op)])]


def meadow():
    p = WORLDS[1]
    rng = random.Random(1)
    defs = [lin("sky", 0, 0, 0, 700, [(0, "#8fd0ea"), (0.7, "#d8f0e4"), (1, "#fff1c8")])]
    body = [rect(0, 0, W, H, fill=url("sky")),
            circle(840, 200, 90, fill="#fff6c8", fop=0.9), circle(840, 200, 140, fill="#fff6c8", fop=0.25),
            cloud(220, 180, 1.3), cloud(700, 330, 0.9, op=0.8), cloud(980, 120, 0.7, op=0.7),
            hills(560, 120, 2, "#a9d48a", 4), hills(660, 90, 3, "#8cc46a", 5),
            tree(120, 640, 1.0, "#6fb04a"), tree(960, 600, 0.8, "#7abb52"),
            hills(760, 60, 4, "#6fa53f", 6)]
    body.append(rect(0, 820, W, H - 820, fill="#5f9a38"))
    body.append(hills(840, 40, 5, "#5f9a38", 7))
    body += tufts(rng, 120, (0, 780, W, H), "#4a7f2b", 0.7)
    body += flowers(rng, 50, (0, 800, W, H), ("#fff4d6", "#f49ac1", "#ffffff"))
    for (x, y, s) in ((60, 2000, 1.2), (1020, 1900, 1.0), (980, 900, 0.7), (70, 1100, 0.8)):
        body.append(g([circle(x - 40 * s, y, 50 * s, fill="#4f8a2b", stroke=OUT, sw=4),
                       circle(x + 40 * s, y + 6 * s, 46 * s, fill="#4f8a2b", stroke=OUT, sw=4),
                       circle(x, y - 30 * s, 56 * s, fill="#5e9a34", stroke=OUT, sw=4)]))
    v, vd = vignette("#2f4a1c", 0.45)
    return doc(W, H, body + v, defs + vd)


def riverbank():
    p = WORLDS[2]
    rng = random.Random(2)
    defs = [lin("sky", 0, 0, 0, 700, [(0, "#7cc6ea"), (0.8, "#dff4f4"), (1, "#fff4d8")]),
            lin("water", 0, 700, 0, H, [(0, "#6fc0e6"), (1, "#2f7fb8")])]
    body = [rect(0, 0, W, H, fill=url("sky")),
            cloud(260, 220, 1.1), cloud(820, 150, 1.0, op=0.85),
            hills(600, 130, 12, "#9ccfa4", 4), hills(690, 80, 13, "#7db88a", 5)]
    body.append(rect(0, 760, W, H - 760, fill=url("water")))
    # sandbanks down both sides, the river between
    for side in (0, 1):
        pts = []
        for i in range(9):
            y = 740 + (H - 700) * i / 8
            x = 40 + 120 * math.sin(i * 1.3 + side) + rng.uniform(0, 40)
            pts.append((W - x if side else x, y))
        edge = smooth_open(pts)
        xs = W + 40 if side else -40
        d = edge + " L%d %d L%d %d Z" % (xs, H + 10, xs, 740)
        body.append(path(d, fill=p["ground"], stroke=OUT, sw=5))
        body.append(path(edge, stroke="#ffffff", sw=8, op=0.5))
    for k in range(40):
        x, y = rng.uniform(150, 930), rng.uniform(800, H)
        body.append(path("M%s %s q20 -8 40 0" % (n(x), n(y)), stroke="#ffffff", sw=4, op=0.35))
    for (x, y) in ((90, 900), (60, 1500), (1000, 1200), (1010, 1800), (110, 1950)):
        for k in range(6):
            dx = (k - 2.5) * 12
            body.append(path("M%s %s q%s -60 %s -120" % (n(x + dx), n(y), n(dx * 0.3), n(dx * 0.6)),
                             stroke="#4f8a5a", sw=7))
            if k % 2 == 0:
                body.append(rect(x + dx * 1.6 - 7, y - 150, 14, 40, 7, fill="#8a5a34", stroke=OUT, sw=3))
    for (x, y) in ((300, 1300), (760, 1000), (620, 1850)):
        body.append(g([ellipse(x, y, 56, 26, fill="#4fae7a", stroke=OUT, sw=4),
                       path("M%d %d l56 -6" % (x, y), stroke="#2f8a5e", sw=4)]))
    v, vd = vignette("#1c3a4a", 0.45)
    return doc(W, H, body + v, defs + vd)


def volcanic():
    p = WORLDS[3]
    rng = random.Random(3)
    defs = [lin("sky", 0, 0, 0, 800, [(0, "#3a2a44"), (0.6, "#8a4a4a"), (1, "#e08a4a")]),
            rad("crater", 560, 330, 260, [(0, "#ffd36a", 0.9), (0.4, "#ff7a2a", 0.45), (1, "#ff7a2a", 0)])]
    body = [rect(0, 0, W, H, fill=url("sky"))]
    for _ in range(40):
        body.append(circle(rng.uniform(0, W), rng.uniform(0, 500), rng.uniform(1.5, 3.5), fill="#fff2c8", fop=rng.uniform(0.3, 0.8)))
    body.append(circle(560, 330, 260, fill=url("crater")))
    body.append(path("M160 760 L470 360 Q560 320 650 360 L960 760 Z", fill="#4a3a3a", stroke=OUT, sw=5))
    body.append(path("M470 360 Q560 400 650 360 Q560 330 470 360 Z", fill=p["lava"]))
    body.append(path("M540 372 q-20 120 -60 200 q-20 60 -70 120", stroke=p["lava"], sw=10, op=0.9))
    for (x, y, r) in ((520, 250, 40), (600, 180, 56), (540, 100, 70)):
        body.append(circle(x, y, r, fill="#5e5250", fop=0.55))
    body.append(hills(720, 80, 21, "#5a4a48", 5))
    body.append(rect(0, 800, W, H - 800, fill="#3f3433"))
    body.append(hills(820, 40, 22, "#3f3433", 7))
    for k in range(5):
        y = 950 + k * 260
        pts = [(-40, y), (200, y + rng.uniform(-60, 60)), (500, y + rng.uniform(-60, 60)), (800, y + rng.uniform(-60, 60)), (W + 40, y)]
        d = smooth_open(pts)
        body.append(path(d, stroke=p["lava_lo"], sw=22, op=0.5))
        body.append(path(d, stroke=p["lava"], sw=8, op=0.8))
        body.append(path(d, stroke=p["lava_hi"], sw=2.5, op=0.8))
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(820, H)
        body.append(ellipse(x, y, rng.uniform(12, 30), rng.uniform(6, 14), fill="#2e2627", fop=0.7))
    for _ in range(30):
        body.append(circle(rng.uniform(0, W), rng.uniform(700, H), rng.uniform(2, 5), fill=p["lava_hi"], fop=0.7))
    v, vd = vignette("#1a1012", 0.55)
    return doc(W, H, body + v, defs + vd)


def menu():
    rng = random.Random(4)
    defs = [lin("sky", 0, 0, 0, H, [(0, "#2c3a6a"), (0.45, "#7a6aa8"), (0.75, "#f0a87a"), (1, "#ffd9a0")]),
            rad("glow", 540, 1180, 520, [(0, "#fff3b0", 0.7), (1, "#fff3b0", 0)])]
    body = [rect(0, 0, W, H, fill=url("sky"))]
    for _ in range(90):
        x, y = rng.uniform(0, W), rng.uniform(0, 1000)
        body.append(circle(x, y, rng.uniform(1.5, 4), fill="#ffffff", fop=rng.uniform(0.3, 0.9)))
    body.append(circle(820, 300, 80, fill="#fff6dc"))
    body.append(circle(850, 280, 72, fill=mix("#2c3a6a", "#7a6aa8", 0.2)))
    body.append(circle(540, 1180, 520, fill=url("glow")))
    body.append(hills(1500, 160, 31, "#4a5a8a", 4))
    body.append(hills(1650, 120, 32, "#3f6a5a", 5))
    # the great rune tree of the grove
    body.append(path("M500 1700 Q510 1400 470 1250 Q520 1300 540 1240 Q560 1300 610 1250 Q570 1400 580 1700 Z",
                     fill="#6a4a3a", stroke=OUT, sw=6))
    for (x, y, r, c) in ((380, 1150, 170, "#3f8a5a"), (700, 1140, 180, "#3f8a5a"), (540, 980, 220, "#4fa36a"),
                         (420, 1010, 130, "#5fb87a"), (660, 1000, 140, "#5fb87a")):
        body.append(circle(x, y, r, fill=c, stroke=OUT, sw=6))
    for _ in range(26):
        x, y = rng.uniform(300, 780), rng.uniform(820, 1260)
        body.append(circle(x, y, 10, fill="#fff3b0", fop=0.35))
        body.append(circle(x, y, 4, fill="#fffbe0"))
    body.append(hills(1800, 70, 33, "#2f5a4a", 6))
    body.append(rect(0, 1850, W, H - 1850, fill="#2f5a4a"))
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(1300, 2100)
        body.append(circle(x, y, 8, fill="#fff3b0", fop=0.3))
        body.append(circle(x, y, 3, fill="#fffbe0"))
    return doc(W, H, body, defs)


def generate(w):
    w.put("backgrounds/w1.svg", meadow(), "meadow background behind the level (portrait, the screen at 2x)")
    w.put("backgrounds/w2.svg", riverbank(), "riverbank background behind the level")
    w.put("backgrounds/w3.svg", volcanic(), "volcanic background behind the level")
    w.put("backgrounds/menu.svg", menu(), "menu background: the rune tree at dusk")
