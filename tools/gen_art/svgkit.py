"""Small helpers that write SVG within the subset SDL2_image's rasterizer draws.

Rules the rasterizer imposes (checked with tools/svg_sheet): hex colours only, opacity through
fill-opacity/stroke-opacity/opacity; gradients must be userSpaceOnUse and defined in <defs>
before the shapes that use them; no <use>, <clipPath>, masks, filters or <text>.
"""
import math
import os

OUT = "#4a2c22"      # warm dark-brown outline shared by every piece
SHADOW = "#2a1810"
WHITE = "#ffffff"


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _fmt(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _hex(a), _hex(b)
    return _fmt([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighter(c, t=0.3):
    return mix(c, "#ffffff", t)


def darker(c, t=0.3):
    return mix(c, "#1a0c08", t)


def n(v):
    """Short number text."""
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def _attrs(fill=None, stroke=None, sw=None, op=None, fop=None, sop=None, join="round", cap="round", extra=""):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if fop is not None:
        a.append('fill-opacity="%s"' % n(fop))
    if stroke:
        a.append('stroke="%s" stroke-width="%s" stroke-linejoin="%s" stroke-linecap="%s"' % (stroke, n(sw or 3), join, cap))
        if sop is not None:
            a.append('stroke-opacity="%s"' % n(sop))
    if op is not None:
        a.append('opacity="%s"' % n(op))
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, fill=None, stroke=None, sw=None, **kw):
    return '<path d="%s" %s/>' % (d, _attrs(fill, stroke, sw, **kw))


def circle(cx, cy, r, fill=None, stroke=None, sw=None, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (n(cx), n(cy), n(r), _attrs(fill, stroke, sw, **kw))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (n(cx), n(cy), n(rx), n(ry), _attrs(fill, stroke, sw, **kw))


def rect(x, y, w, h, rx=0, fill=None, stroke=None, sw=None, **kw):
    r = ' rx="%s"' % n(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (n(x), n(y), n(w), n(h), r, _attrs(fill, stroke, sw, **kw))


def poly(points, fill=None, stroke=None, sw=None, **kw):
    pts = " ".join("%s,%s" % (n(x), n(y)) for x, y in points)
    return '<polygon points="%s" %s/>' % (pts, _attrs(fill, stroke, sw, **kw))


def g(body, transform=None, op=None):
    t = ' transform="%s"' % transform if transform else ""
    o = ' opacity="%s"' % n(op) if op is not None else ""
    if isinstance(body, (list, tuple)):
        body = "\n".join(body)
    return "<g%s%s>\n%s\n</g>" % (t, o, body)


def lin(id_, x1, y1, x2, y2, stops):
    """stops: list of (offset, colour[, opacity])."""
    s = "".join(_stop(st) for st in stops)
    return '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
        id_, n(x1), n(y1), n(x2), n(y2), s)


def rad(id_, cx, cy, r, stops):
    s = "".join(_stop(st) for st in stops)
    return '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (
        id_, n(cx), n(cy), n(r), s)


def _stop(st):
    off, col = st[0], st[1]
    o = ' stop-opacity="%s"' % n(st[2]) if len(st) > 2 else ""
    return '<stop offset="%s" stop-color="%s"%s/>' % (n(off), col, o)


def url(id_):
    return "url(#%s)" % id_


def doc(w, h, body, defs=None, vb=None):
    if isinstance(body, (list, tuple)):
        body = "\n".join(body)
    d = ""
    if defs:
        d = "<defs>\n%s\n</defs>\n" % "\n".join(defs)
    vb = vb or "0 0 %s %s" % (n(w), n(h))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">\n%s%s\n</svg>\n'
            % (n(w), n(h), vb, d, body))


def blob(cx, cy, r, k=7, jitter=0.15, rng=None, phase=0.0):
    """A soft closed organic shape as a path through k points around a centre."""
    pts = []
    for i in range(k):
        a = phase + 2 * math.pi * i / k
        rr = r * (1 + (rng.uniform(-jitter, jitter) if rng else 0))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed(pts)


def smooth_closed(pts):
    """Closed Catmull-Rom spline through the points, as cubic Beziers."""
    m = len(pts)
    d = "M%s %s" % (n(pts[0][0]), n(pts[0][1]))
    for i in range(m):
        p0, p1, p2, p3 = pts[(i - 1) % m], pts[i], pts[(i + 1) % m], pts[(i + 2) % m]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]), n(p2[0]), n(p2[1]))
    return d + " Z"


def smooth_open(pts):
    m = len(pts)
    d = "M%s %s" % (n(pts[0][0]), n(pts[0][1]))
    for i in range(m - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, m - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]), n(p2[0]), n(p2[1]))
    return d


def star(cx, cy, r1, r2, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        a = math.radians(rot + 180.0 * i / k)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in pts) + " Z"


def leaf(x, y, length, width, angle):
    """A pointed leaf from (x, y) along angle (degrees, 0 = right, y down)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    tx, ty = x + ux * length, y + uy * length
    c1 = (x + ux * length * 0.3 + px * width, y + uy * length * 0.3 + py * width)
    c2 = (x + ux * length * 0.75 + px * width * 0.7, y + uy * length * 0.75 + py * width * 0.7)
    c3 = (x + ux * length * 0.75 - px * width * 0.7, y + uy * length * 0.75 - py * width * 0.7)
    c4 = (x + ux * length * 0.3 - px * width, y + uy * length * 0.3 - py * width)
    return "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(x), n(y), n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]), n(tx), n(ty),
        n(c3[0]), n(c3[1]), n(c4[0]), n(c4[1]), n(x), n(y))


class Writer:
    """Writes files under the art root and remembers them for the README."""

    def __init__(self, root):
        self.root = root
        self.files = []

    def put(self, rel, text, what):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
        w = text.split('width="', 1)[1].split('"', 1)[0]
        h = text.split('height="', 1)[1].split('"', 1)[0]
        self.files.append((rel, "%sx%s" % (w, h), what))

    def put_text(self, rel, text, what):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
        self.files.append((rel, "", what))
