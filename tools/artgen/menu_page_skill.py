"""The skill page of the growth panel: frame 3 of "Contents" in "McMenu"
(see menu_panel.py for the page area and how the page is put together).

Left, the eighteen skills in three rows (Active, Buff, Passive), keys 1 to 6
from left to right; each icon is an instance of the library icon of the same
name (battle_icons.py), so the page, the slots and the battle share one
picture per skill. Bone links between neighbours show the chain a skill opens
along, and two dashed links the cross-row ones (Active 3 opens Buff 4,
Passive 2 opens Buff 3). Below, the three equip slots in a dark strip. Right,
the information box and the level-up button.

Also here: the selection mark "McSkillIconSelected". The level-up button is
the costume page's "SymBtnCostumeItemLevelUp" and its burst the status
page's "FxLevelUpButton".
"""

import math

from battle_lib import circle, outlined, poly, rrect, star
from battle_panels import inset, shade_of
from clipwriter import Clip, n, path, radial
from palette import (BONE, BONE_DARK, BONE_LIGHT, BONE_SHADE, FONT, GOLD, GOLD_DARK, MAGIC, MAGIC_DARK, MORTAR, NIGHT, OUTLINE,
                     PAPER_EDGE, STONE, TEXT_ON_DARK, TEXT_ON_DARK_SECONDARY, TEXT_ON_PAPER, TEXT_ON_PAPER_SECONDARY,
                     TORCH)

TITLE = "Skill"

TYPES = ("Active", "Buff", "Passive")
# The skill grid: column x of keys 1..6, row y of the three types, the icons' scale.
COLUMNS = [-412 + 112 * i for i in range(6)]
ROWS = {"Active": -196, "Buff": -54, "Passive": 88}
ICON_SCALE = 0.86
LEVEL_DY = 60
# The slot strip and its three sockets.
SLOT_Y = 246
SLOTS = [-330, -195, -60]
# The information box and the level-up button.
INFO = (232, -262, 368, 384)
INFO_ICON = (304, -186)
LEVEL_UP_AT = (416, 246)


def icon_name(kind, key):
    return "BtnSkill%s%d" % (kind, key)


def selection_mark():
    c = Clip("McSkillIconSelected", 1, "The mark of the touched skill: a gold frame with corner sparks around a\n"
             "96-unit icon, centred on its origin.")
    ring = rrect(-58, -58, 116, 116, 22) + " " + rrect(-50, -50, 100, 100, 17)
    c.shape(None, [path(rrect(-64, -64, 128, 128, 26), fill=radial(0, 0, 70, (0, "#ffd36b00"), (0.75, "#ffd36b00"),
                                                                   (0.9, "#ffd36b70"), (1, "#ffd36b00"))),
                   outlined(ring, GOLD, 2.5, evenodd=True),
                   path(rrect(-56, -56, 112, 112, 20), stroke=TORCH, width=2)])
    c.shape(None, [path(star(x, y, 13, 4, 4), fill=TORCH) for x, y in ((-54, -54), (54, -54), (54, 54), (-54, 54))]
            + [path(star(x, y, 13, 4, 4), stroke=OUTLINE, width=1.5) for x, y in ((-54, -54), (54, 54))])
    return c


