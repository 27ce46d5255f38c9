"""The hero, a small fennec fox with a green scarf: 128 x 128 frames, feet at y = 112."""
import math

from svgkit import *

FUR, FUR_LO, FUR_HI = "#f2a65a", "#d9823e", "#ffc98a"
CREAM = "#fff1dc"
EAR_IN = "#f7b1a0"
EYE = "#3a2418"
SCARF, SCARF_HI, SCARF_LO = "#3fa37a", "#6fd0a2", "#2a7a5a"
BLUSH = "#ff8f80"
SW = 3.2


def _eye(x, y, blink, happy=False, r=5.2):
    if happy:
        return path("M%s %s q%s %s %s 0" % (n(x - r), n(y + 1), n(r), n(-r * 1.3), n(2 * r)), stroke=EYE, sw=3)
    if blink:
        return path("M%s %s q%s %s %s 0" % (n(x - r), n(y), n(r), n(r * 0.7), n(2 * r)), stroke=EYE, sw=3)
    return g([ellipse(x, y, r, r * 1.25, fill=EYE),
              circle(x - r * 0.35, y - r * 0.45, r * 0.42, fill="#ffffff"),
              circle(x + r * 0.35, y + r * 0.5, r * 0.18, fill="#ffffff")])


def _ear(base_l, tip, base_r, inner=True, fill=FUR):
    (x1, y1), (tx, ty), (x2, y2) = base_l, tip, base_r
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        n(x1), n(y1), n((x1 + tx) / 2 - 4), n((y1 + ty) / 2), n(tx), n(ty),
        n((x2 + tx) / 2 + 4), n((y2 + ty) / 2), n(x2), n(y2))
    parts = [path(d, fill=fill, stroke=OUT, sw=SW)]
    if inner:
        cx, cy = (x1 + x2 + tx) / 3, (y1 + y2 + ty) / 3
        k = 0.55
        pts = [(cx + (x - cx) * k, cy + (y - cy) * k) for (x, y) in (base_l, (tx, ty), base_r)]
        (a1, b1), (at, bt), (a2, b2) = pts
        parts.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            n(a1), n(b1 + 4), n((a1 + at) / 2 - 2), n((b1 + bt) / 2), n(at), n(bt),
            n((a2 + at) / 2 + 2), n((b2 + bt) / 2), n(a2), n(b2 + 4)), fill=EAR_IN))
    return g(parts)


def _tail(d_base, tip_circle=None):
    return g([path(d_base, fill=FUR, stroke=OUT, sw=SW)] + ([tip_circle] if tip_circle else []))


def _foot(x, y, lift=0):
    return ellipse(x, y - lift, 7.5, 5, fill=FUR_LO, stroke=OUT, sw=SW - 0.4)


def front(bob=0.0, lift_l=0.0, lift_r=0.0, blink=False, happy=False, arms_up=0.0, tilt=0.0, ear=0.0, tail=0.0):
    body = []
    # tail peeking out behind, to the figure's left (our right)
    tx = 104 + tail
    body.append(path("M76 98 Q96 100 %s 76 Q%s 56 %s 52 Q%s 70 82 88 Z" % (n(tx), n(tx + 6), n(tx - 6), n(tx - 14)),
                     fill=FUR, stroke=OUT, sw=SW))
    body.append(path("M%s 52 Q%s 58 %s 66 Q%s 62 %s 52 Z" % (n(tx - 6), n(tx + 4), n(tx + 4), n(tx - 8), n(tx - 6)), fill=CREAM))
    body.append(_foot(53, 110, lift_l))
    body.append(_foot(75, 110, lift_r))
    # body and belly
    body.append(ellipse(64, 92, 19, 17, fill=FUR, stroke=OUT, sw=SW))
    body.append(ellipse(64, 96, 11, 11, fill=CREAM))
    # paws: at the sides, or raised for joy
    ay = 92 - arms_up * 26
    body.append(ellipse(45 - arms_up * 6, ay, 6, 7, fill=FUR, stroke=OUT, sw=SW - 0.4))
    body.append(ellipse(83 + arms_up * 6, ay, 6, 7, fill=FUR, stroke=OUT, sw=SW - 0.4))
    # scarf
    body.append(path("M44 76 Q64 86 84 76 L84 82 Q64 92 44 82 Z", fill=SCARF, stroke=OUT, sw=SW - 0.4))
    body.append(path("M74 82 L80 98 L72 96 Z", fill=SCARF_LO, stroke=OUT, sw=2.4))
    body.append(path("M48 79 Q60 85 70 83", stroke=SCARF_HI, sw=2, op=0.8))
    # head
    head = []
    head.append(_ear((38, 46), (22 - ear, 4), (54, 36)))
    head.append(_ear((74, 36), (106 + ear, 4), (90, 46)))
    head.append(ellipse(64, 56, 31, 25, fill=FUR, stroke=OUT, sw=SW))
    head.append(path("M36 60 Q44 80 64 80 Q84 80 92 60 Q78 66 64 58 Q50 66 36 60 Z", fill=CREAM))
    head.append(path("M44 38 Q56 32 70 34", stroke=FUR_HI, sw=3, op=0.9))
    head.append(_eye(51, 56, blink, happy))
    head.append(_eye(77, 56, blink, happy))
    head.append(circle(42, 66, 4.5, fill=BLUSH, fop=0.55))
    head.append(circle(86, 66, 4.5, fill=BLUSH, fop=0.55))
    head.append(path("M60 65 Q64 62 68 65 Q64 70 60 65 Z", fill=EYE, stroke=EYE, sw=1.5))
    head.append(path("M60 71 Q64 74 64 70 Q64 74 68 71", stroke=EYE, sw=1.8))
    body.append(g(head, "rotate(%s 64 70)" % n(tilt)) if tilt else g(head))
    return body


