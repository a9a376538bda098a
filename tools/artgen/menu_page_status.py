"""The status page of the growth panel: frame 1 of "Contents" in "McMenu"
(see menu_panel.py for the page area and how the page is put together),
and the two effects of a bought point and a bought level.

The page, in the panel's coordinates: on the left the portrait well where the
preview figure stands (CharacterPosition, its feet) under the level and name
plaque with the rename button; on the right the experience bar, the three
status rows (icon, value, costume bonus, the button that spends a point and
shows the status level), and along the foot the points left and the gold
button that buys a level. Static pieces sit inside one named clip, so that
their cached pictures never meet another page's.
"""

import math

from battle_fx_skills import WHITE_HOT
from battle_lib import circle, ellipse, gauge, glow, needle, outlined, poly, rays, rect, ring, rnd, rrect, star
from battle_panels import inset
from clipwriter import Clip, path, radial
from lobby_lib import gem, skull
from palette import (BLOOD, BLOOD_DARK, BONE_DARK, BONE_LIGHT, BONE_SHADE, FONT, GOLD, GOLD_DARK, MAGIC, MORTAR,
                     NIGHT, OUTLINE, PAPER, PAPER_EDGE, POISON, STEEL, STEEL_DARK, STEEL_LIGHT, STONE, TEXT_ON_DARK,
                     TEXT_ON_PAPER, TORCH)

TITLE = "Status"

# The portrait well and the plaque above it.
WELL = (-462, -150, 312, 452)
PLAQUE = (-462, -254, 312, 92)
FEET = (-306, 262)
RENAME_AT = (-194, -208)
# The right column: the experience bar, three status rows, the foot.
RIGHT_X, RIGHT_W = -122, 712
EXP_Y = -192
ROW_TOP, ROW_H, ROW_GAP = -128, 96, 12
ROWS = [("Att", "StatusAttack", "ATTACK : 7-13", "StatusAttackAddPoint", "(+3)", "LabelStatusAttPoint",
         "StatusAttPoint"),
        ("Def", "StatusDefence", "DEFENCE : 0", "StatusDefenceAddPoint", "", "LabelStatusDefPoint", "DefPoint"),
        ("Hp", "StatusHp", "HP : 50", "StatusHpAddPoint", "(-2)", "LabelStatusHpPoint", "HpPoint")]
BUTTON_X = 520
FOOT_Y = 262
LEVEL_UP_AT = (440, FOOT_Y)

STATUS_BUTTON = (136, 90)
LEVEL_UP_BUTTON = (288, 92)


def row_y(i):
    return ROW_TOP + i * (ROW_H + ROW_GAP) + ROW_H / 2


# --- icons -----------------------------------------------------------------

def sword_icon(x, y, s=1.0):
    def p(px, py):
        return (x + px * s, y + py * s)
    blade = poly([p(-4, 14), p(-4, -26), p(0, -34), p(4, -26), p(4, 14)])
    guard = rrect(x - 17 * s, y + 12 * s, 34 * s, 7 * s, 3 * s)
    grip = rect(x - 3.5 * s, y + 19 * s, 7 * s, 12 * s)
    return [outlined(blade, STEEL_LIGHT, 2.5), path(poly([p(0, -32), p(4, -26), p(4, 14), p(0, 14)]), fill=STEEL),
            outlined(guard, GOLD, 2.5), outlined(grip, BONE_DARK, 2.5), outlined(circle(x, y + 34 * s, 4.5 * s),
                                                                             GOLD, 2.5)]


def shield_icon(x, y, s=1.0):
    def p(px, py):
        return (x + px * s, y + py * s)
    outer = "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        *p(-24, -22), *p(0, -32), *p(24, -22), *p(26, 8), *p(0, 32), *p(-26, 8), *p(-24, -22), *p(-24, -22),
        *p(-24, -22))
    return [outlined(outer, STEEL, 2.5),
            path("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (*p(0, -27), *p(0, 27), *p(20, 6), *p(19, -19)),
                 fill=STEEL_DARK),
            outlined(circle(x, y, 8 * s), GOLD, 2.5), path(circle(x - 2 * s, y - 2 * s, 3 * s), fill=TORCH)]


