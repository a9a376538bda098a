"""The player's costume: 23 heads, 23 bodies, 22 weapons (index 11 the bow)
and 21 shields, in the order of the costume tables. Heads sit on the neck
point, bodies on the pelvis, weapons on the grip (blade up), shields on
their centre."""

import math

from char_geom import *
from char_style import *
from char_limbs import skull, skull_outline, ribcage

WOODC, WOODS = WOOD, WOOD_SHADE
RED, CRIMSON = BLOOD, BLOOD_DARK


def wood_grain(path_pts):
    return [l for p in path_pts for l in detail(curve(p), 3, WOODS)]


# ================================ heads ================================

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
    L = piece(plume, RED, details=[detail(curve([(-12, -84), (-34, -88), (-52, -84)]), 3, CRIMSON)])
    L += piece(helm, STEEL, STEEL_DARK, hl=STEEL_LIGHT, details=[
        fill(rect(4, -40, 34, 7, 2), INK),
        detail(line([(8, -66), (8, -4)]), 4),
        fill(circle(24, -18, 2.4), INK), fill(circle(32, -18, 2.4), INK), fill(circle(24, -11, 2.4), INK),
        fill(circle(32, -11, 2.4), INK)])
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
        L += piece(f, RED if i != 1 else tint(RED, 0.15), CRIMSON, outline=5)
    L += skull()
    helm = smooth([(-28, -34, 1), (-26, -58), (0, -74), (26, -66), (36, -52), (34, -40, 1)])
    L += piece(helm, CRIMSON, tint(CRIMSON, -0.2))
    beak = smooth([(18, -66), (40, -64), (50, -52), (46, -38, 1), (38, -48), (20, -50)])
    L += piece(beak, GOLD, GOLD_DARK, hl=TORCH)
    L += fill(circle(22, -60, 3.2), TORCH) + fill(circle(22, -60, 1.6), INK)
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
    L += fill(poly([(0, -75), (4, -70), (0, -65), (-4, -70)]), RED)
    L += fill(circle(23, -72, 2), RED) + fill(circle(19, -73, 1.5), RED)
    return L


def h_scorpion():
    L = []
    segs = [(-34, -50), (-46, -66), (-44, -86), (-30, -102), (-8, -108), (12, -100), (22, -86)]
    for i, (x, y) in enumerate(segs):
        L += piece(ellipse(x, y, 11 - i * 0.6, 9 - i * 0.5), GOLD_DARK, tint(GOLD_DARK, -0.2), outline=5)
    sting = smooth([(18, -90), (34, -86), (36, -70, 1), (26, -80)])
    L += piece(sting, RED, CRIMSON)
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
        fill(circle(0, -74, 4), RED), fill(circle(-14, -63, 3), MAGIC), fill(circle(16, -63, 3), MAGIC),
        fill(circle(-26, -86, 3.5), TORCH), fill(circle(0, -94, 3.5), TORCH), fill(circle(26, -88, 3.5), TORCH)])
    L += piece(rect(-24, -62, 60, 8, 3), GOLD_DARK, tint(GOLD_DARK, -0.2))
    return L


def h_dragon():
    L = []
    horn = smooth([(-10, -66), (-40, -84), (-66, -82, 1), (-42, -72), (-22, -56)])
    L += piece(horn, GOLD, GOLD_DARK)
    L += skull()
    top = smooth([(-30, -30, 1), (-28, -60), (-2, -78), (30, -72), (52, -58), (58, -44, 1), (36, -44), (30, -40),
                  (-10, -38)])
    spikes = [poly([(x, y), (x - 10, y - 14), (x + 4, y - 4)]) for x, y in ((-16, -68), (-2, -76), (14, -78))]
    for sp in spikes:
        L += piece(sp, CRIMSON, tint(CRIMSON, -0.2), outline=5)
    L += piece(top, RED, CRIMSON, details=[
        fill(poly([(40, -46), (44, -38), (48, -46)]), BONE_LIGHT), fill(poly([(50, -46), (53, -40), (56, -46)]), BONE_LIGHT),
        fill(ellipse(26, -60, 5, 3), TORCH), detail(curve([(-20, -52), (4, -60), (30, -56)]), 3)])
    return L


def h_olvardo():
    L = []
    for x, h in ((-22, 46), (-6, 60), (12, 52)):
        L += piece(poly([(x - 7, -62), (x + 2, -62 - h), (x + 9, -62)]), KNIGHT, tint(KNIGHT, -0.2), outline=5)
    helm = smooth([(-30, -2, 1), (-32, -40), (-26, -64), (2, -76), (30, -66), (40, -44), (38, -20), (30, -2, 1)])
    L += piece(helm, NIGHT[4], NIGHT[2], hl=MORTAR, details=[
        fill(poly([(6, -40), (36, -44), (34, -32), (8, -30)]), INK),
        fill(ellipse(26, -37, 5, 3.5), MAGIC), fill(ellipse(14, -36, 4, 3), MAGIC),
        detail(line([(-28, -48), (38, -52)]), 4, GOLD), fill(poly([(2, -70), (8, -58), (2, -50), (-4, -58)]), VIOLET)])
    L += ink(poly([(2, -70), (8, -58), (2, -50), (-4, -58)]), 3)
    return L


