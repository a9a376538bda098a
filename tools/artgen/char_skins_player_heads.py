"""The player's 23 heads, in the order of the costume table; each sits on the
neck point."""

import math

from char_geom import *
from char_style import *
from palette import *
from char_limbs import skull, skull_outline


def h_default():
    return skull()


def flame(cx, base, h, w, color, inner):
    p = smooth([(cx - w, base), (cx - w * 0.9, base - h * 0.45), (cx - w * 0.35, base - h * 0.6),
                (cx - w * 0.5, base - h * 0.95), (cx + w * 0.05, base - h * 0.55), (cx + w * 0.2, base - h * 1.0),
                (cx + w * 0.55, base - h * 0.45), (cx + w * 0.95, base - h * 0.7), (cx + w, base - h * 0.2),
                (cx + w * 0.7, base)])
    q = p.scale(0.55, 0.55, cx, base).move(0, -2)
    return fill(p, color) + fill(q, inner) + ink(p, 4, MAGIC_DARK)


def h_blue_flame():
    L = flame(2, -40, 76, 36, MAGIC + "e0", "#d6f0ff")
    L += skull(glow=MAGIC)
    L += flame(4, -56, 26, 14, MAGIC + "c0", "#d6f0ff")
    return L


def h_knight():
    helm = smooth([(-30, -4, 1), (-31, -40), (-24, -64), (2, -74), (28, -66), (38, -46), (38, -4, 1)])
    plume = smooth([(-2, -72), (-18, -92), (-44, -96), (-62, -82), (-50, -86), (-30, -80), (-22, -70)])
    L = piece(plume, BLOOD, details=[detail(curve([(-12, -84), (-34, -88), (-52, -84)]), 3, BLOOD_DARK)])
    L += piece(helm, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[
        fill(rect(4, -40, 34, 7, 2), OUTLINE),
        detail(line([(8, -66), (8, -4)]), 4),
        fill(circle(24, -18, 2.4), OUTLINE), fill(circle(32, -18, 2.4), OUTLINE), fill(circle(24, -11, 2.4), OUTLINE),
        fill(circle(32, -11, 2.4), OUTLINE)])
    L += piece(rect(-32, -8, 72, 10, 3), STEEL_DARK)
    return L


def h_viking():
    L = []
    for side in (-1, 1):
        horn = smooth([(0, 0), (12 * side, -10), (26 * side, -30), (30 * side, -44, 1), (18 * side, -30),
                       (4 * side, -14)]).move(4 + 26 * side, -52)
        L += piece(horn, BONE, BONE_SHADE)
    cap = smooth([(-28, -44, 1), (-24, -62), (4, -76), (30, -64), (36, -44, 1)])
    L = skull() + L
    L += piece(cap, STEEL, STEEL_DARK, hl=STEEL_LIGHT)
    L += piece(rect(-30, -48, 68, 9, 3), GOLD, GOLD_DARK,
               details=[fill(circle(x, -43.5, 2), GOLD_DARK) for x in (-20, -8, 4, 16, 28)])
    L += piece(poly([(24, -46), (31, -46), (30, -22), (26, -22)]), STEEL, STEEL_DARK)
    return L


def h_hood():
    hood = smooth([(-40, 2), (-40, -36), (-52, -74, 1), (-16, -70), (14, -76), (36, -58), (42, -30), (38, 2, 1)])
    hole = smooth([(0, -8), (-2, -40), (14, -58), (32, -48), (34, -20), (26, -6)])
    L = piece(hood, RECRUIT, details=[detail(curve([(-30, -60), (-24, -30), (-26, -4)]), 3, LEATHER_SHADE)])
    L += fill(hole, NIGHT[1]) + ink(hole, 4)
    L += fill(ellipse(24, -34, 4, 4.5), TORCH) + fill(ellipse(11, -34, 3, 4), TORCH)
    L += fill(rect(10, -22, 18, 4, 2), NIGHT[3])
    return L


def h_horn():
    L = skull()
    cap = smooth([(-26, -40, 1), (-22, -60), (4, -72), (28, -62), (34, -40, 1)])
    L += piece(cap, NIGHT[4], STONE)
    # a ram's horn curled round the ear
    horn = smooth([(-8, -50), (-26, -64), (-48, -56), (-54, -32), (-40, -14), (-22, -16), (-30, -24),
                   (-40, -32), (-36, -46), (-22, -48)])
    L += piece(horn, BONE_SHADE, BONE_DARK, details=[
        detail(curve([(-30, -60), (-44, -50), (-44, -32), (-34, -24)]), 3, BONE_DARK)])
    L += piece(poly([(14, -72), (22, -98), (26, -70)]), BONE, BONE_SHADE)
    return L


