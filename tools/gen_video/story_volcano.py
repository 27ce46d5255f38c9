"""World 3, the volcano: a wall of lava rock bars the fox's way; a rune card feeds an ember seed in front of it
until it blooms too hot and bursts, breaking the rock; the fox walks through the smoke to the portal, and the
hollow glows behind it."""
import math

import soundtrack as snd
from stage import (EXPLOSION, BoardStory, Camera, Controller, Frame, Particles, art, glow_svg, keys, pop, shake,
                   smooth, span)

DECOR = Controller("decorations_w3")
C = BoardStory.CELL

T_CARD = 4.2  # the first card comes down
T_GROW = 6.2  # the seed grows into a flower
T_CARD2 = 6.9  # the second card
T_HOT = 8.6  # the flower grows once more: it glows and trembles
T_BOOM = 9.8  # and bursts
T_WALK = 11.4
SPEED = 118.0

SEED, ROCK, PORTAL_CELL = (2, 4), (2, 3), (2, 1)
ROUTE = [(2, 6), (2, 5), (2, 4), (2, 3), (2, 2), (2, 1)]
SHAPE = [".###.",
         "#####",
         "#####",
         "#####",
         "#####",
         ".###.",
         "..#.."]
THINGS = {0: [(3, "objects/plants/w3/plant_1")],
          1: [(0, "objects/blocks/w3/block"), (4, "objects/blocks/w3/block")],
          2: [(0, "objects/plants/w3/plant_1")],
          3: [(0, "objects/blocks/w3/block"), (1, "objects/blocks/w3/block"), (3, "objects/blocks/w3/block"),
              (4, "objects/blocks/w3/block")],
          4: [(4, "objects/plants/w3/plant_2")],
          5: [(1, "objects/traps/w3/trap")],
          6: [(2, "objects/start_point")]}