def h_farmkin():
    L = skull()
    brim = smooth([(-58, -46), (-40, -54), (4, -56), (48, -52), (64, -42), (56, -40, 1), (50, -36), (40, -40, 1),
                   (0, -38), (-30, -40), (-40, -36, 1), (-50, -42)])
    crown = smooth([(-24, -52, 1), (-20, -74), (4, -80), (28, -74), (30, -52, 1)])
    L += piece(crown, TORCH, GOLD, details=[detail(line([(-22, -58), (29, -58)]), 5, RED)])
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
        L += feather(2, -58, a, 50, BONE if a % 40 else RED, BONE_SHADE if a % 40 else CRIMSON)
    L += skull()
    L += piece(rect(-28, -60, 64, 10, 3), RED, CRIMSON,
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
        fill(ellipse(20, -42, 6, 5), TORCH), fill(circle(21, -42, 2.4), INK),
        fill(ellipse(6, -42, 4, 4.5), TORCH), fill(circle(7, -42, 2), INK),
        detail(curve([(12, -16), (22, -12), (30, -16)]), 4),
        fill(poly([(16, -15), (19, -8), (21, -14)]), BONE_LIGHT), fill(poly([(25, -15), (27, -9), (29, -16)]), BONE_LIGHT),
        detail(line([(12, -50), (26, -52)]), 4)])
    return L


def h_mimic():
    box = rect(-30, -44, 66, 42, 5)
    lid = smooth([(-32, -46, 1), (-30, -68), (2, -80), (34, -70), (38, -46, 1)])
    L = piece(box, WOODC, WOODS, details=[detail(line([(-30, -24), (36, -24)]), 4, GOLD_DARK)])
    L += fill(poly([(-24, -46), (32, -46), (32, -40), (-24, -40)]), BLOOD_DARK)
    L += piece(lid, WOODC, WOODS, hl=True, details=[detail(curve([(-30, -58), (2, -66), (36, -58)]), 4, GOLD_DARK)])
    for x in range(-22, 34, 10):
        L += piece(poly([(x, -46), (x + 4, -38), (x + 8, -46)]), BONE_LIGHT, False, outline=3)
        L += piece(poly([(x + 2, -44 + 4), (x + 6, -48 + 4), (x + 10, -40 + 4)]).move(0, -0), BONE_LIGHT, False, outline=3)
    L += fill(circle(8, -60, 5), TORCH) + fill(circle(22, -60, 5), TORCH)
    L += fill(ellipse(9, -60, 1.6, 4), INK) + fill(ellipse(23, -60, 1.6, 4), INK)
    L += piece(rect(0, -30, 12, 12, 2), GOLD, GOLD_DARK, outline=4, details=[fill(circle(6, -25, 2), INK)])
    return L


def h_slime():
    L = skull()
    blob = smooth([(-36, -2), (-38, -30), (-28, -62), (2, -82), (30, -70), (44, -40), (42, -10), (36, 4), (30, -4),
                   (24, 6), (16, -2), (0, 2), (-14, -4), (-24, 6)])
    L += fill(blob, SLIME + "b8") + fill(inset(blob, 0.7, 0.08), tint(SLIME, 0.2) + "70")
    L += highlight(blob, BONE_LIGHT, 0.22)
    L += fill(ellipse(-8, -66, 6, 4), BONE_LIGHT + "d0")
    L += ink(blob, 6, BLOOD_DARK)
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
    L += piece(ellipse(-12, -30, 13, 16), RED, CRIMSON, hl=True, details=[fill(ellipse(-12, -30, 5, 7), NIGHT[2])])
    L += ink(curve([(-2, -22), (10, -8), (28, -6)]), 8) + ink(curve([(-2, -22), (10, -8), (28, -6)]), 3.5, NIGHT[4])
    L += piece(ellipse(30, -6, 5, 4), RED, CRIMSON, outline=4)
    return L


def h_wooden():
    L = skull(WOODC, WOODS, glow=TORCH)
    L += wood_grain([[(-20, -50), (-4, -60), (14, -58)], [(-22, -36), (-12, -44)], [(-16, -20), (-4, -14)]])
    L += ink(skull_outline())
    return L


HEADS = [h_default, h_blue_flame, h_knight, h_viking, h_hood, h_horn, h_red_eagle, h_spider, h_scorpion,
         h_bandage, h_guard, h_crown, h_dragon, h_olvardo, h_farmkin, h_red_chief, h_black_chief, h_goblin,
         h_mimic, h_slime, h_wizard, h_headset, h_wooden]


