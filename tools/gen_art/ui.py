"""Level display and menu pieces: bars, buttons, panels, tutorial pointers, world cards, level buttons,
story stills and the app icon. No words are drawn: labels come from the language tables."""
import math

import character
from palette import WORLDS
from svgkit import *

PARCH, PARCH_HI, PARCH_LO = "#f6e7c8", "#fff6e2", "#d9c29a"
WOOD, WOOD_HI, WOOD_LO = "#a8703f", "#c98f52", "#7a4f30"
GREEN, GREEN_HI, GREEN_LO = "#5cc26a", "#a6ec8e", "#2f8a4a"
ORANGE, ORANGE_HI, ORANGE_LO = "#f29a4a", "#ffc98a", "#c0652a"
BLUE, BLUE_HI, BLUE_LO = "#5aa8e0", "#a8dcff", "#2f6fa8"
GOLD, GOLD_HI = "#ffc94a", "#fff0a8"
LOCK, LOCK_LO = "#8a8f9a", "#5a5f6a"


def bar(top):
    h = 200 if top else 320
    stops = [(0, "#ffffff", 1), (1, "#ffffff", 0)] if top else [(0, "#ffffff", 0), (1, "#ffffff", 1)]
    return doc(540, h, [rect(0, 0, 540, h, fill=url("g"))], [lin("g", 0, 0, 0, h, stops)])


def icon_restart(cx, cy, r, col="#ffffff"):
    """A circular arrow running clockwise from the upper right round to the upper left."""
    a0, a1 = math.radians(-50), math.radians(-130)
    sx, sy = cx + r * math.cos(a0), cy + r * math.sin(a0)
    ex, ey = cx + r * math.cos(a1), cy + r * math.sin(a1)
    d = "M%s %s A%s %s 0 1 1 %s %s" % (n(sx), n(sy), n(r), n(r), n(ex), n(ey))
    tx, ty = -math.sin(a1), math.cos(a1)      # direction of travel at the end
    px, py = math.cos(a1), math.sin(a1)       # outward normal
    w = r * 0.62
    tip = (ex + tx * r * 0.75, ey + ty * r * 0.75)
    head = poly([tip, (ex + px * w - tx * 2, ey + py * w - ty * 2), (ex - px * w - tx * 2, ey - py * w - ty * 2)],
                fill=col, stroke=OUT, sw=4)
    return [path(d, stroke=OUT, sw=r * 0.42 + 7, cap="butt"), path(d, stroke=col, sw=r * 0.42, cap="butt"), head]


def icon_undo(cx, cy, r, col="#ffffff", mirror=False):
    """A hooked arrow turning back to the left (to the right when mirrored): undo, or redo."""
    sx = -1 if mirror else 1
    d = "M%s %s A%s %s 0 0 0 %s %s H%s" % (n(cx + sx * r * 0.55), n(cy + r * 0.6), n(r * 0.6), n(r * 0.6),
                                          n(cx + sx * r * 0.1), n(cy - r * 0.3), n(cx - sx * r * 0.2))
    tip = (cx - sx * r * 0.85, cy - r * 0.3)
    head = poly([tip, (cx - sx * r * 0.2, cy - r * 0.85), (cx - sx * r * 0.2, cy + r * 0.25)], fill=col, stroke=OUT, sw=4)
    return [path(d, stroke=OUT, sw=r * 0.42 + 7, cap="butt"), path(d, stroke=col, sw=r * 0.42, cap="butt"), head]


def icon_redo(cx, cy, r, col="#ffffff"):
    return icon_undo(cx, cy, r, col, mirror=True)


def icon_hint(cx, cy, r, col="#ffffff"):
    """A lit bulb: a hint."""
    return [circle(cx, cy - r * 0.2, r * 0.55, fill=col, stroke=OUT, sw=4),
            rect(cx - r * 0.3, cy + r * 0.3, r * 0.6, r * 0.45, r * 0.1, fill="#c8ccd4", stroke=OUT, sw=4),
            path("M%s %s h%s" % (n(cx - r * 0.22), n(cy + r * 0.52), n(r * 0.44)), stroke=OUT, sw=3),
            circle(cx - r * 0.18, cy - r * 0.38, r * 0.12, fill=GOLD_HI)]


def icon_next(cx, cy, r, col="#ffffff"):
    d = "M%s %s L%s %s L%s %s Z" % (n(cx - r * 0.55), n(cy - r * 0.8), n(cx + r * 0.85), n(cy), n(cx - r * 0.55), n(cy + r * 0.8))
    return [path(d, fill=col, stroke=OUT, sw=5)]


def icon_menu(cx, cy, r, col="#ffffff"):
    parts = []
    for (dx, dy) in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        parts.append(rect(cx + dx * r * 0.45 - r * 0.35, cy + dy * r * 0.45 - r * 0.35, r * 0.7, r * 0.7, r * 0.18,
                          fill=col, stroke=OUT, sw=4))
    return parts


def icon_close(cx, cy, r, col="#ffffff"):
    d = "M%s %s L%s %s M%s %s L%s %s" % (n(cx - r * 0.6), n(cy - r * 0.6), n(cx + r * 0.6), n(cy + r * 0.6),
                                        n(cx + r * 0.6), n(cy - r * 0.6), n(cx - r * 0.6), n(cy + r * 0.6))
    return [path(d, stroke=OUT, sw=r * 0.5 + 6), path(d, stroke=col, sw=r * 0.5)]


