"""The soldiers' costume, by rank: 12 heads and bodies (recruit, soldier,
veteran, ranger, knight, captain; two of each), 10 weapons, 10 shields and the
archer's bow on weapon frame 13. Placed like the player's skins."""

import math

from char_geom import *
from char_style import *
from palette import *
from char_skins_player_heads import feather
from char_skins_player_bodies import chain, tunic_shape
from char_skins_player_weapons import grip, guard, blade, axe_head
from char_skins_player_shields import heater, rivets

SKIN, SKIN_SHADE = PAPER_EDGE, tint(PAPER_EDGE, -0.2)
HAIR = tint(RECRUIT, -0.2)


def head_shape():
    return smooth([(-24, -26), (-20, -52), (0, -62), (22, -56), (30, -42), (30, -36), (36, -28, 1), (30, -24),
                   (30, -14), (24, -4), (12, 0), (-2, -4), (-14, -10), (-22, -16)])


def face(beard=None, brow=True, eye=(20, -34)):
    h = head_shape()
    L = piece(h, SKIN, SKIN_SHADE)
    L += piece(ellipse(-2, -28, 4.5, 6.5), SKIN, SKIN_SHADE, outline=4,
               details=[detail(curve([(-3, -32), (-1, -28), (-3, -24)]), 2.5, SKIN_SHADE)])
    L += fill(ellipse(eye[0], eye[1], 3, 4), OUTLINE)
    if brow:
        L += detail(line([(eye[0] - 6, eye[1] - 8), (eye[0] + 5, eye[1] - 6)]), 4)
    L += detail(line([(20, -14), (27, -14)]), 3)
    if beard:
        bd = smooth([(-6, -20), (8, -10), (24, -10), (30, -14), (28, -2), (16, 6), (0, 2), (-10, -8)])
        L += piece(bd, beard, shade_of(beard), outline=5)
    return L


def e_recruit_hair():
    hair = smooth([(-26, -22), (-30, -40), (-22, -60), (0, -70), (24, -64), (32, -50), (24, -48, 1), (18, -54),
                   (10, -48, 1), (2, -54), (-6, -46, 1), (-14, -40), (-18, -28)])
    return face() + piece(hair, HAIR, tint(HAIR, -0.2)) + piece(rect(-24, -50, 56, 6, 2), RECRUIT, False, outline=4)


def e_recruit_cap():
    cap = smooth([(-26, -34, 1), (-24, -56), (2, -68), (26, -60), (32, -44, 1), (4, -46)])
    flap = smooth([(-16, -40), (-8, -40), (-8, -18), (-14, -14), (-18, -22)])
    return face(HAIR) + piece(cap, LEATHER, LEATHER_SHADE, hl=True,
                             details=[detail(line([(2, -67), (4, -46)]), 3, LEATHER_SHADE)]) + piece(flap, LEATHER, LEATHER_SHADE, outline=4)


def e_soldier_cap():
    cap = smooth([(-26, -36, 1), (-24, -58), (2, -72), (28, -62), (34, -42, 1)])
    L = face() + piece(cap, STEEL, STEEL_DARK, hl=STEEL_LIGHT)
    L += piece(rect(-28, -42, 64, 8, 2), SOLDIER, False, outline=4)
    L += piece(rect(26, -40, 6, 20, 2), STEEL, STEEL_DARK, outline=4)
    return L


def e_soldier_helm():
    helm = smooth([(-28, -16, 1), (-28, -46), (-20, -64), (4, -72), (26, -64), (34, -46), (22, -46), (16, -24),
                   (6, -12, 1), (-10, -12)])
    L = face(brow=False) + piece(helm, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=rivets([(-20, -40), (-8, -40), (6, -22)], 2))
    crest = smooth([(-26, -60), (-8, -84), (18, -84), (30, -70), (20, -64), (0, -72), (-20, -54)])
    L += piece(crest, tint(SOLDIER, 0.15), SOLDIER, outline=5)
    L += piece(rect(-28, -50, 62, 7, 2), SOLDIER, False, outline=4)
    return L


def e_veteran_coif():
    coif = smooth([(-30, -2), (-32, -40), (-22, -64), (4, -72), (28, -62), (34, -44), (16, -46), (10, -30),
                   (14, -6), (-4, -2)])
    L = face(tint(RECRUIT, -0.15))
    L += piece(coif, STEEL, STEEL_DARK, details=chain(-28, -62, 28, -6))
    L += piece(rect(-30, -52, 62, 8, 2), VETERAN, False, outline=4)
    L += piece(smooth([(-30, -48), (-44, -42), (-50, -30, 1), (-40, -38), (-30, -42)]), VETERAN, False, outline=4)
    return L


