"""The language choice of the lobby's options: the popup "McSelectPopup"
(a paper frame with its header band, the close button and the OK button,
the items added by the code into Contents) and the item "McSelectPopupItem",
a plate whose "BtnItem" shows the chosen look at "Green" and the plain one at
"Gray". Both captions sit at the one y every LabelItemGreen uses, so that a
font switch moves them alike. The option panel itself is drawn by
battle_panels.py with the battle's page.

Writes assets/clips/lobby/Options.clip:
    python3 tools/artgen/lobby_options.py
"""

import os

from battle_lib import circle, outlined, rrect
from battle_panels import paper_body, sections, shade_of
from clipwriter import Clip, generated_by, path, write
from lobby_lib import skull
from palette import (BONE, GOLD, HEADER_BAND, NIGHT, POISON, POISON_DARK, STONE, TEXT_ON_DARK,
                     TEXT_ON_DARK_SECONDARY, TEXT_ON_PAPER_SECONDARY)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "lobby")

W, H = 840, 560          # the popup's paper
TOP = -320               # its top edge: the items' first row sits high, under the header band
HEADER = 64
ITEM_W, ITEM_H = 330, 84
CLOSE_AT = (396, -306)
OK_AT = (0, 120)


def item():
    clips = []
    c = Clip("SymLabelItemGray", 1, "Caption of a grey (not chosen) item; the same field y as LabelItemGreen.")
    c.text("Text", "English", 28, TEXT_ON_DARK_SECONDARY, "center", (-130, -18, 260, 36))
    clips.append(c)

    def plate(fill, shade, edge):
        x, y = -ITEM_W / 2, -ITEM_H / 2
        return [path(rrect(x, y + 5, ITEM_W, ITEM_H, 14), fill="#00000050"),
                outlined(rrect(x, y, ITEM_W, ITEM_H, 14), fill),
                path(rrect(x + 4, y + ITEM_H * 0.62, ITEM_W - 8, ITEM_H * 0.34, 10), fill=shade),
                path(rrect(x + 12, y + 7, ITEM_W - 24, ITEM_H * 0.16, 5), fill="#ffffff28"),
                path(rrect(x + 5, y + 5, ITEM_W - 10, ITEM_H - 10, 10), stroke=edge, width=2)]

    c = Clip("SymSelectItemState", 2, "Item look: Green (chosen, a lit plate with a tick) and Gray (a stone plate).")
    c.label("Green", 1)
    c.label("Gray", 2)
    c.shape(None, plate(POISON_DARK, shade_of(POISON_DARK, 0.7), POISON) +
            [outlined(circle(ITEM_W / 2 - 34, 0, 15), BONE),
             path("M%d 0 l6 7 l11 -13" % (ITEM_W / 2 - 43), stroke=POISON_DARK, width=5)], span=(1, 1))
    c.clip("LabelItemGreen", "SymLabelItemGreen", span=(1, 1), y=-2)
    c.shape(None, plate(STONE, shade_of(STONE, 0.75), NIGHT[4]), span=(2, 2))
    c.clip("LabelItemGray", "SymLabelItemGray", span=(2, 2), y=-2)
    clips.append(c)

    c = Clip("McSelectPopupItem", 1, "One language of the choice; the code stops BtnItem at Green or Gray.")
    c.clip("BtnItem", "SymSelectItemState")
    clips.append(c)
    return clips


def popup():
    clips = []
    c = Clip("SymSelectPopupFrame", 1, "The language popup's paper (840 x 560) with its header band and title.")
    body = paper_body(W, H)
    c.shape(None, body, y=TOP + H / 2)
    band_top = TOP + 10
    c.shape(None, [path(rrect(-W / 2 + 10, band_top, W - 20, HEADER - 10, 6), fill=HEADER_BAND),
                   path("M%d %d H%d" % (-W / 2 + 10, band_top + HEADER - 10, W / 2 - 10), stroke=GOLD, width=3)])
    # A faint skull watermark in the free space under the items.
    c.shape(None, skull(0, 40, 1.1, fill=shade_of(TEXT_ON_PAPER_SECONDARY, 1.9), shade=shade_of(
        TEXT_ON_PAPER_SECONDARY, 1.7), eyes=shade_of(TEXT_ON_PAPER_SECONDARY, 1.5)), alpha=0.25)
    c.text(None, "Language", 40, TEXT_ON_DARK, "center", (-200, -24, 400, 48), y=band_top + (HEADER - 10) / 2)
    clips.append(c)

    c = Clip("SymSelectPopupContents", 1, "The items' holder; the code adds the four items, OK stays below them.")
    c.clip("BtnPopupOk", "UiPopupBtnOk", x=OK_AT[0], y=OK_AT[1])
    clips.append(c)

    c = Clip("McSelectPopup", 1, "The language choice popup.")
    frame = c.clip("Frame", "SymSelectPopupFrame")
    contents = c.clip("Contents", "SymSelectPopupContents")
    close = c.clip("BtnMenuClose", "SymBtnMenuClose", x=CLOSE_AT[0], y=CLOSE_AT[1])
    sections(c, [(frame, (0, 0)), (contents, (0, 0)), (close, CLOSE_AT)])
    clips.append(c)
    return clips


if __name__ == "__main__":
    write(os.path.join(OUT, "Options.clip"), generated_by("lobby_options.py"), item() + popup(), long_form=True)
