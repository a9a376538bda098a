"""The eighteen skill icons "BtnSkill" + type + key, 96 units square and
centred (they sit beneath the skill slot's frame). The tile colour tells the
type (Active gold, Buff blue, Passive violet); the glyph tells the skill.

Writes assets/clips/battle/icons.clip:
    python3 tools/artgen/battle_icons.py
"""

import math
import os

from battle_lib import *  # noqa: F401,F403
from clipwriter import Clip, generated_by, n, path, radial, write
from palette import *  # noqa: F401,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "battle")

TILES = {"Active": ("#c8741e", "#9a5616"), "Buff": ("#3a7fd6", "#2c62a6"), "Passive": ("#5a3a7a", "#452c5e")}


def tile(kind):
    fill, shade = TILES[kind]
    return [outlined(rrect(-48, -48, 96, 96, 16), fill),
            path("M-45 20 L20 -45 H32 A13 13 0 0 1 45 -32 V32 A13 13 0 0 1 32 45 H-32 A13 13 0 0 1 -45 32 Z",
                 fill=shade),
            path(circle(0, 0, 40), fill=radial(0, 0, 40, (0, "#ffffff30"), (1, "#ffffff00")))]


def bone(x1, y1, x2, y2, r=7, fill=BONE):
    """A bone between two points: a shaft with two knobs at each end."""
    ang = math.atan2(y2 - y1, x2 - x1)
    nx, ny = -math.sin(ang), math.cos(ang)
    ux, uy = math.cos(ang), math.sin(ang)
    shaft = poly([(x1 + nx * r * 0.6, y1 + ny * r * 0.6), (x2 + nx * r * 0.6, y2 + ny * r * 0.6),
                  (x2 - nx * r * 0.6, y2 - ny * r * 0.6), (x1 - nx * r * 0.6, y1 - ny * r * 0.6)])
    knobs = " ".join(circle(x + nx * s * r * 0.7 - ux * d * r * 0.3, y + ny * s * r * 0.7 - uy * d * r * 0.3, r * 0.75)
                     for (x, y, d) in ((x1, y1, 1), (x2, y2, -1)) for s in (1, -1))
    return [outlined(knobs, fill, 3), outlined(shaft, fill, 3), path(shaft, fill=fill)]


def skull(cx, cy, s, fill=BONE, eyes=OUTLINE):
    return [outlined("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(cx - 26 * s), n(cy + 4 * s), n(cx - 30 * s), n(cy - 34 * s), n(cx + 30 * s), n(cy - 34 * s),
        n(cx + 26 * s), n(cy + 4 * s), n(cx + 20 * s), n(cy + 24 * s), n(cx - 20 * s), n(cy + 24 * s),
        n(cx - 26 * s), n(cy + 4 * s)), fill),
        path(ellipse(cx - 10 * s, cy - 2 * s, 7 * s, 8 * s), fill=eyes),
        path(ellipse(cx + 10 * s, cy - 2 * s, 7 * s, 8 * s), fill=eyes),
        path(poly([(cx, cy + 6 * s), (cx - 4 * s, cy + 12 * s), (cx + 4 * s, cy + 12 * s)]), fill=OUTLINE),
        path("M%s %s V%s M%s %s V%s M%s %s V%s" % (n(cx - 8 * s), n(cy + 15 * s), n(cy + 21 * s), n(cx), n(cy + 15 * s),
                                                n(cy + 22 * s), n(cx + 8 * s), n(cy + 15 * s), n(cy + 21 * s)),
             stroke=OUTLINE, width=2.5)]


def fire(cx, base, w, h, lean=0.0):
    return [outlined(flame(cx, base, w, h, lean), GOLD, 3), path(flame(cx, base, w * 0.6, h * 0.6, lean), fill=TORCH),
            path(flame(cx, base, w * 0.28, h * 0.3, lean), fill="#fffbe8")]


def cross(cx, cy, a, t, fill):
    d = "M%s %s H%s V%s H%s V%s H%s V%s H%s V%s H%s V%s Z" % (
        n(cx - t), n(cy - a), n(cx + t), n(cy - t), n(cx + a), n(cy + t), n(cx + t), n(cy + a), n(cx - t), n(cy + t),
        n(cx - a), n(cy - t))
    return [outlined(d, fill, 3)]


