"""Level objects (128 x 128): plants at three stages, blocks, stairs, traps, start and end points."""
import math
import random

from palette import WORLDS
from svgkit import *

S = 128


def shadow(cx=64, cy=100, rx=40, ry=12, op=0.28):
    return ellipse(cx, cy, rx, ry, fill=SHADOW, fop=op)


def pit(p, cx=64, cy=86, rx=34, ry=18):
    """A hole in the ground: reads as 'cannot walk here'."""
    return g([ellipse(cx, cy + 2, rx + 4, ry + 4, fill=p["soil"], stroke=OUT, sw=3),
              ellipse(cx, cy + 4, rx - 2, ry - 3, fill=p["soil_lo"]),
              ellipse(cx, cy + 8, rx - 10, ry - 9, fill=SHADOW, fop=0.5),
              path("M%s %s q%s %s %s 0" % (n(cx - rx), n(cy), n(rx), n(-ry * 1.4), n(2 * rx)),
                   stroke="#ffffff", sw=2.5, op=0.25)])


def _sprout(p, cx, base, h, lean=0):
    stem = "M%s %s q%s %s %s %s" % (n(cx), n(base), n(lean - 4), n(-h * 0.5), n(lean), n(-h))
    tip = (cx + lean, base - h)
    return g([
        path(stem, stroke=OUT, sw=7),
        path(stem, stroke=p["leaf_lo"], sw=3.5),
        path(leaf(tip[0], tip[1], 22, 9, -150), fill=p["leaf"], stroke=OUT, sw=3),
        path(leaf(tip[0], tip[1], 24, 10, -30), fill=p["leaf_hi"], stroke=OUT, sw=3),
        path("M%s %s l-12 -6" % (n(tip[0] - 2), n(tip[1] - 1)), stroke=p["leaf_lo"], sw=1.8, op=0.7),
        path("M%s %s l13 -7" % (n(tip[0] + 2), n(tip[1] - 1)), stroke=p["leaf"], sw=1.8, op=0.7),
    ])


# ---------------------------------------------------------------- plants

