"""Art of the thirteen plain parts (limbs, hands, feet, shadow) for the
skeleton and for the human soldiers, each drawn about its joint as the rig
places it, plus the bare skull and torso the skins build on."""

from char_geom import Path, smooth, poly, ellipse, circle, rect, curve, line, bone
from char_style import *
from palette import *
import char_rig as rig


def taper(length, w0, w1, top=0.0, bottom=None):
    """A rounded limb along +y from the joint to length, w0 wide at the top and w1 at the bottom."""
    bottom = length if bottom is None else bottom
    a, b = w0 / 2, w1 / 2
    return smooth([(0, top - a), (a * 0.75, top - a * 0.7), (a, top), (b, bottom), (b * 0.75, bottom + b * 0.7),
                   (0, bottom + b), (-b * 0.75, bottom + b * 0.7), (-b, bottom), (-a, top), (-a * 0.75, top - a * 0.7)])


def bone_limb(length, w, knob, color):
    p = bone(0, 0, 0, length, w, knob)
    return piece(p, color, shade_of(color), shade_path=bone(w * 0.15, knob * 0.2, w * 0.15, length - knob * 0.2,
                                                             w * 0.55, knob * 0.55).move(w * 0.12, 0))


def bone_hand(color):
    palm = smooth([(-6, -1), (0, -3), (6, 0), (9, 6), (9, 13, 1), (-5, 15), (-9, 9), (-8, 3)])
    fingers = [detail(curve([(8, 5), (3, 6.5)]), 3), detail(curve([(8.5, 9.5), (3, 10.5)]), 3)]
    return piece(palm, color, details=fingers)


def bone_foot(color):
    p = smooth([(-7, -5), (0, -5), (6, -1), (14, 4), (21, 6), (23, 9), (22, 12, 1), (-9, 12, 1), (-11, 7),
                (-10, 0)])
    d = [detail(line([(10, 6), (10, 12)]), 3), detail(line([(16, 8), (16, 12)]), 3)]
    return piece(p, color, details=d)


def shadow():
    return fill(ellipse(0, 0, 44, 8), NIGHT[0] + "90")


def skeleton_parts():
    """Near parts (Right) in bone, far parts (Left) one shade darker for depth."""
    parts = limb_set((("Right", BONE), ("Left", BONE_SHADE)), bone_limb, bone_hand, bone_foot)
    parts["Shadow"] = shadow()
    return parts


def limb_set(sides, limb, hand, foot):
    """The twelve limbs of both sides in one material; shafts wide enough that the
    material shows between the outlines at the shown size."""
    parts = {}
    for side, c in sides:
        parts["UpperArm" + side] = limb(rig.UPPER_ARM, 11, 7, c)
        parts["ForeArm" + side] = limb(rig.FORE_ARM, 10, 6.5, c)
        parts["Hand" + side] = hand(c)
        parts["Thigh" + side] = limb(rig.THIGH, 13, 8.5, c)
        parts["Calf" + side] = limb(rig.CALF, 11.5, 7.5, c)
        parts["Foot" + side] = foot(c)
    return parts


def wood_limb(length, w, knob, color):
    """The bone's outline carved from wood: grain along the shaft, a peg through the upper joint."""
    L = piece(bone(0, 0, 0, length, w, knob), color, shade_of(color), shade_path=bone(
        w * 0.15, knob * 0.2, w * 0.15, length - knob * 0.2, w * 0.55, knob * 0.55).move(w * 0.12, 0))
    grain = [[(-w * 0.2, knob * 1.3), (-w * 0.08, length * 0.45), (-w * 0.18, length - knob * 1.3)],
             [(w * 0.12, knob * 2.2), (w * 0.2, length * 0.6)]]
    L[-1:-1] = wood_grain(grain)
    L += piece(circle(0, 0, knob * 0.42), WOOD_SHADE, False, outline=3, details=[fill(circle(0, 0, knob * 0.15),
                                                                                       OUTLINE)])
    return L


def wood_hand(color):
    palm = smooth([(-6, -1), (0, -3), (6, 0), (9, 6), (9, 13, 1), (-5, 15), (-9, 9), (-8, 3)])
    lines = [detail(curve([(8, 5), (3, 6.5)]), 3), detail(curve([(8.5, 9.5), (3, 10.5)]), 3)]
    return piece(palm, color, details=wood_grain([[(-5, 2), (-3, 10)]]) + lines)


def wood_foot(color):
    p = smooth([(-7, -5), (0, -5), (6, -1), (14, 4), (21, 6), (23, 9), (22, 12, 1), (-9, 12, 1), (-11, 7),
                (-10, 0)])
    d = wood_grain([[(-7, 3), (4, 2), (12, 7)]]) + [detail(line([(10, 6), (10, 12)]), 3),
                                                     detail(line([(16, 8), (16, 12)]), 3)]
    return piece(p, color, details=d)


def wooden_parts():
    """The skeleton's limbs for a wooden body, shaped as the bones so every pose fits the same."""
    return limb_set((("Right", WOOD), ("Left", tint(WOOD, -0.15))), wood_limb, wood_hand, wood_foot)


