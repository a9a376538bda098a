"""The rankings and achievements panel "McAchievement", its two pages, the
ranking row "BtnRankList", the achievement row "BtnAchievementList" and the
reward icon "McRewardItem".

The panel is the guide's paper, as tall as the stage, with a dark well on
the right where the list scrolls: the paper is drawn over the list with the
well cut out of it, so rows that scroll past the well's edges hide behind
the paper (the stage has no masks). Tabs, category buttons and medals carry
pictures, not words, so they serve every language: a medal and a trophy for
the two tabs, a skull for weekly kills, a star for the level, crossed bones
for kills, a grave for deaths, a coin, a star of status, a chest for the
rest. The medals of ranks 1 to 4 differ in shape as well as colour (the
rows are cached after the medal's frame is set, and equal shapes would share
one bitmap).

Writes assets/clips/rank/RankPanel.clip:
    python3 tools/artgen/rank_panel.py
"""

import os

from battle_lib import circle, ellipse, outlined, poly, rect, rrect, star
from clipwriter import Clip, generated_by, linear, n, path, radial, write
from lobby_lib import gem, halo, skull
from palette import (BLOOD, BONE, BONE_DARK, BONE_LIGHT, BONE_SHADE, FONT, GOLD, GOLD_DARK, HEADER_BAND, MAGIC,
                     MAGIC_DARK, MORTAR, NIGHT, OUTLINE, PAPER, PAPER_EDGE, POISON, STEEL, STEEL_DARK, STEEL_LIGHT,
                     STONE, TEXT_ON_DARK, TEXT_ON_DARK_SECONDARY, TEXT_ON_PAPER, TEXT_ON_PAPER_SECONDARY, TORCH,
                     VIOLET)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "rank")

# The panel stands at (640, 390): the stage spans y -390..330 around it.
W = 1000
TOP, BOTTOM = -390, 330
PANEL_TOP, PANEL_BOTTOM = -300, 300
CLOSE_AT = (470, -270)
# The lists: their clips' origins in the page, the rows' offsets and pitches
# are the code's (rows at x 325 and 328.475 from the list's origin).
RANK_LIST_AT = (-150, -150)
RANK_ROW = (325, 40, 79.95)
RANK_WELL = (-120, -160, 580, 250)   # x, y, w, h: three rows
ACH_LIST_AT = (-170, -200)
ACH_ROW = (328.475, 62.475, 114.95)
ACH_WELL = (-150, -210, 620, 355)


# ---- shared pieces ---------------------------------------------------------------

def dim():
    c = Clip("SymRankDim", 1, "A dim over the whole stage behind the panel; it also keeps taps off the lobby.")
    c.shape(None, [path(rect(-640, TOP, 1280, 720), fill="#0b090da0")])
    return c


def cover(well):
    """The paper over the list, the well cut out: from the stage's top to its bottom."""
    x, y, w, h = well
    outer = rect(-W / 2, TOP - 10, W, BOTTOM - TOP + 20)
    hole = rrect(x, y, w, h, 10)
    band = PANEL_TOP + 9
    return [
        path(outer + " " + hole, fill=PAPER, evenodd=True),
        path(rrect(x - 6, y - 6, w + 12, h + 12, 14) + " " + hole, fill=PAPER_EDGE, evenodd=True),
        path(hole, stroke=OUTLINE, width=3),
        # The header band and the bottom rim of the paper.
        path(rect(-W / 2 + 9, band, W - 18, 56), fill=HEADER_BAND),
        path("M%s %s H%s" % (n(-W / 2 + 9), n(band + 56), n(W / 2 - 9)), stroke=OUTLINE, width=3),
        path(rect(-W / 2, PANEL_BOTTOM, W, BOTTOM - PANEL_BOTTOM + 10), fill=PAPER_EDGE),
        path("M%s %s H%s" % (n(-W / 2), n(PANEL_BOTTOM), n(W / 2)), stroke=OUTLINE, width=3),
        path("M%s %s V%s M%s %s V%s" % (n(-W / 2), n(TOP - 10), n(BOTTOM + 10), n(W / 2), n(TOP - 10),
                                        n(BOTTOM + 10)), stroke=OUTLINE, width=4),
    ]


