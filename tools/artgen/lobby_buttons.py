"""The lobby's buttons, the news badge and the player's info label.

Every button is drawn centred on its registration point, as the battle's
are, so the shared press animation sinks it in place; the lobby puts each
at its spot of LAYOUT. The lobby's option button is the battle's
BtnLobbyOption (battle_hud.py). Round icon buttons are stone discs like it;
the four growth buttons are captioned plates in a rail along the left edge,
beside the growth panels that they switch; the revival button is the one
gold button, low on the right.

Writes assets/clips/lobby/Lobby.clip:
    python3 tools/artgen/lobby_buttons.py
"""

import math
import os

from battle_hud import disc, plate
from battle_lib import arc_band, circle, flame, outlined, poly, rect, ring, rrect, star
from clipwriter import Clip, generated_by, path, write
from lobby_lib import BoneStrokes, gem, halo, skull
from palette import (BLOOD, BLOOD_DARK, BONE, BONE_DARK, BONE_LIGHT, BONE_SHADE, FONT, GOLD, GOLD_DARK, MAGIC,
                     MAGIC_DARK, MORTAR, NIGHT, OUTLINE, PAPER, PAPER_EDGE, STEEL, STEEL_DARK, STEEL_LIGHT,
                     STONE, TEXT_ON_DARK, TEXT_ON_PAPER, TORCH, VETERAN)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "lobby")

# Where the lobby puts each button (stage pixels); the art is centred on its origin.
LAYOUT = {
    "BtnLobbyRank": (59.8, 57.2), "BtnLobbyQuest": (159.8, 57.2), "BtnLobbyCashShop": (259.8, 57.2),
    "BtnLobbyStatus": (74, 200), "BtnLobbyCostume": (74, 318), "BtnLobbySkill": (74, 436),
    "BtnLobbyMember": (74, 554), "BtnLobbyRevival": (1090, 642), "BtnLobbyPvP": (880, 646),
    "BtnLobbyNews": (1020.2, 57.2), "BtnLobbyCommunity": (1120.2, 57.2), "BtnLobbyOption": (1220.2, 57.2),
}

DISC_R = 44          # 88 across: the guide's least touch area
PLATE_W, PLATE_H = 116, 106


# ---- icons (about 56 across, centred) ----------------------------------------

def trophy():
    cup = "M-17 -22 H17 V-8 C17 6 9 13 0 13 C-9 13 -17 6 -17 -8 Z"
    handles = "M-16 -16 C-30 -16 -30 2 -12 4 M16 -16 C30 -16 30 2 12 4"
    return [path(handles, stroke=OUTLINE, width=9), path(handles, stroke=GOLD, width=4),
            outlined(cup, GOLD), path("M3 -22 H17 V-8 C17 6 9 13 0 13 C6 8 6 0 6 -8 Z", fill=GOLD_DARK),
            path(rrect(-12, -19, 6, 22, 3), fill=TORCH),
            outlined(rect(-5, 12, 10, 9), GOLD_DARK), outlined(rrect(-15, 20, 30, 8, 3), GOLD),
            outlined(star(0, -6, 7, 3.2, 5), BONE_LIGHT, 2)]


def scroll():
    sheet = "M-16 -18 H16 V20 H-16 Z"
    return [outlined(sheet, PAPER), path(rect(6, -18, 10, 38), fill=PAPER_EDGE),
            outlined(rrect(-21, -26, 42, 11, 5.5), PAPER_EDGE), outlined(rrect(-21, 16, 42, 11, 5.5), PAPER_EDGE),
            path("M-10 -8 H10 M-10 0 H8 M-10 8 H4", stroke=TEXT_ON_PAPER, width=2.5),
            outlined(circle(12, 12, 8), BLOOD), path("M8 12 L11 15 L16 8", stroke=BONE_LIGHT, width=2.5)]