# ================================ bodies ================================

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
    L += fill(hole, BONE) + fill(poly([(0, -40), (12, -41), (12, -38), (0, -37)]), INK)
    L += fill(poly([(-2, -31), (11, -32), (11, -29), (-2, -28)]), INK) + ink(hole, 4)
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
    wing = smooth([(-12, -52), (-36, -66), (-56, -58, 1), (-50, -44), (-56, -30, 1), (-44, -26), (-44, -10, 1),
                   (-32, -18), (-16, -20)])
    L = piece(wing, NIGHT[3], NIGHT[1], details=[detail(line([(-36, -64), (-46, -27)]), 3),
                                                  detail(line([(-36, -64), (-34, -18)]), 3)])
    t = tunic_shape(4, 2)
    L += piece(t, NIGHT[2], NIGHT[1], hl=MORTAR, details=[
        fill(smooth([(-4, -42), (2, -40), (5, -46, 1), (8, -40), (14, -42, 1), (12, -36), (16, -34, 1),
                     (8, -32), (5, -28, 1), (2, -32), (-6, -34, 1), (-2, -36)]), GOLD),
        detail(line([(-19, -18), (22, -18)]), 4, NIGHT[4])])
    return L


def b_dark_knight():
    t = tunic_shape(6, 2)
    L = piece(t, NIGHT[3], NIGHT[1], hl=MORTAR, details=[
        detail(curve([(-16, -30), (2, -26), (22, -30)]), 4), detail(curve([(-18, -14), (2, -10), (23, -14)]), 4),
        fill(poly([(2, -46), (8, -40), (2, -34), (-4, -40)]), RED)])
    pauld = smooth([(-14, -60), (6, -66), (24, -56), (22, -44, 1), (-14, -44, 1)])
    L += piece(pauld, NIGHT[4], NIGHT[2], hl=MORTAR)
    for x in (-8, 4, 16):
        L += piece(poly([(x - 4, -62), (x, -78), (x + 4, -62)]), STEEL, STEEL_DARK, outline=4)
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
    L = piece(t, RED, CRIMSON, details=[detail(curve([(-14, -48), (-8, -40), (-14, -30)]), 3, CRIMSON),
                                       detail(curve([(12, -46), (18, -38), (12, -30)]), 3, CRIMSON)])
    L += piece(smooth([(-18, -58), (4, -64), (22, -56), (14, -48), (4, -52), (-8, -48)]), BONE, BONE_SHADE)
    for x in (-10, 6):
        L += feather(x, -20, 180, 22, BONE, BONE_SHADE)
    return L


def b_spider_bark():
    L = []
    for i, a in enumerate((-50, -75, -100, -125)):
        leg = line([(-12, -44 + i * 8), (-12 + 30 * math.sin(math.radians(a)), -44 + i * 8 - 24 * math.cos(math.radians(a))),
                    (-12 + 40 * math.sin(math.radians(a)), -30 + i * 10)])
        L += ink(leg, 10) + ink(leg, 4.5, NIGHT[4])
    cara = smooth([(-16, -56), (4, -62), (22, -54), (26, -30), (20, -4), (2, 6), (-16, -2), (-22, -28)])
    L += piece(cara, NIGHT[3], NIGHT[1], hl=MORTAR, details=[
        fill(poly([(0, -44), (8, -36), (0, -28), (-8, -36)]), RED),
        fill(poly([(0, -26), (6, -18), (0, -10), (-6, -18)]), RED)])
    return L


def b_scorpion():
    tail = smooth([(-14, -8), (-30, -20), (-40, -44), (-34, -66), (-20, -72, 1), (-26, -60), (-28, -42),
                   (-22, -26), (-10, -18)])
    L = piece(tail, GOLD_DARK, tint(GOLD_DARK, -0.2),
              details=[detail(line([(-34, -30), (-26, -32)]), 3), detail(line([(-38, -48), (-30, -48)]), 3)])
    L += piece(poly([(-22, -72), (-12, -80), (-16, -66)]), RED, CRIMSON, outline=4)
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
    L = piece(robe, CRIMSON, tint(CRIMSON, -0.2), hl=RED, details=[
        fill(rect(3, -54, 8, 66), BONE), detail(line([(3, -54), (3, 12)]), 3), detail(line([(11, -54), (11, 12)]), 3)]
               + [fill(circle(7, y, 2.2), INK) for y in (-40, -24, -8, 6)])
    collar = smooth([(-22, -62), (4, -68), (26, -60), (24, -50), (4, -52), (-20, -48)])
    L += piece(collar, BONE, BONE_SHADE, details=[fill(ellipse(x, -57, 1.6, 2.4), INK) for x in (-12, -2, 10, 20)])
    L += piece(rect(-24, -22, 50, 7, 2), GOLD, GOLD_DARK, outline=4)
    return L


def b_dragon():
    L = []
    for y in (-60, -46, -32, -18):
        L += piece(poly([(-16, y), (-34, y - 6), (-18, y + 10)]), GOLD, GOLD_DARK, outline=4)
    t = tunic_shape(6, 2)
    scales = []
    for row, y in enumerate((-44, -34, -24, -14, -4)):
        for x in range(-14 + (row % 2) * 5, 20, 10):
            scales += detail(curve([(x - 5, y), (x, y + 5), (x + 5, y)]), 3, CRIMSON)
    L += piece(t, RED, CRIMSON, details=scales)
    L += piece(smooth([(-16, -60), (6, -66), (26, -56), (26, -46, 1), (-14, -46, 1)]), GOLD, GOLD_DARK, hl=TORCH)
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
    L = piece(shirt, RED, CRIMSON, details=[detail(line([(-19, -40), (22, -40)]), 2.5, CRIMSON),
                                             detail(line([(6, -58), (6, -30)]), 2.5, CRIMSON)])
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
    L = piece(cloak, RED, CRIMSON, details=[detail(curve([(-22, -40), (-30, 0), (-28, 40)]), 3, CRIMSON)])
    for x, y in ((-22, 40), (-34, 36), (-40, 16), (-38, -6)):
        L += feather(x, y, 190, 18, BONE, BONE_SHADE)
    L += ribcage()
    L += piece(smooth([(-20, -60), (4, -66), (20, -60), (10, -52), (-14, -52)]), RED, CRIMSON)
    return L