def icon_gear(cx, cy, r, col="#ffffff"):
    pts = []
    for k in range(16):
        a = math.radians(k * 22.5)
        rr = r if k % 2 == 0 else r * 0.78
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return [poly(pts, fill=col, stroke=OUT, sw=4), circle(cx, cy, r * 0.35, fill=OUT)]


def icon_lock(cx, cy, s):
    return [path("M%s %s v%s a%s %s 0 0 1 %s 0 v%s" % (n(cx - 14 * s), n(cy), n(-10 * s), n(14 * s), n(14 * s), n(28 * s), n(10 * s)),
                 stroke=OUT, sw=11 * s), path("M%s %s v%s a%s %s 0 0 1 %s 0 v%s" % (
                     n(cx - 14 * s), n(cy), n(-10 * s), n(14 * s), n(14 * s), n(28 * s), n(10 * s)), stroke="#c8ccd4", sw=6 * s),
            rect(cx - 22 * s, cy - 2 * s, 44 * s, 34 * s, 7 * s, fill=GOLD, stroke=OUT, sw=4 * s),
            circle(cx, cy + 12 * s, 5 * s, fill=OUT), rect(cx - 2 * s, cy + 12 * s, 4 * s, 10 * s, fill=OUT),
            path("M%s %s h%s" % (n(cx - 16 * s), n(cy + 4 * s), n(10 * s)), stroke=GOLD_HI, sw=3 * s, op=0.8)]


def icon_story(cx, cy, r, col="#ffffff"):
    """An open book with a play mark: the world's story."""
    parts = [path("M%s %s q%s %s %s 0 v%s q%s %s %s 0 Z" % (n(cx), n(cy - r * 0.55), n(-r * 0.5), n(-r * 0.3), n(-r), n(r * 1.2),
                                                           n(r * 0.5), n(-r * 0.3), n(r)), fill=col, stroke=OUT, sw=4),
             path("M%s %s q%s %s %s 0 v%s q%s %s %s 0 Z" % (n(cx), n(cy - r * 0.55), n(r * 0.5), n(-r * 0.3), n(r), n(r * 1.2),
                                                           n(-r * 0.5), n(-r * 0.3), n(-r)), fill=col, stroke=OUT, sw=4)]
    parts += [g(icon_next(cx - r * 0.5, cy + r * 0.05, r * 0.3, GOLD), ""), g(icon_next(cx + r * 0.5, cy + r * 0.05, r * 0.3, GOLD), "")]
    return parts


def icon_pencil(cx, cy, r, col="#ffffff"):
    """A pencil drawn across the button: the level editor."""
    t = "rotate(-45 %s %s)" % (n(cx), n(cy))
    body = [rect(cx - r * 0.9, cy - r * 0.26, r * 1.3, r * 0.52, r * 0.08, fill=col, stroke=OUT, sw=4),
            rect(cx - r * 0.95, cy - r * 0.26, r * 0.3, r * 0.52, r * 0.1, fill="#f49ac1", stroke=OUT, sw=4),
            poly([(cx + r * 0.4, cy - r * 0.26), (cx + r * 0.95, cy), (cx + r * 0.4, cy + r * 0.26)], fill="#f0c890", stroke=OUT, sw=4),
            poly([(cx + r * 0.78, cy - r * 0.08), (cx + r * 0.95, cy), (cx + r * 0.78, cy + r * 0.08)], fill=OUT)]
    return [g(body, t)]


def icon_globe(cx, cy, r, col="#ffffff"):
    """A globe: a page on the web."""
    return [circle(cx, cy, r * 0.85, fill=col, stroke=OUT, sw=4),
            ellipse(cx, cy, r * 0.38, r * 0.85, stroke=OUT, sw=3.5),
            path("M%s %s H%s M%s %s H%s M%s %s H%s" % (n(cx - r * 0.85), n(cy), n(cx + r * 0.85), n(cx - r * 0.72), n(cy - r * 0.42),
                                                       n(cx + r * 0.72), n(cx - r * 0.72), n(cy + r * 0.42), n(cx + r * 0.72)),
                 stroke=OUT, sw=3.5)]


def wide_button(base, hi, lo, w=360, h=88):
    """A pill for a written label (the words are a label on top, from the language tables)."""
    defs = [lin("b", 0, 8, 0, h - 8, [(0, hi), (0.5, base), (1, lo)])]
    r = (h - 16) / 2
    body = [rect(8, 13, w - 16, h - 16, r, fill=SHADOW, fop=0.3),
            rect(8, 8, w - 16, h - 16, r, fill=url("b"), stroke=OUT, sw=5),
            rect(16, 16, w - 32, h - 32, r - 8, stroke="#ffffff", sw=3, op=0.35),
            path("M%s %s H%s" % (n(8 + r), n(20), n(w - 8 - r)), stroke="#ffffff", sw=5, op=0.45)]
    return doc(w, h, body, defs)


def menu_panel():
    """The board of the settings panel and its pages: parchment in a wooden rim, leaves at the corners."""
    W_, H_ = 480, 820
    defs = [lin("paper", 0, 20, 0, H_, [(0, PARCH_HI), (1, PARCH_LO)])]
    body = [rect(10, 30, W_ - 20, H_ - 36, 36, fill=SHADOW, fop=0.3),
            rect(10, 14, W_ - 20, H_ - 36, 36, fill=url("paper"), stroke=OUT, sw=6),
            rect(26, 30, W_ - 52, H_ - 68, 26, stroke=WOOD, sw=3, op=0.5)]
    for (x, y) in ((44, 48), (W_ - 44, 48), (44, H_ - 56), (W_ - 44, H_ - 56)):
        body.append(path(leaf(x, y, 14, 6, 45 if x < W_ / 2 else 135), fill=GREEN, stroke=OUT, sw=2))
    return doc(W_, H_, body, defs)


