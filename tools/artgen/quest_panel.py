"""The daily quest panel: "McQuest" with its three quest cards, each with
its type picture and its claim button.

The panel is the guide's 1000 x 600 paper frame with the dark header band,
over a dim of the stage. The three cards stand side by side like notices
pinned on a dungeon board: a dark slate with the quest's picture in a gold
medallion, the title on a band, the description on paper, and at the foot
the claim button. The button is gold with a coin, "Get" and the reward when
the quest is done ("Active"), stone with the progress while it runs
("Inactive"). Each card is one clip, the same for all three.

The panel is bitmap-cached before the code chooses the pictures and the
button sections, and a cached bitmap is found by its path and size, not by
its frame: so every picture of "Image" has a backing disc of its own size,
and the two sections of the button have bodies of different sizes.

Writes assets/clips/quest/Quest.clip:
    python3 tools/artgen/quest_panel.py
"""

import os

from battle_lib import circle, ellipse, outlined, poly, rect, rrect, star
from battle_panels import coin_stack
from clipwriter import Clip, generated_by, linear, n, path, radial, write
from lobby_lib import bone_bar, halo, skull
from palette import (BLOOD, BLOOD_DARK, BONE, BONE_DARK, BONE_LIGHT, BONE_SHADE, FONT, GOLD, GOLD_DARK, HEADER_BAND,
                     MAGIC, MORTAR, NIGHT, OUTLINE, PAPER, PAPER_EDGE, POISON, SOLDIER, STEEL, STEEL_DARK, STEEL_LIGHT,
                     STONE, TEXT_ON_DARK, TEXT_ON_PAPER, TORCH, VETERAN)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "quest")

W, H = 1000, 600          # the panel, centred on its origin
HEADER = 64
STAGE_OFFSET = (640, 390)  # the panel's spot on the stage: the dim reaches every edge from there
CARD_W, CARD_H = 304, 472
CARDS = [(-316, 36), (0, 36), (316, 36)]
CLOSE_AT = (470, -270)
BUTTON_W, BUTTON_H = 236, 88


# ---- the frame -----------------------------------------------------------------

def frame():
    x, y = -W / 2, -H / 2
    c = Clip("SymQuestFrame", 1, "The quest panel's paper frame (1000 x 600, centred) with its header band and title.")
    c.shape("Shadow", [path(rrect(x, y + 6, W, H, 12), fill="#00000060")])
    c.shape("Paper", [
        outlined(rrect(x, y, W, H, 12), PAPER),
        path(rrect(x + 3, y + 3, W - 6, H - 6, 10) + " " + rrect(x + 9, y + 9, W - 18, H - 18, 6), fill=PAPER_EDGE,
             evenodd=True),
        # The board the notices are pinned to: a darker inset of the paper.
        path(rrect(x + 22, y + HEADER + 14, W - 44, H - HEADER - 36, 10), fill="#e2d4b0", stroke="#a8946a", width=2),
    ])
    band = y + 9
    c.shape("Header", [
        path("M%s %s H%s V%s H%s Z" % (n(x + 9), n(band + 6), n(x + W - 9), n(band + HEADER - 9), n(x + 9)),
             fill=HEADER_BAND),
        path(rrect(x + 9, band, W - 18, 16, 6), fill=HEADER_BAND),
        path("M%s %s H%s" % (n(x + 9), n(band + HEADER - 9), n(x + W - 9)), stroke=OUTLINE, width=3),
        path("M%s %s H%s" % (n(x + 14), n(band + HEADER - 14), n(x + W - 14)), stroke=STONE, width=2),
        outlined(circle(x + 34, band + 26, 6) + " " + circle(x + W - 34, band + 26, 6), BONE_SHADE),
    ])
    # A rolled scroll either side of the title.
    c.shape("Scrolls", scroll(-180, band + 27, 0.7) + scroll(180, band + 27, 0.7))
    c.text("Title", "Daily Quests", 44, TEXT_ON_DARK, "center", (-140, -27, 280, 54), font=FONT, y=band + 25)
    return c