def b_chief_clothes():
    t = tunic_shape(8, 3)
    L = piece(t, LEATHER, LEATHER_SHADE)
    for x in range(-20, 27, 5):
        L += detail(line([(x, 8), (x + 1, 16)]), 3, LEATHER_SHADE)
    beads = curve([(-10, -56), (0, -40), (14, -38), (20, -54)])
    L += ink(beads, 4)
    for i, (x, y) in enumerate(((-6, -48), (0, -42), (7, -38), (14, -40), (18, -46))):
        L += piece(circle(x, y, 3.4), [MAGIC, RED, TORCH, RED, MAGIC][i], False, outline=3)
    L += detail(line([(-19, -14), (24, -14)]), 5, RED)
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
    L += fill(goo, SLIME + "c8") + highlight(goo, BONE_LIGHT, 0.2) + ink(goo, 5, BLOOD_DARK)
    L += fill(circle(10, 8, 3.5), SLIME) + fill(circle(-6, 12, 3), SLIME)
    return L


def b_suit():
    t = tunic_shape(8, 2)
    L = piece(t, NIGHT[2], NIGHT[1], hl=MORTAR)
    shirt = poly([(-2, -58), (14, -58), (8, -26)])
    L += fill(shirt, BONE_LIGHT) + ink(shirt, 3)
    L += detail(line([(-2, -58), (6, -20), (-4, 8)]), 4) + detail(line([(14, -58), (8, -28)]), 4)
    bow = poly([(-4, -56), (6, -52), (16, -56), (16, -46), (6, -50), (-4, -46)])
    L += piece(bow, RED, CRIMSON, outline=3)
    L += [l for y in (-20, -10) for l in fill(circle(9, y, 2.2), BONE)]
    return L


def b_red_hood():
    cape = smooth([(-14, -60), (10, -62), (20, -52), (10, -40), (-2, -20), (-8, 4), (-30, 6, 1), (-36, -20),
                   (-30, -48)])
    hood = smooth([(-16, -62), (-36, -70), (-44, -58), (-36, -46), (-20, -48)])
    L = ribcage()
    L += piece(cape, RED, CRIMSON, details=[detail(curve([(-20, -44), (-24, -20), (-20, 2)]), 3, CRIMSON)])
    L += piece(hood, RED, CRIMSON)
    L += piece(circle(14, -56, 4), GOLD, False, outline=3)
    return L


def b_wooden():
    L = ribcage(WOODC, WOODS)
    L += wood_grain([[(-8, -50), (6, -54)], [(-12, -30), (-2, -28)], [(-14, -2), (-6, 2)]])
    return L


BODIES = [b_default, b_apprentice, b_ripped, b_rags, b_bat, b_dark_knight, b_red_eagle_fur, b_spider_bark,
          b_scorpion, b_torn_bandage, b_guard, b_king, b_dragon, b_olvardo, b_farmkin, b_chief_cloak,
          b_chief_clothes, b_goblin_rag, b_treasure, b_slime, b_suit, b_red_hood, b_wooden]


# ================================ weapons ================================
# Grip on the origin, blade pointing up (-y); the fist covers about 8 units round it.

def grip(color=WOODC, length=16, pommel=GOLD, pr=4.5):
    L = piece(rect(-3.5, -6, 7, length + 6, 2.5), color, False, outline=5)
    if pommel:
        L += piece(circle(0, length + 2, pr), pommel, False, outline=5)
    return L


def guard(w=30, color=GOLD, y=-8, h=7):
    return piece(rect(-w / 2, y - h, w, h, 3), color, shade_of(color), outline=5)


def blade(length, w, y0=-14, tip=14, color=STEEL_LIGHT, shade=STEEL, notch=False, fuller=True):
    h = w / 2
    pts = [(-h, y0, 1), (-h, -length + tip, 1), (0, -length, 1), (h, -length + tip, 1), (h, y0, 1)]
    p = poly([p[:2] for p in pts])
    sp = poly([(0, y0), (0, -length), (h, -length + tip), (h, y0)])
    det = [detail(line([(0, y0 - 4), (0, -length + tip + 4)]), 2.5, shade)] if fuller else []
    return piece(p, color, shade, shade_path=sp, details=det)