def h_red_eagle():
    L = []
    for i, a in enumerate((-30, -12, 8)):
        f = smooth([(0, 0), (-6, -20), (-2, -44, 1), (6, -20)]).rotate(a - 50).move(-18 + i * 2, -52 + i * 6)
        L += piece(f, BLOOD if i != 1 else tint(BLOOD, 0.15), BLOOD_DARK, outline=5)
    L += skull()
    helm = smooth([(-28, -34, 1), (-26, -58), (0, -74), (26, -66), (36, -52), (34, -40, 1)])
    L += piece(helm, BLOOD_DARK, tint(BLOOD_DARK, -0.2))
    beak = smooth([(18, -66), (40, -64), (50, -52), (46, -38, 1), (38, -48), (20, -50)])
    L += piece(beak, GOLD, GOLD_DARK, hl=TORCH)
    L += fill(circle(22, -60, 3.2), TORCH) + fill(circle(22, -60, 1.6), OUTLINE)
    return L


def h_spider():
    L = []
    for side in (-1, 1):
        for i, (dx, up) in enumerate(((6, 30), (14, 26), (22, 18), (28, 8))):
            leg = line([(4 + side * 4, -62), (4 + side * (10 + dx), -64 - up), (4 + side * (18 + dx * 1.3), -52 - up * 0.4)])
            L += ink(leg, 10) + ink(leg, 4.5, NIGHT[4])
    L += skull()
    L += piece(ellipse(2, -70, 18, 11), NIGHT[3], NIGHT[2], hl=MORTAR)
    L += piece(circle(20, -70, 8), NIGHT[3], NIGHT[2])
    L += fill(poly([(0, -75), (4, -70), (0, -65), (-4, -70)]), BLOOD)
    L += fill(circle(23, -72, 2), BLOOD) + fill(circle(19, -73, 1.5), BLOOD)
    return L


def h_scorpion():
    L = []
    segs = [(-34, -50), (-46, -66), (-44, -86), (-30, -102), (-8, -108), (12, -100), (22, -86)]
    for i, (x, y) in enumerate(segs):
        L += piece(ellipse(x, y, 11 - i * 0.6, 9 - i * 0.5), GOLD_DARK, tint(GOLD_DARK, -0.2), outline=5)
    sting = smooth([(18, -90), (34, -86), (36, -70, 1), (26, -80)])
    L += piece(sting, BLOOD, BLOOD_DARK)
    L += skull()
    helm = smooth([(-28, -34, 1), (-26, -60), (0, -72), (26, -64), (34, -44), (34, -36, 1)])
    L += piece(helm, GOLD_DARK, tint(GOLD_DARK, -0.2), hl=GOLD, details=[
        detail(curve([(-24, -50), (4, -60), (32, -48)]), 3), detail(curve([(-26, -40), (4, -48), (34, -38)]), 3)])
    return L


def h_bandage():
    L = skull()
    band = PAPER
    for y0, y1, dx in ((-66, -54, 0), (-56, -44, 4), (-24, -14, -2), (-14, -4, 2)):
        b = poly([(-30, y0 + dx), (36, y0 - dx), (36, y1 - dx), (-30, y1 + dx)])
        L += piece(b, band, PAPER_EDGE, outline=4)
    L += piece(smooth([(-28, -56), (-48, -60), (-60, -50, 1), (-46, -52), (-30, -46)]), band, PAPER_EDGE, outline=4)
    L += piece(smooth([(-28, -48), (-44, -40), (-52, -26, 1), (-40, -36), (-28, -40)]), band, PAPER_EDGE, outline=4)
    L += ink(skull_outline())
    return L


def h_guard():
    L = skull()
    hat = smooth([(-44, -44, 1), (-24, -48), (-18, -66), (4, -76), (28, -68), (32, -48), (52, -44, 1),
                  (48, -38), (4, -36), (-40, -38)])
    L += piece(hat, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[detail(curve([(-20, -47), (4, -44), (32, -47)]), 3)])
    L += detail(curve([(-16, -38), (-10, -10), (4, -2)]), 4, LEATHER)
    return L


