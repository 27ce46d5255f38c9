"""World 2, the river: the fox stands at the water, a rune card wakes a sprout in the stream, the sprout opens
into a lily pad that the river carries down to the fox's crossing, where a crate stops it; the fox hops over
on it to the portal, and the river comes alive behind it."""
import math

import soundtrack as snd
from stage import (BoardStory, Camera, Controller, Frame, Particles, art, glow_svg, keys, loop_frame, pop, smooth,
                   span, tile_frames)

DECOR = Controller("decorations_w2")
C = BoardStory.CELL

T_CARD = 5.4  # the card comes down
T_GROW = 7.4  # the sprout opens into a lily pad
T_DRIFT = 8.1  # the river takes it
CELL_DRIFT = 1.1  # seconds a cell
T_WALK = 10.9
SPEED = 118.0

RIVER_ROW = 3
SPROUT, CROSSING, CRATE, PORTAL_CELL = (0, 3), (2, 3), (3, 3), (2, 1)
ROUTE = [(2, 6), (2, 5), (2, 4), (2, 3), (2, 2), (2, 1)]
# "#" a ground tile, "~" the river, "." none.
SHAPE = [".###.",
         "#####",
         "####.",
         "~~~#~",
         "#####",
         ".####",
         "..##."]
THINGS = {0: [(1, "objects/plants/w2/plant_2")],
          1: [(4, "objects/blocks/w2/block")],
          2: [(0, "objects/plants/w2/plant_2"), (3, "objects/plants/w2/plant_1")],
          3: [(3, "objects/blocks/w2/block")],
          4: [(0, "objects/blocks/w2/block"), (4, "objects/plants/w2/plant_2")],
          5: [(4, "objects/plants/w2/plant_1")],
          6: [(2, "objects/start_point")]}


