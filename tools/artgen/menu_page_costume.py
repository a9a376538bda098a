"""The costume page of the growth panel: frame 2 of "Contents" in "McMenu"
(see menu_panel.py for the page area and how the page is put together).

Left, the dressing alcove with the preview figure (McCostumePreviewPosition),
Cancel and Save under it; right, the tab clip McMenuCostume: four part tabs,
the two view buttons and the sideways list McCostumeList, one instance over
its four frames at x -342, in a recessed tray; under the tray the level-up
button. The list has no mask: the code hides an item once it has slid a
column left of the first column's place, where it lies wholly under the
alcove, and a dark end cap on the right covers the frame's edge.

Also the list items McCostumeItem (320 x 140) and McCostumeItemThum
(130 x 140) with the price icon McCostumeIconMoney, and the shared level-up
button SymBtnCostumeItemLevelUp (its effect FxLevelUpButton is the status page's).

The page's own sounds (tabClick, negativeButton) are written by
    python3 tools/artgen/menu_page_costume.py
"""

from battle_lib import circle, glow, outlined, poly, rect, rrect, star
from battle_panels import button_art, shade_of
from battle_sounds import layer, sfx
from clipwriter import Clip, n, path, radial
from lobby_lib import gem, skull
from palette import (BONE, BONE_LIGHT, FONT, GOLD, GOLD_DARK, MORTAR, NIGHT, OUTLINE, PAPER, PAPER_EDGE, POISON,
                     STEEL, STEEL_DARK, STEEL_LIGHT, STONE, TEXT_ON_PAPER, TEXT_ON_PAPER_SECONDARY, TORCH)

TITLE = "Costume"

# Where the tab clip stands in Contents; the list's first column then sits at Contents x 20.
COSTUME_AT = (197, -40)
LIST_AT = (-342, -150)
# The alcove, which is also the cover the items slide under: Contents x -492..-142.
ALCOVE = (-492, -255, 350, 410)
PREVIEW_AT = (-317, 118)
TAB_Y = -192
TAB_XS = (-262, -132, -2, 128)
VIEW_XS = (300, 366)
ITEM_W, ITEM_H = 320, 140
THUM_W = 130


def coin(x, y, r=15):
    return [outlined(circle(x, y, r), GOLD, 2.5), path(circle(x, y, r * 0.62), fill=TORCH),
            path("M%s %s V%s" % (n(x), n(y - r * 0.35), n(y + r * 0.35)), stroke=GOLD_DARK, width=3)]


def icon_money():
    c = Clip("McCostumeIconMoney", 2, "The price's currency: 1 a gold coin, 2 a crystal.")
    c.shape("Gold", coin(0, 0, 14), span=(1, 1))
    c.shape("Crystal", gem(0, 0, 0.55), span=(2, 2))
    return c


def price_label():
    c = Clip("SymLabelCostumeListGold", 1, "An item's price; one field y in the list item and the thumbnail.")
    c.text("Gold", "3000", 24, TEXT_ON_PAPER, "left", (0, -15, 110, 30), font=FONT, flags=("bold",))
    return c


def selected_mark(w, h):
    c = Clip("SymCostumeItemSelected%d" % w, 1, "The selection mark of a %d-wide item: a gold glowing rim." % w)
    x, y = -w / 2 - 5, -h / 2 - 5
    c.shape(None, [path(rrect(x - 4, y - 4, w + 18, h + 18, 16) + " " + rrect(x + 2, y + 2, w + 6, h + 6, 12),
                        fill="#ffd36b50", evenodd=True),
                   path(rrect(x, y, w + 10, h + 10, 14) + " " + rrect(x + 5, y + 5, w, h, 10), fill=GOLD,
                        evenodd=True),
                   path(rrect(x, y, w + 10, h + 10, 14), stroke=OUTLINE, width=2),
                   path(rrect(x + 5, y + 5, w, h, 10), stroke=GOLD_DARK, width=1.5)])
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        c.shape(None, [path(star(sx * (w / 2 + 1), sy * (h / 2 + 1), 9, 3, 4), fill=BONE_LIGHT)])
    return c


