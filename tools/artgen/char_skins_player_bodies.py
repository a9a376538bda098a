"""The player's 23 bodies, in the order of the costume table; each sits on the
pelvis."""

import math

from char_geom import *
from char_style import *
from palette import *
from char_limbs import ribcage
from char_skins_player_heads import feather


def tunic_shape(hem=6, flare=4, top=-56):
    return smooth([(-15, top), (3, top - 3), (19, top + 2), (22, -40), (21, -20), (22 + flare, hem, 1),
                   (-19 - flare, hem, 1), (-19, -20), (-19, -40)])


def b_default():
    return ribcage()


def b_apprentice():
    t = tunic_shape(8)
    return piece(t, RECRUIT, details=[
        detail(line([(4, -58), (10, -44), (16, -56)]), 4),
        fill(rect(-20, -22, 44, 7), GOLD_DARK), detail(line([(-20, -22), (24, -22)]), 3),
        detail(curve([(6, -16), (2, -4), (8, 6)]), 4, GOLD_DARK), detail(line([(-20, -15), (24, -15)]), 3)]) + ink(t)


def b_ripped():
    t = smooth([(-15, -56), (3, -59), (19, -54), (22, -40), (21, -20), (24, -2, 1), (14, 4, 1), (10, -4, 1),
                (2, 6, 1), (-6, -2, 1), (-12, 4, 1), (-20, -4, 1), (-19, -20), (-19, -40)])
    hole = poly([(-2, -44), (6, -50), (14, -42), (12, -32), (16, -24), (4, -28), (-4, -22), (-6, -34)])
    L = piece(t, MORTAR)
    L += fill(hole, BONE) + fill(poly([(0, -40), (12, -41), (12, -38), (0, -37)]), OUTLINE)
    L += fill(poly([(-2, -31), (11, -32), (11, -29), (-2, -28)]), OUTLINE) + ink(hole, 4)
    return L


def b_rags():
    t = smooth([(-16, -56), (3, -58), (20, -54), (24, -30), (26, 2, 1), (20, -6, 1), (16, 8, 1), (10, -2, 1),
                (4, 10, 1), (-2, -2, 1), (-8, 8, 1), (-14, -4, 1), (-22, 4, 1), (-20, -30)])
    return piece(t, PAPER_EDGE, tint(PAPER_EDGE, -0.2), details=[
        piece(rect(-12, -46, 12, 12, 1), RECRUIT, False, outline=3),
        piece(rect(6, -26, 12, 10, 1), MORTAR, False, outline=3),
        detail(line([(-12, -46), (0, -34)]), 2), detail(line([(6, -26), (18, -16)]), 2),
        detail(line([(-20, -14), (24, -18)]), 5, RECRUIT)])


def b_bat():
    """A dark suit with a bat's wing over the back and the bat on the chest."""
    wing = smooth([(-12, -54), (-38, -70), (-62, -62, 1), (-54, -46), (-62, -30, 1), (-48, -26), (-48, -8, 1),
                   (-34, -16), (-16, -20)])
    L = piece(wing, MORTAR, STONE, details=[detail(line([(-38, -68), (-50, -27)]), 3),
                                            detail(line([(-38, -68), (-38, -16)]), 3),
                                            detail(line([(-38, -68), (-58, -46)]), 3)])
    t = tunic_shape(4, 2)
    L += piece(t, NIGHT[4], NIGHT[3], hl=MORTAR, details=[
        fill(smooth([(-8, -44), (0, -41), (4, -48, 1), (8, -41), (16, -44, 1), (13, -37), (18, -34, 1),
                     (8, -32), (4, -27, 1), (0, -32), (-10, -34, 1), (-5, -37)]), GOLD),
        detail(smooth([(-8, -44), (0, -41), (4, -48, 1), (8, -41), (16, -44, 1), (13, -37), (18, -34, 1),
                       (8, -32), (4, -27, 1), (0, -32), (-10, -34, 1), (-5, -37)]), 2.5),
        piece(rect(-20, -20, 44, 7, 2), GOLD_DARK, False, outline=4)])
    return L