def well(wl):
    x, y, w, h = wl
    return [path(rrect(x, y, w, h, 10), fill=NIGHT[2]),
            path(rrect(x, y, w, 40, 10), fill=linear(0, y, 0, y + 40, (0, "#00000060"), (1, "#00000000")))]


MEDAL_COLOURS = [(TORCH, GOLD_DARK), (STEEL_LIGHT, STEEL_DARK), ("#e09a5a", "#9a5a2a"), (MAGIC, MAGIC_DARK)]


def medal_art(rank):
    """Ranks 1-4: a star-rimmed medal (1), a shield (2), a round medal (3), a ribbon badge (4)."""
    face, dark = MEDAL_COLOURS[rank - 1]
    ribbon = [outlined(poly([(-14, -34), (-2, -34), (-8, -8), (-20, -12)]), BLOOD, 2),
              outlined(poly([(14, -34), (2, -34), (8, -8), (20, -12)]), BLOOD, 2)]
    if rank == 1:
        body = [outlined(star(0, 4, 26, 19, 10), dark), outlined(circle(0, 4, 17), face),
                path(star(0, 4, 10, 4, 5), fill=dark)]
    elif rank == 2:
        body = [outlined("M-20 -14 H20 V6 C20 20 8 28 0 32 C-8 28 -20 20 -20 6 Z", face),
                path("M-13 -8 H13 V6 C13 15 6 21 0 24 C-6 21 -13 15 -13 6 Z", fill=dark)]
    elif rank == 3:
        body = [outlined(circle(0, 6, 22), face), path(circle(0, 6, 15), fill=dark),
                path(circle(-6, 0, 4), fill="#ffffff60")]
    else:
        body = [outlined(rrect(-19, -12, 38, 36, 8), face), path(rrect(-12, -5, 24, 22, 5), fill=dark)]
    numeral = {1: "M-3 -4 L2 -8 V16", 2: "M-6 -4 C-4 -10 6 -10 6 -3 C6 3 -6 8 -6 16 H7",
               3: "M-6 -7 H6 L0 2 C8 2 8 16 -6 14", 4: "M4 16 V-8 L-7 8 H8"}[rank]
    return ribbon + body + [path(numeral, stroke=OUTLINE, width=4)]


def medal(name):
    c = Clip(name, 5, "A rank: frames 1-4 the medals of ranks 1 to 4, frame 5 a plain bone disc whose\n"
             "LabelRank the code writes the rank into. About 60 x 70, centred.")
    for f in range(1, 5):
        c.shape("Medal%d" % f, medal_art(f), span=(f, f))
    c.shape("Disc", [outlined(circle(0, 0, 24), BONE), path(circle(0, 0, 18), fill=BONE_SHADE)], span=(5, 5))
    c.text("LabelRank", "5", 24, TEXT_ON_PAPER, "center", (-24, -15, 48, 30), font=FONT, span=(5, 5),
           flags=("bold",))
    return c


def point_holder(name, icon):
    """A count on a dark tag, its icon on the left; the code writes LabelPoint."""
    c = Clip(name, 1, "A count with its picture, 150 x 36, centred; the code writes LabelPoint.")
    c.shape("Tag", [outlined(rrect(-75, -18, 150, 36, 10), NIGHT[3], 2)] + icon(-52, 0, 0.5))
    c.text("LabelPoint", "0", 24, TEXT_ON_DARK, "left", (-28, -15, 100, 30), font=FONT)
    return c


# ---- pictures of the categories --------------------------------------------------

def pic_skull(x, y, s):
    return skull(x, y, 0.55 * s)


def pic_star(x, y, s):
    return [outlined(star(x, y, 26 * s, 11 * s, 5), TORCH, 2)]


def pic_bones(x, y, s):
    def bone_line(a, b, c, d):
        return [path("M%s %s L%s %s" % (n(x + a * s), n(y + b * s), n(x + c * s), n(y + d * s)), stroke=OUTLINE,
                     width=12 * s), path("M%s %s L%s %s" % (n(x + a * s), n(y + b * s), n(x + c * s),
                                                            n(y + d * s)), stroke=BONE, width=7 * s)]
    return bone_line(-20, -20, 20, 20) + bone_line(20, -20, -20, 20) + [
        outlined(circle(x - 22 * s, y - 22 * s, 6 * s), BONE, 2), outlined(circle(x + 22 * s, y - 22 * s, 6 * s),
                                                                           BONE, 2)]


