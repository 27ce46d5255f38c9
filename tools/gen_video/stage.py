"""The little stage the story clips are played on: a camera over the screen-sized world, timing and easing,
the game's own animation controllers, particles, and the pieces every story shares (the fox, a rune card,
the portal, a board of cells). Units are the 540 x 1080 screen's points; frames are drawn at twice that."""
import json
import math
import os
import random

W, H = 540, 1080  # the screen, in points
SS = 2  # canvas pixels per point: drawn at 2x, scaled down when encoded
FPS = 30
CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))


# ---------------------------------------------------------------------------------------------- timing

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def lerp(a, b, k):
    if isinstance(a, tuple):
        return tuple(x + (y - x) * k for x, y in zip(a, b))
    return a + (b - a) * k


def smooth(k):
    k = clamp(k)
    return k * k * (3 - 2 * k)


def ease_out(k):
    k = clamp(k)
    return 1 - (1 - k) ** 3


def ease_in(k):
    k = clamp(k)
    return k * k * k


def ease_out_back(k, over=1.7):
    k = clamp(k) - 1
    return 1 + k * k * ((over + 1) * k + over)


def span(t, t0, t1):
    """Where t is between t0 and t1, 0..1."""
    return clamp((t - t0) / (t1 - t0)) if t1 > t0 else float(t >= t1)


def keys(t, points, ease=smooth):
    """Value at t along (time, value) points, eased between each pair; held before the first and after the last."""
    if t <= points[0][0]:
        return points[0][1]
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t <= t1:
            return lerp(v0, v1, ease(span(t, t0, t1)))
    return points[-1][1]


# ---------------------------------------------------------------------------------------------- art

def art(path):
    return "art/" + path + ".svg"


class Controller:
    """The states of one of the game's animation controllers (content/art/anim/NAME.json)."""

    def __init__(self, name):
        with open(os.path.join(CONTENT, "art", "anim", name + ".json"), encoding="utf-8") as f:
            data = json.load(f)
        self.states = {s["name"]: s for s in data["states"]}

    def frame(self, state, t):
        """The picture of the state t seconds after it started (a loop wraps, a one-shot holds its last)."""
        s = self.states[state]
        i = int(math.floor(max(0.0, t) * s["fps"] + 1e-6))
        n = len(s["frames"])
        return s["frames"][i % n if s.get("loop", False) else min(i, n - 1)]

    def length(self, state):
        s = self.states[state]
        return len(s["frames"]) / s["fps"]


def tile_frames(name):
    """The flow frames and rate of an animated tile (content/art/tiles/.../NAME.tile.json)."""
    with open(os.path.join(CONTENT, "art", "tiles", name + ".tile.json"), encoding="utf-8") as f:
        data = json.load(f)
    return data["frames"], data["fps"]


def loop_frame(frames, fps, t):
    return frames[int(math.floor(max(0.0, t) * fps + 1e-6)) % len(frames)]


# ---------------------------------------------------------------------------------------------- drawing

class Camera:
    def __init__(self, x=W / 2, y=H / 2, zoom=1.0, angle=0.0):
        self.x, self.y, self.zoom, self.angle = x, y, zoom, angle

    def keep_inside(self):
        """Never shows past the edges of the screen-sized world (the backgrounds end there)."""
        self.zoom = max(1.0, self.zoom)
        hw, hh = W / 2 / self.zoom, H / 2 / self.zoom
        self.x = clamp(self.x, hw, W - hw)
        self.y = clamp(self.y, hh, H - hh)
        return self