# Limb values well above the floor's, so legs and arms do not sink into it;
# the far side one step darker.
CLOTH, CLOTH_FAR = tint(RECRUIT, 0.2), RECRUIT
TROUSER, TROUSER_FAR = tint(MORTAR, 0.2), MORTAR
BOOT, BOOT_FAR = tint(GOLD_DARK, -0.2), WOOD_SHADE


def human_parts():
    parts = {}
    for side, far in (("Right", False), ("Left", True)):
        cloth, trouser = (CLOTH_FAR, TROUSER_FAR) if far else (CLOTH, TROUSER)
        boot = BOOT_FAR if far else BOOT
        glove = LEATHER_SHADE if far else LEATHER
        parts["UpperArm" + side] = piece(taper(rig.UPPER_ARM, 17, 14), cloth, hl=False)
        fore = taper(rig.FORE_ARM, 14, 12)
        cuff = rect(-8, 14, 16, 9, 3)
        parts["ForeArm" + side] = piece(fore, cloth) + piece(cuff, glove)
        fist = smooth([(-7, -1), (0, -3), (7, 0), (10, 6), (10, 13, 1), (-5, 16), (-10, 10), (-9, 3)])
        parts["Hand" + side] = piece(fist, glove, details=[detail(curve([(9, 7), (3, 8)]), 3)])
        parts["Thigh" + side] = piece(taper(rig.THIGH, 21, 16), trouser)
        boot_leg = smooth([(-9, -2, 1), (9, -2, 1), (9, 30), (10, rig.CALF + 4, 1), (-10, rig.CALF + 4, 1),
                           (-9, 28)])
        parts["Calf" + side] = piece(taper(20, 17, 16), trouser) + piece(
            boot_leg.move(0, 8).scale(1, 0.78, 0, 8), boot,
            details=[detail(line([(-9, 12), (9, 12)]), 3)])
        foot = smooth([(-9, -6, 1), (6, -6), (14, 0), (24, 4), (26, 9), (25, 12, 1), (-11, 12, 1), (-12, 4)])
        parts["Foot" + side] = piece(foot, boot, details=[detail(line([(-11, 9.5), (25, 9.5)]), 3)])
    parts["Shadow"] = fill(ellipse(0, 0, 48, 8.5), NIGHT[0] + "90")
    return parts


# ---- the bare skull and torso, shared by many skins --------------------------

def skull(color=BONE, shade=None, eyes=OUTLINE, jaw=True, glow=None):
    """The skull on its neck point (0, 0), facing right, about 64 x 66."""
    shade = shade or BONE_SHADE
    head = smooth([(-26, -30), (-18, -56), (4, -66), (26, -58), (34, -40), (33, -24), (28, -14), (27, -4),
                   (12, 0), (-4, -4), (-14, -10), (-24, -16)])
    L = fill(head, shade) + fill(inset(head, 0.86, 0.05), color)
    L += highlight(head, tint(color, 0.2) if color != BONE else BONE_LIGHT, 0.24)
    # sockets, nose and teeth
    L += fill(ellipse(21, -33, 8, 9.5), eyes) + fill(ellipse(5, -33, 6.5, 9), eyes)
    if glow:
        L += fill(circle(21.5, -32, 3.2), glow) + fill(circle(5.5, -32, 2.6), glow)
    L += fill(poly([(28, -24), (31, -17), (25, -17)]), OUTLINE)
    if jaw:
        L += detail(line([(12, -9), (28, -9)]), 3)
        L += detail(line([(17, -13), (17, -3)]), 2.5) + detail(line([(22, -13), (22, -4)]), 2.5)
    L += ink(head)
    return L


def skull_outline():
    return smooth([(-26, -30), (-18, -56), (4, -66), (26, -58), (34, -40), (33, -24), (28, -14), (27, -4),
                   (12, 0), (-4, -4), (-14, -10), (-24, -16)])


def ribcage(color=BONE, shade=None, ribs=True):
    """The bare torso on its pelvis point (0, 0): pelvis, spine and ribcage."""
    shade = shade or BONE_SHADE
    L = []
    # spine from the pelvis up to the neck
    for i, y in enumerate((-10, -18, -26)):
        L += piece(rect(-5, y - 4, 9, 7, 3), color, outline=4)
    pelvis = smooth([(-18, -8), (-8, -12), (4, -10), (16, -12), (20, -4), (14, 4), (6, 9, 1), (-4, 8), (-14, 4)])
    L += piece(pelvis, color, shade, details=[fill(ellipse(7, 1, 3.5, 2.6), OUTLINE),
                                              detail(curve([(-14, -2), (-4, -4), (2, -2)]), 3)])
    cage = smooth([(-14, -34), (-10, -50), (2, -57), (14, -52), (21, -40), (20, -28), (12, -24), (0, -27),
                   (-10, -25), (-15, -28)])
    det = []
    if ribs:
        for y in (-46, -39, -32):
            det += fill(smooth([(-8, y), (4, y - 2.5), (14, y + 0.5), (14, y + 3), (4, y + 1.8), (-8, y + 3)]), OUTLINE)
    L += piece(cage, color, shade, details=det)
    L += piece(rect(-3, -58, 8, 8, 3), color, outline=4)
    return L


def torso_outline():
    return smooth([(-14, -34), (-10, -50), (2, -57), (14, -52), (21, -40), (20, -28), (12, -24), (0, -27),
                   (-10, -25), (-15, -28)])