def slider_track():
    """A volume slider's groove: a wooden channel; the fill and the knob are drawn over it."""
    W_, H_ = 240, 40
    return doc(W_, H_, [rect(4, 11, W_ - 8, 22, 11, fill=SHADOW, fop=0.25),
                        rect(4, 8, W_ - 8, 22, 11, fill=WOOD_LO, stroke=OUT, sw=4),
                        rect(10, 12, W_ - 20, 8, 4, fill=SHADOW, fop=0.35)])


def slider_fill():
    """The filled share of a slider: green, stretched from the groove's start to the value."""
    W_, H_ = 240, 40
    defs = [lin("f", 0, 10, 0, 28, [(0, GREEN_HI), (0.5, GREEN), (1, GREEN_LO)])]
    return doc(W_, H_, [rect(6, 10, W_ - 12, 18, 9, fill=url("f")),
                        path("M14 14 H%s" % n(W_ - 14), stroke="#ffffff", sw=3, op=0.45)], defs)


def slider_knob():
    """The knob a finger holds: a parchment disc in a wooden rim with grip lines."""
    S_ = 64
    defs = [lin("k", 0, 8, 0, 56, [(0, PARCH_HI), (0.5, PARCH), (1, PARCH_LO)])]
    body = [circle(32, 36, 24, fill=SHADOW, fop=0.3),
            circle(32, 32, 24, fill=url("k"), stroke=OUT, sw=5)]
    body += [path("M%s 24 V40" % n(x), stroke=WOOD, sw=3) for x in (26, 32, 38)]
    return doc(S_, S_, body, defs)


def switch(on):
    """An on/off switch: on is green with the knob to the right and a tick, off is parchment with
    the knob to the left and a ring, so the shape tells it as well as the colour."""
    W_, H_ = 112, 64
    base, hi, lo = (GREEN, GREEN_HI, GREEN_LO) if on else (PARCH, PARCH_HI, PARCH_LO)
    defs = [lin("t", 0, 8, 0, 56, [(0, hi), (0.5, base), (1, lo)]),
            lin("k", 0, 12, 0, 52, [(0, "#ffffff"), (1, PARCH)])]
    r = 24
    kx = W_ - 8 - r if on else 8 + r
    body = [rect(6, 11, W_ - 12, H_ - 16, r, fill=SHADOW, fop=0.3),
            rect(6, 8, W_ - 12, H_ - 16, r, fill=url("t"), stroke=OUT, sw=5)]
    if on:
        body.append(path("M24 32 L32 40 L46 24", stroke="#ffffff", sw=6))
    else:
        body.append(circle(W_ - 34, 32, 8, stroke=WOOD, sw=4))
    body += [circle(kx, 34, r - 4, fill=SHADOW, fop=0.3),
             circle(kx, 32, r - 4, fill=url("k"), stroke=OUT, sw=4)]
    return doc(W_, H_, body, defs)


def round_button(size, base, hi, lo, icon, glow=None, pad=0):
    c = size / 2
    r = size / 2 - 8 - pad
    defs = [lin("b", 0, c - r, 0, c + r, [(0, hi), (0.5, base), (1, lo)])]
    body = []
    if glow:
        defs.append(rad("glow", c, c, size / 2, [(0, glow, 0.9), (0.7, glow, 0.5), (1, glow, 0)]))
        body.append(circle(c, c, size / 2, fill=url("glow")))
    body += [circle(c, c + 5, r, fill=SHADOW, fop=0.3),
             circle(c, c, r, fill=url("b"), stroke=OUT, sw=5),
             circle(c, c, r - 8, stroke="#ffffff", sw=3, op=0.35),
             path("M%s %s A%s %s 0 0 1 %s %s" % (n(c - r * 0.62), n(c - r * 0.45), n(r * 0.8), n(r * 0.8), n(c + r * 0.2), n(c - r * 0.78)),
                  stroke="#ffffff", sw=5, op=0.5)]
    body += icon(c, c + 1, r * 0.5)
    return doc(size, size, body, defs)


def hint_button():
    """The restart button while the player is stuck: golden, with a halo and sparkles (144 px native)."""
    size = 144
    doc_ = round_button(size, GOLD, GOLD_HI, ORANGE_LO, icon_restart, glow="#fff3b0", pad=8)
    extra = "".join(path(star(x, y, 9, 3, 4, -90), fill="#ffffff", stroke=GOLD, sw=1.5) for (x, y) in ((22, 30), (122, 40), (118, 118)))
    return doc_.replace("\n</svg>", "\n" + extra + "\n</svg>")


def ribbon(cx, y, w, col, hi, lo):
    h = 64
    return [path("M%s %s l-40 8 l18 24 l-18 24 l56 -8 Z" % (n(cx - w / 2 + 12), n(y + 10)), fill=lo, stroke=OUT, sw=4),
            path("M%s %s l40 8 l-18 24 l18 24 l-56 -8 Z" % (n(cx + w / 2 - 12), n(y + 10)), fill=lo, stroke=OUT, sw=4),
            rect(cx - w / 2, y, w, h, 12, fill=col, stroke=OUT, sw=5),
            path("M%s %s h%s" % (n(cx - w / 2 + 16), n(y + 14), n(w - 32)), stroke=hi, sw=5, op=0.7)]