def plant(world, stage):
    p = WORLDS[world]
    rng = random.Random(world * 10 + stage)
    defs, body = [], []
    if stage == 0:
        body.append(pit(p))
        if world == 3:
            defs.append(rad("glow", 64, 84, 30, [(0, p["lava_hi"], 0.9), (0.5, p["lava"], 0.5), (1, p["lava"], 0)]))
            body.append(ellipse(64, 86, 30, 16, fill=url("glow")))
        if world == 2:
            body.append(ellipse(64, 90, 24, 8, fill=p["water"], fop=0.8))
            body.append(path("M48 90 q8 -4 16 0", stroke="#ffffff", sw=2, op=0.6))
        body.append(_sprout(p, 64, 88, 26, 2))
        return doc(S, S, body, defs)

    if stage == 1:
        # a broad, low mat: flat enough to walk across
        body.append(shadow(64, 98, 54, 16, 0.3))
        if world == 1:
            for i in range(9):
                a = i * 40 + 10
                r = math.radians(a)
                x, y = 64 + math.cos(r) * 30, 72 + math.sin(r) * 17
                body.append(path(leaf(64, 72, 54, 18, a), fill=p["leaf_lo"] if i % 2 else p["leaf"], stroke=OUT, sw=3))
            body.append(path(blob(64, 70, 30, 8, 0.1, rng), fill=p["leaf_hi"], stroke=OUT, sw=3))
            for (x, y, c) in ((50, 64, p["bloom"]), (78, 72, p["flower"][0]), (62, 80, p["accent"])):
                for k in range(5):
                    a = math.radians(k * 72 - 90)
                    body.append(circle(x + math.cos(a) * 5, y + math.sin(a) * 5, 4.2, fill=c, stroke=OUT, sw=1.5))
                body.append(circle(x, y, 3.2, fill=p["accent"] if c != p["accent"] else "#ffffff"))
            body.append(path("M44 58 q14 -8 30 -4", stroke="#ffffff", sw=3, op=0.45))
        elif world == 2:
            # lily pad with a notch and a small flower
            body.append(path("M64 72 L112 64 A50 28 0 1 1 106 50 Z", fill=p["leaf_lo"], stroke=OUT, sw=3,
                             extra='transform="translate(0 6)"'))
            body.append(path("M64 70 L112 62 A50 28 0 1 1 106 48 Z", fill=p["leaf"], stroke=OUT, sw=3))
            for a in (150, 190, 230, 270, 310):
                r = math.radians(a)
                body.append(path("M64 70 L%s %s" % (n(64 + math.cos(r) * 42), n(70 + math.sin(r) * 22)),
                                 stroke=p["leaf_lo"], sw=2.2, op=0.8))
            body.append(path("M30 56 q20 -14 50 -12", stroke="#ffffff", sw=3, op=0.4))
            for k in range(6):
                a = math.radians(k * 60)
                body.append(path(leaf(46, 64, 14, 6, k * 60 - 90), fill=p["bloom"], stroke=OUT, sw=1.8))
            body.append(circle(46, 64, 4, fill=p["flower"][2], stroke=OUT, sw=1.5))
        else:
            # glowing ember moss: a flat fan of dark red fronds with gold veins
            defs.append(rad("glow", 64, 72, 56, [(0, p["lava_hi"], 0.55), (1, p["lava"], 0)]))
            body.append(ellipse(64, 74, 58, 30, fill=url("glow")))
            for i in range(10):
                a = i * 36 + 5
                body.append(path(leaf(64, 72, 52, 15, a), fill=p["leaf_lo"] if i % 2 else p["leaf"], stroke=OUT, sw=3))
                r = math.radians(a)
                body.append(path("M64 72 L%s %s" % (n(64 + math.cos(r) * 40), n(72 + math.sin(r) * 40 * 0.9)),
                                 stroke=p["lava_hi"], sw=1.8, op=0.85))
            body.append(circle(64, 72, 12, fill=p["bloom"], stroke=OUT, sw=3))
            body.append(circle(61, 69, 4, fill="#ffffff", fop=0.7))
        # flatten the mat a little so it sits on the ground
        return doc(S, S, [g(body, "translate(0 14) scale(1 0.82)")], defs)

    # stage 2: tall, overgrown, blocks the way
    body.append(shadow(64, 104, 46, 13, 0.32))
    if world == 1:
        for (cx, cy, r, c) in ((40, 72, 28, p["leaf_lo"]), (88, 72, 28, p["leaf_lo"]), (64, 44, 32, p["leaf"]),
                               (42, 84, 26, p["leaf"]), (86, 84, 26, p["leaf"]), (64, 82, 30, p["leaf_hi"])):
            body.append(path(blob(cx, cy, r, 9, 0.12, rng), fill=c, stroke=OUT, sw=3))
        for d in ("M30 92 q-8 -30 10 -56", "M98 92 q8 -30 -10 -58"):
            body.append(path(d, stroke=OUT, sw=6))
            body.append(path(d, stroke=p["soil"], sw=3))
        for (x, y) in ((28, 64), (100, 60), (36, 44), (92, 40)):
            body.append(poly([(x - 4, y), (x + 4, y), (x, y - 9)], fill=p["soil_lo"], stroke=OUT, sw=1.5))
        for (x, y) in ((50, 38), (80, 54), (56, 76), (84, 86), (38, 66)):
            for k in range(5):
                a = math.radians(k * 72 - 90)
                body.append(circle(x + math.cos(a) * 5, y + math.sin(a) * 5, 4.5, fill=p["bloom"], stroke=OUT, sw=1.5))
            body.append(circle(x, y, 3, fill=p["accent"]))
        body.append(path("M46 28 q16 -10 32 -2", stroke="#ffffff", sw=3.5, op=0.45))
    elif world == 2:
        for (x, lean, h) in ((40, -8, 70), (56, -2, 88), (72, 4, 82), (88, 10, 66), (64, 0, 60)):
            stem = "M%s 100 q%s %s %s %s" % (n(x), n(lean * 0.3), n(-h * 0.5), n(lean), n(-h))
            body.append(path(stem, stroke=OUT, sw=7))
            body.append(path(stem, stroke=p["leaf_lo"], sw=3.5))
            tx, ty = x + lean, 100 - h
            body.append(rect(tx - 5, ty - 2, 10, 26, rx=5, fill="#8a5a34", stroke=OUT, sw=2.5))
            body.append(path("M%s %s l0 -8" % (n(tx), n(ty - 2)), stroke=OUT, sw=2.5))
            body.append(path("M%s %s l0 20" % (n(tx - 2), n(ty + 2)), stroke="#ffffff", sw=1.8, op=0.3))
        for (a, l) in ((-120, 52), (-60, 50), (-140, 40), (-40, 44), (-100, 60)):
            body.append(path(leaf(64, 100, l, 7, a), fill=p["leaf"], stroke=OUT, sw=2.5))
        body.append(ellipse(64, 102, 36, 8, fill=p["leaf_lo"], stroke=OUT, sw=2.5))
    else:
        # crimson fire flower swollen with heat: the one that bursts
        defs.append(rad("glow", 64, 40, 44, [(0, p["lava_hi"], 0.75), (0.6, p["lava"], 0.25), (1, p["lava"], 0)]))
        body.append(circle(64, 42, 44, fill=url("glow")))
        for (a, l) in ((-150, 40), (-30, 40), (-120, 34), (-60, 34)):
            body.append(path(leaf(64, 100, l, 10, a), fill=p["leaf_lo"], stroke=OUT, sw=2.5))
        stem = "M64 100 q-6 -26 0 -48"
        body.append(path(stem, stroke=OUT, sw=9))
        body.append(path(stem, stroke=p["leaf_lo"], sw=5))
        for k in range(7):
            a = k * (360 / 7) - 90
            body.append(path(leaf(64, 42, 34, 13, a), fill=p["leaf"], stroke=OUT, sw=3))
        for k in range(7):
            a = k * (360 / 7) - 90 + 360 / 14
            body.append(path(leaf(64, 42, 24, 9, a), fill=p["leaf_hi"], stroke=OUT, sw=2.5))
        body.append(circle(64, 42, 14, fill=p["bloom"], stroke=OUT, sw=3))
        body.append(circle(64, 42, 8, fill=p["bloom_hi"]))
        body.append(circle(60, 38, 3.5, fill="#ffffff"))
    return doc(S, S, body, defs)