def scroll(cx, cy, s):
    """A small rolled parchment with a red seal."""
    return [outlined(rrect(cx - 22 * s, cy - 14 * s, 44 * s, 28 * s, 4 * s), PAPER),
            outlined(ellipse(cx - 24 * s, cy, 6 * s, 16 * s), PAPER_EDGE, 2),
            outlined(ellipse(cx + 24 * s, cy, 6 * s, 16 * s), PAPER_EDGE, 2),
            path("M%s %s H%s M%s %s H%s" % (n(cx - 14 * s), n(cy - 5 * s), n(cx + 14 * s), n(cx - 14 * s),
                                            n(cy + 3 * s), n(cx + 8 * s)), stroke=TEXT_ON_PAPER, width=2),
            outlined(circle(cx + 10 * s, cy + 12 * s, 6 * s), BLOOD, 2)]


def dim():
    c = Clip("SymQuestDim", 1, "A dim over the whole stage behind the panel; it also keeps taps off the lobby.")
    ox, oy = STAGE_OFFSET
    c.shape(None, [path(rect(-ox, -oy, 1280, 720), fill="#0b090da0")])
    return c


# ---- the pictures --------------------------------------------------------------

def sword(cx, cy, s):
    """A short sword, point up, hilt below."""
    blade = poly([(cx, cy - 52 * s), (cx + 9 * s, cy - 38 * s), (cx + 9 * s, cy + 14 * s), (cx - 9 * s, cy + 14 * s),
                  (cx - 9 * s, cy - 38 * s)])
    return [outlined(blade, STEEL_LIGHT), path(rect(cx + 1 * s, cy - 40 * s, 7 * s, 54 * s), fill=STEEL),
            outlined(rrect(cx - 26 * s, cy + 14 * s, 52 * s, 10 * s, 4 * s), GOLD),
            outlined(rrect(cx - 6 * s, cy + 24 * s, 12 * s, 22 * s, 3 * s), VETERAN),
            outlined(circle(cx, cy + 50 * s, 7 * s), GOLD)]


def shield(cx, cy, s):
    d = ("M%s %s H%s V%s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(cx - 38 * s), n(cy - 40 * s), n(cx + 38 * s), n(cy - 6 * s), n(cx + 38 * s), n(cy + 22 * s),
        n(cx + 18 * s), n(cy + 40 * s), n(cx), n(cy + 50 * s), n(cx - 18 * s), n(cy + 40 * s), n(cx - 38 * s),
        n(cy + 22 * s), n(cx - 38 * s), n(cy - 6 * s)))
    inner = ("M%s %s H%s V%s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(cx - 28 * s), n(cy - 30 * s), n(cx + 28 * s), n(cy - 6 * s), n(cx + 28 * s), n(cy + 16 * s),
        n(cx + 12 * s), n(cy + 30 * s), n(cx), n(cy + 38 * s), n(cx - 12 * s), n(cy + 30 * s), n(cx - 28 * s),
        n(cy + 16 * s), n(cx - 28 * s), n(cy - 6 * s)))
    return [outlined(d, STEEL), path(inner, fill=SOLDIER),
            path("M%s %s V%s M%s %s H%s" % (n(cx), n(cy - 30 * s), n(cy + 38 * s), n(cx - 28 * s), n(cy),
                                            n(cx + 28 * s)), stroke=STEEL_LIGHT, width=6 * s),
            outlined(circle(cx, cy, 8 * s), GOLD, 2)]


def heart(cx, cy, s):
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(cx), n(cy + 40 * s),
        n(cx - 30 * s), n(cy + 16 * s), n(cx - 48 * s), n(cy - 2 * s), n(cx - 44 * s), n(cy - 22 * s),
        n(cx - 40 * s), n(cy - 42 * s), n(cx - 10 * s), n(cy - 46 * s), n(cx), n(cy - 24 * s),
        n(cx + 10 * s), n(cy - 46 * s), n(cx + 40 * s), n(cy - 42 * s), n(cx + 44 * s), n(cy - 22 * s),
        n(cx + 48 * s), n(cy - 2 * s), n(cx + 30 * s), n(cy + 16 * s), n(cx), n(cy + 40 * s)))
    return [outlined(d, BLOOD),
            path("M%s %s C%s %s %s %s %s %s" % (n(cx + 36 * s), n(cy - 20 * s), n(cx + 34 * s), n(cy + 4 * s),
                                                n(cx + 16 * s), n(cy + 20 * s), n(cx), n(cy + 34 * s)),
                 stroke=BLOOD_DARK, width=8 * s),
            path(ellipse(cx - 24 * s, cy - 22 * s, 9 * s, 6 * s), fill="#ffffff50"),
            path("M%s %s H%s M%s %s V%s" % (n(cx - 12 * s), n(cy - 4 * s), n(cx + 12 * s), n(cx), n(cy - 16 * s),
                                            n(cy + 8 * s)), stroke=BONE_LIGHT, width=6 * s)]