def heart_icon(x, y, s=1.0):
    d = ("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" %
         (x, y + 26 * s, x - 34 * s, y + 2 * s, x - 22 * s, y - 30 * s, x, y - 14 * s,
          x + 22 * s, y - 30 * s, x + 34 * s, y + 2 * s, x, y + 26 * s))
    return [outlined(d, BLOOD, 2.5),
            path("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" % (x + 2 * s, y + 22 * s, x + 26 * s, y + 2 * s,
                                                                   x + 18 * s, y - 20 * s, x + 2 * s, y - 10 * s),
                 fill=BLOOD_DARK),
            path(ellipse(x - 11 * s, y - 12 * s, 6 * s, 4 * s), fill="#ffffff60")]


def quill_icon(x, y, s=1.0):
    """A bone quill over a line: the rename button's sign."""
    vane = ("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" %
            (x - 14 * s, y + 14 * s, x - 10 * s, y - 6 * s, x + 4 * s, y - 20 * s, x + 18 * s, y - 22 * s,
             x + 14 * s, y - 8 * s, x + 2 * s, y + 6 * s, x - 14 * s, y + 14 * s))
    return [outlined(vane, BONE_LIGHT, 2.5),
            path("M%.1f %.1f L%.1f %.1f" % (x - 18 * s, y + 20 * s, x + 12 * s, y - 14 * s), stroke=BONE_DARK,
                 width=2.5),
            path("M%.1f %.1f H%.1f" % (x - 20 * s, y + 22 * s, x + 6 * s), stroke=OUTLINE, width=3)]


def plus_sign(x, y, r, color=BONE_LIGHT):
    return [path("M%.1f %.1f V%.1f M%.1f %.1f H%.1f" % (x, y - r, y + r, x - r, y, x + r), stroke=OUTLINE,
                 width=r * 0.9 + 3),
            path("M%.1f %.1f V%.1f M%.1f %.1f H%.1f" % (x, y - r, y + r, x - r, y, x + r), stroke=color,
                 width=r * 0.9)]


def up_arrow(x, y, s=1.0, color=BONE_LIGHT):
    pts = [(0, -22), (20, 0), (8, 0), (8, 20), (-8, 20), (-8, 0), (-20, 0)]
    return [outlined(poly([(x + px * s, y + py * s) for px, py in pts]), color, 2.5)]


def coin(x, y, r=15):
    return [outlined(circle(x, y, r), GOLD, 2.5), path(circle(x, y, r * 0.62), fill=TORCH),
            path("M%.1f %.1f V%.1f" % (x, y - r * 0.35, y + r * 0.35), stroke=GOLD_DARK, width=3)]


# --- the page's own symbols -------------------------------------------------

def face(w, h, fill, dark, r=10):
    """A button face centred on its origin: the fill, its shade along the foot, a glint."""
    return [outlined(rrect(-w / 2, -h / 2, w, h, r), fill),
            path(rrect(-w / 2 + 3, h / 2 - 3 - h * 0.26, w - 6, h * 0.26, r * 0.6), fill=dark),
            path(rrect(-w / 2 + 10, -h / 2 + 6, w - 20, h * 0.16, 4), fill="#ffffff38")]