# ---------------------------------------------------------------- blocks

def block(world):
    p = WORLDS[world]
    body = [shadow(64, 106, 50, 12, 0.32)]
    defs = []
    top, front, side = p["stone_hi"], p["stone"], p["stone_lo"]
    # a chunky rounded cube in three-quarter view
    body.append(rect(14, 30, 100, 76, rx=14, fill=front, stroke=OUT, sw=3.5))
    body.append(rect(14, 22, 100, 50, rx=14, fill=top, stroke=OUT, sw=3.5))
    body.append(path("M20 34 q20 -8 44 -6", stroke="#ffffff", sw=4, op=0.45))
    body.append(path("M18 96 q46 8 92 0", stroke=side, sw=5, op=0.7))
    if world == 1:
        body.append(path("M40 72 l6 12 l-4 10 M84 74 l-6 10", stroke=side, sw=2.5))
        body.append(path("M14 42 q10 -24 40 -20 q20 -8 34 2 q18 -2 26 14 q-6 10 -20 6 q-14 10 -30 2 q-16 8 -32 0 q-12 6 -18 -4 Z",
                         fill=p["moss"], stroke=OUT, sw=3))
        body.append(path("M26 34 q10 -8 22 -6", stroke="#ffffff", sw=3, op=0.35))
        for x in (30, 62, 94):
            body.append(path("M%d 44 q-2 8 2 12" % x, stroke=p["moss"], sw=5))
            body.append(path("M%d 44 q-2 8 2 12" % x, stroke=OUT, sw=1.2, op=0.5))
    elif world == 2:
        # a driftwood crate: planks and corner straps
        body[1:] = []
        wood, wood_hi, wood_lo = "#c98f52", "#e0ae72", "#9a6a3a"
        body.append(rect(16, 26, 96, 80, rx=8, fill=wood, stroke=OUT, sw=3.5))
        body.append(rect(16, 20, 96, 18, rx=6, fill=wood_hi, stroke=OUT, sw=3))
        for y in (56, 80):
            body.append(path("M18 %d H110" % y, stroke=wood_lo, sw=3))
        body.append(path("M24 44 L104 98 M104 44 L24 98", stroke=wood_lo, sw=7))
        body.append(path("M24 44 L104 98 M104 44 L24 98", stroke=wood_hi, sw=2, op=0.6))
        for (x, y) in ((24, 44), (104, 44), (24, 98), (104, 98)):
            body.append(circle(x, y, 4, fill="#6a7a86", stroke=OUT, sw=2))
        body.append(path("M24 26 q30 -4 60 0", stroke="#ffffff", sw=3, op=0.4))
        body.append(path("M16 92 q6 8 20 6 q10 -6 20 2", stroke=p["moss"], sw=5, op=0.9))
    else:
        defs.append(rad("heat", 64, 80, 60, [(0, p["lava"], 0.35), (1, p["lava"], 0)]))
        body.append(rect(14, 30, 100, 76, rx=14, fill=url("heat")))
        for d in ("M30 40 l12 14 l-6 14 l14 10", "M88 30 l-6 16 l12 10 l-4 18", "M56 88 l10 -10 l14 6"):
            body.append(path(d, stroke=p["lava_lo"], sw=6, op=0.6))
            body.append(path(d, stroke=p["lava"], sw=3))
            body.append(path(d, stroke=p["lava_hi"], sw=1.2))
    return doc(S, S, body, defs)