def arrow_up(cx, cy, s):
    d = poly([(cx, cy - 48 * s), (cx + 36 * s, cy - 8 * s), (cx + 14 * s, cy - 8 * s), (cx + 14 * s, cy + 40 * s),
              (cx - 14 * s, cy + 40 * s), (cx - 14 * s, cy - 8 * s), (cx - 36 * s, cy - 8 * s)])
    return [outlined(d, POISON), path(poly([(cx, cy - 48 * s), (cx + 36 * s, cy - 8 * s), (cx + 14 * s, cy - 8 * s),
                                            (cx + 14 * s, cy + 40 * s), (cx + 2 * s, cy + 40 * s),
                                            (cx + 2 * s, cy - 30 * s)]), fill="#3f9a3a"),
            path(star(cx - 30 * s, cy - 38 * s, 12 * s, 5 * s, 4), fill=TORCH),
            path(star(cx + 32 * s, cy + 24 * s, 9 * s, 4 * s, 4), fill=TORCH)]


def helm(cx, cy, s):
    """A soldier's helm struck through: the foes felled."""
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(cx - 38 * s), n(cy + 20 * s), n(cx - 40 * s), n(cy - 30 * s), n(cx - 10 * s), n(cy - 44 * s), n(cx),
        n(cy - 44 * s), n(cx + 10 * s), n(cy - 44 * s), n(cx + 40 * s), n(cy - 30 * s), n(cx + 38 * s),
        n(cy + 20 * s)))
    return [outlined(d, STEEL), path(rect(cx - 30 * s, cy - 6 * s, 60 * s, 8 * s), fill=OUTLINE),
            path(rect(cx - 4 * s, cy + 2 * s, 8 * s, 18 * s), fill=STEEL_DARK),
            outlined(rrect(cx - 42 * s, cy + 16 * s, 84 * s, 10 * s, 3 * s), SOLDIER, 2),
            path("M%s %s L%s %s M%s %s L%s %s" % (n(cx - 40 * s), n(cy - 40 * s), n(cx + 40 * s), n(cy + 40 * s),
                                                  n(cx + 40 * s), n(cy - 40 * s), n(cx - 40 * s), n(cy + 40 * s)),
                 stroke=BLOOD, width=9 * s)]


def tomb(cx, cy, s):
    """A gravestone with a skull before it: deaths."""
    stone = ("M%s %s V%s C%s %s %s %s %s %s V%s Z" % (n(cx - 30 * s), n(cy + 34 * s), n(cy - 20 * s), n(cx - 30 * s),
                                                     n(cy - 56 * s), n(cx + 30 * s), n(cy - 56 * s), n(cx + 30 * s),
                                                     n(cy - 20 * s), n(cy + 34 * s)))
    return ([outlined(stone, MORTAR), path(rect(cx + 16 * s, cy - 24 * s, 10 * s, 58 * s), fill=STONE),
             path("M%s %s V%s M%s %s H%s" % (n(cx), n(cy - 38 * s), n(cy - 6 * s), n(cx - 12 * s), n(cy - 26 * s),
                                             n(cx + 12 * s)), stroke=NIGHT[2], width=5 * s),
             outlined(rect(cx - 46 * s, cy + 32 * s, 92 * s, 10 * s), NIGHT[4], 2)]
            + skull(cx + 4 * s, cy + 22 * s, 0.42 * s))


def purse(cx, cy, s):
    """One battle's gold: a small heap of coins beside a crossed-bone sign."""
    return ([path(bone_bar(cx - 40 * s, cy - 36 * s, cx - 6 * s, cy - 4 * s, 9 * s, 7 * s), fill=BONE)]
            + coin_stack(cx + 10 * s, cy + 30 * s, 3, 1.0 * s) + coin_stack(cx - 22 * s, cy + 34 * s, 2, 1.0 * s))


def hoard(cx, cy, s):
    """Much gold: tall stacks and a loose coin."""
    return (coin_stack(cx - 30 * s, cy + 26 * s, 5, 1.0 * s) + coin_stack(cx + 28 * s, cy + 30 * s, 6, 1.0 * s)
            + coin_stack(cx, cy + 40 * s, 3, 1.0 * s) + [path(star(cx - 40 * s, cy - 36 * s, 10 * s, 4 * s, 4),
                                                             fill=TORCH)])