def h_crown():
    L = skull()
    crown = poly([(-22, -58), (-26, -84), (-12, -68), (0, -92), (12, -68), (26, -86), (34, -60)])
    L += piece(crown, GOLD, GOLD_DARK, hl=TORCH, details=[
        fill(circle(0, -74, 4), BLOOD), fill(circle(-14, -63, 3), MAGIC), fill(circle(16, -63, 3), MAGIC),
        fill(circle(-26, -86, 3.5), TORCH), fill(circle(0, -94, 3.5), TORCH), fill(circle(26, -88, 3.5), TORCH)])
    L += piece(rect(-24, -62, 60, 8, 3), GOLD_DARK, tint(GOLD_DARK, -0.2))
    return L


DRAGON, DRAGON_SHADE, DRAGON_LIGHT = POISON_DARK, tint(POISON_DARK, -0.2), POISON


def dragon_horn(x, y, ang, length, width):
    p = smooth([(-width / 2, 0), (-width * 0.4, -length * 0.5), (0, -length, 1), (width * 0.35, -length * 0.45),
                (width / 2, 0)])
    return piece(p.rotate(ang).move(x, y), BONE_LIGHT, BONE_SHADE, outline=5,
                 details=[detail(curve([(-width * 0.4, -length * 0.3), (width * 0.45, -length * 0.35)]).rotate(ang).move(x, y),
                                 2.5, BONE_DARK)])


def h_dragon():
    """A green dragon's head worn as a helm: the snout juts out over the face,
    teeth along its edge, swept-back horns and a spiked frill."""
    L = []
    L += dragon_horn(-14, -70, -62, 44, 13) + dragon_horn(2, -76, -48, 34, 11)
    for x, y, a in ((-30, -58, -100), (-32, -42, -112), (-28, -26, -124)):
        L += piece(poly([(0, 5), (0, -5), (-16, 0)]).rotate(a + 90).move(x, y), DRAGON_LIGHT, DRAGON, outline=5)
    L += skull()
    top = smooth([(-30, -36, 1), (-31, -56), (-14, -76), (12, -82), (34, -72), (52, -64), (66, -58), (70, -50),
                  (66, -43, 1), (44, -44), (30, -42), (8, -42), (-14, -38)])
    scales = []
    for row, y in enumerate((-70, -60, -50)):
        for x in range(-20 + (row % 2) * 6, 40 - row * 2, 12):
            scales += detail(curve([(x - 5, y), (x, y + 5), (x + 5, y)]), 2.5, DRAGON_SHADE)
    teeth = []
    for x in (40, 48, 56, 63):
        teeth += fill(poly([(x - 3, -44), (x + 3, -44), (x, -37)]), BONE_LIGHT) + detail(poly([(x - 3, -44), (x, -37), (x + 3, -44)]), 2)
    L += piece(top, DRAGON, DRAGON_SHADE, hl=DRAGON_LIGHT, details=scales + [
        fill(ellipse(62, -55, 3, 2), OUTLINE),
        piece(smooth([(16, -68), (30, -74), (42, -66), (30, -62)]), TORCH, GOLD, outline=4,
              details=[fill(ellipse(30, -68, 1.6, 3.5), OUTLINE)]),
        detail(curve([(10, -76), (28, -80), (46, -70)]), 4)])
    L += teeth
    return L


def h_olvardo():
    L = []
    for x, h in ((-22, 46), (-6, 60), (12, 52)):
        L += piece(poly([(x - 7, -62), (x + 2, -62 - h), (x + 9, -62)]), KNIGHT, tint(KNIGHT, -0.2), outline=5)
    helm = smooth([(-30, -2, 1), (-32, -40), (-26, -64), (2, -76), (30, -66), (40, -44), (38, -20), (30, -2, 1)])
    L += piece(helm, NIGHT[4], NIGHT[2], hl=MORTAR, details=[
        fill(poly([(6, -40), (36, -44), (34, -32), (8, -30)]), OUTLINE),
        fill(ellipse(26, -37, 5, 3.5), MAGIC), fill(ellipse(14, -36, 4, 3), MAGIC),
        detail(line([(-28, -48), (38, -52)]), 4, GOLD), fill(poly([(2, -70), (8, -58), (2, -50), (-4, -58)]), VIOLET)])
    L += ink(poly([(2, -70), (8, -58), (2, -50), (-4, -58)]), 3)
    return L


