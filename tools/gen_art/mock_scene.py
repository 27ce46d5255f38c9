#!/usr/bin/env python3
"""Preview only: composes art files into one SVG laid out like a level screen, to judge the set together.

usage: mock_scene.py WORLD|menu OUT.svg   (then render OUT.svg with runegrove-svg-sheet --cell 1080)
"""
import os
import re
import sys

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art"))
_count = [0]


def inline(rel, x, y, size, extra=""):
    text = open(os.path.join(ART, rel), encoding="utf-8").read()
    w = float(re.search(r'width="([\d.]+)"', text).group(1))
    h = float(re.search(r'height="([\d.]+)"', text).group(1))
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    _count[0] += 1
    pre = "m%d_" % _count[0]
    inner = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (pre, m.group(1)), inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s%s)' % (pre, m.group(1)), inner)
    defs = ""
    if "<defs>" in inner:
        a, b = inner.index("<defs>"), inner.index("</defs>") + len("</defs>")
        defs, inner = inner[a + 6:b - 7], inner[:a] + inner[b:]
    sc = size / max(w, h)
    return defs, '<g transform="translate(%g %g) %s scale(%g)">%s</g>' % (x, y, extra, sc, inner)


def menu(out):
    defs, body = [], []

    def add(rel, x, y, size, extra=""):
        d, b = inline(rel, x, y, size, extra)
        defs.append(d)
        body.append(b)

    add("backgrounds/menu.svg", 0, 0, 1080)
    add("ui/menu/logo.svg", 30, 40, 480)
    add("ui/menu/world_w1.svg", 50, 260, 440)
    add("ui/menu/button_prev.svg", 6, 420, 64)
    add("ui/menu/button_next.svg", 470, 420, 64)
    for i in range(3):
        add("ui/menu/dot.svg", 234 + i * 28, 640, 20)
    states = ["complete", "complete", "open", "locked", "locked", "locked", "locked", "locked"]
    for i, st in enumerate(states):
        add("ui/menu/level_%s.svg" % st, 50 + (i % 4) * 115, 700 + (i // 4) * 115, 100)
    add("ui/menu/story_w1.svg", 70, 940, 200)
    add("ui/menu/story_w2_locked.svg", 280, 940, 200)
    add("ui/menu/button_settings.svg", 470, 20, 56)
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="540" height="1080" viewBox="0 0 540 1080">\n<defs>%s</defs>\n%s\n</svg>\n' % (
        "".join(defs), "\n".join(body))
    open(out, "w", encoding="utf-8").write(svg)


def main():
    if sys.argv[1] == "menu":
        return menu(sys.argv[2])
    world = int(sys.argv[1])
    out = sys.argv[2]
    cell = 80
    cols, rows = 6, 7
    ox, oy = (540 - cols * cell) / 2, 200
    defs, body = [], []

    def add(rel, x, y, size, extra=""):
        d, b = inline(rel, x, y, size, extra)
        defs.append(d)
        body.append(b)

    if os.path.exists(os.path.join(ART, "backgrounds/w%d.svg" % world)):
        add("backgrounds/w%d.svg" % world, 0, 0, 1080)
    else:
        body.append('<rect width="540" height="1080" fill="#5a7a4a"/>')
    layout = [
        "gggggg",
        "gggrrg",
        "ggggrg",
        "gg.grg",
        "ggggrg",
        "gggggg",
        "gggggg",
    ]
    for yy, row in enumerate(layout):
        for xx, ch in enumerate(row):
            x, y = ox + xx * cell, oy + yy * cell
            if ch == "g":
                add("tiles/w%d/ground_%d.svg" % (world, (xx * 7 + yy * 3) % 4), x, y, cell)
            elif ch == "r":
                rel = "tiles/w2/river_down_0.svg" if yy > 1 else "tiles/w2/river_right_0.svg"
                add(rel, x, y, cell)
    objs = {(0, 6): "objects/start_point.svg", (5, 0): "objects/end_point_0.svg",
            (1, 6): "objects/plants/w%d/plant_1.svg" % world, (2, 5): "objects/plants/w%d/plant_0.svg" % world,
            (2, 4): "objects/plants/w%d/plant_2.svg" % world, (1, 4): "objects/blocks/w%d/block.svg" % world,
            (3, 3): "objects/stair/closed.svg", (3, 2): "objects/stair/open.svg",
            (0, 2): "objects/traps/w%d/trap.svg" % world, (1, 1): "objects/plants/w%d/plant_1.svg" % world,
            (2, 1): "objects/plants/w%d/plant_2.svg" % world, (0, 0): "objects/plants/w%d/plant_0.svg" % world}
    for (xx, yy) in sorted(objs, key=lambda k: k[1]):
        add(objs[(xx, yy)], ox + xx * cell, oy + yy * cell, cell)
    add("character/idle_0.svg", ox, oy + 6 * cell - 14, cell)
    for (xx, yy, rel) in ((1, 2, "preview/allowed.svg"), (2, 2, "preview/allowed.svg"), (2, 3, "preview/blocked.svg")):
        add(rel, ox + xx * cell, oy + yy * cell, cell)
    for i in range(4):
        add("cards/card_face.svg", 20 + i * 128, 850, 116)
        pattern = ["p.p.n.p..", ".p.pnp.p.", "nn.......", "p..p..ppp"][i]
        for k, c in enumerate(pattern):
            if c != ".":
                add("cards/cell_%s.svg" % ("positive" if c == "p" else "negative"),
                    20 + i * 128 + 14 + (k % 3) * 30, 850 + 14 + (k // 3) * 30, 28)
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="540" height="1080" viewBox="0 0 540 1080">\n<defs>%s</defs>\n%s\n</svg>\n' % (
        "".join(defs), "\n".join(body))
    open(out, "w", encoding="utf-8").write(svg)


if __name__ == "__main__":
    main()
