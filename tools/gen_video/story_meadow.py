"""World 1, the meadow and its stairs: a rune card wakes a seedling, the stair beside it sinks open, the fox
walks across to the portal, and the meadow blooms behind it."""
import math

import soundtrack as snd
from stage import (BoardStory, Camera, Controller, Frame, Particles, STAIR, art, ease_out, glow_svg, keys, pop,
                   shake, smooth, span)

DECOR = Controller("decorations_w1")
C = BoardStory.CELL

T_CARD = 5.0  # the card comes down
T_GROW = 7.0  # the seedling grows
T_STAIR = 7.9  # the stair opens
T_WALK = 9.0
SPEED = 120.0
T_BLOOM = 14.2

# The board, bottom to top: the fox starts at the foot, a seedling and a stair bar the way to the portal.
SEED, STAIR_CELL, PORTAL_CELL = (2, 4), (2, 3), (3, 1)
ROUTE = [(2, 6), (2, 5), (2, 4), (2, 3), (2, 2), (3, 2), (3, 1)]
SHAPE = [".###.",
         "#####",
         "####.",
         ".####",
         "#####",
         "####.",
         ".####"]
THINGS = {0: [(1, "objects/plants/w1/plant_2"), (3, "objects/blocks/w1/block")],
          1: [(4, "objects/plants/w1/plant_2")],
          2: [(0, "objects/blocks/w1/block")],
          3: [(3, "objects/blocks/w1/block")],
          4: [(0, "objects/plants/w1/plant_2"), (4, "objects/plants/w1/plant_1")],
          5: [(1, "objects/blocks/w1/block")],
          6: [(2, "objects/start_point"), (4, "objects/plants/w1/plant_2")]}