class Story(BoardStory):
    NAME = "story_w3"
    DURATION = 20.0
    WHAT = "the volcano: two cards grow an ember seed until it bursts and breaks the rock wall, the fox walks " \
           "through to the portal, the hollow glows"

    def __init__(self, tmp):
        super().__init__(glow_svg(tmp, "glow_ember", (255, 170, 90)))
        b = self.board
        fox = self.fox
        self.approach(fox, 1.6, [(2, 5)], SPEED * 0.8, 2.9, 3.9, T_HOT)
        # It backs away from the heat, and hops at the bang.
        fox.walk(T_HOT, [b.feet(2, 6)], SPEED * 0.7)
        fox.jump(T_BOOM, 14)
        fox.idle(T_BOOM + 0.6, T_WALK)
        self.finish(fox, T_WALK, ROUTE[1:], SPEED, PORTAL_CELL, 36)
        seed = b.at(*SEED)
        rock = b.at(*ROCK)
        self.sparks = Particles(31, 22, T_GROW, seed, art("effects/particle_sparkle"), (10, 20), (50, 140),
                                life=(0.5, 1.0), gravity=60, blend="+")
        self.heat = Particles(32, 30, T_HOT, seed, art("effects/particle_ember"), (8, 16), (20, 60),
                              direction=(-30, 30), life=(0.6, 1.2), gravity=-120, spread=24, stagger=1.2,
                              blend="+")
        self.burst = Particles(33, 46, T_BOOM, seed, art("effects/particle_ember"), (10, 24), (160, 420),
                               life=(0.5, 1.2), gravity=380, drag=1.2, blend="+")
        self.chips = Particles(34, 16, T_BOOM + 0.05, rock, art("effects/particle_dust"), (16, 30), (80, 220),
                               life=(0.5, 1.0), gravity=420, spin=(-300, 300), drag=1.0)
        self.smoke = Particles(35, 18, T_BOOM + 0.1, (seed[0], seed[1] - 30), art("effects/particle_dust"),
                               (40, 70), (20, 60), life=(1.6, 2.6), gravity=-40, spread=50, drag=0.8,
                               tint="9a8a84")
        self.rising = Particles(38, 60, 0.0, (270, 800), art("effects/particle_ember"), (6, 14), (10, 30),
                                direction=(-20, 20), life=(3.0, 5.0), gravity=-14, spread=270, spread_y=300,
                                stagger=17.0, wobble=14, blend="+")

    # -------------------------------------------------------------------------------------------- picture

    def camera(self, t):
        fox_y = self.fox.where(t)[1]
        x, y, z = keys(t, [(0.0, (270, 300, 1.5)), (1.2, (270, 420, 1.5)), (3.4, (270, 780, 1.7)),
                           (9.4, (270, 760, 1.7)), (10.6, (270, 740, 1.6)), (14.4, (270, 560, 1.6)),
                           (18.0, (270, 560, 1.05)), (20.0, (270, 560, 1.02))])
        follow = smooth(span(t, T_WALK - 0.4, T_WALK + 0.6)) * (1 - smooth(span(t, 14.2, 16.2)))
        y += (fox_y - 40 - y) * 0.8 * follow
        return Camera(x, y, z).keep_inside()

    def frame(self, t):
        f = Frame(self.camera(t))
        f.shake = shake(t, T_BOOM, 0.7, 9.0, seed=3)
        f.sprite(art("backgrounds/w3"), 270, 540, 540, 1080, blend="n")
        b = self.board
        for r, row in enumerate(SHAPE):
            for c, cell in enumerate(row):
                if cell == "#":
                    f.sprite(art("tiles/w3/ground_%d" % ((c * 7 + r * 3) % 4)), *b.at(c, r), C + 0.5)
        for c, r, state in ((1, 0, "w3_crystal"), (4, 2, "w3_lava_bubble"), (0, 4, "w3_crystal"),
                            (3, 5, "w3_embers")):
            b.thing(f, DECOR.frame(state, t + c * 0.3), c, r, 0.75, dx=-14 + 6 * r, dy=-4)
        for r in range(b.rows):
            self.row(f, t, r)
        self.sparks.draw(f, t)
        self.heat.draw(f, t, 1 - span(t, T_BOOM, T_BOOM + 0.1))
        self.falling_card(f, t, SEED, T_CARD, T_GROW, fall=1.2, drop=340)
        self.falling_card(f, t, SEED, T_CARD2, T_HOT, fall=1.2, drop=340)
        self.explosion(f, t)
        self.chips.draw(f, t)
        self.burst.draw(f, t)
        self.smoke.draw(f, t, 0.6)
        self.draw_finale(f, t)
        self.rising.draw(f, t, 0.8)
        # The flash of the burst over everything.
        f.fill((255, 214, 150), 0.55 * (1 - span(t, T_BOOM, T_BOOM + 0.35)) if t >= T_BOOM else 0, blend="+")
        f.fill((0, 0, 0), 1 - span(t, 0.0, 0.7))
        return f

    def row(self, f, t, r):
        b = self.board
        for c, path in THINGS.get(r, ()):
            b.thing(f, art(path), c, r)
        if r == SEED[1]:
            self.seed(f, t)
        if r == ROCK[1]:
            if t < T_BOOM + 0.08:
                jolt = 3 * math.sin(t * 60) * span(t, T_HOT + 0.6, T_BOOM)
                b.thing(f, art("objects/blocks/w3/block"), *ROCK, dx=jolt)
            else:
                b.thing(f, art("effects/exploded_block"), *ROCK, alpha=1 - smooth(span(t, T_BOOM + 1.2, T_WALK + 0.6)))
        if r == PORTAL_CELL[1]:
            self.draw_portal(f, t)
        self.draw_fox_in_row(f, t, self.fox, r)

    def seed(self, f, t):
        b = self.board
        if t < T_GROW:
            b.thing(f, art("objects/plants/w3/plant_0"), *SEED)
        elif t < T_HOT:
            b.thing(f, art("objects/plants/w3/plant_1"), *SEED, squash=pop(t, T_GROW))
        elif t < T_BOOM:
            heat = span(t, T_HOT, T_BOOM)
            sx, sy = b.at(*SEED)
            f.sprite(self.glow, sx, sy, C * (1.4 + 1.2 * heat), alpha=0.3 + 0.6 * heat, blend="+")
            b.thing(f, art("objects/plants/w3/plant_2"), *SEED, squash=pop(t, T_HOT) + 0.04 * math.sin(t * 40) * heat,
                    scale=1 + 0.12 * heat, dx=2 * math.sin(t * 53) * heat)
        else:
            b.thing(f, art("effects/exploded_plant"), *SEED, alpha=1 - smooth(span(t, T_BOOM + 1.2, T_WALK + 0.6)))

    def explosion(self, f, t):
        if not T_BOOM <= t < T_BOOM + EXPLOSION.length("Explode"):
            return
        for cell, size in ((SEED, 2.2), (ROCK, 1.5)):
            x, y = self.board.at(*cell)
            f.sprite(EXPLOSION.frame("Explode", t - T_BOOM), x, y, C * size)

    # -------------------------------------------------------------------------------------------- sound

    def sound(self):
        e = snd.effect
        cues = [(1.6, snd.steps(C / (SPEED * 0.8)), 0.45),
                (T_CARD, e("card_pick"), 0.6), (T_CARD + 0.5, e("card_turn"), 0.5), (T_GROW, e("grow"), 0.7),
                (T_CARD2, e("card_pick"), 0.6), (T_CARD2 + 0.5, e("card_turn"), 0.5), (T_HOT, e("grow"), 0.75),
                (T_HOT, snd.steps(C / (SPEED * 0.7)), 0.4), (T_BOOM, e("explosion"), 0.95)]
        cues += self.finale_cues(e, snd.steps)
        return snd.mix(self.DURATION, snd.world_music("world3_volcano"), 0.5, cues, fade_out=2.5)