def back(bob=0.0, lift_l=0.0, lift_r=0.0, ear=0.0, tail=0.0, tilt=0.0):
    body = []
    body.append(_foot(53, 110, lift_l))
    body.append(_foot(75, 110, lift_r))
    body.append(ellipse(64, 92, 19, 17, fill=FUR, stroke=OUT, sw=SW))
    body.append(ellipse(45, 92, 6, 7, fill=FUR, stroke=OUT, sw=SW - 0.4))
    body.append(ellipse(83, 92, 6, 7, fill=FUR, stroke=OUT, sw=SW - 0.4))
    body.append(path("M44 76 Q64 86 84 76 L84 82 Q64 92 44 82 Z", fill=SCARF, stroke=OUT, sw=SW - 0.4))
    body.append(path("M60 84 L54 100 L62 98 Z M68 84 L74 100 L66 98 Z", fill=SCARF_LO, stroke=OUT, sw=2.4))
    body.append(circle(64, 84, 4, fill=SCARF, stroke=OUT, sw=2))
    head = [_ear((38, 46), (22 - ear, 4), (54, 36), inner=False),
            _ear((74, 36), (106 + ear, 4), (90, 46), inner=False),
            ellipse(64, 56, 31, 25, fill=FUR, stroke=OUT, sw=SW),
            path("M46 40 Q60 32 78 36", stroke=FUR_HI, sw=3, op=0.9),
            path("M30 18 L40 40 M98 18 L88 40", stroke=FUR_LO, sw=2.5, op=0.7)]
    body.append(g(head, "rotate(%s 64 70)" % n(tilt)) if tilt else g(head))
    # the big tail is in front when seen from behind
    sx = tail
    body.append(path("M62 100 Q%s 104 %s 84 Q%s 66 %s 64 Q%s 80 66 94 Z" % (
        n(84 + sx), n(92 + sx), n(96 + sx), n(86 + sx), n(84 + sx)), fill=FUR, stroke=OUT, sw=SW))
    body.append(path("M%s 64 Q%s 66 %s 74 Q%s 72 %s 64 Z" % (n(86 + sx), n(96 + sx), n(94 + sx), n(86 + sx), n(86 + sx)),
                     fill=CREAM))
    return body


def side(bob=0.0, step=0.0, blink=False, ear=0.0, tail=0.0):
    """Faces toward smaller x (left). step in -1..1 swings the legs."""
    body = []
    # far legs first
    s = step * 7
    body.append(ellipse(58 - s, 110, 7, 4.5, fill=FUR_LO, stroke=OUT, sw=SW - 0.6, op=0.9))
    body.append(ellipse(84 + s, 110, 7, 4.5, fill=FUR_LO, stroke=OUT, sw=SW - 0.6, op=0.9))
    # tail to the right
    ty = 62 + tail
    body.append(path("M86 92 Q108 96 114 %s Q118 %s 110 %s Q102 %s 84 84 Z" % (n(ty + 12), n(ty), n(ty - 6), n(ty + 8)),
                     fill=FUR, stroke=OUT, sw=SW))
    body.append(path("M110 %s Q118 %s 115 %s Q108 %s 110 %s Z" % (n(ty - 6), n(ty), n(ty + 8), n(ty + 2), n(ty - 6)), fill=CREAM))
    body.append(ellipse(72, 92, 22, 16, fill=FUR, stroke=OUT, sw=SW))
    body.append(ellipse(66, 97, 12, 9, fill=CREAM))
    # near legs
    body.append(ellipse(62 + s, 110, 7.5, 5, fill=FUR_LO, stroke=OUT, sw=SW - 0.4))
    body.append(ellipse(80 - s, 110, 7.5, 5, fill=FUR_LO, stroke=OUT, sw=SW - 0.4))
    body.append(path("M50 74 Q62 86 78 80 L78 86 Q62 92 48 80 Z", fill=SCARF, stroke=OUT, sw=SW - 0.4))
    body.append(path("M74 82 Q88 %s 96 %s L90 %s Q82 90 74 86 Z" % (n(84 + tail * 0.4), n(90 + tail * 0.4), n(94 + tail * 0.4)),
                     fill=SCARF_LO, stroke=OUT, sw=2.4))
    head = []
    head.append(_ear((66, 40), (86 + ear, 2), (78, 44), inner=False, fill=FUR_LO))
    head.append(_ear((52, 38), (60 + ear, 0), (72, 36)))
    # head with a pointed snout to the left
    head.append(path("M86 56 Q86 32 62 32 Q44 32 38 46 Q30 52 22 58 Q18 62 24 66 Q34 72 50 74 Q70 80 82 70 Q88 64 86 56 Z",
                     fill=FUR, stroke=OUT, sw=SW))
    head.append(path("M24 66 Q34 72 50 74 Q66 78 76 70 Q60 70 50 62 Q40 66 24 66 Z", fill=CREAM))
    head.append(ellipse(22, 60, 4.5, 3.5, fill=EYE))
    head.append(path("M50 36 Q62 32 74 36", stroke=FUR_HI, sw=3, op=0.9))
    head.append(_eye(46, 52, blink))
    head.append(circle(54, 64, 4, fill=BLUSH, fop=0.55))
    head.append(path("M28 68 Q32 70 36 68", stroke=EYE, sw=1.8))
    body.append(g(head))
    return body


