"""The growth panels' frame "McMenu": the paper frame beside the lobby's four
growth buttons, the header with the gold and crystals and the shop shortcut,
the close button, and "Contents", one frame per page (1 status, 2 costumes,
3 skills, 4 mercenaries). Each page's art lives in its own module
(menu_page_status.py, menu_page_costume.py, menu_page_skill.py,
menu_page_member.py): `TITLE` is the page's heading, `clips()` the symbols it
uses, and `add_to(contents, frame)` puts its children on Contents' frame.

Contents' origin is the panel's origin, the stage's (640, 360). The page area
inside the frame runs x -470..600 and y -262..318 there; the header band
above it (y -330..-272) holds the page's heading on the left and the money on
the right.

Writes assets/clips/menu/Menu.clip:
    python3 tools/artgen/menu_panel.py
"""

import os

import menu_page_costume
import menu_page_member
import menu_page_skill
import menu_page_status
from battle_lib import circle, outlined, rrect
from battle_panels import sections, shade_of
from clipwriter import Clip, generated_by, n, path, radial, write
from lobby_lib import gem
from palette import (BONE_LIGHT, FONT, GOLD, GOLD_DARK, HEADER_BAND, NIGHT, OUTLINE, PAPER, PAPER_EDGE, POISON,
                     POISON_DARK, STONE, TEXT_ON_DARK, TORCH)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "menu")

PAGES = [menu_page_status, menu_page_costume, menu_page_skill, menu_page_member]
# The frame, in the panel's coordinates: right of the growth buttons (stage x 74).
LEFT, TOP, RIGHT, BOTTOM = -505, -342, 628, 338
HEADER = 70
CLOSE_AT = (RIGHT - 34, TOP + 34)
MONEY_AT = (300, TOP + 36)


def frame():
    w, h = RIGHT - LEFT, BOTTOM - TOP
    c = Clip("SymMenuFrame", 1, "The growth panels' paper frame (%d x %d), its header band and rivets." % (w, h))
    c.shape("Shadow", [path(rrect(LEFT, TOP + 6, w, h, 12), fill="#00000060")])
    c.shape("Paper", [
        outlined(rrect(LEFT, TOP, w, h, 12), PAPER),
        path(rrect(LEFT + 3, TOP + 3, w - 6, h - 6, 10) + " " + rrect(LEFT + 9, TOP + 9, w - 18, h - 18, 6),
             fill=PAPER_EDGE, evenodd=True),
        path(rrect(LEFT + 9, TOP + 9, w - 18, h - 18, 6), fill=radial(0, -60, 700, (0, "#ffffff30"),
                                                                       (1, "#ffffff00"))),
    ])
    band = TOP + 9
    c.shape("Header", [
        path("M%s %s H%s V%s H%s Z" % (n(LEFT + 9), n(band + 6), n(RIGHT - 9), n(band + HEADER - 9), n(LEFT + 9)),
             fill=HEADER_BAND),
        path(rrect(LEFT + 9, band, w - 18, 16, 6), fill=HEADER_BAND),
        path("M%s %s H%s" % (n(LEFT + 9), n(band + HEADER - 9), n(RIGHT - 9)), stroke=OUTLINE, width=3),
        path("M%s %s H%s" % (n(LEFT + 14), n(band + HEADER - 14), n(RIGHT - 14)), stroke=STONE, width=2),
        outlined(circle(LEFT + 30, band + 28, 6), shade_of(PAPER_EDGE, 0.9)),
    ])
    return c


def purse(x, y, w, icon):
    """A dark recessed purse in the header band with its icon on the left."""
    return [outlined(rrect(x, y - 21, w, 42, 21), NIGHT[1], 2.5),
            path(rrect(x + 4, y - 17, w - 8, 12, 8), fill="#ffffff10")] + icon


def coin(x, y, r=15):
    return [outlined(circle(x, y, r), GOLD, 2.5), path(circle(x, y, r * 0.62), fill=TORCH),
            path("M%s %s V%s" % (n(x), n(y - r * 0.35), n(y + r * 0.35)), stroke=GOLD_DARK, width=3)]


def money():
    c = Clip("SymMenuMoney", 1, "The header's purse: the gold (LabelMenuGold/Gold), the crystals\n"
             "(LabelMenuCrystal/Crystal) and the shop shortcut BtnMenuCashShop, a green plus.")
    c.shape("Gold", purse(-170, 0, 150, coin(-150, 0)))
    c.shape("Crystal", purse(0, 0, 150, gem(20, 0, 0.6)))
    c.clip("LabelMenuGold", "SymLabelMenuGold", x=-80, y=0)
    c.clip("LabelMenuCrystal", "SymLabelMenuCrystal", x=88, y=0)
    c.clip("BtnMenuCashShop", "SymBtnMenuCashShop", x=176, y=0)
    return c


def money_labels():
    out = []
    for name, field, sample in (("SymLabelMenuGold", "Gold", "12500"), ("SymLabelMenuCrystal", "Crystal", "320")):
        c = Clip(name, 1, "The header's %s amount; one field y for this label everywhere." % field.lower())
        c.text(field, sample, 26, TEXT_ON_DARK, "right", (-56, -16, 112, 32), font=FONT, flags=("bold",))
        out.append(c)
    return out


def cash_shop_button():
    c = Clip("SymBtnMenuCashShop", 1, "The shop shortcut: a round green button with a bone plus (40 px).")
    c.shape(None, [outlined(circle(0, 0, 20), POISON, 2.5),
                   path("M-16 6 A17 17 0 0 0 16 6 A20 20 0 0 1 -16 6 Z", fill=POISON_DARK),
                   path("M0 -10 V10 M-10 0 H10", stroke=BONE_LIGHT, width=6),
                   path("M0 -10 V10 M-10 0 H10", stroke=OUTLINE, width=1.5)])
    return c


def contents():
    c = Clip("SymMenuContents", len(PAGES), "The growth pages, one frame each: 1 status, 2 costumes, 3 skills,\n"
             "4 mercenaries, with the page's heading in the header band.")
    for frame_no, page in enumerate(PAGES, start=1):
        c.text(None, page.TITLE, 38, TEXT_ON_DARK, "left", (0, -24, 420, 48), span=(frame_no, frame_no),
               font=FONT, x=LEFT + 52, y=TOP + 38)
        page.add_to(c, frame_no)
    return c


def menu():
    c = Clip("McMenu", 1, "The growth panel: frame, page book Contents, money, close button. Appear pops the\n"
             "panel in (1-8), Repeat holds (9), Disappear sinks it away (10-17).")
    bg = c.clip("Frame", "SymMenuFrame")
    pages = c.clip("Contents", "SymMenuContents")
    purse_clip = c.clip("McMenuMoney", "SymMenuMoney", x=MONEY_AT[0], y=MONEY_AT[1])
    close = c.clip("BtnMenuClose", "SymBtnMenuClose", x=CLOSE_AT[0], y=CLOSE_AT[1])
    sections(c, [(bg, (0, 0)), (pages, (0, 0)), (purse_clip, MONEY_AT), (close, CLOSE_AT)])
    return c


def clips():
    out = [frame(), cash_shop_button()] + money_labels() + [money()]
    for page in PAGES:
        out += page.clips()
    return out + [contents(), menu()]


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "Menu.clip"), generated_by("menu_panel.py") + "\n"
          "The growth panels' frame and its four pages.", clips())