def pic_grave(x, y, s):
    return [outlined("M%s %s V%s A%s %s 0 0 1 %s %s V%s Z" % (n(x - 18 * s), n(y + 24 * s), n(y - 6 * s),
                                                             n(18 * s), n(18 * s), n(x + 18 * s), n(y - 6 * s),
                                                             n(y + 24 * s)), STONE, 2),
            path("M%s %s V%s M%s %s H%s" % (n(x), n(y - 14 * s), n(y + 12 * s), n(x - 9 * s), n(y - 4 * s),
                                            n(x + 9 * s)), stroke=BONE_SHADE, width=4 * s)]


def pic_coin(x, y, s):
    return [outlined(circle(x, y, 22 * s), GOLD, 2), path(circle(x, y, 15 * s), fill=GOLD_DARK),
            path(circle(x - 6 * s, y - 6 * s, 5 * s), fill=TORCH)]


def pic_status(x, y, s):
    return [outlined(poly([(x, y - 26 * s), (x + 10 * s, y - 6 * s), (x + 26 * s, y - 6 * s),
                           (x + 6 * s, y + 8 * s), (x + 14 * s, y + 26 * s), (x, y + 14 * s),
                           (x - 14 * s, y + 26 * s), (x - 6 * s, y + 8 * s), (x - 26 * s, y - 6 * s),
                           (x - 10 * s, y - 6 * s)]), POISON, 2)]


def pic_chest(x, y, s):
    return [outlined(rrect(x - 24 * s, y - 8 * s, 48 * s, 30 * s, 4 * s), "#7a5a3a", 2),
            outlined(rrect(x - 24 * s, y - 22 * s, 48 * s, 16 * s, 6 * s), "#5a3e26", 2),
            outlined(rrect(x - 5 * s, y - 10 * s, 10 * s, 12 * s, 2 * s), GOLD, 2)]


def pic_medal(x, y, s):
    return [outlined(circle(x, y + 4 * s, 18 * s), TORCH, 2), path(star(x, y + 4 * s, 9 * s, 4 * s, 5),
                                                                    fill=GOLD_DARK),
            outlined(poly([(x - 12 * s, y - 26 * s), (x - 2 * s, y - 26 * s), (x - 6 * s, y - 10 * s)]), BLOOD, 2),
            outlined(poly([(x + 12 * s, y - 26 * s), (x + 2 * s, y - 26 * s), (x + 6 * s, y - 10 * s)]), BLOOD, 2)]


def pic_trophy(x, y, s):
    return [outlined("M%s %s H%s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(x - 20 * s), n(y - 22 * s), n(x + 20 * s), n(x + 20 * s), n(y + 2 * s), n(x + 8 * s), n(y + 8 * s),
        n(x), n(y + 8 * s), n(x - 8 * s), n(y + 8 * s), n(x - 20 * s), n(y + 2 * s), n(x - 20 * s),
        n(y - 22 * s)), TORCH, 2),
        outlined(rect(x - 4 * s, y + 8 * s, 8 * s, 10 * s), GOLD_DARK, 2),
        outlined(rrect(x - 14 * s, y + 18 * s, 28 * s, 8 * s, 3 * s), GOLD_DARK, 2)]


def pic_play(x, y, s):
    """The game service: a play triangle in a ring."""
    return [outlined(circle(x, y, 22 * s), POISON_RING, 2),
            path(poly([(x - 7 * s, y - 11 * s), (x + 12 * s, y), (x - 7 * s, y + 11 * s)]), fill=BONE_LIGHT)]


POISON_RING = "#3f9a3a"