class Frame:
    """The drawing commands of one frame, for the frame renderer (frames.cpp)."""

    def __init__(self, camera, clear=(0, 0, 0)):
        self.cam = camera
        self.lines = ["clear %d %d %d" % clear]
        self.shake = (0.0, 0.0)

    def to_canvas(self, x, y):
        c = self.cam
        return ((x - c.x) * c.zoom + W / 2 + self.shake[0]) * SS, ((y - c.y) * c.zoom + H / 2 + self.shake[1]) * SS

    def sprite(self, path, x, y, w, h=None, anchor="c", angle=0.0, alpha=1.0, flip="0", tint="ffffff", blend="a",
               screen=False):
        """A picture of w x h points at (x, y): its centre, or with anchor "b" the middle of its bottom edge."""
        h = w if h is None else h
        if alpha <= 0.003 or w <= 0 or h <= 0:
            return
        if anchor == "b":
            y -= h / 2
        if screen:
            cx, cy, k = x * SS, y * SS, SS
        else:
            cx, cy = self.to_canvas(x, y)
            k = self.cam.zoom * SS
        self.lines.append("sprite %s %.3f %.2f %s %s %.2f %.2f %.2f %.2f %s" % (
            blend, clamp(alpha), angle, flip, tint, cx, cy, w * k, h * k, path))

    def fill(self, rgb, alpha, blend="a"):
        """A colour over the whole frame."""
        if alpha <= 0.003:
            return
        self.lines.append("rect %s %d %d %d %d 0 0 %d %d" % (blend, rgb[0], rgb[1], rgb[2], round(clamp(alpha) * 255),
                                                           W * SS, H * SS))

    def text(self):
        return "\n".join(self.lines + ["show"]) + "\n"


def glow_svg(folder, name, rgb):
    """A soft round light (the art has none on its own): a radial gradient to transparent, 256 x 256."""
    path = os.path.join(folder, name + ".svg")
    c = "#%02x%02x%02x" % rgb
    with open(path, "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
                '<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="128" cy="128" r="128">'
                '<stop offset="0" stop-color="%s" stop-opacity="0.9"/>'
                '<stop offset="0.35" stop-color="%s" stop-opacity="0.45"/>'
                '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>'
                '<circle cx="128" cy="128" r="128" fill="url(#g)"/></svg>' % (c, c, c))
    return path


# ---------------------------------------------------------------------------------------------- particles

class Particles:
    """A seeded cloud of small pictures, each on its own path from its birth: where it is at any time is worked
    out from the start, so frames can be drawn in any order."""

    def __init__(self, seed, count, t0, origin, path, size=(10, 18), speed=(40, 120), direction=(0, 360),
                 life=(0.8, 1.6), gravity=0.0, spread=0.0, spin=(0, 0), stagger=0.0, spread_y=None, drag=0.0,
                 blend="a", tint="ffffff", wobble=0.0):
        rng = random.Random(seed)
        self.t0, self.path, self.gravity, self.drag, self.blend, self.tint = t0, path, gravity, drag, blend, tint
        self.items = []
        for _ in range(count):
            a = math.radians(rng.uniform(*direction))
            v = rng.uniform(*speed)
            sy = spread if spread_y is None else spread_y
            self.items.append(dict(
                born=t0 + rng.uniform(0, stagger), x=origin[0] + rng.uniform(-spread, spread),
                y=origin[1] + rng.uniform(-sy, sy), vx=math.sin(a) * v, vy=-math.cos(a) * v,
                life=rng.uniform(*life), size=rng.uniform(*size), spin=rng.uniform(*spin),
                angle=rng.uniform(0, 360), wobble=wobble * rng.uniform(0.5, 1.0), phase=rng.uniform(0, 6.3)))

    def draw(self, f, t, alpha=1.0):
        for p in self.items:
            age = t - p["born"]
            if age < 0 or age > p["life"]:
                continue
            if self.drag > 0:
                k = (1 - math.exp(-self.drag * age)) / self.drag
            else:
                k = age
            x = p["x"] + p["vx"] * k + p["wobble"] * math.sin(p["phase"] + age * 3.0)
            y = p["y"] + p["vy"] * k + 0.5 * self.gravity * age * age
            life = age / p["life"]
            fade = min(1.0, age / 0.12) * (1 - smooth((life - 0.6) / 0.4))
            f.sprite(self.path, x, y, p["size"], angle=p["angle"] + p["spin"] * age, alpha=fade * alpha,
                     blend=self.blend, tint=self.tint)


# ---------------------------------------------------------------------------------------------- the fox

FOX = Controller("character")