def h_farmkin():
    L = skull()
    brim = smooth([(-58, -46), (-40, -54), (4, -56), (48, -52), (64, -42), (56, -40, 1), (50, -36), (40, -40, 1),
                   (0, -38), (-30, -40), (-40, -36, 1), (-50, -42)])
    crown = smooth([(-24, -52, 1), (-20, -74), (4, -80), (28, -74), (30, -52, 1)])
    L += piece(crown, TORCH, GOLD, details=[detail(line([(-22, -58), (29, -58)]), 5, BLOOD)])
    L += piece(brim, TORCH, GOLD, details=[detail(line([(x, -52), (x + 3, -42)]), 2.5, GOLD_DARK)
                                            for x in (-40, -24, -8, 8, 24, 40)])
    for x, a in ((-46, -20), (50, 24), (-30, -8)):
        L += detail(line([(x, -40), (x + a * 0.4, -24)]), 3, GOLD)
    return L


def feather(x, y, ang, length, color, shade):
    p = smooth([(0, 0), (-5, -length * 0.45), (0, -length, 1), (5, -length * 0.45)]).rotate(ang).move(x, y)
    return piece(p, color, shade, outline=4, details=[detail(line([(x, y), (x + length * 0.8 * math.sin(math.radians(ang)),
                                                                       y - length * 0.8 * math.cos(math.radians(ang)))]), 2, shade)])


