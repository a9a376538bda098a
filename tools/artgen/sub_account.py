"""The sub-account page "McSubAccount" and its card "BtnSubAccount".

The page is the guide's paper frame over a dim, with the header band holding
the title and the money purse of the growth panels (SymMenuMoney), the close
button, and a dark stone trough in which the card strip "McSubAccountList"
runs. The code lays the cards on the strip at x = 166.6 + 323.2 i, y = 203.05
and drags it left from its authored spot, so the strip sits where three
cards fill the trough. Clips have no masks: the frame runs the stage's whole
width and its side borders are drawn over the strip, so a card dragged out
slides under a border and off the stage.

"BtnSubAccount" is one clip for two uses that share its bitmap-cache keys:
frame 1 is the green option button of the lobby options (its caption in
LabelItemGreen/Text, drawn as every option button is, so the shared keys
show the same art), "Active" a skeleton's card face McMemberListItem and
"Inactive" the add card with its price. The card face keeps its text fields
at the local spots of the mercenary card, whose text keys it shares.

Writes assets/clips/subaccount/SubAccount.clip:
    python3 tools/artgen/sub_account.py
"""

import os

from battle_lib import circle, ellipse, outlined, rect, rrect
from battle_panels import button_art, shade_of
from clipwriter import Clip, generated_by, n, path, radial, write
from lobby_lib import gem, halo, skull
from palette import (BONE_LIGHT, BONE_SHADE, FONT, HEADER_BAND, MAGIC, MORTAR, NIGHT, OUTLINE, PAPER, PAPER_EDGE,
                     POISON, POISON_DARK, STONE, TEXT_ON_DARK, TEXT_ON_DARK_SECONDARY, TORCH)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "subaccount")

W, H = 1280, 600          # the frame, centred on the page's origin: the stage's whole width
HEADER = 64
STAGE_OFFSET = (640, 390)  # the page's spot on the stage: the dim reaches every edge from there
CLOSE_AT = (W / 2 - 34, -H / 2 + 34)
MONEY_AT = (380, -H / 2 + 37)
BORDER = 22              # the frame's sides beside the trough, drawn over the cards
# Three cards centred in the trough: card 1 (x 489.8 on the strip) at the page's centre.
STRIP_AT = (-489.8, -170)
CARD_W, CARD_H = 300, 384
CARD_STONE = shade_of(MORTAR, 0.9)
WELL = NIGHT[2]


def card_frame(w, h, lit="#ffffff28"):
    """A stone card lit from the upper left."""
    x, y = -w / 2, -h / 2
    return [
        path(rrect(x, y + 6, w, h, 12), fill="#00000050"),
        outlined(rrect(x, y, w, h, 12), CARD_STONE),
        path(rrect(x + 6, y + 6, w - 12, h - 12, 9), fill=NIGHT[3]),
        path("M%s %s V%s A6 6 0 0 1 %s %s H%s" % (n(x + 4), n(y + h - 20), n(y + 12), n(x + 12), n(y + 4),
                                                n(x + w - 20)), stroke=lit, width=3),
        path(rrect(x + w - 9, y + 16, 4, h - 32, 2), fill=STONE),
    ]


def well(x, y, w, h, glow=TORCH):
    """A dark niche glowing from below, where a figure stands."""
    return [outlined(rrect(x, y, w, h, 10), WELL, 2.5),
            path(rrect(x + 3, y + 3, w - 6, h - 6, 8), fill=radial(x + w / 2, y + h - 10, w * 0.6, (0, glow + "38"),
                                                                  (1, glow + "00"))),
            path(ellipse(x + w / 2, y + h - 14, w * 0.22, 7), fill="#00000060")]


# ---- the page ------------------------------------------------------------------

def dim():
    c = Clip("SymSubAccountDim", 1, "A dim over the whole stage behind the page; it keeps taps off the lobby.")
    ox, oy = STAGE_OFFSET
    c.shape(None, [path(rect(-ox, -oy, 1280, 720), fill="#0b090da0")])
    return c