def heart(cx, cy, s, fill):
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(cx), n(cy + 22 * s), n(cx - 40 * s), n(cy - 4 * s), n(cx - 18 * s), n(cy - 34 * s), n(cx), n(cy - 14 * s),
        n(cx + 18 * s), n(cy - 34 * s), n(cx + 40 * s), n(cy - 4 * s), n(cx), n(cy + 22 * s))
    return [outlined(d, fill, 3), path(ellipse(cx - 11 * s, cy - 12 * s, 6 * s, 4 * s), fill="#ffffff60")]


def sword(x1, y1, x2, y2, blade=STEEL_LIGHT):
    ang = math.atan2(y2 - y1, x2 - x1)
    nx, ny = -math.sin(ang), math.cos(ang)
    ux, uy = math.cos(ang), math.sin(ang)
    w = 6
    b = poly([(x1 + nx * w, y1 + ny * w), (x2 - ux * 12 + nx * w, y2 - uy * 12 + ny * w), (x2, y2),
              (x2 - ux * 12 - nx * w, y2 - uy * 12 - ny * w), (x1 - nx * w, y1 - ny * w)])
    guard = poly([(x1 + nx * 16, y1 + ny * 16), (x1 + nx * 16 + ux * 5, y1 + ny * 16 + uy * 5),
                  (x1 - nx * 16 + ux * 5, y1 - ny * 16 + uy * 5), (x1 - nx * 16, y1 - ny * 16)])
    grip = poly([(x1 + nx * 4, y1 + ny * 4), (x1 - ux * 18 + nx * 4, y1 - uy * 18 + ny * 4),
                 (x1 - ux * 18 - nx * 4, y1 - uy * 18 - ny * 4), (x1 - nx * 4, y1 - ny * 4)])
    return [outlined(b, blade, 3), outlined(grip, "#5a3a2a", 3), outlined(guard, GOLD, 3)]


def arrow_shape(points, fill):
    return [outlined(poly(points), fill, 3)]