def tab_button(name, picture):
    c = Clip(name, 2, "A page tab, 150 x 64: Active (1) lit, Inactive (2) dark; a picture, no words.")
    c.label("Active", 1)
    c.label("Inactive", 2)
    c.shape("On", [outlined(rrect(-75, -32, 150, 64, 12), GOLD), path(rrect(-68, -25, 136, 20, 8),
                                                                          fill="#ffffff40")] + picture(0, 0, 1),
            span=(1, 1))
    c.shape("Off", [outlined(rrect(-75, -32, 150, 64, 12), STONE)] + picture(0, 0, 0.85), span=(2, 2))
    c.shape("Dark", [path(rrect(-72, -29, 144, 58, 10), fill="#0b090d70")], span=(2, 2))
    return c


def category_button(name, picture):
    c = Clip(name, 1, "A category button, 88 x 64, its picture on a stone plate.")
    c.shape(None, [outlined(rrect(-44, -32, 88, 64, 10), MORTAR), path(rrect(-38, -26, 76, 16, 6),
                                                                          fill="#ffffff20")] + picture(0, 2, 0.9))
    return c


def wide_button(name, color, mark):
    c = Clip(name, 1, "A button, 150 x 56, with a mark instead of a word.")
    c.shape(None, [outlined(rrect(-75, -28, 150, 56, 12), color), path(rrect(-68, -22, 136, 16, 7),
                                                                           fill="#ffffff40"),
                   path(mark, stroke=OUTLINE, width=7), path(mark, stroke=BONE_LIGHT, width=4)])
    return c


def selector(positions, size=(96, 72)):
    """The lit rim round the chosen category, one frame per category."""
    w, h = size
    return [(f, [path(rrect(x - w / 2, y - h / 2, w, h, 12), stroke=TORCH, width=5)])
            for f, (x, y) in enumerate(positions, start=1)]


# ---- the ranking page ------------------------------------------------------------

def my_labels(c):
    """The player's title and name, at the top of either page's card. The two
    pages' fields share their names and so their layout: one place serves both."""
    c.text("LabelMyTitleReward", "No Title", 24, TORCH, "center", (-145, -14, 290, 28), font=FONT, x=-312, y=-176)
    c.text("LabelMyName", "Name", 32, TEXT_ON_DARK, "center", (-145, -18, 290, 36), font=FONT, x=-312, y=-144)


RANK_CATEGORIES = [("BtnRankWeeklyKill", pic_skull), ("BtnRankLv", pic_star), ("BtnRankKill", pic_bones),
                   ("BtnRankDeath", pic_grave)]


def rank_row():
    c = Clip("BtnRankList", 1, "A ranking row, 560 x 74 centred: medal, head, level, title, name and the\n"
             "points of the ranking (hidden in the level ranking).")
    c.shape("Plate", [outlined(rrect(-280, -37, 560, 74, 10), NIGHT[3], 2),
                      path(rrect(-274, -31, 548, 14, 6), fill="#ffffff14")])
    c.clip("McRankIcon", "SymRankMedal", x=-240)
    c.shape("HeadRing", [outlined(circle(-170, 0, 30), NIGHT[1], 2)])
    p = c.clip("McProfile", "SymRankProfile", x=-170)
    p.tf.update(scale=0.8)
    c.shape("LvTag", [outlined(rrect(-128, -30, 56, 24, 6), GOLD, 2)])
    c.text("LabelLv", "1", 18, TEXT_ON_PAPER, "center", (-28, -11, 56, 22), font=FONT, x=-100, y=-18,
           flags=("bold",))
    c.text("LabelTitleReward", "No Title", 20, TORCH, "left", (0, -12, 240, 24), font=FONT, x=-62, y=-16)
    c.text("LabelName", "Name", 26, TEXT_ON_DARK, "left", (0, -15, 260, 30), font=FONT, x=-128, y=14)
    c.clip("ImgRankPointIcon", "SymRankPointIcon", x=150)
    c.clip("LabelRankPoint", "SymRankPointLabel", x=220)
    return c


def rank_point_icon():
    c = Clip("SymRankPointIcon", 1, "The points' picture of a ranking row: crossed bones.")
    c.shape(None, pic_bones(0, 0, 0.6))
    return c


def rank_point_label():
    c = Clip("SymRankPointLabel", 1, "The points of a ranking row; the code writes LabelPoint.")
    c.text("LabelPoint", "0", 26, TEXT_ON_DARK, "left", (-40, -15, 140, 30), font=FONT, flags=("bold",))
    return c