def panel(win):
    W_, H_ = 480, 600
    defs = [lin("paper", 0, 60, 0, H_, [(0, PARCH_HI), (1, PARCH_LO)])]
    body = [rect(14, 74, W_ - 28, H_ - 84, 36, fill=SHADOW, fop=0.3),
            rect(14, 60, W_ - 28, H_ - 84, 36, fill=url("paper"), stroke=OUT, sw=6),
            rect(30, 76, W_ - 60, H_ - 116, 26, stroke=WOOD, sw=3, op=0.5)]
    for (x, y) in ((46, 92), (W_ - 46, 92), (46, H_ - 56), (W_ - 46, H_ - 56)):
        body.append(path(leaf(x, y, 14, 6, 45 if x < W_ / 2 else 135), fill=GREEN if win else "#b59ac9", stroke=OUT, sw=2))
    if win:
        body += ribbon(W_ / 2, 26, 320, GREEN, GREEN_HI, GREEN_LO)
        # sparkles over a happy fox (no stars: the game awards none)
        for (x, y, r) in ((150, 178, 16), (330, 170, 20), (240, 140, 12), (372, 250, 10), (108, 262, 11)):
            body.append(path(star(x, y, r, r * 0.3, 4, -90), fill="#fff6c8", stroke=GOLD, sw=2.5))
        fox = character.front(arms_up=1.0, happy=True)
        body.append(g(fox, "translate(240 330) scale(1.5) translate(-64 -64)"))
        for k in range(14):
            a = math.radians(k * 26)
            x, y = 240 + math.cos(a) * 170, 320 + math.sin(a) * 110
            cols = (GOLD, "#f49ac1", GREEN_HI, BLUE_HI)
            body.append(rect(x - 5, y - 3, 10, 6, 2, fill=cols[k % 4], extra='transform="rotate(%d %s %s)"' % (k * 40, n(x), n(y))))
    else:
        body += ribbon(W_ / 2, 26, 320, "#9a7ab5", "#c9b0dc", "#6a4a85")
        fox = character.front(blink=True, ear=-10)
        body.append(g(fox, "translate(240 310) rotate(-6) scale(1.5) translate(-64 -64)"))
        # a wilted sprout beside the fox
        body.append(path("M380 400 q0 -40 -20 -56", stroke=OUT, sw=7))
        body.append(path("M380 400 q0 -40 -20 -56", stroke="#8a9a5a", sw=3.5))
        body.append(path(leaf(360, 344, 22, 8, 120), fill="#a8b06a", stroke=OUT, sw=2.5))
        body.append(ellipse(380, 402, 24, 7, fill="#9b6b43", stroke=OUT, sw=3))
        for (x, y) in ((170, 200), (300, 190)):
            body.append(path("M%d %d q4 8 0 14 q-4 -6 0 -14 Z" % (x, y), fill=BLUE_HI, stroke=OUT, sw=2))
    # room for the buttons along the bottom: a soft groove
    body.append(rect(40, H_ - 170, W_ - 80, 110, 24, fill=PARCH_LO, fop=0.5))
    return doc(W_, H_, body, defs)


def tutorial_bubble():
    # A parchment note with a wooden rim for the tutorial's words; stretched to the text box.
    W_, H_ = 440, 112
    defs = [lin("note", 0, 0, 0, H_, [(0, PARCH_HI), (1, PARCH)])]
    body = [rect(8, 14, W_ - 16, H_ - 18, 26, fill=SHADOW, fop=0.3),
            rect(8, 6, W_ - 16, H_ - 18, 26, fill=url("note"), stroke=OUT, sw=5),
            rect(20, 16, W_ - 40, H_ - 38, 18, stroke=WOOD, sw=2.5, op=0.45)]
    for x in (30, W_ - 30):
        body.append(path(leaf(x, 24, 12, 5, 45 if x < W_ / 2 else 135), fill=GREEN, stroke=OUT, sw=2))
    return doc(W_, H_, body, defs)


def tutorial_arrow(f):
    dy = [0, 8, 12, 8][f]
    d = "M44 %s h40 v36 h22 l-42 44 l-42 -44 h22 Z" % n(10 + dy)
    return doc(128, 128, [path(d, fill=SHADOW, fop=0.25, extra='transform="translate(0 5)"'),
                          path(d, fill=GOLD, stroke=OUT, sw=5),
                          path("M52 %s v30" % n(18 + dy), stroke=GOLD_HI, sw=6, op=0.8)])


def tutorial_hand(f):
    """A pointing hand; frame 1 presses down (tap and drag hints)."""
    press = f == 1
    sc = 0.92 if press else 1.0
    body = []
    if press:
        body.append(circle(46, 22, 18, stroke="#ffffff", sw=4, op=0.8))
        body.append(circle(46, 22, 28, stroke="#ffffff", sw=3, op=0.4))
    hand = [rect(34, 16, 22, 60, 11, fill="#fff1dc", stroke=OUT, sw=4),
            rect(54, 46, 20, 36, 10, fill="#fff1dc", stroke=OUT, sw=4),
            rect(72, 50, 20, 34, 10, fill="#fff1dc", stroke=OUT, sw=4),
            rect(88, 56, 18, 30, 9, fill="#fff1dc", stroke=OUT, sw=4),
            path("M34 70 Q26 60 18 66 Q14 76 30 92 Q44 112 70 114 Q100 114 106 90 L106 74 L34 74 Z", fill="#fff1dc", stroke=OUT, sw=4),
            path("M40 22 v20", stroke="#ffffff", sw=4, op=0.7),
            rect(44, 108, 50, 14, 5, fill=GREEN, stroke=OUT, sw=4)]
    body.append(g(hand, "translate(46 20) scale(%s) translate(-46 -20)" % n(sc) if press else None))
    return doc(128, 128, body)