def status_buttons():
    out = []
    w, h = STATUS_BUTTON
    for key, _, _, _, _, holder, field in ROWS:
        label = Clip("SymLabelStatus%sPoint" % key, 1, "The %s level on its status button." % key.lower())
        label.text(field, "12", 34, TEXT_ON_PAPER, "center", (-34, -20, 68, 40), font=FONT, flags=("bold",))
        out.append(label)
        c = Clip("SymBtnStatus%s" % key, 2, "Spends a point on %s: a gold button with a bone plus and the level\n"
                 "in a paper window. Active 1, Inactive 2 (stone, a size of its own so its\n"
                 "picture is its own)." % key.lower())
        c.label("Active", 1)
        c.label("Inactive", 2)
        c.shape("Lit", face(w, h, GOLD, GOLD_DARK) + plus_sign(-w / 2 + 34, -2, 15) +
                [outlined(rrect(-2, -h / 2 + 12, w / 2 - 10, h - 28, 8), PAPER, 2.5)], span=(1, 1))
        c.shape("Dim", face(w - 4, h - 4, MORTAR, STONE) + plus_sign(-w / 2 + 34, -2, 15, BONE_DARK) +
                [outlined(rrect(-2, -h / 2 + 13, w / 2 - 11, h - 30, 8), BONE_SHADE, 2.5)], span=(2, 2))
        c.clip(holder, label.name, x=w / 4 - 4, y=-4)
        out.append(c)
    return out


def level_up_button():
    w, h = LEVEL_UP_BUTTON
    c = Clip("SymBtnStatusLevelUp", 2, "Buys a level for gold: a wide gold button with a bone arrow and \"Lv UP\",\n"
             "the price (LabelGold/Gold) in a dark purse. Active 1, Inactive 2.")
    c.label("Active", 1)
    c.label("Inactive", 2)
    purse = [outlined(rrect(2, -26, 132, 52, 26), NIGHT[1], 2.5), path(rrect(6, -22, 124, 12, 8), fill="#ffffff12")]
    c.shape("Lit", face(w, h, GOLD, GOLD_DARK) + up_arrow(-w / 2 + 30, -2, 1.1) + purse + coin(26, 0, 14),
            span=(1, 1))
    c.shape("Dim", face(w - 4, h - 4, MORTAR, STONE) + up_arrow(-w / 2 + 30, -2, 1.1, BONE_DARK) + purse +
            coin(26, 0, 14), span=(2, 2))
    c.text(None, "Lv UP", 30, OUTLINE, "center", (-44, -20, 88, 40), font=FONT, flags=("bold",), x=-w / 2 + 98,
           y=0)
    c.clip("LabelGold", "SymLabelGold", x=44, y=0, scale=0.7)
    return c


def rename_button():
    c = Clip("SymBtnRename", 1, "Renames for crystals: a round stone button with a bone quill and the\n"
             "price, ten crystals, on a tag.")
    c.shape(None, [outlined(circle(0, 0, 44), MORTAR),
                   path("M-36 24 A42 42 0 0 0 36 24 A44 44 0 0 1 -36 24 Z", fill=STONE),
                   path(ellipse(-14, -26, 16, 7), fill="#ffffff30")] + quill_icon(0, -8, 1.15) +
            [outlined(rrect(-24, 20, 52, 24, 12), NIGHT[1], 2)] + gem(-11, 32, 0.34))
    c.text(None, "10", 20, TEXT_ON_DARK, "center", (-2, 20, 30, 24), font=FONT, flags=("bold",))
    return c


def exp_gauge():
    return gauge("SymStatusExpGauge", RIGHT_W - 24, 34, MAGIC, NIGHT[2],
                 "The status page's experience bar (100 frames, frame n = n %); its fill grows from x = 0.")


def label_holders():
    out = []
    c = Clip("SymLabelStatusLv", 1, "The level on the plaque.")
    c.text("StatusLv", "Lv 12", 36, TORCH, "left", (0, -22, 150, 44), font=FONT, flags=("bold",))
    out.append(c)
    c = Clip("SymLabelStatusName", 1, "The skeleton's name on the plaque.")
    c.text("StatusName", "Bonny", 30, TEXT_ON_DARK, "left", (0, -19, 224, 38), font=FONT)
    out.append(c)
    return out