def crystals():
    return (gem(-14, 4, 0.62) + gem(14, 4, 0.62) + gem(0, -2, 0.9) +
            [outlined(circle(18, 20, 9), GOLD), path("M13 20 H23 M18 15 V25", stroke=OUTLINE, width=3)])


def bell():
    body = "M-18 12 C-18 -6 -14 -20 0 -21 C14 -20 18 -6 18 12 L24 18 H-24 Z"
    return [outlined(circle(0, -24, 5), GOLD), outlined(body, BONE),
            path("M6 -19 C14 -14 16 -4 16 12 L22 18 H8 C12 8 12 -8 6 -19 Z", fill=BONE_SHADE),
            path(rrect(-10, -12, 5, 20, 2.5), fill=BONE_LIGHT), outlined(circle(0, 22, 6), GOLD),
            path("M-30 -14 C-34 -6 -34 4 -30 10 M30 -14 C34 -6 34 4 30 10", stroke=BONE_SHADE, width=3)]


def bubbles():
    back = "M-2 -26 H22 C30 -26 30 -4 22 -4 H18 L22 4 L10 -4 H-2 C-10 -4 -10 -26 -2 -26 Z"
    front = "M-20 -8 H6 C16 -8 16 18 6 18 H-8 L-18 27 L-17 18 H-20 C-30 18 -30 -8 -20 -8 Z"
    return [outlined(back, PAPER_EDGE), outlined(front, BONE), path("M0 -8 H6 C16 -8 16 18 6 18 H0 C8 14 8 -4 0 -8 Z",
                                                                    fill=BONE_SHADE),
            path(circle(-14, 5, 3) + " " + circle(-5, 5, 3) + " " + circle(4, 5, 3), fill=OUTLINE)]


def crossed_swords():
    """Two swords crossed behind a red shield: a fight between players."""
    out = []
    for sgn in (-1, 1):
        blade = [(sgn * -25, -27), (sgn * -19, -28), (sgn * 12, 6), (sgn * 7, 10)]
        out += [outlined(poly(blade), STEEL_LIGHT), path(poly([(sgn * -19, -28), (sgn * 12, 6), (sgn * 9.5, 8)]),
                                                         fill=STEEL),
                outlined(poly([(sgn * 2, 4), (sgn * 16, 18), (sgn * 12, 22), (sgn * -2, 8)]), GOLD_DARK),
                outlined(poly([(sgn * 12, 16), (sgn * 22, 26), (sgn * 18, 30), (sgn * 8, 20)]), "#5a3a2a"),
                outlined(circle(sgn * 23, 30, 4), GOLD, 2)]
    shield = "M-13 -12 H13 V2 C13 12 6 18 0 22 C-6 18 -13 12 -13 2 Z"
    out += [outlined(shield, BLOOD), path("M2 -12 H13 V2 C13 12 6 18 0 22 C3 14 4 6 2 -12 Z", fill=BLOOD_DARK),
            path("M-13 -12 H13", stroke=GOLD, width=2), outlined(star(0, 1, 7, 3, 5), BONE, 2)]
    return out


def rising_skull():
    arrow = poly([(22, -26), (34, -10), (27, -10), (27, 8), (17, 8), (17, -10), (10, -10)])
    return skull(-6, 2, 0.42) + [outlined(arrow, GOLD), path(poly([(22, -10), (27, -10), (27, 8), (22, 8)]),
                                                              fill=GOLD_DARK)]


def helmet():
    dome = "M-22 12 V-4 C-22 -22 -10 -28 0 -28 C10 -28 22 -22 22 -4 V12 C22 20 12 22 8 22 V6 H-8 V22 C-12 22 -22 20 -22 12 Z"
    plume = "M0 -26 C4 -40 20 -42 28 -34 C20 -34 14 -28 12 -20 Z"
    return [outlined(plume, VETERAN), path("M6 -30 C12 -36 20 -37 26 -34", stroke=BLOOD, width=2.5),
            outlined(dome, STEEL), path("M6 -27 C16 -24 22 -16 22 -4 V12 C22 18 16 21 10 22 C14 10 14 -12 6 -27 Z",
                                         fill=STEEL_DARK),
            path(rrect(-24, -6, 48, 8, 3), fill=OUTLINE), path(rect(-21, -4, 42, 3), fill=NIGHT[1]),
            path("M0 -26 V-8", stroke=OUTLINE, width=3), path(rrect(-16, -22, 5, 12, 2.5), fill=STEEL_LIGHT)]


