"""The player's 21 shields, in the order of the costume table; each is
centred on the far hand."""

import math

from char_geom import *
from char_style import *
from palette import *
from char_limbs import skull
from char_skins_player_weapons import coffin


# Centred on the far hand; seen face-on.

def rivets(pts, r=2.4, color=STEEL_LIGHT):
    L = []
    for x, y in pts:
        L += fill(circle(x, y, r), color) + ink(circle(x, y, r), 2)
    return L


def s_old():
    p = smooth([(-28, -4), (-24, -24), (-6, -32), (14, -30), (28, -14), (30, 8), (18, 26), (-2, 30), (-22, 22),
                (-30, 10, 1), (-22, 6), (-30, 0, 1)])
    return piece(p, WOOD, WOOD_SHADE, details=[detail(line([(-10, -30), (-12, 28)]), 3, WOOD_SHADE),
                                           detail(line([(8, -31), (10, 29)]), 3, WOOD_SHADE),
                                           detail(line([(16, -6), (22, 2), (18, 10)]), 3)])


def s_round():
    p = circle(0, 0, 32)
    return piece(p, SOLDIER, hl=True, details=[detail(circle(0, 0, 26), 5, STEEL)] + piece(circle(0, 0, 9), STEEL, STEEL_DARK,
                                                                                           hl=STEEL_LIGHT, outline=4)
                 + rivets([(0, -26), (26, 0), (0, 26), (-26, 0)]))


def s_wooden():
    p = rect(-26, -32, 52, 64, 6)
    d = [detail(line([(x, -32), (x, 32)]), 3, WOOD_SHADE) for x in (-13, 0, 13)]
    d += [fill(rect(-26, -20, 52, 7), STEEL_DARK), fill(rect(-26, 13, 52, 7), STEEL_DARK)]
    return piece(p, WOOD, WOOD_SHADE, details=d + rivets([(-20, -16.5), (20, -16.5), (-20, 16.5), (20, 16.5)], 2))


def s_crude():
    p = poly([(-26, -30), (-4, -36), (24, -28), (30, 2), (22, 32), (-6, 36), (-30, 24), (-24, 0)])
    d = [detail(line([(-16, -33), (-20, 30)]), 3, WOOD_SHADE), detail(line([(4, -34), (6, 35)]), 3, WOOD_SHADE),
         detail(line([(-28, -6), (28, -10)]), 6, LEATHER)]
    return piece(p, tint(WOOD, 0.1), WOOD_SHADE, details=d + rivets([(-18, -8), (6, -9), (22, -10)], 2, STEEL))


def s_skull():
    sk = transform(skull(), lambda p: p.scale(1.0).move(-4, 33))
    return sk


def s_devil():
    horns = [smooth([(-18, -22), (-34, -40), (-36, -58, 1), (-24, -40), (-10, -30)]),
             smooth([(18, -22), (34, -40), (36, -58, 1), (24, -40), (10, -30)])]
    L = []
    for h in horns:
        L += piece(h, BONE, BONE_SHADE)
    face = smooth([(-30, -16), (-14, -32), (14, -32), (30, -16), (28, 10), (0, 34, 1), (-28, 10)])
    L += piece(face, BLOOD, BLOOD_DARK, hl=True, details=[
        fill(poly([(-20, -10), (-6, -4), (-18, 2)]), TORCH), fill(poly([(20, -10), (6, -4), (18, 2)]), TORCH),
        fill(smooth([(-14, 12), (0, 18), (14, 12), (0, 24)]), OUTLINE),
        fill(poly([(-8, 13), (-5, 19), (-2, 15)]), BONE_LIGHT), fill(poly([(8, 13), (5, 19), (2, 15)]), BONE_LIGHT)])
    return L


def heater(w, h):
    return smooth([(-w / 2, -h / 2, 1), (w / 2, -h / 2, 1), (w / 2, -h * 0.05), (w * 0.3, h * 0.32), (0, h / 2, 1),
                   (-w * 0.3, h * 0.32), (-w / 2, -h * 0.05)])


def s_knight():
    p = heater(58, 72)
    return piece(p, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[
        fill(rect(-5, -36, 10, 66), SOLDIER), fill(rect(-29, -14, 58, 10), SOLDIER),
        detail(line([(-5, -36), (-5, 30)]), 3), detail(line([(5, -36), (5, 30)]), 3),
        detail(line([(-29, -14), (29, -14)]), 3), detail(line([(-29, -4), (29, -4)]), 3)])


def s_pumpkin():
    L = piece(poly([(-4, -30), (0, -42), (8, -40), (4, -28)]), POISON_DARK, False, outline=4)
    p = smooth([(-34, 0), (-28, -22), (-10, -30), (0, -26), (10, -30), (28, -22), (34, 0), (26, 24), (10, 30), (0, 26),
                (-10, 30), (-26, 24)])
    L += piece(p, GOLD, GOLD_DARK, hl=TORCH, details=[
        detail(curve([(-10, -28), (-16, 0), (-10, 28)]), 3, GOLD_DARK), detail(curve([(10, -28), (16, 0), (10, 28)]), 3, GOLD_DARK),
        fill(poly([(-18, -10), (-8, -2), (-20, 0)]), OUTLINE), fill(poly([(18, -10), (8, -2), (20, 0)]), OUTLINE),
        fill(poly([(-20, 8), (-12, 12), (-6, 8), (0, 14), (6, 8), (12, 12), (20, 8), (12, 20), (-12, 20)]), OUTLINE)])
    return L