def backdrop():
    """Everything of the page that never changes, in one clip."""
    c = Clip("SymStatusPageBack", 1, "The status page's fixed art: the portrait well with its arch, torchlight\n"
             "and floor, the plaque, the experience tray, the three row wells with their\n"
             "icons, and the points badge.")
    wx, wy, ww, wh = WELL
    # The well: a dark alcove of stone under an arch, the torch's glow, the floor the figure stands on.
    c.shape("Well", [
        outlined(rrect(wx, wy, ww, wh, 12), NIGHT[2]),
        path(rrect(wx + 6, wy + 6, ww - 12, wh - 12, 8), fill=radial(wx + ww / 2, wy + wh * 0.45, ww * 0.8,
                                                                    (0, NIGHT[4]), (1, NIGHT[1]))),
    ])
    bricks = []
    for row in range(7):
        y = wy + 20 + row * 40
        off = 0 if row % 2 == 0 else 26
        for col in range(7):
            x = wx + 14 + off + col * 52
            if x + 44 > wx + ww - 10:
                continue
            bricks.append(rrect(x, y, 44, 30, 4))
    c.shape("Bricks", [path(" ".join(bricks), fill="#4a415230"), path(" ".join(bricks), stroke="#5e546840",
                                                                      width=1.5)])
    cx = wx + ww / 2
    c.shape("Torchlight", [glow(150, TORCH, "40", cx, wy + 150)], blend="add")
    c.shape("Floor", [
        path("M%.1f %.1f H%.1f V%.1f Q%.1f %.1f %.1f %.1f Z" % (wx + 6, FEET[1] - 8, wx + ww - 6, wy + wh - 6,
                                                               cx, wy + wh + 2, wx + 6, wy + wh - 6),
             fill=STONE),
        path("M%.1f %.1f H%.1f" % (wx + 6, FEET[1] - 8, wx + ww - 6), stroke=MORTAR, width=3),
        path(ellipse(FEET[0], FEET[1] + 2, 70, 11), fill="#0b090d70"),
    ])
    # Gold fittings on the well's corners.
    fit = []
    for (x, y, sx, sy) in ((wx, wy, -1, -1), (wx + ww, wy, 1, -1), (wx, wy + wh, -1, 1), (wx + ww, wy + wh, 1, 1)):
        k = 30
        pts = [(x, y), (x - sx * k, y), (x - sx * k, y - sy * 8), (x - sx * 8, y - sy * 8), (x - sx * 8, y - sy * k),
               (x, y - sy * k)]
        fit.append(outlined(poly(pts), GOLD, 2.5))
        fit.append(path(circle(x - sx * 6, y - sy * 6, 3), fill=TORCH))
    c.shape("Fittings", fit)

    # The plaque: the header colour with gold trim.
    px, py, pw, ph = PLAQUE
    c.shape("Plaque", [
        path(rrect(px, py + 5, pw, ph, 12), fill="#00000040"),
        outlined(rrect(px, py, pw, ph, 12), NIGHT[4]),
        path(rrect(px + 5, py + 5, pw - 10, ph - 10, 8), stroke=GOLD_DARK, width=2),
        path(rrect(px + 8, py + 8, pw - 16, 14, 6), fill="#ffffff10"),
    ] + skull(px + 30, py + 30, 0.34))

    # The experience tray: a paper well with the EXP title line above the bar.
    c.shape("ExpTray", inset(RIGHT_X, EXP_Y - 58, RIGHT_W, 96))

    # The three row wells, each with its icon on a dark round tile.
    icons = [sword_icon, shield_icon, heart_icon]
    for i, draw in enumerate(icons):
        y = row_y(i)
        c.shape("Row%d" % (i + 1), inset(RIGHT_X, y - ROW_H / 2, RIGHT_W, ROW_H) + [
            path("M%.1f %.1f V%.1f" % (RIGHT_X + 520, y - ROW_H / 2 + 14, y + ROW_H / 2 - 14),
                 stroke=PAPER_EDGE, width=2),
            outlined(circle(RIGHT_X + 50, y, 34), NIGHT[3]),
            path(circle(RIGHT_X + 50, y, 28), fill=radial(RIGHT_X + 44, y - 8, 30, (0, NIGHT[4]), (1, NIGHT[2]))),
        ] + draw(RIGHT_X + 50, y, 0.95))

    # The points badge at the foot: a dark pill with a bone star.
    c.shape("PointBadge", [
        outlined(rrect(RIGHT_X, FOOT_Y - 32, 300, 64, 32), NIGHT[1]),
        path(rrect(RIGHT_X + 6, FOOT_Y - 26, 288, 14, 8), fill="#ffffff10"),
        outlined(star(RIGHT_X + 34, FOOT_Y, 20, 9, 5), TORCH, 2.5),
    ])
    return c