class Fox:
    """The fox's part in a story: a list of moves, each from a start time, played with its own frames."""

    def __init__(self, x, y, size):
        self.size = size
        self.moves = []  # (t0, t1, kind, data)
        self.start = (x, y)

    def _last_pos(self):
        return self.moves[-1][3]["to"] if self.moves else self.start

    def idle(self, t0, t1):
        p = self._last_pos()
        self.moves.append((t0, t1, "idle", {"from": p, "to": p}))
        return t1

    def look(self, t0, t1, frame, flip="0"):
        """Holds one picture: a glance aside (a side frame) or up (a back frame)."""
        p = self._last_pos()
        self.moves.append((t0, t1, "look", {"from": p, "to": p, "frame": frame, "flip": flip}))
        return t1

    def walk(self, t0, points, speed):
        """Walks through the points at speed points a second; returns when it arrives."""
        t = t0
        p = self._last_pos()
        for q in points:
            d = math.hypot(q[0] - p[0], q[1] - p[1])
            self.moves.append((t, t + d / speed, "walk", {"from": p, "to": q, "walk_t0": t0}))
            t += d / speed
            p = q
        return t

    def jump(self, t0, height=0.0):
        p = self._last_pos()
        t1 = t0 + FOX.length("Jump")
        self.moves.append((t0, t1, "jump", {"from": p, "to": p, "height": height}))
        return t1

    def enter(self, t0, t1, target):
        """Walks into the portal, shrinking into its light."""
        p = self._last_pos()
        self.moves.append((t0, t1, "enter", {"from": p, "to": target}))
        return t1

    def pose(self, t):
        """(picture, x, y, scale, flip, alpha, angle) at t; None once it has gone."""
        move = None
        for m in self.moves:
            if t >= m[0]:
                move = m
        if move is None:
            return FOX.frame("Idle", t), self.start[0], self.start[1], 1.0, "0", 1.0, 0.0
        t0, t1, kind, d = move
        k = span(t, t0, t1)
        if t > t1 and kind != "enter":
            # Past the last move: rests where it arrived.
            x, y = d["to"]
            return FOX.frame("Idle", t - t1), x, y, 1.0, "0", 1.0, 0.0
        if kind == "idle":
            x, y = d["to"]
            return FOX.frame("Idle", t - t0), x, y, 1.0, "0", 1.0, 0.0
        if kind == "look":
            x, y = d["to"]
            return d["frame"], x, y, 1.0, d["flip"], 1.0, 0.0
        if kind == "jump":
            x, y = d["to"]
            hop = d["height"] * math.sin(math.pi * span(t, t0 + 0.15, t1 - 0.12))
            return FOX.frame("Jump", t - t0), x, y - hop, 1.0, "0", 1.0, 0.0
        (x0, y0), (x1, y1) = d["from"], d["to"]
        x, y = lerp(x0, x1, k), lerp(y0, y1, k)
        dx, dy = x1 - x0, y1 - y0
        walk_t = t - d.get("walk_t0", t0)
        if abs(dx) >= abs(dy):
            path, flip = FOX.frame("WalkSide", walk_t), "h" if dx > 0 else "0"
        else:
            path, flip = FOX.frame("WalkFront" if dy > 0 else "WalkBack", walk_t), "0"
        if kind == "enter":
            if t > t1:
                return None
            s = 1 - ease_in(k) * 0.85
            return path, x, y, s, flip, 1 - smooth((k - 0.55) / 0.45), k * k * 200
        return path, x, y, 1.0, flip, 1.0, 0.0

    def where(self, t):
        """Where the fox is at t, or where it went out of sight."""
        p = self.pose(t)
        return (p[1], p[2]) if p else self._last_pos()

    def draw(self, f, t):
        p = self.pose(t)
        if p is None:
            return
        path, x, y, s, flip, alpha, angle = p
        size = self.size * s
        # The frames put the feet at 112 of 128: the fox stands on (x, y) as it does on its cell.
        f.sprite(path, x, y - size * (112 / 128 - 0.5), size, angle=angle, alpha=alpha, flip=flip)


# ---------------------------------------------------------------------------------------------- shared pieces

PORTAL = Controller("end_point")
STAIR = Controller("stair")
EXPLOSION = Controller("explosion")