# ---------------------------------------------------------------- stairs

STAIR = dict(stone="#8fa6bf", stone_hi="#c3d3e4", stone_lo="#5f7690", rune="#ffc94a", rune_open="#7ee0a0")


def stair(t):
    """t = 0 closed (a raised stone gate), 1 open (steps level with the ground)."""
    c = STAIR
    top_y = 16 + 84 * t
    body = [shadow(64, 106, 50, 12, 0.3)]
    # the well the gate sinks into, with the steps inside it
    body.append(rect(12, 60, 104, 48, rx=10, fill=c["stone_lo"], stroke=OUT, sw=3))
    for k in range(3):
        y = 66 + k * 12
        body.append(rect(20, y, 88, 12, rx=3, fill=mix(c["stone"], c["stone_hi"], k * 0.3), stroke=OUT, sw=2))
    # the gate slab, its foot hidden in the ground as it sinks
    if t < 1:
        h = 104 - top_y
        body.append(rect(16, top_y, 96, h, rx=8, fill=c["stone"], stroke=OUT, sw=3.5))
        body.append(rect(16, top_y - 6, 96, min(20, h + 6), rx=8, fill=c["stone_hi"], stroke=OUT, sw=3))
        body.append(path("M20 104 H108", stroke=c["stone_lo"], sw=4))
        rune = mix(c["rune"], c["rune_open"], t)
        sc = max(0.3, 1 - t)
        ry = top_y + 14 + (h - 14) * 0.5
        body.append(circle(64, ry, 16 * sc, fill=rune, fop=0.35))
        if h > 30:
            body.append(circle(64, ry, 22 * sc + 4, stroke=c["stone_lo"], sw=3))
            for k in range(6):
                a = math.radians(k * 60 + 30)
                rr = 22 * sc + 4
                body.append(circle(64 + math.cos(a) * rr, ry + math.sin(a) * rr, 2.5, fill=rune))
        body.append(path("M%s %s l%s %s l%s %s l%s %s Z" % (n(64), n(ry - 12 * sc), n(9 * sc), n(12 * sc), n(-9 * sc),
                                                          n(12 * sc), n(-9 * sc), n(-12 * sc)),
                         fill=rune, stroke=OUT, sw=2))
        if h > 40:
            body.append(path("M30 %s l8 0 M90 %s l8 0" % (n(top_y + 30), n(top_y + 44)), stroke=c["stone_lo"], sw=2.5))
        body.append(path("M24 %s q20 -5 40 -3" % n(top_y - 1), stroke="#ffffff", sw=3, op=0.45))
    else:
        body.append(path("M34 70 l4 -4 l4 4 l-4 4 Z", fill=c["rune_open"], stroke=OUT, sw=1.5))
        body.append(path("M86 70 l4 -4 l4 4 l-4 4 Z", fill=c["rune_open"], stroke=OUT, sw=1.5))
    return doc(S, S, body)


