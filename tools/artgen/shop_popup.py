"""The crystal shop: the panel "McCashShop" with its six pack buttons, the
pack icons and the close button.

The panel is the guide's 1000 x 600 paper frame with the dark header band,
over a dim of the stage. Each pack is a stone niche lit from inside by its
crystals, its name in bone letters under the icon and its price on a gold
tag; the icons grow with the pack, from one crystal to an overflowing chest.
Every pack button is one clip, the same for all six: the shop stops its icon
on the pack's frame and writes both labels. What moves is a nested clip
(the frame, the packs' holder, the twinkles), so the cached bitmaps stay
right.

Writes assets/clips/shop/CashShop.clip:
    python3 tools/artgen/shop_popup.py
"""

import math
import os

from battle_lib import circle, ellipse, outlined, poly, rect, rrect, star
from clipwriter import Clip, generated_by, linear, n, path, radial, write
from lobby_lib import gem, halo, skull
from palette import (BONE, BONE_DARK, BONE_LIGHT, BONE_SHADE, FONT, GOLD, GOLD_DARK, HEADER_BAND, MAGIC, MAGIC_DARK,
                     MORTAR, NIGHT, OUTLINE, PAPER, PAPER_EDGE, STONE, TEXT_ON_DARK, TEXT_ON_PAPER, TORCH, VIOLET)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "shop")

W, H = 1000, 600         # the panel, centred on the shop's origin
HEADER = 64
# The shop stands at (640, 390) on the stage: the dim reaches every edge from there.
STAGE_OFFSET = (640, 390)
# Pack centres in the panel, row by row; the table's order.
PACK_W, PACK_H = 280, 226
PACKS = [(-310, -110), (0, -110), (310, -110), (-310, 150), (0, 150), (310, 150)]
CLOSE_AT = (470, -270)
GEM_LIGHT = "#d8f0ff"    # the lit facet, as the lobby's gems have it
WOOD, WOOD_DARK = "#7a5a3a", "#5a3e26"   # the chest: tints of the guide's warm browns


# ---- the frame -----------------------------------------------------------------

def frame():
    x, y = -W / 2, -H / 2
    c = Clip("SymCashShopFrame", 1, "The shop's paper frame (1000 x 600, centred) with its header band and title.")
    c.shape("Shadow", [path(rrect(x, y + 6, W, H, 12), fill="#00000060")])
    c.shape("Paper", [
        outlined(rrect(x, y, W, H, 12), PAPER),
        path(rrect(x + 3, y + 3, W - 6, H - 6, 10) + " " + rrect(x + 9, y + 9, W - 18, H - 18, 6), fill=PAPER_EDGE,
             evenodd=True),
        path(rrect(x + 9, y + H - 60, W - 18, 51, 6), fill=linear(0, y + H - 60, 0, y + H - 9, (0, PAPER_EDGE + "00"),
                                                                    (1, PAPER_EDGE + "80"))),
        # The shelf the packs stand on: a darker inset of the paper.
        path(rrect(x + 24, y + HEADER + 18, W - 48, H - HEADER - 42, 10), fill="#e2d4b0", stroke="#a8946a", width=2),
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
    # A crystal either side of the title, as on the lobby's shop button.
    c.shape("Gems", gem(-170, band + 27, 0.62) + gem(170, band + 27, 0.62))
    c.text("Title", "Crystal Shop", 44, TEXT_ON_DARK, "center", (-140, -27, 280, 54), font=FONT, y=band + 25)
    return c


def dim():
    c = Clip("SymCashShopDim", 1, "A dim over the whole stage behind the shop; it also keeps taps off the lobby.")
    ox, oy = STAGE_OFFSET
    c.shape(None, [path(rect(-ox, -oy, 1280, 720), fill="#0b090da0")])
    return c


def twinkle():
    c = Clip("SymCashShopTwinkle", 1, "A four-pointed glint of crystal light.")
    c.shape(None, [path(star(0, 0, 12, 2.6, 4), fill=GEM_LIGHT), path(circle(0, 0, 2.5), fill="#ffffff")])
    return c


# ---- the icons -----------------------------------------------------------------

def pouch(cx, cy, s):
    """A cloth pouch with its mouth open, crystals to be set in it."""
    body = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(cx - 34 * s), n(cy - 6 * s), n(cx - 52 * s), n(cy + 40 * s), n(cx + 52 * s), n(cy + 40 * s),
        n(cx + 34 * s), n(cy - 6 * s), n(cx + 20 * s), n(cy + 2 * s), n(cx - 20 * s), n(cy + 2 * s),
        n(cx - 34 * s), n(cy - 6 * s)))
    shade = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(cx + 8 * s), n(cy + 30 * s), n(cx + 30 * s), n(cy + 26 * s), n(cx + 40 * s), n(cy + 12 * s),
        n(cx + 34 * s), n(cy - 6 * s), n(cx + 44 * s), n(cy + 20 * s), n(cx + 30 * s), n(cy + 30 * s),
        n(cx + 8 * s), n(cy + 30 * s)))
    return [outlined(body, "#5a3a7a"), path(shade, fill="#46305e"),
            path("M%s %s C%s %s %s %s %s %s" % (n(cx - 26 * s), n(cy + 4 * s), n(cx - 10 * s), n(cy + 12 * s),
                                              n(cx + 10 * s), n(cy + 12 * s), n(cx + 26 * s), n(cy + 4 * s)),
                 stroke=GOLD, width=3),
            outlined(circle(cx, cy + 10 * s, 4 * s), GOLD, 2)]


