"""The starting clip: night over the great tree; a glowing rune card drifts down from its branches to the fox
sleeping at its foot; the fox wakes, the card turns face up and a portal rises from the grass; the fox jumps
for joy and goes through, and the portal's light fills the night."""
import math

import soundtrack as snd
from stage import (Camera, Fox, Frame, Particles, PORTAL, art, draw_card, ease_out_back, glow_svg, keys, smooth,
                   span)

GROUND = 900  # where the fox and the portal stand, in points
FOX_X, PORTAL_X = 220, 370
SIZE = 96

T_FALL = 3.0  # the card leaves the branches
T_LAND = 6.4  # and settles in front of the fox
T_WAKE = 5.2
T_TURN = 7.2  # the card turns face up
T_PORTAL = 8.2  # the portal rises
T_WALK = 9.8
SPEED = 110.0


class Story:
    NAME = "starting"
    DURATION = 15.0
    SOUND_TRACK = "audio/music/starting.ogg"
    WHAT = "the start: a rune card drifts from the great tree to the sleeping fox, a portal rises, the fox goes " \
           "through into the light"

    def __init__(self, tmp):
        self.glow = glow_svg(tmp, "glow_gold", (255, 236, 160))
        self.fox = fox = Fox(FOX_X, GROUND, SIZE)
        fox.look(0, T_WAKE, art("character/idle_0"))
        fox.idle(T_WAKE, T_TURN - 0.2)
        self.t_jump = fox.jump(T_PORTAL + 0.5, 12)
        fox.idle(self.t_jump, T_WALK)
        self.t_arrive = fox.walk(T_WALK, [(PORTAL_X - 6, GROUND)], SPEED)
        self.t_enter = self.t_arrive + 0.1
        self.t_gone = fox.enter(self.t_enter, self.t_enter + 1.0, (PORTAL_X, GROUND))
        self.fireflies = Particles(41, 40, 0.0, (270, 620), art("effects/particle_sparkle"), (6, 12), (4, 16),
                                   life=(3.0, 5.0), gravity=-3, spread=240, spread_y=300, stagger=10.0, wobble=16,
                                   blend="+", tint="fff2b0")
        self.trail = Particles(42, 40, T_FALL, (300, 560), art("effects/particle_sparkle"), (6, 14), (10, 30),
                               life=(0.6, 1.2), gravity=40, spread=6, stagger=T_LAND - T_FALL, blend="+")
        self.rise = Particles(43, 30, T_PORTAL, (PORTAL_X, GROUND - 30), art("effects/particle_sparkle"), (8, 18),
                              (60, 150), life=(0.6, 1.3), gravity=60, blend="+")
        self.swirl = Particles(44, 40, self.t_enter + 0.2, (PORTAL_X, GROUND - 40), art("effects/particle_sparkle"),
                               (8, 18), (20, 70), life=(0.8, 1.6), gravity=-90, spread=30, stagger=0.8, blend="+")

    def card_pos(self, t):
        """The card's way down from the branches: swinging like a falling leaf, slower as it nears the ground."""
        k = span(t, T_FALL, T_LAND)
        eased = 1 - (1 - k) ** 1.6
        y = 560 + (GROUND - 130 - 560) * eased
        x = 300 + 60 * math.sin(k * math.pi * 2.5) * (1 - k) + (FOX_X + 70 - 300) * smooth(k)
        return x, y, 24 * math.sin(k * math.pi * 2.5) * (1 - k)

    # -------------------------------------------------------------------------------------------- picture

    def camera(self, t):
        x, y, z = keys(t, [(0.0, (270, 260, 1.5)), (1.0, (270, 300, 1.5)), (4.6, (280, 700, 1.55)),
                           (7.0, (290, 800, 1.9)), (10.0, (295, 810, 1.9)), (12.4, (320, 820, 2.2)),
                           (15.0, (300, 760, 1.8))])
        return Camera(x, y, z).keep_inside()

    def frame(self, t):
        f = Frame(self.camera(t))
        f.sprite(art("backgrounds/menu"), 270, 540, 540, 1080, blend="n")
        self.fireflies.draw(f, t, 0.9)
        self.portal(f, t)
        self.sleep(f, t)
        self.fox.draw(f, t)
        self.trail.draw(f, t)
        self.card(f, t)
        self.rise.draw(f, t)
        self.swirl.draw(f, t)
        # The portal's light fills the night, then settles on the tree.
        light = smooth(span(t, self.t_gone - 0.3, self.t_gone + 0.6)) * (1 - smooth(span(t, 13.4, 14.8)) * 0.6)
        f.fill((255, 244, 210), 0.85 * light, blend="+")
        f.fill((0, 0, 0), max(1 - span(t, 0.0, 0.8), smooth(span(t, 14.2, 15.0))))
        return f

    def sleep(self, f, t):
        """Small sparkles over the sleeping fox, rising and fading, until it wakes."""
        if t >= T_WAKE:
            return
        for k in range(3):
            age = (t + k * 0.8) % 2.4
            f.sprite(art("effects/particle_sparkle"), FOX_X + 20 + age * 12, GROUND - 110 - age * 26,
                     10 + 4 * k, alpha=(1 - age / 2.4) * 0.8, blend="+")

    def card(self, f, t):
        if t < T_FALL or t > T_PORTAL + 0.6:
            return
        x, y, angle = self.card_pos(t)
        hover = 6 * math.sin((t - T_LAND) * 3) * span(t, T_LAND, T_LAND + 0.5)
        glow = 0.5 + 0.3 * math.sin(t * 5) ** 2 + 0.6 * span(t, T_TURN, T_PORTAL)
        alpha = 1 - smooth(span(t, T_PORTAL, T_PORTAL + 0.5))
        size = 62 * (1 + 0.4 * smooth(span(t, T_TURN, T_PORTAL)))
        face = smooth(span(t, T_TURN, T_TURN + 0.6))
        draw_card(f, x, y + hover, size, "+-+.+.+-+", face=face, angle=angle, alpha=alpha, glow=glow,
                  glow_path=self.glow)

    def portal(self, f, t):
        if t < T_PORTAL:
            return
        k = ease_out_back(span(t, T_PORTAL, T_PORTAL + 0.7))
        flare = smooth(span(t, self.t_enter + 0.3, self.t_enter + 0.8))
        size = SIZE * 1.15
        f.sprite(self.glow, PORTAL_X, GROUND - 40, size * (1.8 + flare), alpha=0.5 + 0.4 * flare, blend="+")
        f.sprite(PORTAL.frame("Glow", t), PORTAL_X, GROUND + 8, size, size * k, anchor="b")

    # -------------------------------------------------------------------------------------------- sound

    def sound(self):
        e = snd.effect
        cues = [(T_FALL, e("card_pick"), 0.4), (T_LAND, e("click"), 0.3), (T_TURN, e("card_turn"), 0.55),
                (T_PORTAL, e("stair"), 0.5), (T_PORTAL + 0.1, e("grow"), 0.6), (self.t_jump - 0.6, e("jump"), 0.6),
                (T_WALK, snd.steps(self.t_arrive - T_WALK), 0.5), (self.t_enter + 0.3, e("win_menu"), 0.6)]
        return snd.mix(self.DURATION, snd.intro_cue(self.DURATION), 0.9, cues, fade_in=0.3, fade_out=1.2)