def world_card(world, locked):
    """The carousel's large picture of a world: a framed little landscape with the world's plant."""
    import backgrounds
    import objects
    W_, H_ = 480, 400
    p = WORLDS[world]
    sky = {1: ("#8fd0ea", "#fff1c8"), 2: ("#7cc6ea", "#fff4d8"), 3: ("#3a2a44", "#e08a4a")}[world]
    ground = {1: ("#8cc46a", "#5f9a38"), 2: ("#e6cf98", "#4aa8d8"), 3: ("#5a4a48", "#3f3433")}[world]
    defs = [lin("sky", 0, 20, 0, 260, [(0, sky[0]), (1, sky[1])])]
    body = [rect(10, 16, W_ - 20, H_ - 20, 34, fill=SHADOW, fop=0.3),
            rect(10, 10, W_ - 20, H_ - 20, 34, fill=url("sky"), stroke=OUT, sw=6)]
    if world == 1:
        body += [circle(380, 90, 40, fill="#fff6c8"), backgrounds.cloud(130, 90, 0.6)]
    elif world == 2:
        body += [backgrounds.cloud(340, 80, 0.6)]
    else:
        defs.append(rad("c", 260, 150, 120, [(0, "#ffd36a", 0.8), (1, "#ff7a2a", 0)]))
        body += [circle(260, 150, 120, fill=url("c")),
                 path("M110 270 L220 150 Q260 136 300 150 L410 270 Z", fill="#4a3a3a", stroke=OUT, sw=4),
                 path("M220 150 Q260 166 300 150 Q260 140 220 150 Z", fill=p["lava"])]
    body.append(path("M14 250 Q120 200 240 236 Q360 270 466 220 L466 356 Q466 380 440 380 L40 380 Q14 380 14 356 Z",
                     fill=ground[0], stroke=OUT, sw=5))
    if world == 2:
        body.append(path("M180 380 Q220 320 200 290 Q260 300 300 380 Z", fill=ground[1], stroke=OUT, sw=4))
    else:
        body.append(path("M14 320 Q200 290 466 330 L466 356 Q466 380 440 380 L40 380 Q14 380 14 356 Z", fill=ground[1]))
    # the world's grown plant and the fox
    plant = objects.plant(world, 2)
    inner = plant[plant.index(">", plant.index("<svg")) + 1:plant.rindex("</svg>")]
    inner = inner.replace('id="glow"', 'id="pglow"').replace("url(#glow)", "url(#pglow)")
    if "<defs>" in inner:
        a, b = inner.index("<defs>"), inner.index("</defs>") + 7
        defs.append(inner[a + 6:b - 7])
        inner = inner[:a] + inner[b:]
    body.append('<g transform="translate(272 172) scale(1.5)">%s</g>' % inner)
    body.append(g(character.side(), "translate(140 330) scale(1.3) translate(-64 -112)"))
    body.append(rect(10, 10, W_ - 20, H_ - 20, 34, stroke="#ffffff", sw=4, op=0.4))
    body.append(rect(10, 10, W_ - 20, H_ - 20, 34, stroke=OUT, sw=6))
    if locked:
        body.append(rect(10, 10, W_ - 20, H_ - 20, 34, fill="#2a2e3a", fop=0.68))
        body += [g(icon_lock(240, 190, 2.4))]
    return doc(W_, H_, body, defs)


def level_button(state):
    size = 128
    if state == "locked":
        base, hi, lo = LOCK, "#b8bcc6", LOCK_LO
    elif state == "complete":
        base, hi, lo = GREEN, GREEN_HI, GREEN_LO
    else:
        base, hi, lo = PARCH, PARCH_HI, PARCH_LO
    defs = [lin("b", 0, 10, 0, 118, [(0, hi), (0.6, base), (1, lo)])]
    body = [rect(10, 16, 108, 108, 30, fill=SHADOW, fop=0.3),
            rect(10, 10, 108, 108, 30, fill=url("b"), stroke=OUT, sw=5),
            rect(18, 18, 92, 92, 24, stroke="#ffffff", sw=3, op=0.4)]
    if state == "locked":
        body += icon_lock(100, 20, 0.6)
    elif state == "complete":
        body.append(path(star(100, 22, 20, 9), fill=GOLD, stroke=OUT, sw=3.5))
        body.append(path(star(98, 20, 9, 4), fill=GOLD_HI, op=0.8))
    else:
        # In the top band with the other marks: a name of three lines fills the rest.
        body.append(path(leaf(84, 38, 30, 10, -45), fill=GREEN, stroke=OUT, sw=3))
    return doc(size, size, body, defs)