def goblet_back(cx, cy, s):
    """A skull cup on a bone stem, the skeletons' treasure bowl: all but its front lip."""
    out = [outlined(rrect(cx - 6 * s, cy + 16 * s, 12 * s, 22 * s, 4 * s), BONE_SHADE),
           outlined(ellipse(cx, cy + 40 * s, 26 * s, 7 * s), BONE)]
    out += skull(cx, cy - 2 * s, 0.5 * s)
    # The crown cut away: the cup's dark inside, where the crystals stand.
    out.append(outlined(ellipse(cx, cy - 24 * s, 23 * s, 7 * s), NIGHT[1]))
    return out


def goblet_lip(cx, cy, s):
    """The cup's front lip, drawn over the crystals' feet."""
    y = cy - 24 * s
    lip = "M%s %s A%s %s 0 0 0 %s %s A%s %s 0 0 1 %s %s Z" % (
        n(cx - 23 * s), n(y), n(23 * s), n(7 * s), n(cx + 23 * s), n(y), n(23 * s), n(11 * s), n(cx - 23 * s), n(y))
    return [outlined(lip, BONE_SHADE, 2.5)]


def chest(cx, cy, s):
    """An open chest, the lid thrown back."""
    lid = poly([(cx - 56 * s, cy - 4 * s), (cx - 48 * s, cy - 44 * s), (cx + 48 * s, cy - 44 * s),
                (cx + 56 * s, cy - 4 * s)])
    box = rrect(cx - 60 * s, cy - 4 * s, 120 * s, 52 * s, 6 * s)
    return [outlined(lid, WOOD_DARK), path(rect(cx - 44 * s, cy - 40 * s, 88 * s, 6 * s), fill=NIGHT[1]),
            outlined(box, WOOD), path(rrect(cx + 20 * s, cy - 1 * s, 37 * s, 46 * s, 4 * s), fill=WOOD_DARK),
            outlined(rect(cx - 60 * s, cy + 8 * s, 120 * s, 7 * s), GOLD_DARK, 2),
            outlined(rect(cx - 60 * s, cy + 34 * s, 120 * s, 7 * s), GOLD_DARK, 2),
            outlined(rrect(cx - 9 * s, cy + 4 * s, 18 * s, 22 * s, 4 * s), GOLD, 2),
            path(circle(cx, cy + 13 * s, 3 * s), fill=OUTLINE)]


def heap(cx, cy, spots, s):
    """Crystals stood close together, the back ones first."""
    out = []
    for dx, dy, k in sorted(spots, key=lambda p: p[1]):
        out += gem(cx + dx * s, cy + dy * s, k * s)
    return out


def icon_frames():
    """Six pictures, each bigger and brighter than the one before."""
    frames = [
        [halo(0, 0, 52, MAGIC, "40")] + gem(0, 2, 1.35),
        [halo(0, 0, 58, MAGIC, "48")] + gem(-20, 8, 1.1) + gem(20, -2, 1.3),
        [halo(0, 0, 62, MAGIC, "50")] + heap(0, 4, [(-28, 10, 1.0), (28, 10, 1.0), (0, -6, 1.35)], 1),
        [halo(0, -4, 66, MAGIC, "58")] + pouch(0, 14, 1) +
        heap(0, 0, [(-20, -6, 0.8), (18, -8, 0.85), (0, -16, 1.05), (-6, 0, 0.7), (22, 2, 0.7)], 1),
        [halo(0, -8, 70, VIOLET, "58")] + goblet_back(0, 8, 1.05) +
        heap(0, -28, [(-14, 0, 0.72), (15, -2, 0.75), (0, -10, 0.95), (-3, 4, 0.6)], 1) + goblet_lip(0, 8, 1.05),
        [halo(0, -6, 78, TORCH, "50"), halo(0, -10, 60, MAGIC, "60")] + chest(0, 12, 1) +
        heap(0, 2, [(-40, -8, 0.7), (40, -8, 0.7), (-20, -18, 0.85), (20, -20, 0.9), (0, -26, 1.15),
                    (-30, 4, 0.6), (30, 4, 0.6), (0, 2, 0.75)], 1) +
        [path(star(-52, -40, 9, 2, 4), fill=GEM_LIGHT), path(star(50, -46, 7, 1.6, 4), fill=GEM_LIGHT)],
    ]
    c = Clip("SymCashShopIcon", len(frames), "The pack icons, one frame per pack: a crystal, two, three, a pouch\n"
             "of them, a skull goblet brimming over, an open chest of crystals. About 150 x 120, centred.")
    for f, art in enumerate(frames, start=1):
        c.shape("Pack%d" % f, art, span=(f, f))
    return c