def rune_flame():
    return [outlined(ring(0, 4, 24, 18), MAGIC_DARK, 2, evenodd=True),
            path(" ".join(circle(24 * math.cos(math.radians(a)), 4 + 24 * math.sin(math.radians(a)), 3.5)
                          for a in range(-90, 270, 60)), fill=MAGIC, stroke=OUTLINE, width=2),
            outlined(flame(0, 16, 26, 42, 0.1), MAGIC_DARK, 2.5),
            path(flame(0, 16, 18, 32, 0.08), fill=MAGIC), path(flame(0, 16, 8, 18, 0.05), fill="#d8f0ff")]


def two_skulls():
    return skull(-12, -4, 0.34, fill=BONE_SHADE, shade=BONE_DARK) + skull(10, 4, 0.4)


def soul_skull():
    """The revival's sign: a skull in blue soul fire over crossed bones."""
    bones = BoneStrokes(8, 5.5)
    bones.bar(-30, -18, 30, 26).bar(30, -18, -30, 26)
    return ([halo(0, -6, 46, MAGIC, "50"), outlined(flame(0, 10, 56, 66, -0.06), MAGIC_DARK, 3),
             path(flame(0, 10, 40, 52, -0.04), fill=MAGIC), path(flame(0, 10, 20, 30, 0), fill="#d8f0ff")] +
            bones.paths(glint=None) + skull(0, 4, 0.36, glow=MAGIC))


# ---- button clips -------------------------------------------------------------

def round_button(name, icon, comment, rim=None):
    c = Clip(name, 1, comment)
    art = disc(DISC_R, MORTAR, STONE)
    if rim:
        art.append(path(ring(0, 0, DISC_R - 3, DISC_R - 8), fill=rim, evenodd=True))
    c.shape("Disc", art)
    c.shape("Icon", icon)
    return c


def growth_button(name, icon, caption, comment):
    c = Clip(name, 1, comment)
    c.shape("Plate", plate(PLATE_W, PLATE_H, MORTAR, STONE) +
            [path(circle(0, -12, 32), fill=NIGHT[1] + "90"), path(arc_band(0, -12, 32, 29, 200, 340), fill="#ffffff18")])
    c.shape("Icon", icon, y=-12)
    c.text("Caption", caption, 22, TEXT_ON_DARK, "center", (-56, -14, 112, 28), font=FONT, y=35)
    return c


def news_badge():
    c = Clip("SymNewsAlert", 1, "The news badge: a red dot with an exclamation mark.")
    c.shape(None, [outlined(circle(0, 0, 14), BLOOD), path(arc_band(0, 0, 14, 10, 20, 160), fill=BLOOD_DARK),
                   path(rrect(-2.5, -9, 5, 11, 2.5) + " " + circle(0, 6.5, 2.6), fill=BONE_LIGHT)])
    return c