def b_dark_knight():
    """Blackened plate: dark, but with steel edges and a red gem so it reads."""
    t = tunic_shape(6, 2)
    L = piece(t, STONE, NIGHT[3], hl=MORTAR, details=[
        detail(curve([(-16, -30), (2, -26), (22, -30)]), 4, STEEL_DARK), detail(curve([(-18, -14), (2, -10), (23, -14)]), 4, STEEL_DARK),
        detail(curve([(-16, -30), (2, -26), (22, -30)]).move(0, 3), 2),
        piece(poly([(2, -50), (10, -42), (2, -32), (-6, -42)]), BLOOD, BLOOD_DARK, outline=4, hl=True)])
    pauld = smooth([(-16, -60), (6, -68), (26, -58), (24, -44, 1), (-16, -44, 1)])
    L += piece(pauld, MORTAR, STONE, hl=STEEL_DARK, details=[detail(curve([(-12, -50), (6, -58), (22, -50)]), 3, STEEL_DARK)])
    for x in (-8, 4, 16):
        L += piece(poly([(x - 4, -62), (x, -80), (x + 4, -62)]), STEEL, STEEL_DARK, outline=4)
    return L


def fur_edge(x0, x1, y, n, r):
    pts = []
    step = (x1 - x0) / n
    for i in range(n + 1):
        pts.append((x0 + i * step, y + (r if i % 2 else 0)))
    return pts


def b_red_eagle_fur():
    t = smooth([(-18, -58), (4, -62), (22, -56), (26, -36), (24, -10), (28, 4), (18, 10), (8, 2), (-2, 10),
                (-12, 2), (-22, 8), (-22, -10), (-22, -36)])
    L = piece(t, BLOOD, BLOOD_DARK, details=[detail(curve([(-14, -48), (-8, -40), (-14, -30)]), 3, BLOOD_DARK),
                                       detail(curve([(12, -46), (18, -38), (12, -30)]), 3, BLOOD_DARK)])
    L += piece(smooth([(-18, -58), (4, -64), (22, -56), (14, -48), (4, -52), (-8, -48)]), BONE, BONE_SHADE)
    for x in (-10, 6):
        L += feather(x, -20, 180, 22, BONE, BONE_SHADE)
    return L


def b_spider_bark():
    L = []
    for i, a in enumerate((-50, -75, -100, -125)):
        leg = line([(-12, -44 + i * 8), (-12 + 30 * math.sin(math.radians(a)), -44 + i * 8 - 24 * math.cos(math.radians(a))),
                    (-12 + 40 * math.sin(math.radians(a)), -30 + i * 10)])
        L += ink(leg, 11) + ink(leg, 5, MORTAR)
    cara = smooth([(-16, -56), (4, -62), (22, -54), (26, -30), (20, -4), (2, 6), (-16, -2), (-22, -28)])
    L += piece(cara, STONE, NIGHT[3], hl=MORTAR, details=[
        detail(curve([(-12, -46), (2, -40), (20, -46)]), 3, NIGHT[3]),
        fill(poly([(0, -44), (8, -36), (0, -28), (-8, -36)]), BLOOD),
        fill(poly([(0, -26), (6, -18), (0, -10), (-6, -18)]), BLOOD)])
    return L


def b_scorpion():
    tail = smooth([(-14, -8), (-30, -20), (-40, -44), (-34, -66), (-20, -72, 1), (-26, -60), (-28, -42),
                   (-22, -26), (-10, -18)])
    L = piece(tail, GOLD_DARK, tint(GOLD_DARK, -0.2),
              details=[detail(line([(-34, -30), (-26, -32)]), 3), detail(line([(-38, -48), (-30, -48)]), 3)])
    L += piece(poly([(-22, -72), (-12, -80), (-16, -66)]), BLOOD, BLOOD_DARK, outline=4)
    t = tunic_shape(4, 1)
    L += piece(t, GOLD_DARK, tint(GOLD_DARK, -0.2), hl=GOLD, details=[
        detail(curve([(-18, y), (2, y + 3), (22, y)]), 4) for y in (-46, -36, -26, -16, -6)])
    return L


def b_torn_bandage():
    L = ribcage()
    for y, s in ((-50, 4), (-40, -4), (-30, 5), (-14, -3)):
        b = poly([(-18, y + s), (22, y - s), (22, y - s + 7), (-18, y + s + 7)])
        L += piece(b, PAPER, PAPER_EDGE, outline=4)
    L += piece(smooth([(-16, -32), (-34, -24), (-40, -10, 1), (-30, -18), (-16, -24)]), PAPER, PAPER_EDGE, outline=4)
    L += piece(smooth([(20, -14), (30, -2), (28, 10, 1), (24, 0), (18, -8)]), PAPER, PAPER_EDGE, outline=4)
    return L