def w_cracked():
    L = grip(LEATHER, pommel=STEEL_DARK) + blade(88, 16, tip=12, color=STEEL, shade=STEEL_DARK, fuller=False)
    L += detail(line([(-8, -60), (-2, -54), (-5, -46), (1, -40)]), 3)
    L += fill(poly([(8.5, -74), (3, -70), (8.5, -64)]), NIGHT[3])
    L += guard(26, STEEL_DARK)
    return L


def axe_head(x0, y0, w, h, color, shade):
    return smooth([(x0, y0 - h * 0.3, 1), (x0 + w * 0.7, y0 - h * 0.55), (x0 + w, y0 - h * 0.5, 1),
                   (x0 + w * 0.85, y0), (x0 + w, y0 + h * 0.5, 1), (x0 + w * 0.7, y0 + h * 0.5),
                   (x0, y0 + h * 0.3, 1)])


def w_axe():
    L = piece(rect(-4, -98, 8, 116, 3), WOODC, WOODS, outline=5)
    L += piece(axe_head(2, -82, 34, 40, STEEL, STEEL_DARK), tint(STEEL, -0.1), STEEL_DARK,
               details=[detail(curve([(30, -96), (26, -82), (30, -68)]), 3, STEEL_LIGHT)])
    L += piece(rect(-6, -92, 12, 18, 2), STEEL_DARK, False, outline=4)
    return L


def w_crude():
    p = poly([(-9, -14), (-11, -60), (-6, -96), (4, -104), (11, -80), (10, -14)])
    L = grip(LEATHER, pommel=None) + piece(p, STEEL, STEEL_DARK, shade_path=poly([(1, -14), (4, -104), (11, -80), (10, -14)]),
                                           details=[fill(circle(-3, -40, 2.2), STEEL_DARK), fill(circle(3, -64, 2), STEEL_DARK)])
    L += piece(rect(-14, -16, 28, 6, 1), WOODC, False, outline=5)
    return L


def w_kitchen():
    p = smooth([(-4, -12, 1), (-4, -80, 1), (6, -82), (16, -70), (20, -40), (18, -12, 1)])
    L = piece(rect(-4, -10, 9, 30, 3), WOODC, WOODS, outline=5,
              details=[fill(circle(0.5, -2, 1.6), STEEL_LIGHT), fill(circle(0.5, 8, 1.6), STEEL_LIGHT)])
    L += piece(p, STEEL_LIGHT, STEEL, shade_path=poly([(10, -12), (10, -78), (16, -70), (20, -40), (18, -12)]),
               details=[fill(circle(12, -20, 2.5), NIGHT[3])])
    return L


def w_blue():
    L = grip(SOLDIER, pommel=MAGIC) + blade(106, 18, color=MAGIC, shade=MAGIC_DARK)
    L += guard(34, MAGIC_DARK)
    L += fill(poly([(-4, -30), (0, -38), (4, -30), (0, -22)]), BONE_LIGHT)
    return L


def w_cleaver():
    L = piece(rect(-4, -12, 8, 30, 3), WOODC, WOODS, outline=5)
    p = poly([(-6, -10), (-6, -78), (30, -84), (34, -20), (28, -10)])
    L += piece(p, STEEL, STEEL_DARK, shade_path=poly([(14, -10), (14, -80), (30, -84), (34, -20), (28, -10)]),
               details=[fill(circle(22, -72, 4), NIGHT[2]),
                        fill(smooth([(0, -50), (8, -56), (14, -46), (6, -40)]), tint(GOLD_DARK, -0.1)),
                        fill(smooth([(18, -32), (26, -36), (28, -26), (20, -24)]), tint(GOLD_DARK, -0.1)),
                        fill(circle(6, -26, 3), tint(GOLD_DARK, -0.15))])
    return L


def w_knight():
    L = grip(LEATHER, 18, STEEL) + blade(126, 16, color=STEEL_LIGHT, shade=STEEL)
    L += piece(smooth([(-24, -10), (-20, -16), (0, -13), (20, -16), (24, -10), (0, -6)]), STEEL, STEEL_DARK, outline=5)
    return L


def w_king():
    L = grip(CRIMSON, 18, GOLD, 5.5) + blade(118, 18, color=STEEL_LIGHT, shade=STEEL)
    L += piece(smooth([(-26, -18, 1), (-16, -8), (0, -12), (16, -8), (26, -18, 1), (16, -14), (0, -20),
                       (-16, -14)]), GOLD, GOLD_DARK, outline=5)
    L += piece(circle(0, -14, 5), RED, False, outline=4)
    return L


def w_flame():
    pts = [(-8, -14)]
    for i in range(5):
        y = -24 - i * 18
        pts += [(-11 + i % 2 * 5, y), (-5 + i % 2 * 4, y - 9)]
    pts += [(0, -122, 1)]
    for i in reversed(range(5)):
        y = -24 - i * 18
        pts += [(7 + i % 2 * 4, y - 9), (12 - i % 2 * 4, y)]
    pts += [(8, -14)]
    p = smooth(pts)
    L = grip(CRIMSON, pommel=RED)
    L += flame(0, -16, 120, 20, GOLD + "b0", TORCH + "c0")[:2]
    L += piece(p, RED, CRIMSON, details=[fill(smooth([(-3, -20), (-4, -70), (0, -100), (4, -70), (3, -20)]), TORCH)])
    L += guard(30, GOLD_DARK)
    return L