class Story(BoardStory):
    NAME = "story_w1"
    DURATION = 20.0
    WHAT = "the meadow: a card grows a seedling, the stair beside it opens, the fox crosses to the portal, " \
           "the meadow blooms"

    def __init__(self, tmp):
        super().__init__(glow_svg(tmp, "glow_gold", (255, 236, 160)))
        b = self.board
        fox = self.fox
        self.approach(fox, 3.2, [(2, 5)], SPEED * 0.8, 4.5, 5.3, T_WALK)
        self.finish(fox, T_WALK, ROUTE[2:], SPEED, PORTAL_CELL, 14)
        seed = b.at(*SEED)
        self.sparks = Particles(11, 26, T_GROW, seed, art("effects/particle_sparkle"), (10, 22), (50, 150),
                                life=(0.5, 1.1), gravity=60, blend="+")
        self.leaves = Particles(12, 10, T_GROW, (seed[0], seed[1] + 10), art("effects/particle_leaf"), (12, 18),
                                (60, 130), direction=(-70, 70), life=(0.8, 1.3), gravity=220, spin=(-200, 200))
        stair = b.at(*STAIR_CELL)
        self.dust = Particles(13, 18, T_STAIR + 0.1, (stair[0], stair[1] + 25), art("effects/particle_dust"),
                              (14, 26), (30, 90), direction=(-100, 100), life=(0.6, 1.1), spread=30, spread_y=4,
                              drag=2.5)
        self.petals = Particles(16, 44, T_BLOOM, (270, 560), art("effects/particle_leaf"), (10, 16), (10, 40),
                                direction=(150, 210), life=(3.0, 5.0), gravity=6, spread=260, spread_y=420,
                                spin=(-90, 90), stagger=2.5, wobble=18)
        # Daisies that open across the meadow once the fox is through, nearest to the portal first.
        self.blooms = []
        taken = set(ROUTE) | {(c, r) for r, row in THINGS.items() for c, _ in row}
        for r, row in enumerate(SHAPE):
            for c, cell in enumerate(row):
                if cell == "#" and (c, r) not in taken and (c * 5 + r * 3) % 4 != 0:
                    d = math.hypot(c - PORTAL_CELL[0], r - PORTAL_CELL[1])
                    self.blooms.append((c, r, T_BLOOM + 0.22 * d))

    # -------------------------------------------------------------------------------------------- picture

    def camera(self, t):
        fox_y = self.fox.where(t)[1]
        x, y, z = keys(t, [(0.0, (330, 230, 1.7)), (0.8, (325, 250, 1.7)), (4.2, (270, 800, 1.75)),
                           (8.6, (270, 760, 1.75)), (13.6, (290, 560, 1.7)), (18.4, (270, 600, 1.12)),
                           (20.0, (270, 590, 1.1))])
        # While the fox walks up the camera goes with it.
        follow = smooth(span(t, T_WALK - 0.4, T_WALK + 0.6)) * (1 - smooth(span(t, 13.6, 15.6)))
        y += (fox_y - 40 - y) * 0.8 * follow
        return Camera(x, y, z).keep_inside()

    def frame(self, t):
        f = Frame(self.camera(t))
        f.shake = shake(t, T_STAIR, 0.45, 2.5)
        f.sprite(art("backgrounds/w1"), 270, 540, 540, 1080, blend="n")
        self.butterfly(f, t, "w1_butterfly", 0.0, (380, 300), (120, 60), 52)
        b = self.board
        for r, row in enumerate(SHAPE):
            for c, cell in enumerate(row):
                if cell == "#":
                    f.sprite(art("tiles/w1/ground_%d" % ((c * 7 + r * 3) % 4)), *b.at(c, r), C + 0.5)
        for c, r in ((2, 0), (4, 1), (1, 3), (4, 4), (1, 6)):
            b.thing(f, DECOR.frame("w1_grass", t + c * 0.3), c, r, 0.8, dx=-18 + 6 * r, dy=-4)
        for c, r, t0 in self.blooms:
            if t >= t0:
                s = ease_out(span(t, t0, t0 + 0.35)) * pop(t, t0 + 0.2, 0.5)
                b.thing(f, DECOR.frame("w1_flower", t - t0), c, r, 0.7 * s, dx=14 - 4 * r, dy=-6)
        for r in range(b.rows):
            self.row(f, t, r)
        self.sparks.draw(f, t)
        self.leaves.draw(f, t)
        self.dust.draw(f, t)
        self.falling_card(f, t, SEED, T_CARD, T_GROW, pulse=0.4)
        self.draw_finale(f, t)
        self.petals.draw(f, t, 0.9)
        self.butterfly(f, t, "w1_butterfly_blue", 2.0, (200, 760), (150, 260), 46)
        f.fill((0, 0, 0), 1 - span(t, 0.0, 0.7))
        return f

    def row(self, f, t, r):
        b = self.board
        for c, path in THINGS.get(r, ()):
            b.thing(f, art(path), c, r)
        if r == SEED[1]:
            if t < T_GROW:
                b.thing(f, art("objects/plants/w1/plant_0"), *SEED, angle=math.sin(t * 2.2) * 2.0)
            else:
                b.thing(f, art("objects/plants/w1/plant_1"), *SEED, squash=pop(t, T_GROW))
        if r == STAIR_CELL[1]:
            stair = art("objects/stair/closed") if t < T_STAIR else STAIR.frame("Open", t - T_STAIR)
            b.thing(f, stair, *STAIR_CELL)
        if r == PORTAL_CELL[1]:
            self.draw_portal(f, t)
        self.draw_fox_in_row(f, t, self.fox, r)

    def butterfly(self, f, t, state, phase, centre, reach, size):
        x = centre[0] + reach[0] * math.sin(0.45 * t + phase)
        y = centre[1] + reach[1] * math.sin(0.9 * t + phase * 1.7) - 12 * math.sin(5 * t)
        angle = 12 * math.cos(0.45 * t + phase)
        f.sprite(DECOR.frame(state, t + phase), x, y, size, angle=angle)

    # -------------------------------------------------------------------------------------------- sound

    def sound(self):
        e = snd.effect
        cues = [(T_CARD, e("card_pick"), 0.6), (T_CARD + 0.55, e("card_turn"), 0.5), (T_GROW, e("grow"), 0.7),
                (T_STAIR, e("stair"), 0.75), (T_BLOOM, e("grow"), 0.35), (T_BLOOM + 0.8, e("grow"), 0.25)]
        cues += self.finale_cues(e, snd.steps)
        return snd.mix(self.DURATION, snd.world_music("world1_meadow"), 0.5, cues, fade_out=2.5)