def chain(x0, y0, x1, y1):
    L = []
    for y in range(int(y0), int(y1), 6):
        L += detail(curve([(x0, y), ((x0 + x1) / 2, y + 3), (x1, y)]), 2, STEEL_DARK)
    return L


def b_guard():
    t = tunic_shape(6, 3)
    L = piece(t, STEEL, STEEL_DARK, details=chain(-18, -54, 22, 6))
    tab = smooth([(-6, -56, 1), (14, -56, 1), (16, -20), (17, 8, 1), (-6, 8, 1), (-8, -20)])
    L += piece(tab, SOLDIER, tint(SOLDIER, -0.2), details=[
        fill(poly([(5, -44), (10, -38), (5, -30), (0, -38)]), GOLD)])
    L += piece(rect(-20, -22, 44, 7, 2), LEATHER, False, outline=4, details=[fill(rect(2, -22, 7, 7), GOLD)])
    return L


def b_king():
    robe = smooth([(-18, -58), (4, -62), (22, -56), (24, -30), (28, 14, 1), (-26, 14, 1), (-22, -30)])
    L = piece(robe, BLOOD_DARK, tint(BLOOD_DARK, -0.2), hl=BLOOD, details=[
        fill(rect(3, -54, 8, 66), BONE), detail(line([(3, -54), (3, 12)]), 3), detail(line([(11, -54), (11, 12)]), 3)]
               + [fill(circle(7, y, 2.2), OUTLINE) for y in (-40, -24, -8, 6)])
    collar = smooth([(-22, -62), (4, -68), (26, -60), (24, -50), (4, -52), (-20, -48)])
    L += piece(collar, BONE, BONE_SHADE, details=[fill(ellipse(x, -57, 1.6, 2.4), OUTLINE) for x in (-12, -2, 10, 20)])
    L += piece(rect(-24, -22, 50, 7, 2), GOLD, GOLD_DARK, outline=4)
    return L


def b_dragon():
    """Green dragon scale with the pale banded belly down the front and a
    row of spines down the back."""
    from char_skins_player_heads import DRAGON, DRAGON_SHADE, DRAGON_LIGHT
    L = []
    for y in (-60, -46, -32, -18):
        L += piece(poly([(-16, y), (-36, y - 8), (-18, y + 10)]), DRAGON_LIGHT, DRAGON, outline=4)
    t = tunic_shape(6, 2)
    scales = []
    for row, y in enumerate((-48, -38, -28, -18, -8)):
        for x in range(-16 + (row % 2) * 5, 6, 10):
            scales += detail(curve([(x - 5, y), (x, y + 5), (x + 5, y)]), 3, DRAGON_SHADE)
    belly = smooth([(4, -54, 1), (20, -54, 1), (22, -30), (22, 4, 1), (6, 4, 1), (4, -24)])
    bands = [l for y in (-44, -34, -24, -14, -4) for l in detail(line([(5, y), (22, y)]), 3, GOLD_DARK)]
    L += piece(t, DRAGON, DRAGON_SHADE, hl=DRAGON_LIGHT, details=scales + piece(belly, TORCH, GOLD, outline=4, details=bands))
    pauld = smooth([(-18, -60), (4, -68), (26, -58), (26, -46, 1), (-16, -46, 1)])
    L += piece(pauld, DRAGON, DRAGON_SHADE, hl=DRAGON_LIGHT,
               details=[piece(poly([(x - 4, -60), (x - 8, -74), (x + 3, -62)]), BONE_LIGHT, BONE_SHADE, outline=3)
                        for x in (-6, 6, 18)])
    return L


def b_olvardo():
    t = tunic_shape(8, 4)
    L = piece(t, NIGHT[4], NIGHT[2], hl=MORTAR, details=[
        detail(line([(-19, -20), (22, -20)]), 5, GOLD), detail(line([(2, -56), (2, 8)]), 4, GOLD)])
    L += piece(poly([(2, -46), (12, -34), (2, -22), (-8, -34)]), VIOLET, KNIGHT, hl=BONE_LIGHT, outline=5)
    pauld = smooth([(-20, -58), (4, -72), (30, -62), (34, -44, 1), (18, -50), (-18, -44, 1)])
    L += piece(pauld, KNIGHT, tint(KNIGHT, -0.2), details=[detail(curve([(-16, -52), (4, -64), (30, -50)]), 4, GOLD)])
    for x in (-10, 10, 26):
        L += piece(poly([(x - 5, -64 + abs(x) * 0.2), (x, -84), (x + 5, -64 + abs(x) * 0.2)]), KNIGHT,
                   tint(KNIGHT, -0.2), outline=4)
    return L