def frame(parts, dy=0.0, sx=1.0, sy=1.0, shadow_scale=1.0):
    sh = ellipse(64, 113, 26 * shadow_scale, 6 * shadow_scale, fill=SHADOW, fop=0.28 * shadow_scale)
    # the figure is drawn a little under full size so the jump keeps its ears inside the frame
    t = "translate(0 %s) translate(64 112) scale(%s %s) translate(-64 -112)" % (n(dy), n(sx * 0.88), n(sy * 0.88))
    return doc(128, 128, [sh, g(parts, t)])


def generate(w):
    # idle: breathe, twitch an ear, blink
    idle = [dict(sy=1.0, ear=0, blink=False), dict(sy=1.02, ear=0, blink=False),
            dict(sy=1.03, ear=5, blink=False), dict(sy=1.02, ear=0, blink=True)]
    for i, f in enumerate(idle):
        w.put("character/idle_%d.svg" % i, frame(front(ear=f["ear"], blink=f["blink"]), sx=2 - f["sy"], sy=f["sy"]),
              "idle frame %d of 4 (breathing; blink on the last)" % i)
    bob = [0, -3, 0, -3]
    lifts = [(6, 0), (0, 0), (0, 6), (0, 0)]
    tilts = [-3, 0, 3, 0]
    tails = [-3, 0, 3, 0]
    for i in range(4):
        w.put("character/walk_front_%d.svg" % i,
              frame(front(lift_l=lifts[i][0], lift_r=lifts[i][1], tilt=tilts[i], tail=tails[i]), dy=bob[i]),
              "walk toward the viewer, frame %d of 4" % i)
        w.put("character/walk_back_%d.svg" % i,
              frame(back(lift_l=lifts[i][0], lift_r=lifts[i][1], tilt=tilts[i], tail=tails[i]), dy=bob[i]),
              "walk away from the viewer, frame %d of 4" % i)
        w.put("character/walk_side_%d.svg" % i,
              frame(side(step=[1, 0, -1, 0][i], tail=tails[i], ear=[0, 2, 0, 2][i]), dy=bob[i]),
              "walk sideways facing left (smaller x), frame %d of 4; mirror for right" % i)
    jump = [dict(dy=0, sx=1.1, sy=0.86, arms=0.0, happy=False, sh=1.0),
            dict(dy=-6, sx=0.92, sy=1.1, arms=0.6, happy=False, sh=0.85),
            dict(dy=-13, sx=0.96, sy=1.05, arms=1.0, happy=True, sh=0.65),
            dict(dy=-16, sx=1.0, sy=1.0, arms=1.0, happy=True, sh=0.6),
            dict(dy=-9, sx=0.97, sy=1.04, arms=0.7, happy=True, sh=0.75),
            dict(dy=0, sx=1.08, sy=0.9, arms=0.2, happy=True, sh=1.0)]
    for i, f in enumerate(jump):
        w.put("character/jump_%d.svg" % i,
              frame(front(arms_up=f["arms"], happy=f["happy"], ear=4 if f["dy"] < -10 else 0),
                    dy=f["dy"], sx=f["sx"], sy=f["sy"], shadow_scale=f["sh"]),
              "jump for joy, frame %d of 6 (crouch, take-off, rise, peak, fall, land)" % i)