def draw_card(f, x, y, size, cells="....+....", face=1.0, angle=0.0, alpha=1.0, glow=0.0, glow_path=None):
    """A rune card: face 0 shows its back, 1 its face with the 3 x 3 cells ("+" grow, "-" shrink, "." empty);
    in between it is turning over."""
    turn = abs(math.cos(math.pi * clamp(face)))
    w = size * max(0.02, turn)
    if glow > 0 and glow_path:
        f.sprite(glow_path, x, y, size * 2.4, alpha=glow * alpha, blend="+")
    if face < 0.5:
        f.sprite(art("cards/card_back"), x, y, w, size, angle=angle, alpha=alpha)
        return
    f.sprite(art("cards/card_face"), x, y, w, size, angle=angle, alpha=alpha)
    # The cells fill the inner area x 28..228, y 28..224 of the 256-point card.
    cw, ch = 200 / 3 / 256, 196 / 3 / 256
    a = math.radians(angle)
    for i, c in enumerate(cells):
        if c == ".":
            continue
        ox = ((28 + (i % 3 + 0.5) * 200 / 3) / 256 - 0.5) * size * turn
        oy = ((28 + (i // 3 + 0.5) * 196 / 3) / 256 - 0.5) * size
        cx, cy = x + ox * math.cos(a) - oy * math.sin(a), y + ox * math.sin(a) + oy * math.cos(a)
        name = "cards/cell_positive" if c == "+" else "cards/cell_negative"
        f.sprite(art(name), cx, cy, cw * size * 0.92 * turn, ch * size * 0.92, angle=angle, alpha=alpha)


class Board:
    """Cells of a level laid out on the world: tiles first, then what stands on them."""

    def __init__(self, x0, y0, cell, cols, rows):
        self.x0, self.y0, self.cell, self.cols, self.rows = x0, y0, cell, cols, rows

    def at(self, c, r):
        """Centre of cell (c, r)."""
        return self.x0 + (c + 0.5) * self.cell, self.y0 + (r + 0.5) * self.cell

    def feet(self, c, r):
        """Where the fox stands on cell (c, r): as the objects, on the lower part of the cell."""
        x, y = self.at(c, r)
        return x, y + self.cell * (112 / 128 - 0.5)

    def centre(self):
        return self.x0 + self.cols * self.cell / 2, self.y0 + self.rows * self.cell / 2

    def thing(self, f, path, c, r, scale=1.0, alpha=1.0, dx=0.0, dy=0.0, angle=0.0, squash=1.0, blend="a"):
        """An object on its cell, scaled about the middle of its base (so it grows out of the ground)."""
        x, y = self.at(c, r)
        base = y + self.cell * (112 / 128 - 0.5)
        s = self.cell * scale
        w, h = s / squash, s * squash
        f.sprite(path, x + dx, base + dy - h * (112 / 128 - 0.5), w, h, angle=angle, alpha=alpha, blend=blend)


def pop(t, t0, length=0.45):
    """Scale of something springing into a new look at t0: a quick squash and overshoot, then 1."""
    if t < t0:
        return 1.0
    k = span(t, t0, t0 + length)
    return 1.0 + 0.22 * math.sin(k * math.pi * 2.2) * (1 - k)


def shake(t, t0, length, strength, seed=0):
    """A camera shake that dies out: (dx, dy) in points."""
    if t < t0 or t > t0 + length:
        return 0.0, 0.0
    k = 1 - span(t, t0, t0 + length)
    a = (t - t0) * 55.0 + seed
    return strength * k * math.sin(a * 1.3), strength * k * math.cos(a * 1.7)


class BoardStory:
    """What the world stories share: a 5 x 7 board of 88-point cells, the fox's last walk to the portal with its
    jump for joy and its way in, the portal's light, and rune cards that come down onto a cell."""

    CELL = 88

    def __init__(self, glow, start=(2, 6)):
        """The fox stands on the start cell, the bottom row's middle unless told."""
        self.glow = glow
        self.board = Board((W - 5 * self.CELL) / 2, 372, self.CELL, 5, 7)
        self.fox = Fox(*self.board.feet(*start), self.CELL)

    def approach(self, fox, t_walk, cells, speed, look_from, look_to, until):
        """The fox waits, walks over the cells, then looks up the board (its back) and waits again until `until`."""
        fox.idle(0, t_walk)
        t = fox.walk(t_walk, [self.board.feet(*cell) for cell in cells], speed)
        fox.idle(t, look_from)
        fox.look(look_from, look_to, art("character/walk_back_0"))
        fox.idle(look_to, until)

    def finish(self, fox, t_walk, cells, speed, portal_cell, seed):
        """The fox walks over the cells into the portal on the last one; sparkles as it jumps and goes in."""
        b = self.board
        self.portal_cell = portal_cell
        self.t_walk = t_walk
        self.t_arrive = fox.walk(t_walk, [b.feet(*cell) for cell in cells], speed)
        self.t_jump = self.t_arrive + 0.12
        self.t_enter = fox.jump(self.t_jump, 10) + 0.25
        self.t_gone = fox.enter(self.t_enter, self.t_enter + 1.0, b.feet(*portal_cell))
        portal = b.at(*portal_cell)
        self.joy = Particles(seed, 24, self.t_jump + 0.3, (portal[0], portal[1] - 20), art("effects/particle_sparkle"),
                             (10, 20), (80, 170), life=(0.6, 1.2), gravity=80, blend="+")
        self.swirl = Particles(seed + 1, 30, self.t_enter + 0.2, portal, art("effects/particle_sparkle"), (8, 18),
                               (20, 60), life=(0.8, 1.6), gravity=-90, spread=30, stagger=0.6, blend="+")

    def draw_finale(self, f, t):
        self.joy.draw(f, t)
        self.swirl.draw(f, t)

    def draw_portal(self, f, t):
        """The portal, its light flaring as the fox goes in and dying down after."""
        flare = smooth(span(t, self.t_enter + 0.3, self.t_enter + 0.8)) * \
            (1 - smooth(span(t, self.t_gone, self.t_gone + 1.5)))
        px, py = self.board.at(*self.portal_cell)
        f.sprite(self.glow, px, py - 10, self.CELL * (1.6 + 0.8 * flare), alpha=0.35 + 0.5 * flare, blend="+")
        self.board.thing(f, PORTAL.frame("Glow", t), *self.portal_cell)

    def draw_fox_in_row(self, f, t, fox, r):
        """The fox is drawn with the row it stands on, so what stands in front of it hides its feet."""
        b = self.board
        fy = fox.where(t)[1]
        if b.y0 + r * b.cell <= fy - b.cell * (112 / 128 - 0.5) < b.y0 + (r + 1) * b.cell:
            fox.draw(f, t)

    def falling_card(self, f, t, cell, t0, t1, fall=1.4, drop=360, dx=0.0, pulse=0.0):
        """A card that comes down from above between t0 and t1, turning face up, with the placement preview under
        it, and shrinks into the cell at t1; pulse flickers its glow as it settles."""
        if t < t0 or t > t1 + 0.1:
            return
        sx, sy = self.board.at(*cell)
        if t0 + fall - 0.4 < t < t1:
            self.board.thing(f, art("preview/allowed"), *cell, alpha=0.8 * span(t, t0 + fall - 0.4, t0 + fall - 0.1))
        k = span(t, t0, t0 + fall)
        y = keys(t, [(t0, sy - drop), (t0 + fall, sy - 96), (t1 - 0.45, sy - 84), (t1, sy - 10)])
        size = keys(t, [(t1 - 0.45, 104.0), (t1, 30.0)])
        sway = 10 * math.sin((t - t0) * 4.0) * (1 - k)
        glow = 0.6 * smooth(span(t, t0 + fall - 0.2, t1 - 0.4)) + pulse * math.sin(t * 9) ** 2 * \
            span(t, t1 - 0.8, t1 - 0.4)
        alpha = 1 - smooth(span(t, t1 - 0.1, t1 + 0.1))
        draw_card(f, sx + dx, y, size, "....+....", face=smooth(span(t, t0 + fall - 0.9, t0 + fall - 0.3)),
                  angle=sway, alpha=alpha, glow=glow, glow_path=self.glow)

    def finale_cues(self, effect, steps):
        """Paw steps of the last walk, the jump and the jingle of a won level."""
        return [(self.t_walk, steps(self.t_arrive - self.t_walk), 0.5), (self.t_jump, effect("jump"), 0.6),
                (self.t_jump + 0.2, effect("win_menu"), 0.55)]