def b_farmkin():
    shirt = tunic_shape(0, 0)
    L = piece(shirt, BLOOD, BLOOD_DARK, details=[detail(line([(-19, -40), (22, -40)]), 2.5, BLOOD_DARK),
                                             detail(line([(6, -58), (6, -30)]), 2.5, BLOOD_DARK)])
    over = smooth([(-14, -36, 1), (20, -36, 1), (22, -10), (24, 10, 1), (-20, 10, 1), (-18, -10)])
    L += piece(over, SOLDIER, tint(SOLDIER, -0.2), details=[
        piece(rect(-6, -30, 16, 12, 2), tint(SOLDIER, 0.15), False, outline=3),
        piece(rect(8, -8, 10, 10, 1), PAPER_EDGE, False, outline=3)])
    for x in (-12, 16):
        L += ink(line([(x, -36), (x + 2, -58)]), 9) + ink(line([(x, -36), (x + 2, -58)]), 3.5, SOLDIER)
    for x, a in ((-14, -60), (0, -62), (12, -60)):
        L += detail(line([(x, -56), (x + (x / 3), -68)]), 3, GOLD)
    return L


def b_chief_cloak():
    cloak = smooth([(-10, -60), (6, -62), (14, -50), (4, -30), (-6, 10), (-14, 40), (-20, 52, 1), (-30, 40, 1),
                    (-38, 50, 1), (-44, 30), (-40, -10), (-30, -44)])
    L = piece(cloak, BLOOD, BLOOD_DARK, details=[detail(curve([(-22, -40), (-30, 0), (-28, 40)]), 3, BLOOD_DARK)])
    for x, y in ((-22, 40), (-34, 36), (-40, 16), (-38, -6)):
        L += feather(x, y, 190, 18, BONE, BONE_SHADE)
    L += ribcage()
    L += piece(smooth([(-20, -60), (4, -66), (20, -60), (10, -52), (-14, -52)]), BLOOD, BLOOD_DARK)
    return L


def b_chief_clothes():
    t = tunic_shape(8, 3)
    L = piece(t, LEATHER, LEATHER_SHADE)
    for x in range(-20, 27, 5):
        L += detail(line([(x, 8), (x + 1, 16)]), 3, LEATHER_SHADE)
    beads = curve([(-10, -56), (0, -40), (14, -38), (20, -54)])
    L += ink(beads, 4)
    for i, (x, y) in enumerate(((-6, -48), (0, -42), (7, -38), (14, -40), (18, -46))):
        L += piece(circle(x, y, 3.4), [MAGIC, BLOOD, TORCH, BLOOD, MAGIC][i], False, outline=3)
    L += detail(line([(-19, -14), (24, -14)]), 5, BLOOD)
    return L


def b_goblin_rag():
    L = ribcage()
    L += ink(line([(-14, -54), (20, -10)]), 12) + ink(line([(-14, -54), (20, -10)]), 6, LEATHER)
    loin = smooth([(-20, -8, 1), (24, -8, 1), (22, 2), (16, 18, 1), (10, 6), (2, 16, 1), (-4, 4), (-12, 16, 1),
                   (-20, 2)])
    L += piece(loin, POISON_DARK, tint(POISON_DARK, -0.2), details=[detail(line([(-20, -4), (24, -4)]), 4, LEATHER)])
    L += piece(circle(20, -10, 4), BONE, False, outline=3)
    return L