def w_fish():
    ice = poly([(-18, -24), (-10, -118), (14, -124), (22, -20), (6, -10)])
    fish = smooth([(0, -16), (-6, -34), (-9, -70), (-4, -104), (2, -112), (8, -104), (10, -70), (7, -34)])
    tail = poly([(0, -18), (-12, -4), (0, -10), (12, -4)])
    L = fill(ice, MAGIC + "50")
    L += piece(tail, SOLDIER, tint(SOLDIER, -0.2), outline=5)
    L += piece(poly([(8, -60), (18, -70), (16, -50)]), SOLDIER, False, outline=4)
    L += piece(poly([(-8, -64), (-16, -72), (-15, -54)]), SOLDIER, False, outline=4)
    L += piece(fish, STEEL_LIGHT, SOLDIER, details=[fill(circle(1, -100, 3.5), INK), fill(circle(2, -101, 1.2), BONE_LIGHT),
                                                   detail(curve([(-7, -90), (0, -85), (9, -90)]), 3, SOLDIER),
                                                   detail(curve([(-5, -70), (0, -66), (6, -70)]), 2.5, STEEL),
                                                   detail(curve([(-5, -54), (0, -50), (6, -54)]), 2.5, STEEL)])
    L += fill(poly([(-12, -110), (-7, -112), (-15, -40)]), BONE_LIGHT + "b0")
    L += ink(ice, 5, MAGIC_DARK)
    return L


def w_dragon():
    p = smooth([(-7, -14, 1), (-10, -60), (-4, -100), (8, -128, 1), (12, -96), (12, -50), (8, -14, 1)])
    L = grip(CRIMSON, 18, GOLD)
    L += piece(p, STEEL_LIGHT, STEEL, shade_path=smooth([(2, -14, 1), (3, -100), (8, -128, 1), (12, -96), (12, -50),
                                                         (8, -14, 1)]))
    wing = smooth([(-4, -10), (-18, -24), (-34, -20, 1), (-24, -14), (-30, -6, 1), (-16, -6)])
    L += piece(wing, RED, CRIMSON, outline=5) + piece(wing.flipx(), RED, CRIMSON, outline=5)
    L += piece(circle(0, -12, 6), GOLD, GOLD_DARK, outline=5, details=[fill(ellipse(0, -12, 1.5, 4), INK)])
    return L


def w_bow():
    bow = smooth([(-3, 0), (-13, -30), (-9, -62), (4, -78, 1), (1, -62), (-3, -30), (-3, 0), (-3, 30), (1, 62),
                  (4, 78, 1), (-9, 62), (-13, 30)])
    string = line([(4, -77), (4, 77)])
    L = ink(string, 4.5) + ink(string, 2, BONE)
    L += piece(bow, GOLD_DARK, WOODC, details=[detail(curve([(-8, -20), (-6, -50)]), 2.5, WOODC)])
    L += piece(rect(-9, -9, 10, 18, 3), LEATHER, False, outline=4)
    return L


def w_olvardo():
    p = poly([(-12, -16), (-14, -120), (0, -150), (14, -120), (12, -16)])
    L = grip(NIGHT[3], 22, VIOLET, 6)
    L += piece(p, NIGHT[4], NIGHT[2], shade_path=poly([(0, -16), (0, -150), (14, -120), (12, -16)]),
               details=[fill(poly([(-3, -30), (0, -36), (3, -30), (0, -24)]), VIOLET),
                        fill(poly([(-3, -60), (0, -66), (3, -60), (0, -54)]), VIOLET),
                        fill(poly([(-3, -90), (0, -96), (3, -90), (0, -84)]), VIOLET),
                        detail(line([(-12, -16), (-14, -120), (0, -150)]), 3, VIOLET)])
    L += piece(poly([(-30, -26), (-12, -12), (12, -12), (30, -26), (20, -8), (-20, -8)]), KNIGHT,
               tint(KNIGHT, -0.2), outline=5)
    return L


def w_trident():
    L = piece(rect(-3.5, -90, 7, 112, 3), WOODC, WOODS, outline=5)
    fork = smooth([(-20, -112, 1), (-16, -92), (-4, -86), (4, -86), (16, -92), (20, -112, 1), (12, -94),
                   (4, -92), (3, -116, 1), (-3, -116, 1), (-4, -92), (-12, -94)])
    L += piece(fork, STEEL, STEEL_DARK)
    return L


def w_ghost_cane():
    L = piece(smooth([(-4, 22), (-4, -70), (-10, -86), (-2, -98), (8, -92), (4, -84), (4, 22)]), WOODC, WOODS, outline=5)
    ghost = smooth([(-14, -104), (-12, -126), (4, -134), (18, -124), (20, -104), (14, -94, 1), (10, -100),
                    (4, -92, 1), (-2, -100), (-8, -92, 1)])
    L += fill(ghost, MAGIC + "b0") + highlight(ghost, BONE_LIGHT, 0.2) + ink(ghost, 4, MAGIC_DARK)
    L += fill(ellipse(0, -116, 3, 4), INK) + fill(ellipse(10, -116, 3, 4), INK) + fill(ellipse(5, -106, 3, 2), INK)
    return L