def story_still(world, locked):
    """A still of the world's story: the fox's moment in that world, portrait like the story clip (1:2)."""
    W_, H_ = 300, 600
    p = WORLDS[world]
    sky = {1: ("#9fd8ee", "#fff1c8"), 2: ("#f0a87a", "#ffe0b0"), 3: ("#2c2a44", "#a04a3a")}[world]
    defs = [lin("sky", 0, 0, 0, H_, [(0, sky[0]), (1, sky[1])]),
            rad("seed", 200, 230, 80, [(0, "#fff6c8", 0.95), (1, "#ffd36a", 0)]),
            rad("ember", 150, 330, 66, [(0, "#fff6c8", 0.95), (1, "#ffd36a", 0)])]
    body = [rect(6, 6, W_ - 12, H_ - 12, 22, fill=url("sky"))]

    def ground(top):
        # From a top edge down to the frame's rounded bottom corners.
        return top + " L294 572 Q294 594 272 594 L28 594 Q6 594 6 572 Z"

    if world == 1:
        body.append(path(ground("M6 420 Q110 370 190 405 Q250 430 294 400"), fill="#7cb846"))
        body.append(circle(200, 230, 80, fill=url("seed")))
        body.append(path(star(200, 230, 26, 9, 4, -90), fill="#ffffff", stroke=GOLD, sw=2))
        body.append(g(character.front(arms_up=0.6, happy=True), "translate(120 470) scale(1.6) translate(-64 -104)"))
    elif world == 2:
        body.append(path(ground("M6 330 L294 330"), fill="#4aa8d8"))
        body.append(path("M6 330 Q150 314 294 330", stroke="#ffffff", sw=4, op=0.6))
        for x, y in ((70, 420), (230, 470), (110, 540)):
            body.append(ellipse(x, y, 50, 16, fill="#4fae7a", stroke=OUT, sw=3))
        body.append(g(character.side(), "translate(230 466) scale(1.4) translate(-64 -112)"))
        body.append(circle(220, 120, 40, fill="#fff0d0", fop=0.9))
    else:
        body.append(path("M20 470 L120 230 Q150 216 180 230 L280 470 Z", fill="#4a3a3a", stroke=OUT, sw=4))
        body.append(path("M120 230 Q150 244 180 230 Q150 222 120 230 Z", fill=p["lava"]))
        body.append(path(ground("M6 460 L294 460"), fill="#3f3433"))
        body.append(circle(150, 330, 66, fill=url("ember")))
        body.append(path(star(150, 330, 22, 8, 4, -90), fill="#ffffff", stroke=GOLD, sw=2))
        body.append(g(character.back(), "translate(150 560) scale(1.3) translate(-64 -112)"))
    body.append(rect(6, 6, W_ - 12, H_ - 12, 22, stroke=OUT, sw=6))
    if locked:
        body.append(rect(6, 6, W_ - 12, H_ - 12, 22, fill="#1e2230", fop=0.8))
        # Above the band that carries the locked text.
        body += icon_lock(150, 250, 2.2)
    return doc(W_, H_, body, defs)


def dot():
    return doc(32, 32, [circle(16, 16, 12, fill="#ffffff", stroke=OUT, sw=3)])


def app_icon():
    S_ = 512
    defs = [lin("bg", 0, 0, 0, S_, [(0, "#8fd66a"), (1, "#3f8a34")]),
            rad("glow", 256, 280, 220, [(0, "#fff6c8", 0.8), (1, "#fff6c8", 0)])]
    body = [rect(0, 0, S_, S_, 110, fill=url("bg")), circle(256, 280, 220, fill=url("glow"))]
    for k in range(8):
        body.append(g(path(leaf(0, 0, 240, 34, 0), fill="#ffffff", fop=0.12), "translate(256 290) rotate(%d)" % (k * 45 + 22)))
    head = character.front(happy=False)
    body.append(g(head, "translate(256 300) scale(3.6) translate(-64 -72)"))
    body.append(path(star(410, 100, 40, 13, 4, -90), fill="#fff6c8", stroke=GOLD, sw=4))
    body.append(path(star(100, 130, 22, 8, 4, -90), fill="#fff6c8", stroke=GOLD, sw=3))
    return doc(S_, S_, body, defs)


def native(svg, w, h):
    """Sets the picture's pixel size (what a user-interface image's native size is) keeping its drawing."""
    head, rest = svg.split(">", 1)
    import re
    head = re.sub(r'width="[^"]+"', 'width="%d"' % w, head, count=1)
    head = re.sub(r'height="[^"]+"', 'height="%d"' % h, head, count=1)
    return head + ">" + rest


