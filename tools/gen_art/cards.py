"""Rune cards (cells, face, back) and the placement preview markers."""
import math

from svgkit import *

PARCH, PARCH_HI, PARCH_LO = "#f6e7c8", "#fff6e2", "#d9c29a"
WOOD = "#8a5a3a"
GROW, GROW_HI, GROW_LO = "#5cc26a", "#a6ec8e", "#2f8a4a"
SHRINK, SHRINK_HI, SHRINK_LO = "#8e5bb5", "#c9a0ec", "#5a3480"


def _gem(base, hi, lo, gid):
    defs = [lin(gid, 0, 10, 0, 118, [(0, hi), (0.5, base), (1, lo)])]
    body = [rect(8, 12, 112, 112, rx=24, fill=SHADOW, fop=0.25),
            rect(8, 8, 112, 112, rx=24, fill=url(gid), stroke=OUT, sw=4),
            rect(16, 16, 96, 96, rx=18, stroke="#ffffff", sw=3, op=0.35),
            path("M22 30 Q30 18 46 18", stroke="#ffffff", sw=5, op=0.55)]
    return defs, body


def cell_positive():
    defs, body = _gem(GROW, GROW_HI, GROW_LO, "gem")
    # a plus made of a sprout: grow
    body.append(path("M64 34 V94 M34 64 H94", stroke=OUT, sw=20))
    body.append(path("M64 34 V94 M34 64 H94", stroke="#fffbe8", sw=12))
    body.append(path(leaf(64, 38, 20, 8, -140), fill=GROW_HI, stroke=OUT, sw=2.5))
    body.append(path(leaf(64, 38, 20, 8, -40), fill=GROW_HI, stroke=OUT, sw=2.5))
    return doc(128, 128, body, defs)


def cell_negative():
    defs, body = _gem(SHRINK, SHRINK_HI, SHRINK_LO, "gem")
    body.append(path("M34 64 H94", stroke=OUT, sw=20))
    body.append(path("M34 64 H94", stroke="#fbefff", sw=12))
    for (x, y) in ((40, 88), (88, 40), (86, 90)):
        body.append(path(star(x, y, 6, 2.5, 4, -90), fill=SHRINK_HI, op=0.8))
    return doc(128, 128, body, defs)


def cell_empty():
    body = [rect(10, 10, 108, 108, rx=22, fill=PARCH_LO, fop=0.55),
            rect(10, 10, 108, 108, rx=22, stroke=WOOD, sw=3, op=0.25),
            circle(64, 64, 5, fill=WOOD, fop=0.2)]
    return doc(128, 128, body)


def _card_frame(gid, inner_fill):
    defs = [lin(gid, 0, 0, 0, 256, [(0, PARCH_HI), (1, PARCH_LO)])]
    body = [rect(6, 12, 244, 240, rx=28, fill=SHADOW, fop=0.3),
            rect(6, 6, 244, 240, rx=28, fill=url(gid), stroke=OUT, sw=5),
            rect(16, 16, 224, 220, rx=20, stroke=WOOD, sw=3, op=0.55)]
    for (x, y) in ((26, 26), (230, 26), (26, 226), (230, 226)):
        body.append(path(leaf(x, y, 10, 5, 45 if x < 128 else 135), fill=GROW, stroke=OUT, sw=1.5))
    if inner_fill:
        body.append(rect(28, 28, 200, 196, rx=14, fill=inner_fill, fop=0.35))
    return defs, body


def card_face():
    defs, body = _card_frame("paper", PARCH_LO)
    body.append(path("M30 30 Q80 20 130 26", stroke="#ffffff", sw=4, op=0.6))
    return doc(256, 256, body, defs)


def card_back():
    defs, body = _card_frame("paper", None)
    defs.append(rad("glow", 128, 124, 90, [(0, "#ffe9a8", 0.9), (1, "#ffe9a8", 0)]))
    body.append(rect(28, 28, 200, 196, rx=14, fill="#3f6f5a", stroke=OUT, sw=3))
    for i in range(8):
        a = i * 45
        body.append(g(path(leaf(0, 0, 70, 14, 0), fill="#5a9a74", stroke="#2e5444", sw=2), "translate(128 126) rotate(%d)" % a))
    body.append(circle(128, 126, 64, fill=url("glow")))
    body.append(circle(128, 126, 30, fill="#f2a65a", stroke=OUT, sw=4))
    body.append(path(star(128, 126, 20, 8, 4, -90), fill="#fff1dc", stroke=OUT, sw=2.5))
    return doc(256, 256, body, defs)


def marker(allowed):
    col, hi = ("#7cf0a0", "#e8ffe8") if allowed else ("#ff5a4a", "#ffe0d8")
    body = [rect(6, 6, 116, 116, rx=20, fill=col, fop=0.38),
            rect(6, 6, 116, 116, rx=20, stroke=hi, sw=5, op=0.95),
            rect(6, 6, 116, 116, rx=20, stroke=col, sw=2)]
    # corner brackets keep the cell readable over busy art
    for (x, y, dx, dy) in ((14, 14, 1, 1), (114, 14, -1, 1), (14, 114, 1, -1), (114, 114, -1, -1)):
        body.append(path("M%d %d v%d M%d %d h%d" % (x, y + 16 * dy, -16 * dy, x, y, 16 * dx), stroke=OUT, sw=7, op=0.6))
        body.append(path("M%d %d v%d M%d %d h%d" % (x, y + 16 * dy, -16 * dy, x, y, 16 * dx), stroke=hi, sw=4))
    if allowed:
        body.append(circle(64, 64, 14, fill=hi, fop=0.75))
    else:
        body.append(path("M46 46 L82 82 M82 46 L46 82", stroke=OUT, sw=14))
        body.append(path("M46 46 L82 82 M82 46 L46 82", stroke=hi, sw=8))
    return doc(128, 128, body)


def generate(w):
    w.put("cards/cell_positive.svg", cell_positive(), "card cell, positive (grow)")
    w.put("cards/cell_negative.svg", cell_negative(), "card cell, negative (shrink)")
    w.put("cards/cell_empty.svg", cell_empty(), "card cell, empty slot (optional; empty cells may be left transparent)")
    w.put("cards/card_face.svg", card_face(), "card face; the 3x3 cells go in the inner area x 28..228, y 28..224")
    w.put("cards/card_back.svg", card_back(), "card back")
    w.put("preview/allowed.svg", marker(True), "placement preview marker: allowed")
    w.put("preview/blocked.svg", marker(False), "placement preview marker: blocked")