def card(w, h):
    """An item's card: a paper tile with its edge band, a shadow and the outline."""
    x, y = -w / 2, -h / 2
    return [path(rrect(x, y + 4, w, h, 10), fill="#00000040"),
            outlined(rrect(x, y, w, h, 10), PAPER),
            path(rrect(x + 3, y + 3, w - 6, h - 6, 8) + " " + rrect(x + 7, y + 7, w - 14, h - 14, 5),
                 fill=PAPER_EDGE, evenodd=True)]


def picture_well(x, y, w, h):
    return [outlined(rrect(x, y, w, h, 8), NIGHT[3], 2.5),
            path(rrect(x + 3, y + 3, w - 6, h - 6, 6), fill=radial(x + w / 2, y + h * 0.4, w * 0.7,
                                                                    (0, NIGHT[4]), (1, NIGHT[2]))),
            path(rrect(x + 3, y + 3, w - 6, 10, 5), fill="#00000040")]


def list_item():
    c = Clip("McCostumeItem", 1, "A costume in the list view (320 x 140 in a 365 x 148 cell): the picture well\n"
             "with ItemPosition, name, level, three stats and the price.")
    c.shape("Card", card(ITEM_W, ITEM_H))
    c.shape("Well", picture_well(-150, -60, 110, 120))
    c.clip("ItemPosition", "SymEmptyHolder", x=-95, y=-6)
    c.shape("Rule", [path("M-28 -22 H148", stroke=PAPER_EDGE, width=2)])
    c.text("CostumeName", "Knight's Helm", 24, TEXT_ON_PAPER, "left", (0, -17, 180, 34), font=FONT,
           flags=("bold",), x=-30, y=-42)
    c.text("CostumeLv", "Lv 1", 22, TEXT_ON_PAPER_SECONDARY, "left", (0, -14, 80, 28), font=FONT, x=-30, y=-6)
    stats = (("CostumeStat1", "ATT +0", -30, 20), ("CostumeStat2", "DEF +5", 62, 20), ("CostumeStat3", "HP +2", -30, 44))
    for name, sample, x, y in stats:
        c.text(name, sample, 20, TEXT_ON_PAPER, "left", (0, -12, 92, 24), font=FONT, x=x, y=y)
    c.clip("McCostumeIconMoney", "McCostumeIconMoney", x=70, y=44)
    c.clip("LabelCostumeListGold", "SymLabelCostumeListGold", x=88, y=44)
    c.clip("ItemSelected", "SymCostumeItemSelected320")
    return c


def thumbnail_item():
    c = Clip("McCostumeItemThum", 1, "A costume in the thumbnail view (130 x 140 in a 154 x 148 cell): the picture\n"
             "well with ItemPosition and the price.")
    c.shape("Card", card(THUM_W, ITEM_H))
    c.shape("Well", picture_well(-55, -60, 110, 92))
    c.clip("ItemPosition", "SymEmptyHolder", x=0, y=-20)
    c.clip("McCostumeIconMoney", "McCostumeIconMoney", x=-42, y=50)
    c.clip("LabelCostumeListGold", "SymLabelCostumeListGold", x=-24, y=50)
    c.clip("ItemSelected", "SymCostumeItemSelected130")
    return c


def costume_list():
    c = Clip("SymCostumeList", 1, "The sideways list the code fills; a clear backdrop over its whole length\n"
             "catches a drag that starts between two items.")
    c.shape("Catch", [path(rect(-20, -20, 4600, 312), fill="#00000001")])
    return c


def tab_icon(part):
    if part == "head":
        return skull(0, 0, 0.5)
    if part == "body":
        out = [outlined(rrect(-6, -20, 12, 40, 5), BONE)]
        for i, y in enumerate((-13, -4, 5)):
            w = 22 - i * 2
            ribs = "M-5 %s Q%s %s %s %s M5 %s Q%s %s %s %s" % (n(y), n(-w), n(y - 1), n(-w + 3), n(y + 9), n(y), n(w),
                                                              n(y - 1), n(w - 3), n(y + 9))
            out += [path(ribs, stroke=OUTLINE, width=8), path(ribs, stroke=BONE, width=4)]
        return out
    if part == "weapon":
        return [outlined(poly([(-4, 12), (-4, -22), (0, -30), (4, -22), (4, 12)]), STEEL_LIGHT, 2.5),
                path("M0 -24 V10", stroke=STEEL, width=2),
                outlined(rrect(-14, 10, 28, 6, 3), GOLD, 2.5), outlined(rrect(-3, 16, 6, 12, 2), GOLD_DARK, 2.5)]
    return [outlined("M-18 -20 H18 V2 Q18 20 0 28 Q-18 20 -18 2 Z", STEEL, 3),
            path("M-12 -14 H12 V2 Q12 15 0 21 Q-12 15 -12 2 Z", fill=STEEL_DARK),
            path("M0 -14 V21 M-12 -2 H12", stroke=GOLD, width=4)]