def e_veteran_barbute():
    helm = smooth([(-30, -2, 1), (-32, -40), (-24, -64), (2, -74), (28, -64), (36, -42), (34, -2, 1)])
    plume = smooth([(-8, -70), (-24, -96), (-52, -100), (-72, -80), (-62, -62), (-50, -78), (-28, -74)])
    L = piece(plume, tint(VETERAN, 0.15), VETERAN)
    L += piece(helm, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[
        fill(poly([(8, -40), (36, -40), (36, -32), (24, -32), (24, -4), (16, -4), (16, -32), (8, -32)]), OUTLINE),
        piece(rect(-31, -56, 66, 7, 2), VETERAN, False, outline=4)])
    return L


def e_ranger_hood():
    hood = smooth([(-36, 0), (-36, -40), (-52, -66, 1), (-20, -66), (8, -74), (32, -58), (38, -36), (30, -34),
                   (24, -50), (4, -50), (-8, -30), (-10, -4)])
    return face(brow=True) + piece(hood, RANGER, tint(RANGER, -0.2),
                                   details=[detail(curve([(-26, -54), (-22, -30), (-26, -6)]), 3, tint(RANGER, -0.2))])


def e_ranger_cap():
    cap = smooth([(-30, -40, 1), (-22, -60), (2, -70), (28, -60), (44, -46, 1), (6, -48)])
    L = face(brow=True)
    L += feather(-14, -56, -70, 48, BLOOD, BLOOD_DARK)
    L += piece(cap, RANGER, tint(RANGER, -0.2), hl=True)
    L += piece(rect(-26, -48, 50, 6, 2), LEATHER, False, outline=4)
    return L


def e_knight_bascinet():
    helm = smooth([(-28, -4, 1), (-30, -40), (-22, -64), (4, -78), (26, -66), (32, -50), (52, -34, 1), (32, -18),
                   (28, -4, 1)])
    L = piece(smooth([(-6, -76), (-18, -102), (-46, -110), (-66, -96), (-52, -90), (-36, -92), (-22, -80)]),
              tint(KNIGHT, 0.2), KNIGHT)
    L += piece(helm, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[
        detail(line([(8, -40), (30, -38)]), 4), detail(line([(26, -30), (40, -30)]), 3),
        fill(circle(34, -24, 1.8), OUTLINE), fill(circle(40, -26, 1.8), OUTLINE), detail(curve([(-26, -20), (4, -16), (28, -10)]), 6, KNIGHT),
        detail(curve([(-28, -48), (0, -56), (30, -50)]), 6, KNIGHT)])
    return L


def e_knight_winged():
    L = []
    for dx, k in ((-14, 1.0), (-2, 0.85)):
        wing = smooth([(0, 0), (-14, -22), (-16, -46, 1), (-2, -30), (6, -10)]).scale(k).move(dx, -58)
        L += piece(wing, BONE, BONE_SHADE, outline=5)
    helm = smooth([(-30, -2, 1), (-32, -40), (-24, -64), (2, -74), (28, -64), (36, -42), (34, -2, 1)])
    L += piece(helm, tint(KNIGHT, 0.1), KNIGHT, hl=VIOLET, details=[
        fill(rect(6, -42, 30, 7, 2), OUTLINE), detail(line([(-30, -50), (36, -50)]), 4, STEEL)])
    return L


def e_captain_morion():
    helm = smooth([(-44, -34, 1), (-26, -42), (-24, -62), (2, -72), (26, -62), (30, -42), (50, -36, 1), (40, -30),
                   (4, -34), (-36, -28)])
    crest = smooth([(-20, -58), (-12, -90), (14, -92), (24, -62)])
    L = face(tint(RECRUIT, -0.1))
    L += piece(crest, TORCH, GOLD, outline=5)
    L += piece(helm, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[detail(curve([(-40, -32), (4, -38), (46, -34)]), 7, GOLD),
                                                              detail(curve([(-24, -44), (2, -50), (28, -44)]), 4, GOLD)])
    return L