def image():
    pictures = {
        1: hoard(0, 0, 1),
        2: purse(0, 0, 1),
        3: tomb(0, 4, 1),
        4: [],
        5: arrow_up(0, 2, 1),
        6: sword(0, 0, 1),
        7: shield(0, -2, 1),
        8: heart(0, 0, 1),
        9: helm(0, 4, 1),
    }
    c = Clip("SymQuestImage", 9, "The quest pictures by type: 1 GOLD (stacks of gold), 2 ONE_GAME_GOLD (a small\n"
             "heap by a bone), 3 DEATH (a gravestone), 4 unused (the empty medallion), 5 LEVEL (a rising arrow),\n"
             "6 ATT (a sword), 7 DEF (a shield), 8 HP (a heart), 9 KILL (a struck-through helm). About 130 across,\n"
             "centred. Each frame's well has its own radius, so the frames never share a cached bitmap.")
    for f in range(1, 10):
        r = 60 + f
        well = [outlined(circle(0, 0, r), GOLD_DARK, 3), path(circle(0, 0, r - 6), fill=radial(
            0, -10, r, (0, NIGHT[4]), (1, NIGHT[1])))]
        if f != 4:
            well.append(halo(0, -6, r - 10, TORCH, "30"))
        c.shape("Picture%d" % f, well + pictures[f], span=(f, f))
    return c


# ---- the claim button ----------------------------------------------------------

def coin():
    c = Clip("SymQuestCoin", 1, "The reward's coin, on both sections of the claim button.")
    c.shape(None, [outlined(circle(0, 0, 20), GOLD), path(circle(0, 0, 13), fill=TORCH),
                   path("M-4 -7 H4 M0 -7 V7 M-4 7 H4", stroke=GOLD_DARK, width=3)])
    return c


def holder(name, field, text, size, color, w, bold=True, outline=None):
    c = Clip(name, 1, "Holder of the text field %s." % field)
    flags = ("bold",) if bold else ()
    c.text(field, text, size, color, "center", (-w / 2, -size * 0.7, w, size * 1.4), font=FONT, flags=flags,
           outline=outline, outline_width=3 if outline else None)
    return c


def claim_button():
    c = Clip("SymQuestStatusButton", 2, "The claim button, 236 x 88 centred. Active (1): gold, the coin, 'Get' and\n"
             "the reward. Inactive (2): stone, the coin dimmed and the progress. The coin is one instance\n"
             "over both frames; the bodies differ in size so that their cached bitmaps do too.")
    c.label("Active", 1)
    c.label("Inactive", 2)
    w, h = BUTTON_W, BUTTON_H
    c.shape("Gold", [outlined(rrect(-w / 2, -h / 2, w, h, 10), GOLD),
                     path(rrect(-w / 2 + 3, h / 2 - 3 - h * 0.28, w - 6, h * 0.28, 6), fill=GOLD_DARK),
                     path(rrect(-w / 2 + 10, -h / 2 + 6, w - 20, h * 0.18, 4), fill="#ffffff40")], span=(1, 1))
    iw, ih = w - 6, h - 4
    c.shape("Stone", [outlined(rrect(-iw / 2, -ih / 2, iw, ih, 10), MORTAR),
                      path(rrect(-iw / 2 + 3, ih / 2 - 3 - ih * 0.28, iw - 6, ih * 0.28, 6), fill=STONE),
                      path(rrect(-iw / 2 + 12, -8, iw - 24, 16, 8), fill=NIGHT[1])], span=(2, 2))
    c.clip("McCostumeIconMoney", "SymQuestCoin", x=-82, y=-2, span=(1, 2))
    c.clip("LabelFinished", "SymLabelQuestFinished", x=22, y=-18, span=(1, 1))
    c.clip("LabelReward", "SymLabelQuestReward", x=22, y=16, span=(1, 1))
    c.clip("LabelQuestStatus", "SymLabelQuestStatus", x=16, y=-1, span=(2, 2))
    return c


# ---- the card ------------------------------------------------------------------