def tab_button(part):
    c = Clip("SymBtnCostume%s" % part.capitalize(), 1, "The %s tab's button: its icon over a clear touch area "
             "(120 x 56); the tab itself is drawn per frame under it." % part)
    c.shape("Touch", [path(rrect(-60, -28, 120, 56, 10), fill="#00000001")])
    c.shape("Icon", tab_icon(part), scale=0.9)
    return c


def view_button(kind):
    c = Clip("SymBtnViewType%s" % kind, 1, "Switch to the %s view: a stone button (56 x 50)." %
             ("list" if kind == "List" else "thumbnail"))
    c.shape("Face", button_art(56, 50, MORTAR, STONE, r=10))
    if kind == "List":
        bars = [path(rrect(-16, y - 3, 8, 7, 2), fill=BONE_LIGHT) for y in (-12, 0, 12)]
        bars += [path(rrect(-4, y - 3, 22, 7, 2), fill=BONE) for y in (-12, 0, 12)]
    else:
        bars = [path(rrect(x - 7, y - 7, 14, 14, 3), fill=BONE_LIGHT if (x < 0) == (y < 0) else BONE)
                for x in (-9, 9) for y in (-9, 9)]
    c.shape("Icon", bars)
    return c


def tab_backs(active):
    """The four tabs of a frame: the chosen one light and joined to the tray, the others stone."""
    out = []
    for i, x in enumerate(TAB_XS):
        chosen = i == active
        top = TAB_Y - 28 - (6 if chosen else 0)
        h = 56 + (20 if chosen else 0)
        out.append(outlined(rrect(x - 60, top, 120, h, 10), BONE if chosen else STONE, 3))
        if chosen:
            out.append(path(rrect(x - 54, top + 5, 108, 12, 5), fill="#ffffff50"))
        else:
            out.append(path(rrect(x - 54, top + 36, 108, 14, 5), fill=shade_of(STONE, 0.8)))
    return out


def tray():
    """The recessed tray the list runs in, from the alcove's edge to the frame's right edge."""
    x0, x1 = -142 - COSTUME_AT[0], 600 - COSTUME_AT[0]
    top, bottom = LIST_AT[1] - 16, LIST_AT[1] + 62 + 148 + 84
    return [outlined(rrect(x0 - 6, top - 6, x1 - x0 + 40, bottom - top + 12, 12), BONE, 3),
            path(rrect(x0, top, x1 - x0 + 30, bottom - top, 8), fill=shade_of(PAPER_EDGE, 0.82)),
            path(rrect(x0, top, x1 - x0 + 30, 12, 6), fill="#3a2a1e40")]


def menu_costume():
    c = Clip("McMenuCostume", 4, "The costume tabs, one frame each: 1 head, 2 body, 3 weapon, 4 shield. The list,\n"
             "the tab buttons and the view buttons are one instance each over the four frames.")
    for frame in range(1, 5):
        c.shape("Tabs%d" % frame, tab_backs(frame - 1), span=(frame, frame))
    c.shape("Tray", tray(), span=(1, 4))
    c.clip("McCostumeList", "SymCostumeList", span=(1, 4), x=LIST_AT[0], y=LIST_AT[1])
    for part, x in zip(("Head", "Body", "Weapon", "Shield"), TAB_XS):
        c.clip("BtnCostume" + part, "SymBtnCostume" + part, span=(1, 4), x=x, y=TAB_Y)
    c.clip("BtnViewTypeList", "SymBtnViewTypeList", span=(1, 4), x=VIEW_XS[0], y=TAB_Y)
    c.clip("BtnViewTypeThum", "SymBtnViewTypeThum", span=(1, 4), x=VIEW_XS[1], y=TAB_Y)
    return c


