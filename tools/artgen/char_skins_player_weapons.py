"""The player's 22 weapons, in the order of the costume table (index 11 the
bow); each is held at its grip, blade up."""

from char_geom import *
from char_style import *
from palette import *
from char_limbs import skull
from char_skins_player_heads import flame


# Grip on the origin, blade pointing up (-y); the fist covers about 8 units round it.

def grip(color=WOOD, length=16, pommel=GOLD, pr=4.5):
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
    L = piece(rect(-4, -98, 8, 116, 3), WOOD, WOOD_SHADE, outline=5)
    L += piece(axe_head(2, -82, 34, 40, STEEL, STEEL_DARK), tint(STEEL, -0.1), STEEL_DARK,
               details=[detail(curve([(30, -96), (26, -82), (30, -68)]), 3, STEEL_LIGHT)])
    L += piece(rect(-6, -92, 12, 18, 2), STEEL_DARK, False, outline=4)
    return L


def w_crude():
    p = poly([(-9, -14), (-11, -60), (-6, -96), (4, -104), (11, -80), (10, -14)])
    L = grip(LEATHER, pommel=None) + piece(p, STEEL, STEEL_DARK, shade_path=poly([(1, -14), (4, -104), (11, -80), (10, -14)]),
                                           details=[fill(circle(-3, -40, 2.2), STEEL_DARK), fill(circle(3, -64, 2), STEEL_DARK)])
    L += piece(rect(-14, -16, 28, 6, 1), WOOD, False, outline=5)
    return L