# ---- the pack button -----------------------------------------------------------

def pack_button():
    w, h = PACK_W, PACK_H
    c = Clip("SymCashShopPack", 1, "One pack of the shop, 280 x 226 centred: a stone niche lit by its crystals\n"
             "(McCashShopIcon), the pack's name and its price on a gold tag. The shop writes both labels.")
    c.shape("Niche", [
        outlined(rrect(-w / 2, -h / 2, w, h, 12), MORTAR),
        path(rrect(-w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 8), fill=NIGHT[2]),
        path(rrect(-w / 2 + 8, -h / 2 + 8, w - 16, 138, 8), fill=radial(0, -h / 2 + 60, 130, (0, MAGIC_DARK + "90"),
                                                                        (1, MAGIC_DARK + "00"))),
        path(rrect(-w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 8), stroke=OUTLINE, width=2),
        # Light from the upper left: a lit rim on that side, a shade on the other.
        path("M%s %s V%s A4 4 0 0 1 %s %s H%s" % (n(-w / 2 + 4), n(h / 2 - 16), n(-h / 2 + 12), n(-w / 2 + 12),
                                                n(-h / 2 + 4), n(w / 2 - 16)), stroke="#ffffff30", width=3),
        path(rrect(w / 2 - 8, -h / 2 + 14, 4, h - 28, 2), fill=STONE),
    ])
    c.clip("McCashShopIcon", "SymCashShopIcon", y=-48)
    c.text("LabelItemName", "Crystal x27", 30, TEXT_ON_DARK, "center", (-130, -19, 260, 38), font=FONT, y=34)
    c.shape("Tag", [outlined(rrect(-92, 58, 184, 46, 10), GOLD),
                    path(rrect(-89, 88, 178, 13, 6), fill=GOLD_DARK),
                    path(rrect(-80, 62, 160, 8, 4), fill="#ffffff30"),
                    outlined(circle(-74, 81, 5), BONE_LIGHT, 2)])
    c.text("LabelCost", "$2.99", 32, TEXT_ON_PAPER, "center", (-80, -20, 160, 40), font=FONT, y=80,
           flags=("bold",))
    return c


def contents():
    c = Clip("SymCashShopContents", 1, "The six packs, two rows of three, in the table's order.")
    for i, (x, y) in enumerate(PACKS, start=1):
        c.clip("BtnCashShopItem%d" % i, "SymCashShopPack", x=x, y=y)
    return c


# ---- the panel -----------------------------------------------------------------

def shop():
    appear, repeat, disappear = 1, 9, 69
    last = disappear + 7
    c = Clip("McCashShop", last, "The crystal shop: the dim, the frame, Contents with the six packs, the close\n"
             "button. Appear pops the panel in (1-8), Repeat twinkles the crystals of the title (9-68),\n"
             "Disappear sinks it away (69-76).")
    c.label("Appear", appear)
    c.label("Repeat", repeat)
    c.label("Disappear", disappear)
    shade = c.clip("Dim", "SymCashShopDim", alpha=0, tween=True)
    shade.keys([(6, dict(alpha=1)), (disappear, dict(alpha=1, tween=True)), (last, dict(alpha=0))])
    moving = [c.clip("Frame", "SymCashShopFrame", tween=True), c.clip("Contents", "SymCashShopContents", tween=True),
              c.clip("BtnMenuClose", "SymBtnMenuClose", x=CLOSE_AT[0], y=CLOSE_AT[1], tween=True)]
    for child in moving:
        x, y = child.tf.get("x", 0), child.tf.get("y", 0)
        child.tf.update(x=x * 0.8, y=y * 0.8 + 30, scale=0.8, alpha=0)
        child.key(5, x=x * 1.04, y=y * 1.04, scale=1.04, alpha=1, tween=True)
        child.key(8, x=x, y=y, scale=1, alpha=1)
        child.key(disappear, x=x, y=y, scale=1, alpha=1, tween=True)
        child.key(last, x=x * 0.85, y=y * 0.85 + 20, scale=0.85, alpha=0)
    # Glints come and go over the title's crystals while the shop is open.
    for i, (x, y, start) in enumerate(((-182, -280, 12), (158, -286, 30), (-160, -266, 48), (184, -270, 58))):
        t = c.clip("Twinkle%d" % (i + 1), "SymCashShopTwinkle", span=(repeat, disappear - 1), x=x, y=y, scale=0.3,
                   alpha=0)
        t.keys([(start, dict(scale=0.3, alpha=0, tween=True)), (start + 4, dict(scale=1, alpha=1, rotation=20,
                                                                                tween=True)),
                (min(start + 10, disappear - 1), dict(scale=0.3, alpha=0, rotation=45))])
    return c


def clips():
    return [dim(), frame(), twinkle(), icon_frames(), pack_button(), contents(), shop()]


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "CashShop.clip"), generated_by("shop_popup.py") + "\n"
          "The crystal shop: its panel, the six pack buttons and their icons.", clips())