def glyphs():
    g = {}
    # Active 1, Stab: a sword thrust right with speed lines.
    g[("Active", 1)] = [path("M-40 -16 H-10 M-44 0 H-16 M-40 16 H-10", stroke=BONE_LIGHT, width=4)] + \
        sword(-14, 0, 40, 0)
    # Active 2, Health Recovery: a red heart with a green cross.
    g[("Active", 2)] = heart(-4, 2, 1.1, BLOOD) + cross(20, 20, 16, 6, POISON)
    # Active 3, Back Dash: a skull darting left, trails behind it.
    g[("Active", 3)] = [path("M6 -18 H40 M12 0 H44 M6 18 H40", stroke=BONE_LIGHT, width=4)] + skull(-8, 2, 0.9) + \
        arrow_shape([(-44, 0), (-28, -14), (-28, 14)], TORCH)
    # Active 4, Flame Slash: a blade with a flaming crescent.
    g[("Active", 4)] = [outlined(crescent(-24, 14, 52, 18, -75, 5), GOLD, 3),
                        path(crescent(-24, 14, 48, 9, -68, 0), fill=TORCH)] + sword(-24, 28, 28, -24)
    # Active 5, Earthquake: cracked ground with rocks jumping up.
    g[("Active", 5)] = [outlined(rect(-40, 10, 80, 26), STONE, 3),
                        path("M-36 10 L-14 22 L-4 12 L10 30 L22 16 L38 24", stroke=TORCH, width=4),
                        outlined(poly([(-28, -6), (-20, -20), (-8, -14), (-12, 0)]), MORTAR, 3),
                        outlined(poly([(6, -22), (18, -34), (30, -24), (22, -10)]), MORTAR, 3),
                        path("M-20 2 V-2 M24 -4 V-8", stroke=BONE_SHADE, width=3)]
    # Active 6, Meteor: a rock falling from the upper right with a fiery tail.
    g[("Active", 6)] = [outlined("M40 -40 L-6 -4 L6 10 Z", GOLD, 3), path("M36 -36 L-2 -2 L4 4 Z", fill=TORCH),
                        outlined(circle(-12, 14, 18), "#5a3a2a", 3),
                        path("M-22 8 L-10 4 L-4 16", stroke=TORCH, width=3)]
    # Buff 1, Hardened Bones: a steel shield with a bone across it.
    g[("Buff", 1)] = [outlined("M0 -38 L30 -28 C30 6 20 26 0 38 C-20 26 -30 6 -30 -28 Z", STEEL, 3),
                      path("M0 -32 L24 -24 C24 4 16 20 0 30 Z", fill=STEEL_DARK)] + bone(-20, 18, 20, -18, 7)
    # Buff 2, Lightened Bones: a winged bone with speed lines (green-yellow as its trail).
    g[("Buff", 2)] = [outlined("M-6 -6 C-20 -40 -40 -36 -44 -30 C-36 -24 -30 -14 -26 -4 C-34 -2 -40 4 -42 10 "
                               "C-30 8 -18 6 -6 6 Z", "#bddb1c", 3),
                      path("M-14 -8 C-24 -28 -34 -28 -38 -26", stroke="#84bd26", width=3)] + bone(-10, 14, 34, -10, 7) + \
        [path("M14 26 H40 M22 36 H42", stroke=BONE_LIGHT, width=3)]
    # Buff 3, Sharpened Bones: a spiked bone that bounces an arrow back.
    g[("Buff", 3)] = bone(-30, 30, 30, -30, 8, "#c9b0ff") + \
        [outlined(poly([(-8, -8), (-22, -22), (-2, -14)]), BONE_LIGHT, 2.5),
         outlined(poly([(8, 8), (22, 22), (14, 2)]), BONE_LIGHT, 2.5),
         outlined(poly([(-14, 4), (-32, 0), (-12, -6)]), BONE_LIGHT, 2.5),
         path("M20 -40 L34 -26 L40 -40", stroke=BLOOD, width=4),
         path("M34 -26 L26 -42", stroke=BLOOD, width=4)]
    # Buff 4, Recovering Bones: a bone inside a circling green arrow.
    g[("Buff", 4)] = [outlined(arc_band(0, 0, 38, 29, -200, 60), POISON, 3),
                      outlined(poly([(math.cos(math.radians(60)) * 46, math.sin(math.radians(60)) * 46),
                                     (math.cos(math.radians(60)) * 20, math.sin(math.radians(60)) * 20),
                                     (math.cos(math.radians(60)) * 33 - 20, math.sin(math.radians(60)) * 33 + 8)]),
                               POISON, 3)] + bone(-16, 14, 16, -14, 6) + cross(0, 0, 9, 3.5, POISON)
    # Buff 5, Burning Leg Bones: a leg bone standing in flames.
    g[("Buff", 5)] = fire(-16, 40, 26, 40, -0.2) + fire(16, 40, 26, 44, 0.2) + bone(0, -36, 0, 26, 8) + \
        fire(0, 40, 22, 30)
    # Buff 6, Unbreakable Bones: a hammer breaks on a bone that stays whole; the blow's sparks fly off.
    def turned(points, deg, cx=0, cy=0):
        a = math.radians(deg)
        return [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in points]
    hammer_head = poly(turned([(-12, -9), (12, -9), (12, 9), (-12, 9)], 45, -15, -15))
    handle = poly(turned([(-4, -40), (4, -40), (4, 0), (-4, 0)], 45, -15, -15))
    g[("Buff", 6)] = [outlined(star(2, -2, 30, 13, 8, -70), TORCH, 2.5),
                      path(star(2, -2, 17, 8, 8, -70), fill="#fffbe8")] + \
        bone(-30, 30, 30, -30, 9, BONE_LIGHT) + \
        [outlined(handle, "#5a3a2a", 3), outlined(hammer_head, STEEL, 3),
         path("M" + " L".join("%s %s" % (n(x), n(y)) for x, y in turned([(-2, -9), (2, -2), (-3, 3), (1, 9)], 45, -15, -15)),
              stroke=OUTLINE, width=3),
         outlined(poly([(-40, -6), (-32, -10), (-34, -2)]), STEEL_DARK, 2),
         outlined(poly([(-8, -40), (-4, -32), (-12, -34)]), STEEL_DARK, 2),
         path("M26 10 L38 16 M10 26 L16 38 M30 -2 L42 -2", stroke=BLOOD, width=4)]
    # Passive 1, Fast Growth: a green arrow rising with a star of experience.
    g[("Passive", 1)] = arrow_shape([(0, -40), (26, -10), (10, -10), (10, 36), (-10, 36), (-10, -10), (-26, -10)],
                                    POISON) + [outlined(star(24, 22, 14, 6, 5), TORCH, 2.5)]
    # Passive 2, More Looting: a stack of gold coins.
    coins = []
    for i, (x, y) in enumerate(((-16, 24), (-16, 12), (-16, 0), (14, 24), (14, 12), (-2, -14))):
        coins += [outlined(ellipse(x, y, 20, 8), GOLD, 3), path(ellipse(x, y - 1, 13, 4), fill=TORCH)]
    g[("Passive", 2)] = coins + [outlined(star(22, -22, 10, 4, 4), "#fffbe8", 2)]
    # Passive 3, Burning Body: a skull wrapped in flame.
    g[("Passive", 3)] = fire(-18, 34, 30, 64, -0.3) + fire(18, 34, 30, 64, 0.3) + fire(0, 30, 40, 78) + \
        skull(0, 10, 0.8)
    # Passive 4, Auto-healing: a heart with a clock hand (heals by itself over time).
    g[("Passive", 4)] = heart(0, 0, 1.25, POISON) + [path("M0 -6 V8 H12", stroke=OUTLINE, width=4),
                                                       outlined(circle(0, -6, 3), OUTLINE, 1)]
    # Passive 5, Revival: a skull rising with a golden halo and wings.
    g[("Passive", 5)] = [path(circle(0, 6, 40), fill=radial(0, 6, 40, (0, TORCH + "90"), (1, TORCH + "00"))),
                         outlined(poly([(-36, 0), (-28, -12), (-20, 0)]), TORCH, 2.5),
                         outlined(poly([(20, 0), (28, -12), (36, 0)]), TORCH, 2.5),
                         outlined(poly([(-34, 18), (-28, 8), (-22, 18)]), TORCH, 2.5),
                         outlined(poly([(22, 18), (28, 8), (34, 18)]), TORCH, 2.5),
                         outlined(ellipse(0, -32, 18, 6) + " " + ellipse(0, -32, 11, 3), TORCH, 2.5, evenodd=True)] + \
        skull(0, 10, 0.9)
    # Passive 6, Fireball: a round fireball flying right.
    g[("Passive", 6)] = [outlined("M6 -24 C-14 -24 -30 -10 -44 0 C-30 10 -14 24 6 24 Z", GOLD, 3),
                         path("M6 -14 C-8 -14 -20 -6 -30 0 C-20 6 -8 14 6 14 Z", fill=TORCH),
                         outlined(circle(12, 0, 22), GOLD, 3), path(circle(15, -2, 15), fill=TORCH),
                         path(circle(19, -6, 7), fill="#fffbe8")]
    return g


def icons():
    clips = []
    names = {("Active", 1): "Stab", ("Active", 2): "Health Recovery", ("Active", 3): "Back Dash",
             ("Active", 4): "Flame Slash", ("Active", 5): "Earthquake", ("Active", 6): "Meteor",
             ("Buff", 1): "Hardened Bones", ("Buff", 2): "Lightened Bones", ("Buff", 3): "Sharpened Bones",
             ("Buff", 4): "Recovering Bones", ("Buff", 5): "Burning Leg Bones", ("Buff", 6): "Unbreakable Bones",
             ("Passive", 1): "Fast Growth", ("Passive", 2): "More Looting", ("Passive", 3): "Burning Body",
             ("Passive", 4): "Auto-healing", ("Passive", 5): "Revival", ("Passive", 6): "Fireball"}
    for (kind, key), paths in glyphs().items():
        c = Clip("BtnSkill%s%d" % (kind, key), 1, "Skill icon: %s %d, %s." % (kind, key, names[(kind, key)]))
        c.shape(None, tile(kind) + paths)
        clips.append(c)
    return clips


if __name__ == "__main__":
    write(os.path.join(OUT, "icons.clip"), generated_by("battle_icons.py"), icons(), long_form=True)