def equip_slot(number):
    c = Clip("SymBtnSkillEquip%d" % number, 2, "Equip slot %d: a stone socket that holds a 96-unit icon, centred.\n"
             "Active 1 (filled: the code puts the icon in), Inactive 2 (empty: a dark hollow\n"
             "with the slot's number)." % number)
    c.label("Active", 1)
    c.label("Inactive", 2)
    c.shape("Socket", [path(rrect(-50, -50, 100, 100, 18), fill=NIGHT[1]),
                       path(rrect(-50, -50, 100, 100, 18) + " " + rrect(-46, -42, 92, 88, 16), fill="#00000060",
                            evenodd=True)])
    c.shape("Number", [path(circle(0, 0, 24), fill=NIGHT[3]), path(circle(0, 0, 24), stroke=MORTAR, width=2)],
            span=(2, 2))
    c.text(None, str(number), 34, TEXT_ON_DARK_SECONDARY, "center", (-24, -20, 48, 40), span=(2, 2), font=FONT,
           flags=("bold",))
    c.shape("Frame", [outlined(rrect(-58, -58, 116, 116, 22) + " " + rrect(-50, -50, 100, 100, 18), STONE, 3,
                               evenodd=True),
                      path(rrect(-58, -58, 116, 116, 22) + " " + rrect(-50, -50, 100, 100, 18), stroke=MORTAR,
                           width=2, evenodd=True),
                      path("M-44 -55 H44", stroke="#ffffff30", width=2)])
    c.text("CoolTime", "", 30, TEXT_ON_DARK, "center", (-48, -20, 96, 40), span=(1, 1), flags=("bold",))
    return c


def skill_info():
    x, y, w, h = INFO
    c = Clip("SymSkillInfo", 2, "The skill information box: the icon spot SkillInfoPostion, the level, the\n"
             "name and two descriptions. Frame 1 for other languages, frame 2 for English\n"
             "(longer lines, a smaller size).")
    c.shape(None, inset(x, y, w, h, 12))
    c.shape(None, [outlined(rrect(x + 16, y + 18, 112, 112, 18), NIGHT[2], 3),
                   path(rrect(x + 22, y + 24, 100, 100, 14), fill=NIGHT[1])])
    c.shape(None, [path("M%s %s H%s" % (n(x + 18), n(y + 150), n(x + w - 18)), stroke=PAPER_EDGE, width=2)])
    c.clip("SkillInfoPostion", "SymEmptyHolder", x=INFO_ICON[0], y=INFO_ICON[1])
    for frame, size, desc_size in ((1, 30, 24), (2, 28, 21)):
        span = (frame, frame)
        c.text("LabelSkillInfoLv", "Lv 1", size, GOLD_DARK, "left", (0, -18, 212, 36), span=span, font=FONT,
               flags=("bold",), x=x + 142, y=y + 44)
        c.text("LabelSkillInfoName", "Stab", size, TEXT_ON_PAPER, "left", (0, -20, 212, 64), span=span, font=FONT,
               flags=("bold", "multiline", "wrap"), x=x + 142, y=y + 76)
        c.text("LabelSkillInfoDesc1", "", desc_size, TEXT_ON_PAPER, "left", (0, 0, w - 36, 96), span=span,
               font=FONT, flags=("multiline", "wrap"), x=x + 18, y=y + 160)
        c.text("LabelSkillInfoDesc2", "", desc_size, TEXT_ON_PAPER_SECONDARY, "left", (0, 0, w - 36, 112),
               span=span, font=FONT, flags=("multiline", "wrap"), x=x + 18, y=y + 262)
    return c


def link(x1, y1, x2, y2):
    """A bone link between two icons along the chain."""
    ang = math.atan2(y2 - y1, x2 - x1)
    nx, ny = -math.sin(ang) * 4, math.cos(ang) * 4
    shaft = poly([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)])
    knobs = " ".join(circle(x, y, 6) for x, y in ((x1, y1), (x2, y2)))
    return [outlined(knobs, BONE_SHADE, 2.5), outlined(shaft, BONE_SHADE, 2.5), path(shaft, fill=BONE_SHADE)]


def dashed(x1, y1, x2, y2, dash=12, gap=9):
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    out, at = [], 0.0
    while at < length:
        end = min(at + dash, length)
        out.append("M%s %s L%s %s" % (n(x1 + ux * at), n(y1 + uy * at), n(x1 + ux * end), n(y1 + uy * end)))
        at = end + gap
    return [path(" ".join(out), stroke=shade_of(PAPER_EDGE, 0.8), width=5),
            path(circle(x2, y2, 5), fill=shade_of(PAPER_EDGE, 0.8))]