def e_captain_plumed():
    L = []
    for i, a in enumerate((-60, -35, -10)):
        L += feather(-4, -70, a, 54 - i * 6, GOLD if i != 1 else BLOOD, GOLD_DARK if i != 1 else BLOOD_DARK)
    helm = smooth([(-30, -10, 1), (-32, -44), (-24, -64), (2, -74), (28, -64), (34, -44), (22, -40), (18, -16),
                   (8, -8, 1), (-12, -10)])
    L += face(tint(RECRUIT, -0.1), brow=False)
    L += piece(helm, CAPTAIN, tint(CAPTAIN, -0.2), hl=TORCH, details=[
        fill(poly([(-14, -64), (-10, -76), (-4, -66), (2, -80), (8, -66), (14, -76), (18, -62)]), TORCH),
        detail(poly([(-14, -64), (-10, -76), (-4, -66), (2, -80), (8, -66), (14, -76), (18, -62)]), 3),
        fill(circle(2, -56, 4), BLOOD)])
    L += detail(curve([(18, -20), (28, -16), (36, -22)]), 5, tint(RECRUIT, -0.2))
    return L


HEADS = [e_recruit_hair, e_recruit_cap, e_soldier_cap, e_soldier_helm, e_veteran_coif, e_veteran_barbute,
         e_ranger_hood, e_ranger_cap, e_knight_bascinet, e_knight_winged, e_captain_morion, e_captain_plumed]


# ---- bodies ----

def belt(color=LEATHER, buckle=GOLD):
    return piece(rect(-21, -22, 46, 7, 2), color, False, outline=4) + fill(rect(2, -22, 7, 7), buckle)


def e_tunic():
    return piece(tunic_shape(8, 4), RECRUIT) + piece(rect(-21, -22, 46, 5, 2), GOLD_DARK, False, outline=4)


def e_gambeson():
    t = tunic_shape(8, 4)
    quilt = [l for y in (-46, -36, -26, -12, -2) for l in detail(line([(-19, y), (23, y)]), 2.5, RECRUIT)]
    quilt += [l for x in (-8, 6) for l in detail(line([(x, -54), (x, 6)]), 2.5, RECRUIT)]
    return piece(t, tint(RECRUIT, 0.2), RECRUIT, details=quilt) + belt()


def e_chain_tabard():
    L = piece(tunic_shape(6, 3), STEEL, STEEL_DARK, details=chain(-18, -54, 22, 6))
    tab = smooth([(-6, -56, 1), (14, -56, 1), (16, -20), (17, 8, 1), (-6, 8, 1), (-8, -20)])
    return L + piece(tab, SOLDIER, tint(SOLDIER, -0.2)) + belt()


def e_breastplate():
    L = piece(tunic_shape(6, 3), SOLDIER, tint(SOLDIER, -0.2))
    plate = smooth([(-16, -54), (6, -58), (22, -50), (24, -32), (16, -18), (-16, -18, 1), (-18, -40)])
    L += piece(plate, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[detail(curve([(8, -56), (12, -36), (8, -20)]), 3, STEEL_DARK)])
    L += ink(line([(-14, -54), (22, -22)]), 10) + ink(line([(-14, -54), (22, -22)]), 5, SOLDIER)
    return L


def e_surcoat():
    L = piece(tunic_shape(10, 5), STEEL, STEEL_DARK, details=chain(-18, -54, 22, 10))
    sur = smooth([(-14, -56, 1), (20, -56, 1), (22, -20), (26, 10, 1), (-20, 10, 1), (-18, -20)])
    L += piece(sur, VETERAN, tint(VETERAN, -0.2), details=[fill(poly([(2, -46), (8, -36), (2, -26), (-4, -36)]), BONE)])
    return L + belt(NIGHT[3])


def e_red_plate():
    L = piece(tunic_shape(8, 4), VETERAN, tint(VETERAN, -0.2))
    plate = smooth([(-16, -54), (6, -58), (22, -50), (24, -30), (18, -14), (-16, -14, 1), (-18, -40)])
    L += piece(plate, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[detail(curve([(-16, -32), (4, -28), (24, -32)]), 3)])
    L += piece(smooth([(-20, -58), (4, -68), (28, -58), (28, -46, 1), (-18, -46, 1)]), STEEL, STEEL_DARK, hl=STEEL_LIGHT,
               details=rivets([(-10, -52), (4, -56), (18, -52)], 2))
    return L