def w_skull_cane():
    L = piece(rect(-4, -80, 8, 102, 3), NIGHT[4], NIGHT[2], outline=5)
    sk = transform(skull(), lambda p: p.scale(0.55).move(-2, -76))
    L += sk
    L += piece(rect(-7, -84, 14, 8, 2), GOLD, False, outline=4)
    return L


def w_goblin_club():
    club = smooth([(-5, 20), (-6, -30), (-14, -70), (-14, -100), (0, -112), (14, -100), (14, -70), (6, -30),
                   (5, 20)])
    L = piece(club, WOODC, WOODS, hl=True)
    for x, y, d in ((-14, -84, -1), (14, -92, 1), (-12, -62, -1), (12, -66, 1), (0, -112, 0)):
        tip = (x + d * 10, y - 4) if d else (0, -124)
        L += piece(poly([(x, y - 4), tip, (x, y + 4)] if d else [(-4, -110), (0, -124), (4, -110)]), STEEL,
                   False, outline=4)
    L += detail(line([(-6, -10), (6, -14)]), 4, POISON_DARK) + detail(line([(-6, -4), (6, -8)]), 4, POISON_DARK)
    return L


def w_golden():
    L = grip(CRIMSON, 18, TORCH, 5) + blade(118, 20, color=TORCH, shade=GOLD, tip=18)
    L += guard(38, GOLD_DARK) + piece(circle(0, -11, 4), MAGIC, False, outline=4)
    return L


def w_slime_sword():
    L = grip(LEATHER, pommel=SLIME)
    goo = smooth([(-10, -14), (-12, -50), (-8, -90), (0, -114), (8, -92), (12, -56), (14, -30), (10, -14), (6, -4),
                  (2, -12), (-4, 0)])
    L += fill(goo, SLIME + "d8") + fill(inset(goo, 0.7, 0.1), tint(SLIME, 0.2) + "80")
    L += fill(ellipse(-3, -80, 3, 8), BONE_LIGHT + "c0") + ink(goo, 5, BLOOD_DARK)
    L += guard(30, SLIME)
    return L


def coffin(w, h):
    return poly([(-w * 0.35, 0), (-w * 0.5, -h * 0.7), (-w * 0.3, -h), (w * 0.3, -h), (w * 0.5, -h * 0.7),
                 (w * 0.35, 0)])


def w_coffin():
    L = grip(NIGHT[3], 18, STEEL_DARK)
    c = coffin(36, 112).move(0, -12)
    L += piece(c, WOODS, tint(WOODS, -0.2), hl=True, details=[
        fill(rect(-2.5, -104, 5, 28), GOLD), fill(rect(-9, -96, 18, 5), GOLD), detail(rect(-2.5, -104, 5, 28), 2.5),
        detail(rect(-9, -96, 18, 5), 2.5), detail(line([(-12, -40), (12, -40)]), 3, GOLD_DARK)])
    return L


def w_bat():
    bat = smooth([(-4, 20), (-5, -20), (-10, -70), (-10, -110), (0, -118), (10, -110), (10, -70), (5, -20), (4, 20)])
    L = piece(bat, tint(PAPER_EDGE, -0.1), tint(PAPER_EDGE, -0.2), hl=True)
    L += piece(rect(-6, 4, 12, 18, 3), RED, False, outline=4)
    L += detail(line([(-7, -60), (0, -62)]), 2.5, GOLD_DARK) + detail(line([(0, -64), (7, -62)]), 2.5, GOLD_DARK)
    return L


def w_arm_bone():
    b = bone(0, 18, 0, -108, 14, 11)
    return piece(b, WOODC, WOODS, details=[detail(curve([(-3, -20), (-2, -60), (-4, -86)]), 3, WOODS)])


WEAPONS = [w_cracked, w_axe, w_crude, w_kitchen, w_blue, w_cleaver, w_knight, w_king, w_flame, w_fish, w_dragon,
           w_bow, w_olvardo, w_trident, w_ghost_cane, w_skull_cane, w_goblin_club, w_golden, w_slime_sword,
           w_coffin, w_bat, w_arm_bone]


# ================================ shields ================================
# Centred on the far hand; seen face-on.

def rivets(pts, r=2.4, color=STEEL_LIGHT):
    L = []
    for x, y in pts:
        L += fill(circle(x, y, r), color) + ink(circle(x, y, r), 2)
    return L


def s_old():
    p = smooth([(-28, -4), (-24, -24), (-6, -32), (14, -30), (28, -14), (30, 8), (18, 26), (-2, 30), (-22, 22),
                (-30, 10, 1), (-22, 6), (-30, 0, 1)])
    return piece(p, WOODC, WOODS, details=[detail(line([(-10, -30), (-12, 28)]), 3, WOODS),
                                           detail(line([(8, -31), (10, 29)]), 3, WOODS),
                                           detail(line([(16, -6), (22, 2), (18, 10)]), 3)])