def s_huge():
    p = rect(-34, -62, 68, 124, 10)
    return piece(p, STEEL_DARK, tint(STEEL_DARK, -0.2), hl=STEEL, details=[
        detail(rect(-26, -54, 52, 108, 6), 4, STEEL), fill(rect(-4, -54, 8, 108), tint(STEEL_DARK, -0.15))]
        + rivets([(-26, -54), (26, -54), (-26, 54), (26, 54), (-26, 0), (26, 0)], 3))


def s_eyeball():
    p = circle(0, 0, 30)
    L = []
    for a in (-40, -10, 20, 150, 190, 220):
        v = line([(30 * math.cos(math.radians(a)), 30 * math.sin(math.radians(a))),
                  (40 * math.cos(math.radians(a + 8)), 40 * math.sin(math.radians(a + 8)))])
        L += ink(v, 7) + ink(v, 3, BLOOD)
    L += piece(p, BONE_LIGHT, BONE_SHADE, hl=False, details=[
        detail(curve([(-24, -6), (-14, -4), (-10, 6)]), 2.5, BLOOD), detail(curve([(22, 10), (14, 8), (10, 16)]), 2.5, BLOOD),
        fill(circle(6, -2, 14), POISON_DARK), fill(circle(6, -2, 7), OUTLINE), fill(circle(2, -6, 3), BONE_LIGHT)])
    return L


def s_dragon():
    """A steel heater with a gold rim and the green dragon's head on it."""
    from char_skins_player_heads import DRAGON, DRAGON_SHADE, DRAGON_LIGHT
    p = heater(62, 80)
    L = piece(p, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[detail(heater(50, 68).move(0, -1), 5, GOLD),
                                                             detail(heater(50, 68).move(0, -1), 2, GOLD_DARK)])
    horn = smooth([(-8, -14), (-20, -30), (-24, -36, 1), (-14, -26), (-2, -16)])
    L += piece(horn, BONE_LIGHT, BONE_SHADE, outline=4)
    head = smooth([(-16, -12), (-2, -20), (12, -16), (24, -10), (26, -2), (20, 2), (6, 0), (18, 8), (14, 14),
                   (0, 12), (-10, 18), (-18, 10)])
    L += piece(head, DRAGON, DRAGON_SHADE, hl=DRAGON_LIGHT, outline=5, details=[
        piece(ellipse(2, -10, 4, 3), TORCH, False, outline=2.5, details=[fill(ellipse(2, -10, 1.2, 2.6), OUTLINE)]),
        fill(ellipse(22, -6, 1.6, 1.2), OUTLINE),
        fill(poly([(8, 1), (11, 5), (13, 1)]), BONE_LIGHT), fill(poly([(14, 1), (16, 4), (18, 2)]), BONE_LIGHT)])
    for x, y in ((-18, 4), (-19, 12)):
        L += piece(poly([(x, y - 3), (x - 8, y + 2), (x, y + 4)]), DRAGON_LIGHT, DRAGON, outline=3)
    return L


def s_olvardo():
    p = star(0, 0, 44, 28, 8, 22.5)
    L = piece(p, NIGHT[4], NIGHT[2], hl=MORTAR)
    L += piece(circle(0, 0, 20), KNIGHT, tint(KNIGHT, -0.2), details=[detail(circle(0, 0, 14), 3, GOLD)])
    L += piece(poly([(0, -12), (8, 0), (0, 12), (-8, 0)]), VIOLET, KNIGHT, hl=BONE_LIGHT, outline=4)
    return L


def s_straw():
    p = circle(0, 0, 34)
    d = [detail(circle(0, 0, r), 3, GOLD_DARK) for r in (8, 16, 24)]
    d += [detail(line([(0, -34), (0, 34)]), 3, GOLD_DARK)]
    L = piece(p, TORCH, GOLD, details=d)
    for a in (30, 110, 200, 290):
        x, y = 34 * math.cos(math.radians(a)), 34 * math.sin(math.radians(a))
        L += detail(line([(x, y), (x * 1.25, y * 1.25)]), 3, GOLD_DARK)
    return L


def s_cursed():
    p = heater(60, 74)
    L = piece(p, NIGHT[3], NIGHT[1], details=[
        fill(ellipse(0, -4, 16, 10), VIOLET), fill(circle(0, -4, 6), OUTLINE), fill(circle(-2, -6, 2), BONE_LIGHT),
        detail(ellipse(0, -4, 16, 10), 3)])
    for y in (-24, 20):
        L += detail(curve([(-30, y), (0, y + 6), (30, y)]), 6, STEEL_DARK)
        L += detail(curve([(-30, y), (0, y + 6), (30, y)]), 2, STEEL)
    return L