def e_ranger_jerkin():
    quiver = rect(-30, -70, 14, 50, 4).rotate(-20, -23, -45)
    L = []
    for x in (-32, -26, -20):
        L += piece(poly([(x, -76), (x - 4, -84), (x + 4, -84)]).rotate(-20, -23, -45), BONE, False, outline=3)
    L += piece(quiver, LEATHER, LEATHER_SHADE)
    L += piece(tunic_shape(8, 3), RANGER, tint(RANGER, -0.2), details=[detail(line([(4, -58), (10, -44), (16, -56)]), 4)])
    L += ink(line([(-14, -56), (22, -16)]), 9) + ink(line([(-14, -56), (22, -16)]), 4, LEATHER)
    return L + belt()


def e_ranger_leather():
    cloak = smooth([(-14, -60), (4, -60), (0, -30), (-10, 12), (-34, 14, 1), (-34, -20), (-26, -50)])
    L = piece(cloak, tint(RANGER, -0.1), tint(RANGER, -0.2))
    L += piece(tunic_shape(6, 2), LEATHER, LEATHER_SHADE, details=[
        piece(rect(-12, -48, 26, 10, 3), tint(LEATHER, 0.1), False, outline=3),
        piece(rect(-12, -36, 26, 10, 3), tint(LEATHER, 0.1), False, outline=3)])
    L += piece(smooth([(-18, -60), (6, -66), (22, -58), (14, -50), (-14, -50)]), RANGER, tint(RANGER, -0.2))
    return L + belt(NIGHT[3])


def e_knight_tabard():
    L = piece(tunic_shape(8, 4), STEEL, STEEL_DARK, hl=STEEL_LIGHT)
    tab = smooth([(-10, -56, 1), (18, -56, 1), (20, -20), (22, 10, 1), (-12, 10, 1), (-12, -20)])
    L += piece(tab, KNIGHT, tint(KNIGHT, -0.2), details=[fill(star(4, -36, 8, 3.5, 4), BONE), detail(star(4, -36, 8, 3.5, 4), 2)])
    L += piece(smooth([(-20, -58), (4, -68), (28, -58), (28, -46, 1), (-18, -46, 1)]), STEEL, STEEL_DARK, hl=STEEL_LIGHT)
    return L + belt(NIGHT[3], STEEL_LIGHT)


def e_knight_heavy():
    cape = smooth([(-14, -60), (0, -58), (-6, -20), (-14, 20), (-40, 24, 1), (-40, -20), (-30, -52)])
    L = piece(cape, KNIGHT, tint(KNIGHT, -0.2))
    L += piece(tunic_shape(8, 4), STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[
        detail(curve([(-18, y), (2, y + 3), (22, y)]), 3, STEEL_DARK) for y in (-30, -18, -6)])
    pauld = smooth([(-22, -58), (4, -72), (32, -60), (32, -44, 1), (-20, -44, 1)])
    L += piece(pauld, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[detail(curve([(-18, -50), (4, -62), (30, -50)]), 4, KNIGHT)])
    return L


def e_captain_plate():
    L = piece(tunic_shape(8, 4), STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[
        detail(curve([(-18, -30), (2, -26), (22, -30)]), 4, GOLD)])
    L += ink(line([(-14, -56), (22, -18)]), 12) + ink(line([(-14, -56), (22, -18)]), 7, CAPTAIN)
    for x, c in ((8, BLOOD), (14, MAGIC)):
        L += piece(star(x, -46, 5, 2.2, 5), TORCH, False, outline=3)
    return L + belt(CAPTAIN, TORCH)


def e_captain_cape():
    cape = smooth([(-14, -62), (2, -60), (-4, -20), (-12, 24), (-44, 28, 1), (-44, -20), (-32, -54)])
    L = piece(cape, BLOOD_DARK, tint(BLOOD_DARK, -0.2), details=[detail(curve([(-34, -30), (-38, 0), (-36, 24)]), 3, tint(BLOOD_DARK, -0.2))])
    L += piece(tunic_shape(8, 4), CAPTAIN, tint(CAPTAIN, -0.2), hl=TORCH, details=[
        fill(poly([(4, -46), (10, -38), (4, -30), (-2, -38)]), BLOOD)])
    pauld = smooth([(-24, -60), (4, -76), (34, -62), (36, -42, 1), (18, -48), (-22, -42, 1)])
    L += piece(pauld, CAPTAIN, tint(CAPTAIN, -0.2), hl=TORCH,
               details=[detail(line([(x, -50), (x, -40)]), 3, GOLD_DARK) for x in (20, 26, 32)])
    return L + belt(NIGHT[3], TORCH)