def s_round():
    p = circle(0, 0, 32)
    return piece(p, SOLDIER, hl=True, details=[detail(circle(0, 0, 26), 5, STEEL)] + piece(circle(0, 0, 9), STEEL, STEEL_DARK,
                                                                                           hl=STEEL_LIGHT, outline=4)
                 + rivets([(0, -26), (26, 0), (0, 26), (-26, 0)]))


def s_wooden():
    p = rect(-26, -32, 52, 64, 6)
    d = [detail(line([(x, -32), (x, 32)]), 3, WOODS) for x in (-13, 0, 13)]
    d += [fill(rect(-26, -20, 52, 7), STEEL_DARK), fill(rect(-26, 13, 52, 7), STEEL_DARK)]
    return piece(p, WOODC, WOODS, details=d + rivets([(-20, -16.5), (20, -16.5), (-20, 16.5), (20, 16.5)], 2))


def s_crude():
    p = poly([(-26, -30), (-4, -36), (24, -28), (30, 2), (22, 32), (-6, 36), (-30, 24), (-24, 0)])
    d = [detail(line([(-16, -33), (-20, 30)]), 3, WOODS), detail(line([(4, -34), (6, 35)]), 3, WOODS),
         detail(line([(-28, -6), (28, -10)]), 6, LEATHER)]
    return piece(p, tint(WOODC, 0.1), WOODS, details=d + rivets([(-18, -8), (6, -9), (22, -10)], 2, STEEL))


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
    L += piece(face, RED, CRIMSON, hl=True, details=[
        fill(poly([(-20, -10), (-6, -4), (-18, 2)]), TORCH), fill(poly([(20, -10), (6, -4), (18, 2)]), TORCH),
        fill(smooth([(-14, 12), (0, 18), (14, 12), (0, 24)]), INK),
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
        fill(poly([(-18, -10), (-8, -2), (-20, 0)]), INK), fill(poly([(18, -10), (8, -2), (20, 0)]), INK),
        fill(poly([(-20, 8), (-12, 12), (-6, 8), (0, 14), (6, 8), (12, 12), (20, 8), (12, 20), (-12, 20)]), INK)])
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
        L += ink(v, 7) + ink(v, 3, RED)
    L += piece(p, BONE_LIGHT, BONE_SHADE, hl=False, details=[
        detail(curve([(-24, -6), (-14, -4), (-10, 6)]), 2.5, RED), detail(curve([(22, 10), (14, 8), (10, 16)]), 2.5, RED),
        fill(circle(6, -2, 14), POISON_DARK), fill(circle(6, -2, 7), INK), fill(circle(2, -6, 3), BONE_LIGHT)])
    return L


def s_dragon():
    p = heater(62, 80)
    scales = []
    for row, y in enumerate((-26, -14, -2, 10, 22)):
        for x in range(-24 + (row % 2) * 6, 26, 12):
            if abs(x) < 30 - max(0, y) * 0.8:
                scales += detail(curve([(x - 6, y), (x, y + 6), (x + 6, y)]), 3, CRIMSON)
    L = piece(p, RED, CRIMSON, details=scales)
    L += piece(smooth([(-16, -14), (0, -24), (16, -14), (12, 8), (0, 16), (-12, 8)]), GOLD, GOLD_DARK,
               details=[fill(ellipse(-6, -6, 3, 2), INK), fill(ellipse(6, -6, 3, 2), INK)])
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
        fill(ellipse(0, -4, 16, 10), VIOLET), fill(circle(0, -4, 6), INK), fill(circle(-2, -6, 2), BONE_LIGHT),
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
    L = fill(p, SLIME + "e0") + fill(inset(p, 0.72, 0.08), tint(SLIME, 0.2) + "90") + highlight(p, BONE_LIGHT, 0.25)
    L += fill(ellipse(-8, -4, 4, 6), INK) + fill(ellipse(10, -4, 4, 6), INK)
    L += detail(curve([(-6, 8), (1, 13), (8, 8)]), 3)
    L += ink(p, 6, BLOOD_DARK)
    return L


def s_coffin():
    c = coffin(58, 90).move(0, 45)
    return piece(c, WOODS, tint(WOODS, -0.2), hl=True, details=[
        detail(coffin(44, 74).move(0, 37), 3, tint(WOODS, -0.2)),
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
    return piece(p, WOODC, WOODS, details=[fill(ellipse(-14, 8, 6, 7), INK), fill(ellipse(14, 8, 6, 7), INK)]
                 + wood_grain([[(-28, -16), (-14, -20)], [(16, -20), (28, -14)]]))


SHIELDS = [s_old, s_round, s_wooden, s_crude, s_skull, s_devil, s_knight, s_pumpkin, s_huge, s_eyeball, s_dragon,
           s_olvardo, s_straw, s_cursed, s_skull_shield, s_goblin, s_golden, s_slime, s_coffin, s_radio, s_hip_bone]

SKINS = {"Head": HEADS, "Body": BODIES, "Weapon": WEAPONS, "Shield": SHIELDS}
assert [len(SKINS[k]) for k in ("Head", "Body", "Weapon", "Shield")] == [23, 23, 22, 21]