def arch(x0, x1, bottom, top):
    r = (x1 - x0) / 2
    return "M%s %s V%s A%s %s 0 0 1 %s %s V%s" % (n(x0), n(bottom), n(top + r), n(r), n(r), n(x1), n(top + r),
                                                 n(bottom))


def oval(cx, cy, rx, ry):
    return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % (n(cx - rx), n(cy), n(rx), n(ry), n(cx + rx), n(cy),
                                                               n(rx), n(ry), n(cx - rx), n(cy))


def alcove():
    """The dressing alcove: a dark stone niche with an arch, a torch glow and a round plinth."""
    x, y, w, h = ALCOVE
    cx = x + w / 2
    out = [path(rrect(x, y + 5, w, h, 14), fill="#00000050"),
           outlined(rrect(x, y, w, h, 14), NIGHT[2], 3),
           path(rrect(x + 8, y + 8, w - 16, h - 16, 10), fill=radial(cx, y + h * 0.45, w * 0.75,
                                                                     (0, NIGHT[4]), (0.6, NIGHT[3]), (1, NIGHT[1])))]
    for row in range(11):
        by = y + 16 + row * 34
        off = 0 if row % 2 else 30
        for bx in range(int(x + 14 - off), int(x + w - 14), 60):
            bx0, bx1 = max(bx, x + 14), min(bx + 56, x + w - 14)
            if bx1 - bx0 > 8:
                out.append(path(rrect(bx0, by, bx1 - bx0, 30, 4), fill="#ffffff0a"))
    out.append(glow(150, TORCH, "30", cx, y + h * 0.45))
    a = arch(x + 26, x + w - 26, y + h - 60, y + 22)
    out += [path(a, stroke=OUTLINE, width=14), path(a, stroke=STONE, width=9), path(a, stroke="#ffffff18", width=2)]
    px, py = PREVIEW_AT
    out += [outlined("M%s %s H%s L%s %s H%s Z" % (n(px - 95), n(py + 2), n(px + 95), n(px + 80), n(py + 34),
                                                   n(px - 80)), STONE, 3),
            outlined(oval(px, py, 95, 18), MORTAR, 3),
            path(oval(px, py - 1, 70, 11), fill="#ffd36b30")]
    for sx, sy, fx, fy in ((x, y, -1, -1), (x + w, y, 1, -1), (x, y + h, -1, 1), (x + w, y + h, 1, 1)):
        k = 26
        pts = [(sx, sy), (sx - fx * k, sy), (sx - fx * k, sy - fy * 8), (sx - fx * 8, sy - fy * 8),
               (sx - fx * 8, sy - fy * k), (sx, sy - fy * k)]
        out += [outlined(poly(pts), GOLD, 2.5), path(circle(sx - fx * 5, sy - fy * 5, 3), fill=TORCH)]
    return out


def end_cap():
    """The dark fitting on the frame's right edge over the list's band; items slide under it."""
    top, bottom = COSTUME_AT[1] + LIST_AT[1] - 22, COSTUME_AT[1] + LIST_AT[1] + 62 + 148 + 90
    out = [outlined(rrect(598, top, 60, bottom - top, 10), NIGHT[3], 3),
           path(rrect(604, top + 6, 48, bottom - top - 12, 6), fill=NIGHT[2])]
    for y in (top + 22, (top + bottom) / 2, bottom - 22):
        out += [outlined(circle(614, y, 6), GOLD, 2), path(circle(612, y - 2, 2), fill=TORCH)]
    return out


def action_button(kind):
    """Cancel (stone, a turning-back arrow) or Save (gold, a tick), 140 x 76."""
    c = Clip("SymBtn%s" % kind, 1, "The costume page's %s button (140 x 76)." % kind)
    if kind == "Cancel":
        turn = "M18 16 A20 20 0 1 0 -4 -16"
        c.shape("Face", button_art(140, 76, MORTAR, STONE))
        c.shape("Icon", [path(turn, stroke=OUTLINE, width=12), path(turn, stroke=BONE_LIGHT, width=7),
                         outlined(poly([(-20, -16), (0, -30), (0, -2)]), BONE_LIGHT, 2.5)])
    else:
        tick = "M-24 0 L-6 18 L26 -16"
        c.shape("Face", button_art(140, 76, GOLD, GOLD_DARK))
        c.shape("Icon", [path(tick, stroke=OUTLINE, width=15), path(tick, stroke=BONE_LIGHT, width=9)])
    return c