class Story(BoardStory):
    NAME = "story_w2"
    DURATION = 20.0
    WHAT = "the river: a card opens a sprout in the stream into a lily pad, the river carries it to the fox, " \
           "the fox crosses on it to the portal"

    def __init__(self, tmp):
        super().__init__(glow_svg(tmp, "glow_blue", (190, 235, 255)))
        self.flow, self.flow_fps = tile_frames("w2/river_right")
        b = self.board
        fox = self.fox
        self.approach(fox, 2.8, [(2, 5), (2, 4)], SPEED * 0.8, 4.9, T_CARD + 0.4, T_WALK)
        self.finish(fox, T_WALK, ROUTE[3:], SPEED, PORTAL_CELL, 25)
        self.t_docked = T_DRIFT + CELL_DRIFT * (CROSSING[0] - SPROUT[0])
        sprout = b.at(*SPROUT)
        self.sparks = Particles(21, 26, T_GROW, sprout, art("effects/particle_sparkle"), (10, 22), (50, 150),
                                life=(0.5, 1.1), gravity=60, blend="+")
        self.bubbles = Particles(22, 14, T_GROW, (sprout[0], sprout[1] + 16), art("effects/particle_bubble"),
                                 (8, 16), (30, 80), direction=(-60, 60), life=(0.6, 1.2), gravity=-40)
        crossing = b.at(*CROSSING)
        self.splash = Particles(23, 16, self.t_docked, (crossing[0] + 30, crossing[1] + 10),
                                art("effects/particle_bubble"), (8, 18), (60, 140), direction=(-40, 40),
                                life=(0.4, 0.9), gravity=320)
        self.hop = Particles(24, 12, T_WALK + 0.75, (crossing[0], crossing[1] + 20), art("effects/particle_bubble"),
                             (8, 14), (40, 110), direction=(-80, 80), life=(0.4, 0.8), gravity=300)
        self.rising = Particles(27, 40, self.t_gone, (270, 700), art("effects/particle_bubble"), (8, 16), (10, 30),
                                direction=(-20, 20), life=(2.0, 3.5), gravity=-12, spread=250, spread_y=320,
                                stagger=3.0, wobble=10)
        # Fish that leap out of the stream once the fox is over, one after another.
        self.fish = [(-0.5 + 1.6 * k, self.t_gone + 0.2 + 0.9 * k) for k in range(4)]

    # -------------------------------------------------------------------------------------------- picture

    def camera(self, t):
        fox_y = self.fox.where(t)[1]
        x, y, z = keys(t, [(0.0, (270, 860, 1.8)), (2.6, (270, 840, 1.8)), (5.0, (205, 720, 1.65)),
                           (7.6, (190, 690, 1.65)), (10.2, (270, 690, 1.65)), (13.6, (270, 560, 1.65)),
                           (17.6, (270, 600, 1.1)), (20.0, (270, 590, 1.08))])
        follow = smooth(span(t, T_WALK - 0.4, T_WALK + 0.6)) * (1 - smooth(span(t, 13.4, 15.4)))
        y += (fox_y - 40 - y) * 0.8 * follow
        return Camera(x, y, z).keep_inside()

    def pad_x(self, t):
        """Where the lily pad is along the river: it drifts a cell at a time and stops at the crossing."""
        cells = CROSSING[0] - SPROUT[0]
        k = clamp_cells((t - T_DRIFT) / CELL_DRIFT, cells)
        whole = math.floor(k)
        part = smooth(k - whole) if whole < cells else 0.0
        x0 = self.board.at(*SPROUT)[0]
        return x0 + (whole + part) * C

    def frame(self, t):
        f = Frame(self.camera(t))
        f.sprite(art("backgrounds/w2"), 270, 540, 540, 1080, blend="n")
        self.dragonfly(f, t, 0.0, (400, 320), (90, 70), 48)
        b = self.board
        flow = loop_frame(self.flow, self.flow_fps, t)
        for c in range(-1, b.cols + 1):
            if c < 0 or c >= b.cols or SHAPE[RIVER_ROW][c] == "~":
                f.sprite(flow, *b.at(c, RIVER_ROW), C + 0.5)
        for r, row in enumerate(SHAPE):
            for c, cell in enumerate(row):
                if cell == "#":
                    f.sprite(art("tiles/w2/ground_%d" % ((c * 7 + r * 3) % 4)), *b.at(c, r), C + 0.5)
        for c in (1, 4):
            b.thing(f, DECOR.frame("w2_ripple", t + c * 0.4), c, RIVER_ROW, 0.7, dy=-6)
        for c, r in ((1, 1), (0, 5), (4, 2)):
            b.thing(f, DECOR.frame("w2_reeds", t + c * 0.3), c, r, 0.8, dx=-16 + 6 * r, dy=-4)
        for r in range(b.rows):
            self.row(f, t, r)
        self.sparks.draw(f, t)
        self.bubbles.draw(f, t)
        self.splash.draw(f, t)
        self.hop.draw(f, t)
        self.falling_card(f, t, SPROUT, T_CARD, T_GROW, dx=8)
        self.draw_finale(f, t)
        self.rising.draw(f, t, 0.8)
        self.dragonfly(f, t, 2.3, (160, 780), (110, 200), 44)
        f.fill((0, 0, 0), 1 - span(t, 0.0, 0.7))
        return f

    def row(self, f, t, r):
        b = self.board
        for c, path in THINGS.get(r, ()):
            if r == CRATE[1] and c == CRATE[0] and self.t_docked <= t < self.t_docked + 0.4:
                # The pad bumps into the crate: it rocks.
                b.thing(f, art(path), c, r, angle=4 * math.sin((t - self.t_docked) * 30) * (1 - span(
                    t, self.t_docked, self.t_docked + 0.4)))
            else:
                b.thing(f, art(path), c, r)
        if r == RIVER_ROW:
            self.pad(f, t)
            for x, t0 in self.fish:
                self.leap(f, t, x, t0)
        if r == PORTAL_CELL[1]:
            self.draw_portal(f, t)
        self.draw_fox_in_row(f, t, self.fox, r)

    def pad(self, f, t):
        b = self.board
        x = self.pad_x(t)
        bob = 3 * math.sin(t * 2.6)
        dx = x - b.at(*SPROUT)[0]
        if t < T_GROW:
            b.thing(f, art("objects/plants/w2/plant_0"), *SPROUT, dy=bob, angle=math.sin(t * 2.2) * 3.0)
            return
        # Heavier for a moment as the fox hops on.
        on = 6 * math.sin(math.pi * span(t, T_WALK + 0.7, T_WALK + 1.3))
        b.thing(f, art("objects/plants/w2/plant_1"), *SPROUT, dx=dx, dy=bob + on, squash=pop(t, T_GROW),
                angle=2 * math.sin(t * 1.7))

    def leap(self, f, t, cell_x, t0):
        """A fish that jumps out of the stream and back in an arc."""
        k = span(t, t0, t0 + 0.9)
        if k <= 0 or k >= 1:
            return
        x0, y0 = self.board.at(cell_x, RIVER_ROW)
        x = x0 + 60 * (k - 0.5)
        y = y0 - 70 * math.sin(math.pi * k)
        f.sprite(DECOR.frame("w2_fish", t - t0), x, y, 56, angle=-40 + 80 * k)

    def dragonfly(self, f, t, phase, centre, reach, size):
        x = centre[0] + reach[0] * math.sin(0.5 * t + phase)
        y = centre[1] + reach[1] * math.sin(0.8 * t + phase * 1.3) - 10 * math.sin(6 * t)
        f.sprite(DECOR.frame("w2_dragonfly", t + phase), x, y, size, angle=15 * math.cos(0.5 * t + phase),
                 flip="h" if math.cos(0.5 * t + phase) > 0 else "0")

    # -------------------------------------------------------------------------------------------- sound

    def sound(self):
        e = snd.effect
        cues = [(T_CARD, e("card_pick"), 0.6), (T_CARD + 0.55, e("card_turn"), 0.5), (T_GROW, e("grow"), 0.7),
                (T_DRIFT, snd.splash(0.8, 4), 0.35), (self.t_docked, snd.splash(0.5, 5), 0.5),
                (self.t_docked, e("click"), 0.35),
                (2.8, snd.steps(self.fox_walk_in()), 0.45), (T_WALK + 0.75, snd.splash(0.4, 6), 0.4)]
        cues += self.finale_cues(e, snd.steps)
        cues += [(t0 + 0.8, snd.splash(0.35, 7 + k), 0.3) for k, (_, t0) in enumerate(self.fish)]
        return snd.mix(self.DURATION, snd.world_music("world2_river"), 0.5, cues, fade_out=2.5)

    def fox_walk_in(self):
        return 2 * C / (SPEED * 0.8)


def clamp_cells(k, cells):
    return 0.0 if k < 0 else float(cells) if k > cells else k