# --- effects ---------------------------------------------------------------

def fx_status_up():
    c = Clip("FxStatusUpButton", 16, "A status point spent: a torch flash over the button, a ring and a plus\n"
             "rising out of it, sparks thrown upwards. Centred on the button's origin.")
    c.shape(None, [glow(70, TORCH, "d0")], blend="add", scale=0.5, tween=True) \
        .keys([(3, dict(scale=1.1, tween=True)), (12, dict(scale=1.3, alpha=0))])
    c.shape(None, [path(ring(0, 0, 60, 55), fill=TORCH + "c0", evenodd=True)], blend="add", scale=0.5,
            tween=True).keys([(3, dict(scale=1, tween=True)), (11, dict(scale=1.6, alpha=0))])
    c.shape(None, [path("M0 -20 V20 M-20 0 H20", stroke=WHITE_HOT, width=10)], blend="add", scale=0.6,
            tween=True).keys([(3, dict(scale=1.2, y=-20, tween=True)), (14, dict(scale=1, y=-80, alpha=0))])
    rand = rnd(16)
    for i in range(10):
        a = -160 + i * 15.5 + (rand() - 0.5) * 8
        rad = math.radians(a)
        reach = 70 + rand() * 40
        start, end = 1 + i % 3, 11 + int(rand() * 5)
        color = (WHITE_HOT, TORCH, GOLD)[i % 3]
        sp = c.shape(None, [path(needle(16 + rand() * 8, 4), fill=color)], span=(start, end), blend="add",
                     x=math.cos(rad) * 20, y=math.sin(rad) * 20, rotation=a, scaleX=0.5, tween=True)
        sp.keys([(start + 4, dict(x=math.cos(rad) * reach * 0.7, y=math.sin(rad) * reach * 0.7, scaleX=1,
                                  rotation=a + 6, tween=True)),
                 (end, dict(x=math.cos(rad) * reach, y=math.sin(rad) * reach + 18, scaleX=0.3, rotation=a + 18,
                            alpha=0))])
    return c