def b_treasure():
    t = tunic_shape(6, 2)
    L = piece(t, PAPER_EDGE, tint(PAPER_EDGE, -0.2), details=[
        piece(rect(-14, -42, 12, 10, 2), tint(PAPER_EDGE, -0.1), False, outline=3),
        piece(rect(6, -42, 12, 10, 2), tint(PAPER_EDGE, -0.1), False, outline=3)])
    L += ink(line([(-16, -56), (20, -8)]), 9) + ink(line([(-16, -56), (20, -8)]), 4, LEATHER)
    L += piece(rect(-22, -20, 46, 7, 2), LEATHER, False, outline=4)
    L += piece(rect(12, -18, 14, 14, 3), LEATHER, LEATHER_SHADE, outline=4, details=[fill(circle(19, -12, 2), GOLD)])
    L += piece(rect(-18, -18, 10, 12, 3), LEATHER, LEATHER_SHADE, outline=4)
    return L


def b_slime():
    L = ribcage()
    goo = smooth([(-16, -60), (6, -64), (22, -56), (24, -40), (18, -30), (20, -12), (14, -18), (10, 0), (6, -14),
                  (-2, -20), (-6, 4), (-10, -18), (-20, -26), (-22, -46)])
    L += slime(goo, "a0", bubbles=[(-12, -44, 3), (12, -38, 2.5)])
    for x, y, r in ((10, 8, 3.5), (-6, 12, 3)):
        L += piece(circle(x, y, r), SLIME, SLIME_SHADE, outline=3)
    return L


def b_suit():
    t = tunic_shape(8, 2)
    L = piece(t, NIGHT[3], NIGHT[2], hl=STONE)
    shirt = poly([(-4, -58), (16, -58), (9, -22)])
    L += fill(shirt, BONE_LIGHT) + ink(shirt, 3)
    lapel_l = poly([(-4, -58), (4, -34), (-8, -40)])
    lapel_r = poly([(16, -58), (12, -36), (20, -42)])
    L += piece(lapel_l, STONE, False, outline=3) + piece(lapel_r, STONE, False, outline=3)
    L += detail(line([(4, -34), (6, -20), (-4, 8)]), 4)
    bow = poly([(-4, -56), (6, -52), (16, -56), (16, -46), (6, -50), (-4, -46)])
    L += piece(bow, BLOOD, BLOOD_DARK, outline=3)
    L += [l for y in (-18, -8) for l in fill(circle(9, y, 2.4), BONE) + ink(circle(9, y, 2.4), 1.5)]
    L += piece(poly([(-14, -40), (-6, -40), (-6, -36), (-14, -36)]), BONE_LIGHT, False, outline=2.5)
    return L


def b_red_hood():
    cape = smooth([(-14, -60), (10, -62), (20, -52), (10, -40), (-2, -20), (-8, 4), (-30, 6, 1), (-36, -20),
                   (-30, -48)])
    hood = smooth([(-16, -62), (-36, -70), (-44, -58), (-36, -46), (-20, -48)])
    L = ribcage()
    L += piece(cape, BLOOD, BLOOD_DARK, details=[detail(curve([(-20, -44), (-24, -20), (-20, 2)]), 3, BLOOD_DARK)])
    L += piece(hood, BLOOD, BLOOD_DARK)
    L += piece(circle(14, -56, 4), GOLD, False, outline=3)
    return L


def b_wooden():
    """The ribcage carved from wood, pegged at the shoulders and hips."""
    L = ribcage(WOOD, WOOD_SHADE)
    L += wood_grain([[(-8, -50), (6, -54)], [(-12, -30), (-2, -28)], [(-14, -2), (-6, 2)], [(4, -42), (14, -40)]])
    for x, y in ((-8, -54), (12, -52), (-12, 0), (14, -6)):
        L += piece(circle(x, y, 3.6), WOOD_SHADE, False, outline=3, details=[fill(circle(x, y, 1.2), OUTLINE)])
    leaf = smooth([(0, 0), (-5, -8), (0, -18, 1), (5, -8)]).rotate(-70).move(-14, -36)
    L += piece(leaf, POISON, POISON_DARK, outline=4)
    return L


BODIES = [b_default, b_apprentice, b_ripped, b_rags, b_bat, b_dark_knight, b_red_eagle_fur, b_spider_bark,
          b_scorpion, b_torn_bandage, b_guard, b_king, b_dragon, b_olvardo, b_farmkin, b_chief_cloak,
          b_chief_clothes, b_goblin_rag, b_treasure, b_slime, b_suit, b_red_hood, b_wooden]

# The bodies whose limbs are not bare bone: the rig's limb clips show these on
# the body's skin frame, and the game stops each limb on the body's frame.
LIMB_STYLES = {b_wooden: "Wood"}