def profile():
    c = Clip("SymRankProfile", 1, "A head in a round frame; PlayerHead stops at the skin index + 1.")
    c.clip("PlayerHead", "PlayerHead", scale=0.3, y=6)
    return c


def my_profile():
    c = Clip("SymRankMyProfile", 1, "The player's own head, larger, in a bone ring.")
    c.shape("Ring", [outlined(circle(0, 0, 62), NIGHT[2], 3), path(circle(0, 0, 56), stroke=BONE_SHADE, width=3)])
    c.clip("PlayerHead", "PlayerHead", scale=0.36, y=4)
    return c


def rank_page():
    c = Clip("SymRankPage", 4, "The ranking page, one frame per ranking (WeeklyKill, Lv, Kill, Death): the\n"
             "own profile and ranks on the left, the list in the well on the right, the\n"
             "category buttons above it.")
    for f, label in enumerate(["WeeklyKill", "Lv", "Kill", "Death"], start=1):
        c.label(label, f)
    c.shape("Well", well(RANK_WELL))
    c.clip("McRankList", "SymRankList", x=RANK_LIST_AT[0], y=RANK_LIST_AT[1])
    c.shape("Cover", cover(RANK_WELL))
    # The profile card.
    c.shape("Card", [outlined(rrect(-470, -200, 330, 460, 14), NIGHT[3], 3),
                     path(rrect(-462, -192, 314, 30, 10), fill="#ffffff14")])
    c.clip("McMyProfile", "SymRankMyProfile", x=-305, y=-62)
    my_labels(c)
    c.text("LabelMyLv", "Lv 1", 26, GOLD, "center", (-150, -15, 300, 30), font=FONT, x=-305, y=34)
    rows = [("LableMyRankIcon1", "LableMyRankPoint1", pic_skull), ("LableMyRankIcon2", None, pic_star),
            ("LableMyRankIcon3", "LableMyRankPoint3", pic_bones), ("LableMyRankIcon4", "LableMyRankPoint4",
                                                                    pic_grave)]
    for i, (icon, point, pic) in enumerate(rows):
        y = 98 + i * 46
        c.clip(icon, "SymRankMedal", x=-430, y=y, scale=0.62)
        if point:
            c.clip(point, "SymRankPoint%d" % (i + 1), x=-300, y=y)
        else:
            c.shape("LvMark", pic_star(-350, y, 0.55))
    positions = [(-60 + i * 100, -210) for i in range(4)]
    for f, shapes in selector(positions):
        c.shape("Chosen%d" % f, shapes, span=(f, f))
    for (name, _), (x, y) in zip(RANK_CATEGORIES, positions):
        c.clip(name, "Sym" + name, x=x, y=y)
    c.clip("BtnRankGoogle", "SymBtnRankGoogle", x=380, y=-210)
    c.shape("Footer", [path("M-120 130 H460", stroke=PAPER_EDGE, width=3)])
    return c


# ---- the achievement page --------------------------------------------------------

ACH_CATEGORIES = [("BtnAchievementGold", pic_coin), ("BtnAchievementKill", pic_bones),
                  ("BtnAchievementDeath", pic_grave), ("BtnAchievementStatus", pic_status),
                  ("BtnAchievementEtc", pic_chest)]


def achievement_icon():
    pics = [pic_coin, pic_bones, pic_grave, pic_status, pic_star, pic_chest]
    c = Clip("SymAchievementIcon", 6, "An achievement's type: 1 gold, 2 kills, 3 deaths, 4 status, 5 unused,\n"
             "6 the rest; about 70 x 70 on a stone disc.")
    for f, pic in enumerate(pics, start=1):
        c.shape("Type%d" % f, [outlined(circle(0, 0, 34), STONE, 2)] + pic(0, 0, 1), span=(f, f))
    return c