# ---------------------------------------------------------------- traps

def trap(world):
    p = WORLDS[world]
    defs = []
    body = [ellipse(64, 82, 48, 28, fill="#c0392b", fop=0.25),
            ellipse(64, 80, 44, 25, fill=p["soil"], stroke=OUT, sw=3.5),
            ellipse(64, 83, 37, 19, fill=p["soil_lo"])]
    if world == 3:
        defs.append(rad("lava", 64, 84, 36, [(0, p["lava_hi"]), (0.6, p["lava"]), (1, p["lava_lo"])]))
        body.append(ellipse(64, 84, 35, 17, fill=url("lava")))
        for (x, y, r) in ((50, 84, 5), (76, 80, 4), (66, 90, 3)):
            body.append(circle(x, y, r, fill=p["lava_hi"], stroke=p["lava_lo"], sw=1.5))
    else:
        body.append(ellipse(64, 87, 30, 13, fill=SHADOW, fop=0.55))
        if world == 2:
            body.append(ellipse(64, 88, 26, 9, fill=p["water_lo"], fop=0.9))
    spikes = "#d9d4cc" if world != 3 else "#2e2627"
    for (x, y, h) in ((42, 84, 22), (56, 90, 26), (72, 90, 26), (86, 84, 22), (64, 78, 30), (48, 76, 18), (80, 76, 18)):
        body.append(poly([(x - 6, y), (x + 6, y), (x, y - h)], fill=spikes, stroke=OUT, sw=2.5))
        body.append(path("M%s %s L%s %s" % (n(x - 1), n(y - h + 4), n(x - 3), n(y - 3)), stroke="#ffffff", sw=1.6, op=0.55))
    # a warning ring of red pennants
    for k in range(8):
        a = math.radians(k * 45)
        x, y = 64 + math.cos(a) * 47, 82 + math.sin(a) * 27
        body.append(poly([(x - 4, y + 2), (x + 4, y + 2), (x, y - 6)], fill="#e8553d", stroke=OUT, sw=1.5))
    return doc(S, S, body, defs)


# ---------------------------------------------------------------- start and end