BODIES = [e_tunic, e_gambeson, e_chain_tabard, e_breastplate, e_surcoat, e_red_plate, e_ranger_jerkin,
          e_ranger_leather, e_knight_tabard, e_knight_heavy, e_captain_plate, e_captain_cape]


# ---- weapons ----

def ew_club():
    c = smooth([(-4, 20), (-5, -10), (-11, -60), (-9, -84), (2, -90), (11, -80), (9, -50), (5, -10), (4, 20)])
    return piece(c, WOOD, WOOD_SHADE, hl=True, details=[detail(curve([(-4, -60), (-2, -76)]), 3, WOOD_SHADE)])


def ew_dagger():
    return grip(LEATHER, 14, STEEL_DARK, 4) + blade(56, 12, y0=-12, tip=14) + guard(20, STEEL_DARK)


def ew_short():
    return grip(LEATHER, 16, STEEL) + blade(84, 16, tip=12) + guard(28, STEEL)


def ew_spear():
    L = piece(rect(-3.5, -120, 7, 150, 3), WOOD, WOOD_SHADE, outline=5)
    head = smooth([(0, -152, 1), (8, -128), (4, -114, 1), (-4, -114, 1), (-8, -128)])
    L += piece(head, STEEL_LIGHT, STEEL, shade_path=poly([(0, -152), (8, -128), (4, -114), (0, -114)]))
    L += piece(rect(-6, -116, 12, 6, 2), SOLDIER, False, outline=4)
    return L


def ew_hand_axe():
    L = piece(rect(-4, -72, 8, 90, 3), WOOD, WOOD_SHADE, outline=5)
    L += piece(axe_head(2, -62, 26, 30, STEEL, STEEL_DARK), STEEL, STEEL_DARK)
    L += piece(poly([(-2, -70), (-14, -62), (-2, -54)]), STEEL_DARK, False, outline=4)
    return L


def ew_mace():
    L = piece(rect(-4, -70, 8, 88, 3), LEATHER, LEATHER_SHADE, outline=5)
    L += piece(star(0, -84, 22, 14, 6), STEEL, STEEL_DARK, hl=STEEL_LIGHT)
    L += piece(circle(0, -84, 8), STEEL_DARK, False, outline=4)
    return L


def ew_longsword():
    return (grip(NIGHT[3], 20, STEEL, 5) + blade(124, 16) +
            piece(smooth([(-24, -10), (-20, -16), (0, -13), (20, -16), (24, -10), (0, -6)]), STEEL, STEEL_DARK, outline=5))


def ew_halberd():
    L = piece(rect(-3.5, -132, 7, 160, 3), WOOD, WOOD_SHADE, outline=5)
    head = smooth([(2, -130, 1), (28, -134), (34, -118, 1), (26, -106), (30, -92, 1), (2, -100, 1)])
    L += piece(head, STEEL, STEEL_DARK)
    L += piece(poly([(-3, -128), (0, -160), (3, -128)]), STEEL_LIGHT, STEEL, outline=5)
    L += piece(poly([(-2, -116), (-18, -110), (-2, -104)]), STEEL, STEEL_DARK, outline=4)
    return L


def ew_hammer():
    L = piece(rect(-4, -84, 8, 104, 3), WOOD, WOOD_SHADE, outline=5)
    L += piece(rect(-18, -104, 36, 24, 4), STEEL, STEEL_DARK, hl=STEEL_LIGHT,
               details=[detail(line([(-18, -92), (18, -92)]), 3, STEEL_DARK)])
    L += piece(poly([(-18, -100), (-30, -92), (-18, -84)]), STEEL_DARK, False, outline=4)
    return L


def ew_greatsword():
    return (grip(BLOOD_DARK, 24, GOLD, 6) + blade(150, 22, tip=20, y0=-16) +
            piece(smooth([(-30, -20, 1), (-18, -10), (0, -14), (18, -10), (30, -20, 1), (18, -16), (0, -22),
                          (-18, -16)]), GOLD, GOLD_DARK, outline=5))


def ew_bow():
    bow = smooth([(-2, 0), (-12, -26), (-4, -58), (8, -70, 1), (2, -58), (-6, -26), (-6, 0), (-6, 26), (2, 58),
                  (8, 70, 1), (-4, 58), (-12, 26)])
    string = line([(7, -68), (7, 68)])
    return ink(string, 4.5) + ink(string, 2, BONE) + piece(bow, tint(WOOD, -0.1), WOOD_SHADE) + piece(
        rect(-11, -8, 10, 16, 3), RANGER, False, outline=4)