def reward_item():
    c = Clip("McRewardItem", 4, "A reward's picture, about 300 x 300 (shown at 0.18): 1 a few coins, 2 a heap\n"
             "of coins, 3 a crystal (under 50), 4 a cluster of crystals (50 or more).")
    c.shape("Coins", [halo(0, 0, 150, GOLD, "40")] + pic_coin(0, 0, 5), span=(1, 1))
    c.shape("CoinHeap", [halo(0, 0, 150, GOLD, "50")] + pic_coin(-50, 30, 4) + pic_coin(50, 30, 4) +
            pic_coin(0, -30, 4.5), span=(2, 2))
    c.shape("Crystal", [halo(0, 0, 150, MAGIC, "40")] + gem(0, 10, 4.5), span=(3, 3))
    c.shape("Crystals", [halo(0, 0, 150, VIOLET, "50")] + gem(-60, 40, 3.2) + gem(60, 40, 3.2) + gem(0, 0, 4.8),
            span=(4, 4))
    return c


def achievement_row():
    c = Clip("BtnAchievementList", 1, "An achievement row, 600 x 108 centred: type icon, title, description,\n"
             "the reward's picture and count, the progress gauge with its figures and\n"
             "the highlight of the chosen title.")
    c.shape("Plate", [outlined(rrect(-300, -54, 600, 108, 12), NIGHT[3], 2),
                      path(rrect(-294, -48, 588, 16, 6), fill="#ffffff14")])
    c.clip("ItemSelected", "SymAchievementSelected")
    c.clip("McAchievementIcon", "SymAchievementIcon", x=-250)
    c.text("LabelTitleReward", "Title", 26, TORCH, "left", (0, -15, 360, 30), font=FONT, x=-205, y=-30,
           flags=("bold",))
    c.text("LabelDesc", "Description", 20, TEXT_ON_DARK_SECONDARY, "left", (0, -12, 380, 24), font=FONT, x=-205,
           y=2)
    c.clip("McGauge", "BarGauge", x=-205, y=32, scaleX=0.8, scaleY=0.6)
    c.clip("LabelStatusExpPercent", "SymAchievementProgress", x=-45, y=32)
    c.shape("RewardSlot", [outlined(rrect(200, -40, 84, 80, 10), NIGHT[2], 2)])
    c.clip("RewardItem", "SymRewardSlot", x=242, y=-8)
    c.clip("LabelRewardItem", "SymAchievementReward", x=242, y=26)
    return c


def achievement_selected():
    c = Clip("SymAchievementSelected", 1, "The chosen row's lit rim.")
    c.shape(None, [path(rrect(-300, -54, 600, 108, 12), stroke=TORCH, width=6),
                   path(rrect(-294, -48, 588, 96, 8), fill="#ffd36b20")])
    return c


def reward_slot():
    c = Clip("SymRewardSlot", 1, "Where the code puts the reward's picture: empty.")
    return c


def progress_label():
    c = Clip("SymAchievementProgress", 1, "The progress figures over the gauge; the code writes StatusExpPercent.")
    c.text("StatusExpPercent", "0/0", 18, TEXT_ON_DARK, "center", (-160, -11, 320, 22), font=FONT,
           outline=OUTLINE, outline_width=2)
    return c


def reward_label():
    c = Clip("SymAchievementReward", 1, "The reward's count; the code writes LabelReward.")
    c.text("LabelReward", "x10", 20, TEXT_ON_DARK, "center", (-40, -12, 80, 24), font=FONT, flags=("bold",))
    return c


def achievement_page():
    c = Clip("SymAchievementPage", 5, "The achievement page, one frame per category (Gold, Kill, Death, Status,\n"
             "Etc): the title, name and figure on the left with Save and Cancel, the\n"
             "list in the well on the right, the category buttons above it.")
    for f, label in enumerate(["Gold", "Kill", "Death", "Status", "Etc"], start=1):
        c.label(label, f)
    c.shape("Well", well(ACH_WELL))
    c.clip("McAchievementsList", "SymRankList", x=ACH_LIST_AT[0], y=ACH_LIST_AT[1])
    c.shape("Cover", cover(ACH_WELL))
    c.shape("Card", [outlined(rrect(-470, -200, 300, 460, 14), NIGHT[3], 3),
                     path(rrect(-462, -192, 284, 30, 10), fill="#ffffff14"),
                     path(ellipse(-320, 120, 80, 14), fill="#0b090d80")])
    my_labels(c)
    c.clip("PreviewPosition", "SymRewardSlot", x=-320, y=118)
    c.clip("BtnSave", "SymBtnTitleSave", x=-395, y=205, scale=0.9)
    c.clip("BtnCancel", "SymBtnTitleCancel", x=-245, y=205, scale=0.9)
    positions = [(-110 + i * 96, -250) for i in range(5)]
    for f, shapes in selector(positions):
        c.shape("Chosen%d" % f, shapes, span=(f, f))
    for (name, _), (x, y) in zip(ACH_CATEGORIES, positions):
        c.clip(name, "Sym" + name, x=x, y=y)
    c.clip("BtnAchievementGoogle", "SymBtnRankGoogle", x=400, y=-250)
    return c