def generate(w):
    w.put("ui/level/bar_top.svg", bar(True), "top gradient bar, white fading down (tint with the world colour)")
    w.put("ui/level/bar_bottom.svg", bar(False), "bottom gradient bar, white fading up (tint with the world colour)")
    w.put("ui/level/restart.svg", native(round_button(128, WOOD_HI, "#e0ae72", WOOD_LO, icon_restart), 96, 96),
          "footer restart button, normal (96 px native size)")
    w.put("ui/level/undo.svg", native(round_button(128, WOOD_HI, "#e0ae72", WOOD_LO, icon_undo), 80, 80),
          "footer undo button (80 px native size)")
    w.put("ui/level/redo.svg", native(round_button(128, WOOD_HI, "#e0ae72", WOOD_LO, icon_redo), 80, 80),
          "footer redo button (80 px native size)")
    w.put("ui/level/hint.svg", native(round_button(128, GREEN, GREEN_HI, GREEN_LO, icon_hint), 80, 80),
          "footer hint button: the next card of a shortest solution (80 px native size)")
    w.put("ui/level/restart_hint.svg", native(hint_button(), 112, 112),
          "footer restart button, hint look when stuck (112 px native size: the halo around the same button)")
    w.put("ui/level/button_next.svg", round_button(160, GREEN, GREEN_HI, GREEN_LO, icon_next), "end menu button: next level")
    w.put("ui/level/button_restart.svg", round_button(160, ORANGE, ORANGE_HI, ORANGE_LO, icon_restart), "end menu button: restart")
    w.put("ui/level/button_menu.svg", round_button(160, BLUE, BLUE_HI, BLUE_LO, icon_menu), "end menu button: back to the menu")
    w.put("ui/level/panel_win.svg", panel(True), "win menu panel (ribbon for the title at y 26..90, buttons row at y 430..540)")
    w.put("ui/level/panel_lose.svg", panel(False), "lose menu panel (same layout as the win panel)")
    w.put("ui/tutorial/bubble.svg", tutorial_bubble(), "tutorial text note, parchment with a wooden rim (440x112, stretched to the box)")
    for f in range(4):
        w.put("ui/tutorial/arrow_%d.svg" % f, tutorial_arrow(f), "tutorial arrow pointing down, bounce frame %d of 4" % f)
    for f in range(2):
        w.put("ui/tutorial/hand_%d.svg" % f, tutorial_hand(f), "tutorial pointing hand, %s (fingertip at 45,20)" % ("up" if f == 0 else "pressing"))
    w.put("ui/tutorial/button_next.svg", round_button(112, GREEN, GREEN_HI, GREEN_LO, icon_next), "tutorial page: next")
    w.put("ui/tutorial/button_prev.svg", round_button(112, GREEN, GREEN_HI, GREEN_LO,
                                                     lambda cx, cy, r: [g(icon_next(cx, cy, r), "rotate(180 %s %s)" % (n(cx), n(cy)))]),
          "tutorial page: previous")
    w.put("ui/tutorial/button_close.svg", round_button(112, ORANGE, ORANGE_HI, ORANGE_LO, icon_close), "tutorial: close")
    for world in (1, 2, 3):
        w.put("ui/menu/world_w%d.svg" % world, world_card(world, False), "carousel picture of world %d, unlocked" % world)
        w.put("ui/menu/world_w%d_locked.svg" % world, world_card(world, True), "carousel picture of world %d, locked" % world)
        w.put("ui/menu/level_list_w%d.svg" % world, level_list(world),
              "board behind the level list of world %d (ribbon for the title at y 10..74)" % world)
        w.put("ui/menu/story_w%d.svg" % world, story_still(world, False), "story still of world %d, unlocked" % world)
        w.put("ui/menu/story_w%d_locked.svg" % world, story_still(world, True), "story still of world %d, locked" % world)
    for st in ("open", "complete", "locked"):
        w.put("ui/menu/level_%s.svg" % st, level_button(st), "level list button, %s (the level's name is a label below its corner mark)" % st)
    w.put("ui/menu/dot.svg", dot(), "carousel dot, white (tint the current world's dot)")
    w.put("ui/menu/button_prev.svg", round_button(112, PARCH, PARCH_HI, PARCH_LO,
                                                 lambda cx, cy, r: [g(icon_next(cx, cy, r, GREEN), "rotate(180 %s %s)" % (n(cx), n(cy)))]),
          "carousel: previous world")
    w.put("ui/menu/button_next.svg", round_button(112, PARCH, PARCH_HI, PARCH_LO, lambda cx, cy, r: icon_next(cx, cy, r, GREEN)),
          "carousel: next world")
    w.put("ui/menu/button_settings.svg", round_button(112, BLUE, BLUE_HI, BLUE_LO, icon_gear), "menu: settings")
    w.put("ui/menu/button_close.svg", round_button(112, ORANGE, ORANGE_HI, ORANGE_LO, icon_close), "menu: close a page")
    w.put("ui/menu/button_back.svg", round_button(112, BLUE, BLUE_HI, BLUE_LO,
                                                 lambda cx, cy, r: [g(icon_next(cx, cy, r), "rotate(180 %s %s)" % (n(cx), n(cy)))]),
          "menu: back from the level list")
    w.put("ui/menu/button_story.svg", round_button(112, GOLD, GOLD_HI, ORANGE_LO, icon_story), "menu: the world's stories")
    w.put("ui/menu/button_editor.svg", round_button(112, WOOD_HI, "#e0ae72", WOOD_LO, icon_pencil), "menu: the level editor")
    w.put("ui/menu/button_link.svg", round_button(112, BLUE, BLUE_HI, BLUE_LO, icon_globe), "menu: the studio's page")
    w.put("ui/menu/button_wide.svg", wide_button(GREEN, GREEN_HI, GREEN_LO), "menu: wide green button for a written label")
    w.put("ui/menu/button_wide_parch.svg", wide_button(PARCH, PARCH_HI, PARCH_LO),
          "menu: wide parchment button for a written label (languages, settings)")
    w.put("ui/menu/button_wide_warn.svg", wide_button(ORANGE, ORANGE_HI, ORANGE_LO), "menu: wide orange button (reset)")
    w.put("ui/menu/panel.svg", menu_panel(), "menu: board of the settings panel and its pages")
    w.put("ui/menu/slider_track.svg", slider_track(), "settings: a volume slider's groove")
    w.put("ui/menu/slider_fill.svg", slider_fill(), "settings: a volume slider's filled share (stretched to the value)")
    w.put("ui/menu/slider_knob.svg", slider_knob(), "settings: a volume slider's knob")
    w.put("ui/menu/switch_on.svg", switch(True), "settings: a switch turned on (green, knob right, tick)")
    w.put("ui/menu/switch_off.svg", switch(False), "settings: a switch turned off (parchment, knob left, ring)")
    w.put("icon/app_icon.svg", app_icon(), "application icon")
    w.put("ui/menu/logo.svg", logo(), "the game's name as a drawn title (no text needed)")