def h_red_chief():
    L = []
    for a in range(-70, 71, 20):
        L += feather(2, -58, a, 50, BONE if a % 40 else BLOOD, BONE_SHADE if a % 40 else BLOOD_DARK)
    L += skull()
    L += piece(rect(-28, -60, 64, 10, 3), BLOOD, BLOOD_DARK,
               details=[fill(circle(x, -55, 2.5), MAGIC if (x // 12) % 2 else TORCH) for x in (-20, -8, 4, 16, 28)])
    return L


def h_black_chief():
    L = []
    for i in range(6):
        L += feather(-22 - i * 4, -54 + i * 15, -66 - i * 3, 30, NIGHT[2], NIGHT[0])
        L += fill(circle(-22 - i * 4 + 30 * math.sin(math.radians(-66 - i * 3)) * 0.9,
                         -54 + i * 15 - 30 * math.cos(math.radians(-66 - i * 3)) * 0.9, 2.6), BONE)
    L += feather(-14, -60, -10, 58, NIGHT[2], NIGHT[0])
    L += feather(-4, -62, 8, 44, tint(NIGHT[3], 0.1), NIGHT[1])
    L += skull()
    L += piece(rect(-28, -58, 64, 9, 3), NIGHT[3], NIGHT[1],
               details=[fill(poly([(x, -58), (x + 4, -53), (x, -49), (x - 4, -53)]), BONE) for x in (-16, 4, 24)])
    return L


def h_goblin():
    ear = smooth([(-14, -40), (-44, -58), (-62, -60, 1), (-44, -40), (-18, -26)])
    L = piece(ear, POISON, POISON_DARK)
    face = smooth([(-26, -30), (-20, -58), (4, -68), (28, -60), (36, -44), (52, -34, 1), (36, -28), (30, -10),
                   (12, -2), (-8, -6), (-22, -16)])
    L += piece(face, POISON, POISON_DARK, hl=True, details=[
        fill(ellipse(20, -42, 6, 5), TORCH), fill(circle(21, -42, 2.4), OUTLINE),
        fill(ellipse(6, -42, 4, 4.5), TORCH), fill(circle(7, -42, 2), OUTLINE),
        detail(curve([(12, -16), (22, -12), (30, -16)]), 4),
        fill(poly([(16, -15), (19, -8), (21, -14)]), BONE_LIGHT), fill(poly([(25, -15), (27, -9), (29, -16)]), BONE_LIGHT),
        detail(line([(12, -50), (26, -52)]), 4)])
    return L


def h_mimic():
    box = rect(-30, -44, 66, 42, 5)
    lid = smooth([(-32, -46, 1), (-30, -68), (2, -80), (34, -70), (38, -46, 1)])
    L = piece(box, WOOD, WOOD_SHADE, details=[detail(line([(-30, -24), (36, -24)]), 4, GOLD_DARK)])
    L += fill(poly([(-24, -46), (32, -46), (32, -40), (-24, -40)]), BLOOD_DARK)
    L += piece(lid, WOOD, WOOD_SHADE, hl=True, details=[detail(curve([(-30, -58), (2, -66), (36, -58)]), 4, GOLD_DARK)])
    for x in range(-22, 34, 10):
        L += piece(poly([(x, -46), (x + 4, -38), (x + 8, -46)]), BONE_LIGHT, False, outline=3)
        L += piece(poly([(x + 2, -44 + 4), (x + 6, -48 + 4), (x + 10, -40 + 4)]).move(0, -0), BONE_LIGHT, False, outline=3)
    L += fill(circle(8, -60, 5), TORCH) + fill(circle(22, -60, 5), TORCH)
    L += fill(ellipse(9, -60, 1.6, 4), OUTLINE) + fill(ellipse(23, -60, 1.6, 4), OUTLINE)
    L += piece(rect(0, -30, 12, 12, 2), GOLD, GOLD_DARK, outline=4, details=[fill(circle(6, -25, 2), OUTLINE)])
    return L


def h_slime():
    L = skull()
    blob = smooth([(-36, -2), (-38, -30), (-28, -62), (2, -82), (30, -70), (44, -40), (42, -10), (36, 4), (30, -4),
                   (24, 6), (16, -2), (0, 2), (-14, -4), (-24, 6)])
    L += slime(blob, "88", bubbles=[(-22, -40, 4), (30, -58, 3), (-12, -14, 2.5)])
    L += fill(ellipse(-8, -66, 6, 4), SLIME_LIGHT + "d0")
    return L


def h_wizard():
    brim = smooth([(-48, -44), (4, -54), (52, -46), (46, -38, 1), (4, -42), (-44, -38, 1)])
    cone = smooth([(-26, -48, 1), (-12, -78), (-16, -108), (-44, -126), (-30, -104), (-24, -84), (-40, -112, 1),
                   (-4, -94), (12, -66), (32, -48, 1)])
    L = skull()
    L += piece(cone, KNIGHT, tint(KNIGHT, -0.2), details=[detail(line([(-22, -54), (29, -54)]), 6, GOLD)])
    L += piece(brim, KNIGHT, tint(KNIGHT, -0.2))
    L += detail(line([(40, -42), (44, -24)]), 3, GOLD)
    L += piece(poly([(44, -26), (50, -18), (44, -10), (38, -18)]), MAGIC, MAGIC_DARK, outline=4)
    return L


def h_headset():
    L = skull()
    band = smooth([(-14, -30), (-22, -60), (2, -76), (28, -66), (24, -60), (2, -68), (-14, -56), (-8, -32)])
    L += piece(band, NIGHT[3], NIGHT[1])
    L += piece(ellipse(-12, -30, 13, 16), BLOOD, BLOOD_DARK, hl=True, details=[fill(ellipse(-12, -30, 5, 7), NIGHT[2])])
    L += ink(curve([(-2, -22), (10, -8), (28, -6)]), 8) + ink(curve([(-2, -22), (10, -8), (28, -6)]), 3.5, NIGHT[4])
    L += piece(ellipse(30, -6, 5, 4), BLOOD, BLOOD_DARK, outline=4)
    return L


def h_wooden():
    """A skull carved from wood: grain, a knot, cracks and a sprig still in leaf."""
    L = skull(WOOD, WOOD_SHADE, glow=TORCH)
    L += wood_grain([[(-20, -50), (-4, -60), (14, -58)], [(-22, -36), (-12, -44), (-6, -52)], [(-16, -20), (-4, -14)],
                     [(20, -58), (28, -48)]])
    L += piece(ellipse(-12, -50, 4.5, 3), WOOD_SHADE, False, outline=3, details=[fill(ellipse(-12, -50, 1.8, 1.2), OUTLINE)])
    L += detail(line([(6, -62), (2, -54), (6, -48)]), 2.5)
    twig = curve([(-4, -62), (-10, -78), (-6, -90)])
    L += ink(twig, 8) + ink(twig, 4, WOOD_SHADE)
    for x, y, a in ((-10, -80, -60), (-6, -90, 20)):
        leaf = smooth([(0, 0), (-5, -8), (0, -18, 1), (5, -8)]).rotate(a).move(x, y)
        L += piece(leaf, POISON, POISON_DARK, outline=4, details=[detail(line([(x, y), (x + 9 * math.sin(math.radians(a)),
                                                                                      y - 9 * math.cos(math.radians(a)))]), 2, POISON_DARK)])
    L += ink(skull_outline())
    return L


HEADS = [h_default, h_blue_flame, h_knight, h_viking, h_hood, h_horn, h_red_eagle, h_spider, h_scorpion,
         h_bandage, h_guard, h_crown, h_dragon, h_olvardo, h_farmkin, h_red_chief, h_black_chief, h_goblin,
         h_mimic, h_slime, h_wizard, h_headset, h_wooden]