def w_kitchen():
    p = smooth([(-4, -12, 1), (-4, -80, 1), (6, -82), (16, -70), (20, -40), (18, -12, 1)])
    L = piece(rect(-4, -10, 9, 30, 3), WOOD, WOOD_SHADE, outline=5,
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
    L = piece(rect(-4, -12, 8, 30, 3), WOOD, WOOD_SHADE, outline=5)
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
    L = grip(BLOOD_DARK, 18, GOLD, 5.5) + blade(118, 18, color=STEEL_LIGHT, shade=STEEL)
    L += piece(smooth([(-26, -18, 1), (-16, -8), (0, -12), (16, -8), (26, -18, 1), (16, -14), (0, -20),
                       (-16, -14)]), GOLD, GOLD_DARK, outline=5)
    L += piece(circle(0, -14, 5), BLOOD, False, outline=4)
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
    L = grip(BLOOD_DARK, pommel=BLOOD)
    L += flame(0, -16, 120, 20, GOLD + "b0", TORCH + "c0")[:2]
    L += piece(p, BLOOD, BLOOD_DARK, details=[fill(smooth([(-3, -20), (-4, -70), (0, -100), (4, -70), (3, -20)]), TORCH)])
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
    L += piece(fish, STEEL_LIGHT, SOLDIER, details=[fill(circle(1, -100, 3.5), OUTLINE), fill(circle(2, -101, 1.2), BONE_LIGHT),
                                                   detail(curve([(-7, -90), (0, -85), (9, -90)]), 3, SOLDIER),
                                                   detail(curve([(-5, -70), (0, -66), (6, -70)]), 2.5, STEEL),
                                                   detail(curve([(-5, -54), (0, -50), (6, -54)]), 2.5, STEEL)])
    L += fill(poly([(-12, -110), (-7, -112), (-15, -40)]), BONE_LIGHT + "b0")
    L += ink(ice, 5, MAGIC_DARK)
    return L


def w_dragon():
    p = smooth([(-7, -14, 1), (-10, -60), (-4, -100), (8, -128, 1), (12, -96), (12, -50), (8, -14, 1)])
    L = grip(BLOOD_DARK, 18, GOLD)
    L += piece(p, STEEL_LIGHT, STEEL, shade_path=smooth([(2, -14, 1), (3, -100), (8, -128, 1), (12, -96), (12, -50),
                                                         (8, -14, 1)]))
    wing = smooth([(-4, -10), (-18, -24), (-34, -20, 1), (-24, -14), (-30, -6, 1), (-16, -6)])
    # the wings of the dragon set's green, so sword, helm, armour and shield match
    L += piece(wing, POISON_DARK, tint(POISON_DARK, -0.2), outline=5) + piece(wing.flipx(), POISON_DARK,
                                                                                tint(POISON_DARK, -0.2), outline=5)
    L += piece(circle(0, -12, 6), GOLD, GOLD_DARK, outline=5, details=[fill(ellipse(0, -12, 1.5, 4), OUTLINE)])
    return L


def w_bow():
    bow = smooth([(-3, 0), (-13, -30), (-9, -62), (4, -78, 1), (1, -62), (-3, -30), (-3, 0), (-3, 30), (1, 62),
                  (4, 78, 1), (-9, 62), (-13, 30)])
    string = line([(4, -77), (4, 77)])
    L = ink(string, 4.5) + ink(string, 2, BONE)
    L += piece(bow, GOLD_DARK, WOOD, details=[detail(curve([(-8, -20), (-6, -50)]), 2.5, WOOD)])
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
    L = piece(rect(-3.5, -90, 7, 112, 3), WOOD, WOOD_SHADE, outline=5)
    fork = smooth([(-20, -112, 1), (-16, -92), (-4, -86), (4, -86), (16, -92), (20, -112, 1), (12, -94),
                   (4, -92), (3, -116, 1), (-3, -116, 1), (-4, -92), (-12, -94)])
    L += piece(fork, STEEL, STEEL_DARK)
    return L


def w_ghost_cane():
    L = piece(smooth([(-4, 22), (-4, -70), (-10, -86), (-2, -98), (8, -92), (4, -84), (4, 22)]), WOOD, WOOD_SHADE, outline=5)
    ghost = smooth([(-14, -104), (-12, -126), (4, -134), (18, -124), (20, -104), (14, -94, 1), (10, -100),
                    (4, -92, 1), (-2, -100), (-8, -92, 1)])
    L += fill(ghost, MAGIC + "b0") + highlight(ghost, BONE_LIGHT, 0.2) + ink(ghost, 4, MAGIC_DARK)
    L += fill(ellipse(0, -116, 3, 4), OUTLINE) + fill(ellipse(10, -116, 3, 4), OUTLINE) + fill(ellipse(5, -106, 3, 2), OUTLINE)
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
    L = piece(club, WOOD, WOOD_SHADE, hl=True)
    for x, y, d in ((-14, -84, -1), (14, -92, 1), (-12, -62, -1), (12, -66, 1), (0, -112, 0)):
        tip = (x + d * 10, y - 4) if d else (0, -124)
        L += piece(poly([(x, y - 4), tip, (x, y + 4)] if d else [(-4, -110), (0, -124), (4, -110)]), STEEL,
                   False, outline=4)
    L += detail(line([(-6, -10), (6, -14)]), 4, POISON_DARK) + detail(line([(-6, -4), (6, -8)]), 4, POISON_DARK)
    return L


def w_golden():
    L = grip(BLOOD_DARK, 18, TORCH, 5) + blade(118, 20, color=TORCH, shade=GOLD, tip=18)
    L += guard(38, GOLD_DARK) + piece(circle(0, -11, 4), MAGIC, False, outline=4)
    return L


def w_slime_sword():
    L = grip(LEATHER, pommel=SLIME)
    goo = smooth([(-10, -14), (-12, -50), (-8, -90), (0, -114), (8, -92), (12, -56), (14, -30), (10, -14), (6, -4),
                  (2, -12), (-4, 0)])
    L += slime(goo, "d8", bubbles=[(2, -60, 2.5), (-4, -34, 2)])
    L += fill(ellipse(-3, -80, 3, 8), SLIME_LIGHT + "c0")
    L += guard(30, SLIME_SHADE)
    return L


def coffin(w, h):
    return poly([(-w * 0.35, 0), (-w * 0.5, -h * 0.7), (-w * 0.3, -h), (w * 0.3, -h), (w * 0.5, -h * 0.7),
                 (w * 0.35, 0)])


def w_coffin():
    L = grip(NIGHT[3], 18, STEEL_DARK)
    c = coffin(36, 112).move(0, -12)
    L += piece(c, WOOD_SHADE, tint(WOOD_SHADE, -0.2), hl=True, details=[
        fill(rect(-2.5, -104, 5, 28), GOLD), fill(rect(-9, -96, 18, 5), GOLD), detail(rect(-2.5, -104, 5, 28), 2.5),
        detail(rect(-9, -96, 18, 5), 2.5), detail(line([(-12, -40), (12, -40)]), 3, GOLD_DARK)])
    return L


def w_bat():
    bat = smooth([(-4, 20), (-5, -20), (-10, -70), (-10, -110), (0, -118), (10, -110), (10, -70), (5, -20), (4, 20)])
    L = piece(bat, tint(PAPER_EDGE, -0.1), tint(PAPER_EDGE, -0.2), hl=True)
    L += piece(rect(-6, 4, 12, 18, 3), BLOOD, False, outline=4)
    L += detail(line([(-7, -60), (0, -62)]), 2.5, GOLD_DARK) + detail(line([(0, -64), (7, -62)]), 2.5, GOLD_DARK)
    return L


def w_arm_bone():
    b = bone(0, 18, 0, -108, 14, 11)
    return piece(b, WOOD, WOOD_SHADE, details=[detail(curve([(-3, -20), (-2, -60), (-4, -86)]), 3, WOOD_SHADE)])


WEAPONS = [w_cracked, w_axe, w_crude, w_kitchen, w_blue, w_cleaver, w_knight, w_king, w_flame, w_fish, w_dragon,
           w_bow, w_olvardo, w_trident, w_ghost_cane, w_skull_cane, w_goblin_club, w_golden, w_slime_sword,
           w_coffin, w_bat, w_arm_bone]