def start_point():
    body = [shadow(64, 92, 46, 14, 0.25)]
    defs = [rad("glow", 64, 78, 50, [(0, "#fff6c8", 0.9), (1, "#fff6c8", 0)])]
    body.append(ellipse(64, 80, 48, 28, fill=url("glow")))
    body.append(ellipse(64, 84, 42, 22, fill="#9c8b76", stroke=OUT, sw=3.5))
    body.append(ellipse(64, 80, 42, 22, fill="#d8cbb4", stroke=OUT, sw=3.5))
    body.append(ellipse(64, 80, 30, 15, fill="#efe4cf", stroke="#b9a98f", sw=2.5))
    # a paw print: where the journey starts
    body.append(ellipse(64, 84, 9, 6.5, fill="#e8915a", stroke=OUT, sw=2))
    for (x, y) in ((52, 76), (60, 72), (68, 72), (76, 76)):
        body.append(ellipse(x, y, 3.6, 3, fill="#e8915a", stroke=OUT, sw=1.6))
    body.append(path("M34 72 q30 -14 60 0", stroke="#ffffff", sw=3, op=0.5))
    return doc(S, S, body, defs)


END_FRAMES = 4


def end_point(frame):
    ph = frame / END_FRAMES
    defs = [rad("halo", 64, 58, 62, [(0, "#fff3b0", 0.95), (0.45, "#ffd36a", 0.5 + 0.15 * math.sin(ph * 2 * math.pi)),
                                     (1, "#ffd36a", 0)]),
            rad("core", 64, 58, 30, [(0, "#ffffff"), (0.6, "#c8ffd8"), (1, "#6fd6a8")])]
    body = [shadow(64, 104, 44, 12, 0.28), circle(64, 58, 60, fill=url("halo"))]
    # standing stone ring
    body.append(ellipse(64, 100, 40, 10, fill="#8d8274", stroke=OUT, sw=3))
    body.append(path("M30 100 L30 58 A34 38 0 0 1 98 58 L98 100 L86 100 L86 60 A22 26 0 0 0 42 60 L42 100 Z",
                     fill="#b8ad9e", stroke=OUT, sw=3.5))
    body.append(ellipse(64, 64, 22, 30, fill=url("core")))
    # swirl turning with the frame
    for k in range(3):
        a = ph * 360 + k * 120
        body.append(g(path("M0 -18 q14 4 10 18", stroke="#ffffff", sw=3, op=0.8), "translate(64 64) rotate(%s) scale(1 1.3)" % n(a)))
    for k in range(5):
        a = math.radians(ph * 360 * 0.5 + k * 72)
        body.append(circle(64 + math.cos(a) * 44, 56 + math.sin(a) * 40, 2.5 + (k % 2), fill="#fff6c8"))
    for (x, y) in ((36, 74), (92, 74), (64, 20)):
        body.append(path("M%d %d l3 -5 l3 5 l-3 5 Z" % (x - 3, y), fill="#7ee0a0", stroke=OUT, sw=1.5))
    body.append(path("M36 50 q10 -24 32 -26", stroke="#ffffff", sw=3, op=0.5))
    return doc(S, S, body, defs)


def generate(w):
    stage_name = {0: "seedling (stage 0, blocks the way)", 1: "grown (stage 1, walkable)", 2: "overgrown (stage 2, blocks the way)"}
    for world in (1, 2, 3):
        name = WORLDS[world]["name"]
        for s in range(3):
            w.put("objects/plants/w%d/plant_%d.svg" % (world, s), plant(world, s), "%s plant, %s" % (name, stage_name[s]))
        w.put("objects/blocks/w%d/block.svg" % world, block(world), "%s block" % name)
        w.put("objects/traps/w%d/trap.svg" % world, trap(world), "%s trap" % name)
    w.put("objects/stair/closed.svg", stair(0.0), "stair closed (stage 0, blocks the way)")
    for k in range(4):
        w.put("objects/stair/opening_%d.svg" % k, stair((k + 1) / 5.0),
              "stair opening frame %d of 4 (play 3..0 to close)" % k)
    w.put("objects/stair/open.svg", stair(1.0), "stair open (stage 1, walkable)")
    w.put("objects/start_point.svg", start_point(), "start point")
    for f in range(END_FRAMES):
        w.put("objects/end_point_%d.svg" % f, end_point(f), "end point portal, glow frame %d of %d" % (f, END_FRAMES))