WEAPONS = [ew_club, ew_dagger, ew_short, ew_spear, ew_hand_axe, ew_mace, ew_longsword, ew_halberd, ew_hammer,
           ew_greatsword, None, None, ew_bow]


# ---- shields ----

def es_plank():
    p = rect(-20, -24, 40, 48, 4)
    return piece(p, WOOD, WOOD_SHADE, details=[detail(line([(x, -24), (x, 24)]), 3, WOOD_SHADE) for x in (-7, 7)]
                 + [fill(rect(-20, -4, 40, 6), LEATHER)])


def es_round_wood():
    return piece(circle(0, 0, 28), WOOD, WOOD_SHADE, hl=True, details=[detail(circle(0, 0, 23), 4, STEEL_DARK)]
                 + [detail(line([(x, -26), (x, 26)]), 3, WOOD_SHADE) for x in (-10, 10)])


def es_round_blue():
    return piece(circle(0, 0, 31), SOLDIER, hl=True, details=[detail(circle(0, 0, 25), 4, STEEL)]
                 + piece(circle(0, 0, 9), STEEL, STEEL_DARK, hl=STEEL_LIGHT, outline=4))


def es_kite_blue():
    p = smooth([(-24, -30), (0, -36), (24, -30), (22, 0), (0, 44, 1), (-22, 0)])
    return piece(p, SOLDIER, tint(SOLDIER, -0.2), details=[detail(line([(0, -34), (0, 40)]), 5, BONE),
                                                           detail(line([(-22, -8), (22, -8)]), 5, BONE)])


def es_heater_red():
    return piece(heater(54, 66), VETERAN, tint(VETERAN, -0.2), details=[
        fill(poly([(-27, -33), (-10, -33), (27, 10), (27, 22)]), BONE_SHADE), detail(heater(42, 54), 3, BONE_SHADE)])


def es_tower_red():
    p = rect(-28, -50, 56, 100, 8)
    d = [fill(rect(-28, y, 56, 10), BONE_SHADE) for y in (-30, -6, 18)]
    return piece(p, VETERAN, tint(VETERAN, -0.2), details=d + rivets([(-20, -42), (20, -42), (-20, 42), (20, 42)], 2.5))


def es_ranger_buckler():
    return piece(circle(0, 0, 22), LEATHER, LEATHER_SHADE, details=[detail(circle(0, 0, 16), 3, RANGER)]
                 + piece(circle(0, 0, 7), RANGER, False, outline=4))


def es_kite_violet():
    p = smooth([(-26, -32), (0, -38), (26, -32), (24, 0), (0, 48, 1), (-24, 0)])
    return piece(p, KNIGHT, tint(KNIGHT, -0.2), hl=VIOLET, details=[
        fill(star(0, -6, 12, 5, 5), GOLD), detail(star(0, -6, 12, 5, 5), 3), detail(p.scale(0.82, 0.84, 0, 2), 3, STEEL)])


def es_tower_violet():
    p = smooth([(-30, -54, 1), (0, -60), (30, -54, 1), (30, 40), (0, 56, 1), (-30, 40)])
    return piece(p, KNIGHT, tint(KNIGHT, -0.2), details=[
        fill(rect(-5, -44, 10, 88), STEEL_LIGHT), fill(rect(-22, -14, 44, 10), STEEL_LIGHT)]
        + rivets([(-22, -46), (22, -46), (-22, 36), (22, 36)], 2.5))


def es_captain():
    p = heater(62, 78)
    crown = poly([(-14, 4), (-16, -14), (-7, -6), (0, -18), (7, -6), (16, -14), (14, 4)])
    return piece(p, CAPTAIN, tint(CAPTAIN, -0.2), hl=TORCH, details=[
        detail(heater(48, 62).move(0, -1), 4, TORCH), fill(crown, BLOOD), detail(crown, 3)])


SHIELDS = [es_plank, es_round_wood, es_round_blue, es_kite_blue, es_heater_red, es_tower_red, es_ranger_buckler,
           es_kite_violet, es_tower_violet, es_captain]

SKINS = {"Head": HEADS, "Body": BODIES, "Weapon": WEAPONS, "Shield": SHIELDS}