# ---- the panel -------------------------------------------------------------------

def rank_list():
    c = Clip("SymRankList", 1, "A list's holder: empty; the code appends the rows.")
    return c


def contents():
    c = Clip("SymRankContentsPages", 2, "The two pages: Rank (1) and Achievements (2). The tabs span both frames\n"
             "(one instance); each page clip has its own keyframe, so a jump re-creates it.")
    c.label("Rank", 1)
    c.label("Achievements", 2)
    c.clip("McRankContents", "SymRankPage", span=(1, 1))
    c.clip("McRankContents", "SymAchievementPage", span=(2, 2))
    c.clip("BtnRank", "SymBtnRankTab", x=-390, y=-336)
    c.clip("BtnAchievements", "SymBtnAchievementTab", x=-230, y=-336)
    return c


def panel():
    appear, repeat, disappear = 1, 9, 10
    last = disappear + 7
    c = Clip("McAchievement", last, "The rankings and achievements panel: the dim, Contents with its two pages,\n"
             "the close button. Appear rises the panel in (1-8), Repeat holds (9),\n"
             "Disappear sinks it away (10-17).")
    c.label("Appear", appear)
    c.label("Repeat", repeat)
    c.label("Disappear", disappear)
    shade = c.clip("Dim", "SymRankDim", alpha=0, tween=True)
    shade.keys([(6, dict(alpha=1)), (disappear, dict(alpha=1, tween=True)), (last, dict(alpha=0))])
    moving = [c.clip("Contents", "SymRankContentsPages", tween=True),
              c.clip("BtnMenuClose", "SymBtnMenuClose", x=CLOSE_AT[0], y=CLOSE_AT[1], tween=True)]
    for child in moving:
        x, y = child.tf.get("x", 0), child.tf.get("y", 0)
        child.tf.update(x=x, y=y + 60, alpha=0)
        child.key(5, x=x, y=y - 6, alpha=1, tween=True)
        child.key(8, x=x, y=y, alpha=1)
        child.key(disappear, x=x, y=y, alpha=1, tween=True)
        child.key(last, x=x, y=y + 60, alpha=0)
    return c


def clips():
    out = [dim(), medal("SymRankMedal"), rank_list(), profile(), my_profile(), rank_point_icon(),
           rank_point_label(), rank_row(), achievement_icon(), reward_item(), achievement_selected(), reward_slot(),
           progress_label(), reward_label(), achievement_row()]
    out += [point_holder("SymRankPoint1", pic_skull), point_holder("SymRankPoint3", pic_bones),
            point_holder("SymRankPoint4", pic_grave)]
    out += [category_button("Sym" + name, pic) for name, pic in RANK_CATEGORIES + ACH_CATEGORIES]
    out += [tab_button("SymBtnRankTab", pic_medal), tab_button("SymBtnAchievementTab", pic_trophy),
            category_button("SymBtnRankGoogle", pic_play),
            wide_button("SymBtnTitleSave", POISON_RING, "M-16 0 L-4 12 L18 -12"),
            wide_button("SymBtnTitleCancel", BLOOD, "M-12 -12 L12 12 M12 -12 L-12 12")]
    out += [rank_page(), achievement_page(), contents(), panel()]
    return out


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "RankPanel.clip"), generated_by("rank_panel.py") + "\n"
          "The rankings and achievements panel: its two pages, the ranking and achievement rows\n"
          "and the reward icon.", clips())