def level_up_button():
    c = Clip("SymBtnCostumeItemLevelUp", 2, "The item level-up button, shared by the costume and skill pages (300 x\n"
             "84): an up arrow and the price (LabelGold/Gold, gold on dark). Active a dark face in a gold\n"
             "rim, Inactive dull stone.")
    c.label("Active", 1)
    c.label("Inactive", 2)
    c.shape("FaceActive", [outlined(rrect(-150, -42, 300, 84, 10), GOLD)] + button_art(288, 72, NIGHT[3], NIGHT[2], r=8),
            span=(1, 1))
    c.shape("FaceInactive", [outlined(rrect(-150, -42, 300, 84, 10), STONE)] + button_art(288, 72, NIGHT[2], NIGHT[1], r=8),
            span=(2, 2))
    arrow = [outlined(circle(-108, 0, 27), NIGHT[2], 3),
             outlined(poly([(-108, -19), (-90, 1), (-100, 1), (-100, 17), (-116, 17), (-116, 1), (-126, 1)]),
                      POISON, 2.5)]
    c.shape("Arrow", arrow, span=(1, 2))
    c.shape("Coin", coin(-58, 0, 16), span=(1, 2))
    c.clip("LabelGold", "SymLabelGold", span=(1, 2), x=-34, y=0)
    return c


def clips():
    """The symbols the page's children use."""
    return [icon_money(), price_label(), selected_mark(ITEM_W, ITEM_H), selected_mark(THUM_W, ITEM_H),
            list_item(), thumbnail_item(), costume_list()] + \
        [tab_button(p) for p in ("head", "body", "weapon", "shield")] + \
        [view_button("List"), view_button("Thum"), menu_costume(), action_button("Cancel"),
         action_button("Save"), level_up_button()]


def add_to(contents, frame):
    """Puts the page's children on Contents' frame."""
    span = (frame, frame)
    contents.clip("McMenuCostume", "McMenuCostume", span=span, x=COSTUME_AT[0], y=COSTUME_AT[1])
    contents.shape("CostumeAlcove", alcove(), span=span)
    contents.shape("CostumeEndCap", end_cap(), span=span)
    contents.clip("McCostumePreviewPosition", "SymEmptyHolder", span=span, x=PREVIEW_AT[0], y=PREVIEW_AT[1])
    contents.clip("BtnCancel", "SymBtnCancel", span=span, x=-400, y=232)
    contents.clip("BtnSave", "SymBtnSave", span=span, x=-234, y=232)
    contents.clip("BtnCostumeItemLevelUp", "SymBtnCostumeItemLevelUp", span=span, x=440, y=232)


def sounds():
    # A tab turned: a short papery flick with a soft wooden tick.
    sfx("tabClick", "A tab or view changed: a papery flick and a wooden tick.", ["seed 1601", "normalize -6"],
        [layer("flick", wave="noise", adsr=(0.001, 0.03, 0, 0.02), bandpass=(3200, 1.5), gain=-8),
         layer("tick", wave="triangle", pitch=(1400, 900, 0.03), adsr=(0.001, 0.04, 0, 0.02), start=0.01, gain=-6)])
    # Back out: two falling soft wooden knocks.
    sfx("negativeButton", "A step back: two soft falling knocks.", ["seed 1602", "normalize -6", "reverb 0.2 0.1"],
        [layer("knock1", wave="sine", pitch=(520, 380, 0.06), adsr=(0.002, 0.08, 0, 0.04), gain=-4),
         layer("knock2", wave="sine", pitch=(390, 260, 0.08), adsr=(0.002, 0.1, 0, 0.05), start=0.09, gain=-5),
         layer("wood", wave="noise", adsr=(0.001, 0.02, 0, 0.02), bandpass=(900, 2), gain=-16)])


if __name__ == "__main__":
    sounds()