LETTERS = {
    "R": "M0 70 V0 H26 Q50 0 50 19 Q50 37 26 37 H2 M26 37 L50 70",
    "U": "M0 0 V44 Q0 70 25 70 Q50 70 50 44 V0",
    "N": "M0 70 V0 L50 70 V0",
    "E": "M48 0 H0 V70 H48 M0 35 H36",
    "G": "M49 13 Q42 0 26 0 Q0 0 0 35 Q0 70 26 70 Q50 70 50 44 V38 H29",
    "O": "M25 0 Q50 0 50 35 Q50 70 25 70 Q0 70 0 35 Q0 0 25 0 Z",
    "V": "M0 0 L25 70 L50 0",
}


def logo(word="RUNEGROVE"):
    """The game's name drawn as chunky strokes (the rasterizer has no text)."""
    W_, H_ = 800, 240
    step = 84
    x0 = (W_ - (len(word) - 1) * step - 50) / 2
    defs = [lin("fill", 0, 0, 0, 70, [(0, "#fff3b0"), (0.45, GOLD), (1, ORANGE)])]  # in letter space
    shadow_, outline, fill, shine = [], [], [], []
    for i, ch in enumerate(word):
        t = "translate(%s %s) rotate(%s 25 35)" % (n(x0 + i * step), n(80 + (6 if i % 2 else -4)), n((-4, 3, -2, 4)[i % 4]))
        d = LETTERS[ch]
        shadow_.append(g(path(d, stroke=SHADOW, sw=30, op=0.3), t + " translate(0 8)"))
        outline.append(g(path(d, stroke=OUT, sw=30), t))
        fill.append(g(path(d, stroke=url("fill"), sw=18), t))
        shine.append(g(path(d, stroke="#ffffff", sw=4, op=0.55), t + " translate(-3 -4)"))
    body = shadow_ + outline + fill + shine
    # a sprout growing from the O, the seed of the grove
    ox = x0 + word.index("O") * step + 25
    body.append(path("M%s 78 q-4 -26 6 -42" % n(ox), stroke=OUT, sw=9))
    body.append(path("M%s 78 q-4 -26 6 -42" % n(ox), stroke="#5fb548", sw=5))
    body.append(path(leaf(ox + 6, 36, 34, 13, -150), fill="#8fd66a", stroke=OUT, sw=3.5))
    body.append(path(leaf(ox + 6, 36, 38, 14, -30), fill="#5fb548", stroke=OUT, sw=3.5))
    body.append(path(star(W_ - 60, 50, 18, 6, 4, -90), fill="#fff6c8", stroke=GOLD, sw=3))
    body.append(path(star(56, 190, 12, 4, 4, -90), fill="#fff6c8", stroke=GOLD, sw=2.5))
    return doc(W_, H_, body, defs)


def level_list(world):
    """The board behind a world's level list, trimmed in the world's colours."""
    W_, H_ = 500, 760
    p = WORLDS[world]
    trim = {1: (GREEN, GREEN_HI, GREEN_LO), 2: (BLUE, BLUE_HI, BLUE_LO), 3: (ORANGE, ORANGE_HI, ORANGE_LO)}[world]
    defs = [lin("paper", 0, 40, 0, H_, [(0, PARCH_HI), (1, PARCH_LO)])]
    body = [rect(12, 54, W_ - 24, H_ - 66, 34, fill=SHADOW, fop=0.3),
            rect(12, 40, W_ - 24, H_ - 66, 34, fill=url("paper"), stroke=OUT, sw=6),
            rect(28, 56, W_ - 56, H_ - 98, 24, stroke=trim[2], sw=3, op=0.5)]
    body += ribbon(W_ / 2, 10, 340, trim[0], trim[1], trim[2])
    corners = ((40, H_ - 60), (W_ - 40, H_ - 60))
    for (x, y) in corners:
        if world == 1:
            for k in range(3):
                body.append(path(leaf(x, y, 34, 12, -90 + (k - 1) * 35 + (0 if x < W_ / 2 else 0)), fill=p["leaf"], stroke=OUT, sw=2.5))
            body.append(circle(x, y - 6, 7, fill=p["bloom"], stroke=OUT, sw=2))
        elif world == 2:
            for k in range(3):
                dx = (k - 1) * 10
                body.append(path("M%s %s q%s -24 %s -48" % (n(x + dx), n(y), n(dx * 0.3), n(dx * 0.6)), stroke="#4f8a5a", sw=5))
                body.append(rect(x + dx * 1.6 - 5, y - 58, 10, 22, 5, fill="#8a5a34", stroke=OUT, sw=2))
        else:
            body.append(ellipse(x, y, 22, 9, fill=p["soil"], stroke=OUT, sw=2.5))
            body.append(ellipse(x, y, 14, 5, fill=p["lava"]))
            for k in range(3):
                body.append(circle(x - 8 + k * 8, y - 18 - k * 8, 3, fill=p["lava_hi"], fop=0.8))
    return doc(W_, H_, body, defs)