def frame():
    x, y = -W / 2, -H / 2
    c = Clip("SymSubAccountFrame", 1, "The page's paper frame (1280 x 600, centred), its header band with the\n"
             "title, and the stone trough the card strip runs in.")
    c.shape("Shadow", [path(rrect(x, y + 6, W, H, 12), fill="#00000060")])
    c.shape("Paper", [
        outlined(rrect(x, y, W, H, 12), PAPER),
        path(rrect(x + 3, y + 3, W - 6, H - 6, 10) + " " + rrect(x + 9, y + 9, W - 18, H - 18, 6), fill=PAPER_EDGE,
             evenodd=True),
    ])
    band = y + 9
    c.shape("Header", [
        path("M%s %s H%s V%s H%s Z" % (n(x + 9), n(band + 6), n(x + W - 9), n(band + HEADER - 9), n(x + 9)),
             fill=HEADER_BAND),
        path(rrect(x + 9, band, W - 18, 16, 6), fill=HEADER_BAND),
        path("M%s %s H%s" % (n(x + 9), n(band + HEADER - 9), n(x + W - 9)), stroke=OUTLINE, width=3),
        path("M%s %s H%s" % (n(x + 14), n(band + HEADER - 14), n(x + W - 14)), stroke=STONE, width=2),
        outlined(circle(x + 34, band + 26, 6), BONE_SHADE),
    ])
    c.shape("Skulls", skull(x + 74, band + 26, 0.26) + skull(x + 100, band + 28, 0.2))
    c.text("Title", "Skeletons", 40, TEXT_ON_DARK, "left", (0, -25, 300, 50), font=FONT, x=x + 124, y=band + 25)
    top = y + HEADER + 14
    c.shape("Trough", [
        path(rrect(x + BORDER, top, W - 2 * BORDER, H - HEADER - 36, 12), fill=shade_of(MORTAR, 0.55),
             stroke=OUTLINE, width=3),
        path(rrect(x + 30, top + 8, W - 60, 10, 5), fill="#00000040"),
        path(rrect(x + 30, y + H - 34, W - 60, 6, 3), fill="#ffffff18"),
    ])
    return c


def edges():
    x, y = -W / 2, -H / 2
    top, bottom = y + HEADER + 4, y + H - 12
    c = Clip("SymSubAccountEdges", 1, "The frame's side borders beside the trough, over the card strip; one shape\n"
             "a side, so that neither takes the touches meant for the cards between them.")
    for name, left, inner, rim, edge in (("Left", x, x + BORDER, x + 1.5, x + 4),
                                          ("Right", x + W - BORDER, x + W - BORDER, x + W - 1.5, x + W - 9)):
        c.shape(name, [path(rect(left, top, BORDER, bottom - top), fill=PAPER),
                       path("M%s %s V%s" % (n(inner), n(top + 14), n(bottom - 14)), stroke=OUTLINE, width=3),
                       path("M%s %s V%s" % (n(rim), n(top), n(bottom)), stroke=OUTLINE, width=3),
                       path(rect(edge, top, 5, bottom - top), fill=PAPER_EDGE)])
    return c


def strip():
    c = Clip("SymSubAccountStrip", 1, "The card strip: empty; the code lays the cards on it and drags it.")
    return c


def contents():
    c = Clip("SymSubAccountContents", 1, "The page's money purse and the card strip.")
    c.clip("McMenuMoney", "SymMenuMoney", x=MONEY_AT[0], y=MONEY_AT[1])
    c.clip("McSubAccountList", "SymSubAccountStrip", x=STRIP_AT[0], y=STRIP_AT[1])
    return c


def page():
    appear, repeat, disappear = 1, 9, 10
    last = disappear + 7
    c = Clip("McSubAccount", last, "The sub-account page: the dim, the frame, Contents (money and the card strip)\n"
             "and the close button. Appear pops the page in (1-8), Repeat holds (9), Disappear sinks it (10-17).")
    c.label("Appear", appear)
    c.label("Repeat", repeat)
    c.label("Disappear", disappear)
    shade = c.clip("Dim", "SymSubAccountDim", alpha=0, tween=True)
    shade.keys([(6, dict(alpha=1)), (disappear, dict(alpha=1, tween=True)), (last, dict(alpha=0))])
    moving = [c.clip("Frame", "SymSubAccountFrame", tween=True),
              c.clip("Contents", "SymSubAccountContents", tween=True),
              c.clip("Edges", "SymSubAccountEdges", tween=True),
              c.clip("BtnMenuClose", "SymBtnMenuClose", x=CLOSE_AT[0], y=CLOSE_AT[1], tween=True)]
    for child in moving:
        x, y = child.tf.get("x", 0), child.tf.get("y", 0)
        child.tf.update(x=x * 0.8, y=y * 0.8 + 30, scale=0.8, alpha=0)
        child.key(5, x=x * 1.04, y=y * 1.04, scale=1.04, alpha=1, tween=True)
        child.key(8, x=x, y=y, scale=1, alpha=1)
        child.key(disappear, x=x, y=y, scale=1, alpha=1, tween=True)
        child.key(last, x=x * 0.85, y=y * 0.85 + 20, scale=0.85, alpha=0)
    return c


# ---- the card ------------------------------------------------------------------