def s_skull_shield():
    L = piece(circle(0, 0, 34), NIGHT[4], NIGHT[2], hl=MORTAR, details=[detail(circle(0, 0, 28), 4, BONE_SHADE)])
    for a in (45, -45):
        L += piece(bone(-20, 0, 20, 0, 5, 4).rotate(a), BONE, BONE_SHADE, outline=4)
    L += transform(skull(), lambda p: p.scale(0.5).move(-2, 16))
    return L


def s_goblin():
    p = smooth([(-30, -26), (0, -34), (30, -26), (34, 4), (24, 28), (0, 34), (-24, 28), (-34, 4)])
    L = piece(p, LEATHER, LEATHER_SHADE, details=[detail(curve([(-30, -26), (-22, 0), (-24, 28)]), 3, LEATHER_SHADE)])
    face = smooth([(-14, -14), (14, -14), (16, 8), (0, 20), (-16, 8)])
    L += piece(face, POISON, POISON_DARK, details=[
        fill(circle(-6, -4, 3), TORCH), fill(circle(6, -4, 3), TORCH), detail(line([(-6, 10), (6, 10)]), 3)])
    L += piece(poly([(-14, -10), (-30, -22), (-16, -2)]), POISON, POISON_DARK, outline=4)
    L += piece(poly([(14, -10), (30, -22), (16, -2)]), POISON, POISON_DARK, outline=4)
    return L


def s_golden():
    p = heater(60, 76)
    return piece(p, GOLD, GOLD_DARK, hl=TORCH, details=[
        detail(heater(46, 60).move(0, -1), 4, TORCH), fill(poly([(0, -18), (12, -2), (0, 14), (-12, -2)]), MAGIC),
        detail(poly([(0, -18), (12, -2), (0, 14), (-12, -2)]), 3)])


def s_slime():
    p = smooth([(-32, 10), (-30, -16), (-12, -32), (10, -34), (30, -18), (34, 8), (28, 24), (20, 18), (14, 30),
                (4, 22), (-8, 32), (-14, 22), (-26, 26)])
    L = slime(p, "e0", bubbles=[(-20, 12, 3), (22, -14, 2.5)])
    L += fill(ellipse(-8, -4, 4, 6), OUTLINE) + fill(ellipse(10, -4, 4, 6), OUTLINE)
    L += fill(circle(-7, -6, 1.5), BONE_LIGHT) + fill(circle(11, -6, 1.5), BONE_LIGHT)
    L += detail(curve([(-6, 8), (1, 13), (8, 8)]), 3)
    return L


def s_coffin():
    c = coffin(58, 90).move(0, 45)
    return piece(c, WOOD_SHADE, tint(WOOD_SHADE, -0.2), hl=True, details=[
        detail(coffin(44, 74).move(0, 37), 3, tint(WOOD_SHADE, -0.2)),
        fill(rect(-3, -28, 6, 40), GOLD), fill(rect(-13, -18, 26, 6), GOLD),
        detail(rect(-3, -28, 6, 40), 2.5), detail(rect(-13, -18, 26, 6), 2.5)])


def s_radio():
    L = ink(line([(14, -26), (22, -50), (34, -56)]), 7) + ink(line([(14, -26), (22, -50), (34, -56)]), 3, STEEL)
    box = rect(-34, -26, 68, 50, 6)
    L += piece(box, tint(MORTAR, 0.1), STONE, details=[
        fill(circle(-14, 2, 13), NIGHT[2])] + [fill(circle(-14 + dx, 2 + dy, 1.6), STEEL_DARK)
                                             for dx in (-6, 0, 6) for dy in (-6, 0, 6)]
        + [fill(rect(6, -14, 22, 10, 2), TORCH), detail(rect(6, -14, 22, 10, 2), 3),
           fill(circle(12, 12, 4), STEEL), fill(circle(24, 12, 4), STEEL),
           detail(line([(-30, -20), (-16, -8), (-20, 6), (-6, 18)]), 3)])
    L += piece(rect(-26, -34, 36, 9, 3), STEEL_DARK, False, outline=4)
    return L


def s_hip_bone():
    p = smooth([(-36, -22), (-18, -30), (-4, -20), (0, -8, 1), (4, -20), (18, -30), (36, -22), (34, 2), (16, 14),
                (8, 30, 1), (-8, 30, 1), (-16, 14), (-34, 2)])
    return piece(p, WOOD, WOOD_SHADE, details=[fill(ellipse(-14, 8, 6, 7), OUTLINE), fill(ellipse(14, 8, 6, 7), OUTLINE)]
                 + wood_grain([[(-28, -16), (-14, -20)], [(16, -20), (28, -14)]]))


SHIELDS = [s_old, s_round, s_wooden, s_crude, s_skull, s_devil, s_knight, s_pumpkin, s_huge, s_eyeball, s_dragon,
           s_olvardo, s_straw, s_cursed, s_skull_shield, s_goblin, s_golden, s_slime, s_coffin, s_radio, s_hip_bone]