def revival():
    clips = []
    c = Clip("SymLabelLobbyRevival", 1, "The revival button's caption.")
    c.text("Revival", "Revive", 46, TEXT_ON_PAPER, "center", (-92, -30, 184, 60), font=FONT, flags=("bold",))
    clips.append(c)
    c = Clip("SymRevivalShine", 1, "A slanted gleam that sweeps over the revival button.")
    c.shape(None, [path(poly([(-6, -40), (18, -40), (6, 40), (-18, 40)]), fill="#ffffff60"),
                   path(poly([(24, -40), (32, -40), (20, 40), (12, 40)]), fill="#ffffff38")])
    clips.append(c)
    c = Clip("SymRevivalSign", 1, "The revival button's sign: a skull in soul fire.")
    c.shape(None, soul_skull())
    clips.append(c)

    # A gleam sweeps over the plate and the sign hovers, looping two seconds; everything stays inside
    # the plate, so the button takes no touches beyond its face. The caption stays one field.
    frames = 120
    c = Clip("BtnLobbyRevival", frames, "Revive: the lobby's gold button, to battle. A gleam sweeps over it and\n"
             "its sign hovers, looping; 300 x 112, centred.")
    c.shape("Plate", plate(300, 112, GOLD, GOLD_DARK, r=20) +
            [path(rrect(-140, -46, 280, 92, 14), stroke=TORCH, width=2),
             path(circle(-98, 0, 44), fill=GOLD_DARK + "80")])
    sweep = c.clip("Shine", "SymRevivalShine", x=-112, alpha=0, tween=True)
    sweep.key(14, x=-40, alpha=1, tween=True).key(26, x=56, alpha=1, tween=True).key(36, x=114, alpha=0)
    s = c.clip("Sign", "SymRevivalSign", x=-98, y=7, tween=True)
    s.key(frames // 2, y=3, tween=True).key(frames, y=7)
    c.clip("LabelLobbyRevival", "SymLabelLobbyRevival", x=34, y=-2)
    clips.append(c)
    return clips


def player_info():
    c = Clip("McPlayerInfo", 1, "The player's level and name over the skeleton in the lobby; centred.")
    c.shape("Plate", [path(rrect(-120, -38, 240, 80, 22), fill="#0b090d90"),
                      path(rrect(-112, -30, 224, 64, 16), stroke=GOLD_DARK + "a0", width=2),
                      outlined(poly([(0, 46), (-8, 38), (8, 38)]), GOLD_DARK, 2)])
    c.shape("Studs", [outlined(circle(-120, 2, 6) + " " + circle(120, 2, 6), BONE_SHADE, 2)])
    c.text("PlayerLv", "Lv 1", 26, TORCH, "center", (-120, -34, 240, 32), font=FONT)
    c.text("PlayerName", "Skeleton", 32, TEXT_ON_DARK, "center", (-128, -6, 256, 40), font=FONT)
    return c


def buttons():
    clips = [news_badge()]
    clips.append(round_button("BtnLobbyRank", trophy(), "Rankings and achievements: a gold cup on a stone disc."))
    clips.append(round_button("BtnLobbyQuest", scroll(), "Daily quests: a sealed scroll on a stone disc."))
    clips.append(round_button("BtnLobbyCashShop", crystals(), "Crystal shop: crystals on a stone disc ringed in blue.",
                              rim=MAGIC_DARK))
    clips.append(growth_button("BtnLobbyStatus", rising_skull(), "Status", "Status: a skull and a rising arrow."))
    clips.append(growth_button("BtnLobbyCostume", helmet(), "Costume", "Costumes: a plumed helmet."))
    clips.append(growth_button("BtnLobbySkill", rune_flame(), "Skill", "Skills: a soul flame in a rune ring."))
    clips.append(growth_button("BtnLobbyMember", two_skulls(), "Mercenary", "Mercenaries: two skulls."))
    clips += revival()
    clips.append(round_button("BtnLobbyPvP", crossed_swords(), "Duels: swords crossed behind a red shield."))
    news = round_button("BtnLobbyNews", bell(), "News: a bone bell; McNewsAlert is the badge the lobby shows.")
    news.clip("McNewsAlert", "SymNewsAlert", x=30, y=-30)
    clips.append(news)
    clips.append(round_button("BtnLobbyCommunity", bubbles(), "Community: two speech bubbles."))
    clips.append(player_info())
    return clips


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "Lobby.clip"), generated_by("lobby_buttons.py") + "\n"
          "The lobby's buttons (centred; placed by the lobby), the news badge and the info label.", buttons())