def fx_level_up():
    c = Clip("FxLevelUpButton", 22, "A level bought: a gold burst of rays behind the button, two rings and a\n"
             "bone arrow shooting up, embers falling. Centred on the button's origin.")
    c.shape(None, [path(rays(16, 30, 190, 8, seed=22), fill=GOLD + "b0")], blend="add", scale=0.3, tween=True) \
        .keys([(4, dict(scale=1, rotation=12, tween=True)), (18, dict(scale=1.2, rotation=30, alpha=0))])
    c.shape(None, [glow(130, TORCH, "e0")], blend="add", scale=0.4, scaleY=0.3, tween=True) \
        .keys([(3, dict(scale=1.1, scaleY=0.7, tween=True)), (16, dict(scale=1.3, scaleY=0.8, alpha=0))])
    for k, (r, color, start) in enumerate(((120, TORCH, 1), (90, WHITE_HOT, 4))):
        c.shape(None, [path(ring(0, 0, r, r - 5), fill=color + "c0", evenodd=True)], span=(start, start + 12),
                blend="add", scale=0.4, scaleY=0.3, tween=True) \
            .keys([(start + 3, dict(scale=1, scaleY=0.8, tween=True)),
                   (start + 12, dict(scale=1.5, scaleY=1.1, alpha=0))])
    c.shape(None, [path(poly([(0, -40), (34, 0), (14, 0), (14, 34), (-14, 34), (-14, 0), (-34, 0)]),
                        fill=WHITE_HOT)], blend="add", scale=0.5, y=0, tween=True) \
        .keys([(4, dict(scale=1.1, y=-40, tween=True)), (20, dict(scale=0.9, y=-150, alpha=0))])
    rand = rnd(23)
    for i in range(14):
        a = -170 + i * 12 + (rand() - 0.5) * 6
        rad = math.radians(a)
        reach = 110 + rand() * 70
        start, end = 2 + i % 3, 15 + int(rand() * 7)
        color = (TORCH, GOLD, WHITE_HOT)[i % 3]
        sp = c.shape(None, [path(circle(0, 0, 4 + rand() * 3), fill=color)], span=(start, end), blend="add",
                     x=math.cos(rad) * 30, y=math.sin(rad) * 30, tween=True)
        sp.keys([(start + 5, dict(x=math.cos(rad) * reach * 0.8, y=math.sin(rad) * reach * 0.8, tween=True)),
                 (end, dict(x=math.cos(rad) * reach, y=math.sin(rad) * reach * 0.8 + 60, scale=0.4, alpha=0))])
    return c


def clips():
    """The symbols the page's children use, and the two effects."""
    return (status_buttons() + [level_up_button(), rename_button(), exp_gauge()] + label_holders() +
            [backdrop(), fx_status_up(), fx_level_up()])


def add_to(contents, frame):
    """Puts the page's children on Contents' frame."""
    span = (frame, frame)
    contents.clip("StatusPageBack", "SymStatusPageBack", span=span)
    contents.clip("CharacterPosition", "SymEmptyHolder", span=span, x=FEET[0], y=FEET[1])
    px, py, pw, ph = PLAQUE
    contents.clip("LabelStatusLv", "SymLabelStatusLv", span=span, x=px + 56, y=py + 28)
    contents.clip("LabelStatusName", "SymLabelStatusName", span=span, x=px + 18, y=py + 66)
    contents.clip("BtnRename", "SymBtnRename", span=span, x=RENAME_AT[0], y=RENAME_AT[1])

    contents.text("StatusExp", "EXP 1350/2100", 28, TEXT_ON_PAPER, "left", (0, -18, 460, 36), span=span, font=FONT,
                  x=RIGHT_X + 18, y=EXP_Y - 34)
    contents.clip("BarStatusExp", "SymStatusExpGauge", span=span, x=RIGHT_X + 12, y=EXP_Y + 12)
    contents.clip("LabelStatusExpPercent", "SymLabelStatusExpPercent", span=span, x=RIGHT_X + RIGHT_W / 2,
                  y=EXP_Y + 12)

    for i, (key, value_name, value, bonus_name, bonus, _, _) in enumerate(ROWS):
        y = row_y(i)
        contents.text(value_name, value, 32, TEXT_ON_PAPER, "left", (0, -20, 300, 40), span=span, font=FONT,
                      x=RIGHT_X + 100, y=y)
        contents.text(bonus_name, bonus, 30, POISON if bonus.startswith("(+") else BLOOD, "left",
                      (0, -19, 110, 38), span=span, font=FONT, flags=("bold",), x=RIGHT_X + 400, y=y)
        contents.clip("BtnStatus" + key, "SymBtnStatus" + key, span=span, x=RIGHT_X + 614, y=y)

    contents.text("StatusPoint", "POINT: 3", 34, TORCH, "left", (0, -21, 230, 42), span=span, font=FONT,
                  flags=("bold",), x=RIGHT_X + 64, y=FOOT_Y)
    contents.clip("BtnStatusLevelUp", "SymBtnStatusLevelUp", span=span, x=LEVEL_UP_AT[0], y=LEVEL_UP_AT[1])