def card():
    w, h = CARD_W, CARD_H
    x, y = -w / 2, -h / 2
    c = Clip("SymQuestCard", 1, "One quest card, 304 x 472 centred: a slate notice pinned to the board, the\n"
             "type picture (Image) in a medallion, the title on a band, the description on paper, and the\n"
             "claim button at the foot. The panel writes both texts.")
    c.shape("Slate", [
        path(rrect(x + 4, y + 8, w, h, 12), fill="#00000040"),
        outlined(rrect(x, y, w, h, 12), NIGHT[3]),
        path(rrect(x + 8, y + 8, w - 16, h - 16, 8), fill=NIGHT[2]),
        path(rrect(x + 8, y + 8, w - 16, 170, 8), fill=radial(0, y + 90, 150, (0, TORCH + "30"), (1, TORCH + "00"))),
        # Light from the upper left: a lit rim on that side.
        path("M%s %s V%s A4 4 0 0 1 %s %s H%s" % (n(x + 4), n(y + h - 16), n(y + 12), n(x + 12), n(y + 4),
                                                n(x + w - 16)), stroke="#ffffff28", width=3),
        # The pins at the top corners.
        outlined(circle(x + 20, y + 20, 6), BONE_SHADE, 2), outlined(circle(x + w - 20, y + 20, 6), BONE_SHADE, 2),
        # The title band and the paper of the description.
        outlined(rect(x + 8, y + 178, w - 16, 46), HEADER_BAND, 2),
        path(rect(x + 10, y + 181, w - 20, 3), fill=GOLD_DARK),
        path(rect(x + 10, y + 218, w - 20, 3), fill=GOLD_DARK),
        outlined(rrect(x + 18, y + 234, w - 36, 116, 6), PAPER, 2),
        path(rrect(x + 22, y + 238, w - 44, 108, 4), stroke=PAPER_EDGE, width=2),
    ])
    c.clip("Image", "SymQuestImage", y=y + 96)
    c.text("QuestTitle", "Gold Digger", 24, TEXT_ON_DARK, "center", (-141, -18, 282, 36), font=FONT, y=y + 201,
           flags=("bold",))
    c.text("QusetDesc", "Earn 12000 golds today", 26, TEXT_ON_PAPER, "center", (-118, -50, 236, 100), font=FONT,
           y=y + 292, flags=("multiline", "wrap", "bold"))
    c.clip("BtnQuestStatus", "SymQuestStatusButton", y=y + h - 66)
    return c


def contents():
    c = Clip("SymQuestContents", 1, "The three quest cards side by side, slot 1 on the left.")
    for i, (x, y) in enumerate(CARDS, start=1):
        c.clip("Quest%d" % i, "SymQuestCard", x=x, y=y)
    return c


# ---- the panel -----------------------------------------------------------------

def panel():
    appear, repeat, disappear = 1, 9, 10
    last = disappear + 7
    c = Clip("McQuest", last, "The daily quest panel: the dim, the frame, Contents with the three cards, the close\n"
             "button. Appear pops the panel in (1-8), Repeat holds it (9), Disappear sinks it away (10-17).")
    c.label("Appear", appear)
    c.label("Repeat", repeat)
    c.label("Disappear", disappear)
    shade = c.clip("Dim", "SymQuestDim", alpha=0, tween=True)
    shade.keys([(6, dict(alpha=1)), (disappear, dict(alpha=1, tween=True)), (last, dict(alpha=0))])
    moving = [c.clip("Frame", "SymQuestFrame", tween=True), c.clip("Contents", "SymQuestContents", tween=True),
              c.clip("BtnMenuClose", "SymBtnMenuClose", x=CLOSE_AT[0], y=CLOSE_AT[1], tween=True)]
    for child in moving:
        x, y = child.tf.get("x", 0), child.tf.get("y", 0)
        child.tf.update(x=x * 0.8, y=y * 0.8 + 30, scale=0.8, alpha=0)
        child.key(5, x=x * 1.04, y=y * 1.04, scale=1.04, alpha=1, tween=True)
        child.key(8, x=x, y=y, scale=1, alpha=1)
        child.key(disappear, x=x, y=y, scale=1, alpha=1, tween=True)
        child.key(last, x=x * 0.85, y=y * 0.85 + 20, scale=0.85, alpha=0)
    return c


def clips():
    return [dim(), frame(), image(), coin(),
            holder("SymLabelQuestFinished", "StatusLevelUp", "Get", 30, TEXT_ON_PAPER, 150),
            holder("SymLabelQuestReward", "Gold", "12000", 28, TEXT_ON_PAPER, 150),
            holder("SymLabelQuestStatus", "QuestStatus", "3 / 12", 26, TEXT_ON_DARK, 170, outline=OUTLINE),
            claim_button(), card(), contents(), panel()]


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "Quest.clip"), generated_by("quest_panel.py") + "\n"
          "The daily quest panel: its frame, the three quest cards, their pictures and claim buttons.", clips())