def grid_backdrop():
    """The skills' well, the rows' bands (the type's tile colour, faint) and the chain's links."""
    half = 48 * ICON_SCALE
    out = inset(-470, -262, 686, 434, 12)
    bands = {"Active": "#c8741e", "Buff": "#3a7fd6", "Passive": "#5a3a7a"}
    for kind in TYPES:
        y = ROWS[kind]
        out.append(path(rrect(-460, y - 54, 666, 108 + 28, 14), fill=bands[kind] + "22"))
        out.append(path(rrect(-460, y - 54, 666, 108 + 28, 14), stroke=bands[kind] + "55", width=2))
    for kind in TYPES:
        y = ROWS[kind]
        for i in range(5):
            out += link(COLUMNS[i] + half - 2, y, COLUMNS[i + 1] - half + 2, y)
    # Active 3 opens Buff 4; Passive 2 opens Buff 3.
    out += dashed(COLUMNS[2] + half * 0.6, ROWS["Active"] + half * 0.6, COLUMNS[3] - half * 0.6,
                  ROWS["Buff"] - half * 0.6)
    out += dashed(COLUMNS[1] + half * 0.6, ROWS["Passive"] - half * 0.6, COLUMNS[2] - half * 0.6,
                  ROWS["Buff"] + half * 0.6)
    return out


def slot_strip():
    left, right = -470, 216
    top, bottom = SLOT_Y - 70, SLOT_Y + 70
    out = [outlined(rrect(left, top, right - left, bottom - top, 14), NIGHT[3]),
           path(rrect(left + 6, top + 6, right - left - 12, 18, 8), fill="#ffffff10")]
    # A bone rail the three sockets hang on, and chains to the right of it.
    out.append(path("M%s %s H%s" % (n(SLOTS[0]), n(SLOT_Y), n(SLOTS[-1])), stroke=BONE_DARK, width=8))
    for i in range(3):
        cx = 40 + 48 * i
        out.append(outlined(rrect(cx - 18, SLOT_Y - 26, 36, 52, 10), NIGHT[2], 2.5))
        out.append(path(star(cx, SLOT_Y, 12, 4, 4), fill=[MAGIC, "#3a7fd6", "#b58cff"][i]))
    return out


def add_to(contents, frame):
    """Puts the page's children on Contents' frame."""
    span = (frame, frame)
    contents.shape(None, grid_backdrop(), span=span)
    contents.shape(None, slot_strip(), span=span)
    for kind in TYPES:
        for key in range(1, 7):
            x, y = COLUMNS[key - 1], ROWS[kind]
            contents.clip(icon_name(kind, key), icon_name(kind, key), span=span, x=x, y=y, scale=ICON_SCALE)
            contents.text("LabelSkillLv%s%d" % (kind, key), "Lv 0", 24, TEXT_ON_PAPER, "center", (-50, -15, 100, 30),
                          span=span, font=FONT, flags=("bold",), x=x, y=y + LEVEL_DY)
    for number, x in enumerate(SLOTS, start=1):
        contents.clip("BtnSkillEquip%d" % number, "SymBtnSkillEquip%d" % number, span=span, x=x, y=SLOT_Y)
    contents.clip("SkillInfo", "SymSkillInfo", span=span)
    x, y, w, h = INFO
    contents.text("LabelSkillInfoInit", "Tap a skill icon\nto see its information.", 26, TEXT_ON_PAPER_SECONDARY,
                  "center", (-(w - 40) / 2, -40, w - 40, 80), span=span, font=FONT, flags=("multiline", "wrap"),
                  x=x + w / 2, y=y + h / 2 + 30)
    contents.clip("BtnCostumeItemLevelUp", "SymBtnCostumeItemLevelUp", span=span, x=LEVEL_UP_AT[0],
                  y=LEVEL_UP_AT[1])


def clips():
    """The symbols the page's children use."""
    return [selection_mark()] + [equip_slot(i) for i in (1, 2, 3)] + [skill_info()]