def select_button():
    c = Clip("SymBtnSubAccountSelect", 1, "The card's select button (200 x 54): green, a bone arrow into a door.")
    c.shape(None, button_art(200, 54, POISON_DARK, shade_of(POISON_DARK, 0.7)) + [
        path("M-26 0 H14 M2 -12 L16 0 L2 12", stroke=BONE_LIGHT, width=8),
        path("M-26 0 H14 M2 -12 L16 0 L2 12", stroke=OUTLINE, width=2),
        path(rrect(22, -16, 14, 32, 3), fill=shade_of(POISON_DARK, 0.5), stroke=OUTLINE, width=2)])
    return c


def list_item():
    c = Clip("SymSubAccountListItem", 1, "A skeleton's card face (300 x 384 card, centred): the figure's well with\n"
             "PreviewPosition, level and title, name, the three status levels and the select button. The text\n"
             "fields stand where the mercenary card's do, as both share their text keys.")
    c.shape("Well", well(-136, -178, 272, 170))
    c.clip("PreviewPosition", "SymEmptyHolder", x=0, y=-34)
    c.text("StatusLv", "Lv 1", 28, TORCH, "left", (0, -16, 120, 32), font=FONT, flags=("bold",), x=-126, y=-156)
    c.text("LabelMyTitleReward", "No Title", 22, TEXT_ON_DARK_SECONDARY, "right", (-150, -13, 150, 26), font=FONT,
           x=126, y=-156)
    c.shape("NamePlate", [outlined(rrect(-136, 0, 272, 40, 8), NIGHT[1], 2.5)])
    c.text("StatusName", "Skeleton", 30, TEXT_ON_DARK, "center", (-130, -17, 260, 34), font=FONT, y=20)
    c.shape("Factors", [outlined(rrect(-136, 92, 272, 34, 8), NIGHT[2], 2)])
    for name, sample, x in (("StatusAtt", "ATT 0", -90), ("StatusDef", "DEF 0", 0), ("StatusHp", "HP 0", 90)):
        c.text(name, sample, 22, TEXT_ON_DARK, "center", (-45, -13, 90, 26), font=FONT, x=x, y=109)
    c.clip("BtnSubAccountSelect", "SymBtnSubAccountSelect", y=160)
    return c


def empty_slot():
    c = Clip("SymSubAccountEmptySlot", 1, "The add card's face: a green plus over an open niche and 'New skeleton'.")
    c.shape(None, well(-136, -178, 272, 270, glow=POISON) + [
        halo(0, -44, 82, POISON, "40"), outlined(circle(0, -44, 50), POISON, 3),
        path("M-38 -14 A48 48 0 0 0 38 -14 A50 50 0 0 1 -38 -14 Z", fill=shade_of(POISON, 0.7)),
        path("M0 -72 V-16 M-28 -44 H28", stroke=BONE_LIGHT, width=12),
        path("M0 -72 V-16 M-28 -44 H28", stroke=OUTLINE, width=2)])
    c.text(None, "New skeleton", 30, TEXT_ON_DARK, "center", (-130, -17, 260, 34), font=FONT, y=120)
    return c


def price_label():
    c = Clip("SymLabelNewSubAccount", 1, "The add card's price in crystals.")
    c.text("Crystal", "100", 30, TEXT_ON_DARK, "left", (0, -18, 110, 36), font=FONT, flags=("bold",))
    return c


def card():
    c = Clip("BtnSubAccount", 3, "Frame 1: the options' green sub-account button (272 x 58, caption in\n"
             "LabelItemGreen/Text). Active (2): a skeleton's card face. Inactive (3): the add card with its\n"
             "price. Cards are 300 x 384, centred.")
    c.label("Active", 2)
    c.label("Inactive", 3)
    c.shape(None, button_art(272, 58, POISON_DARK, shade_of(POISON_DARK, 0.7)), span=(1, 1))
    c.clip("LabelItemGreen", "SymLabelItemGreen", y=-2, span=(1, 1))
    # The card's stone is one art for both faces, so the two may share its bitmap.
    c.shape("Card", card_frame(CARD_W, CARD_H), span=(2, 3))
    c.clip("McMemberListItem", "SymSubAccountListItem", span=(2, 2))
    c.clip("McMemberEmptySlot", "SymSubAccountEmptySlot", span=(3, 3))
    c.shape("Price", [outlined(rrect(-90, 142, 180, 42, 10), NIGHT[1], 2.5)] + gem(-58, 163, 0.55), span=(3, 3))
    c.clip("LabelNewSubAccount", "SymLabelNewSubAccount", x=-34, y=163, span=(3, 3))
    return c


def clips():
    return [dim(), frame(), edges(), strip(), contents(), page(), select_button(), list_item(), empty_slot(), price_label(),
            card()]


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "SubAccount.clip"), generated_by("sub_account.py") + "\n"
          "The sub-account page and its cards.", clips())
