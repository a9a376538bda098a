"""The member page of the growth panel: frame 4 of "Contents" in "McMenu"
(see menu_panel.py for the page area and how the page is put together).

Two tabs above the page clip "McMenuMember", whose two sections each keyframe
their own children so that a jump to the other label and back makes them
anew: "List" holds the strip "McMemberList" the code fills with slot cards
("BtnMemberListSlot", "BtnMemberAddSlot"), "Shop" the four offer cards, the
refresh button and the countdown to the next offers. The mercenary card
"McMemberListItem" (symbol SymMemberListItem) is shared with the sub-account
cards, and so is the crystal label SymLabelCrystal.
"""

from battle_lib import circle, ellipse, outlined, poly, rect, rrect, star
from battle_panels import shade_of
from clipwriter import Clip, linear, n, path, radial
from battle_lib import gauge
from lobby_lib import gem, halo, skull
from palette import (BLOOD, BLOOD_DARK, BONE, BONE_LIGHT, BONE_SHADE, FONT, GOLD, GOLD_DARK, MAGIC, MAGIC_DARK,
                     MORTAR, NIGHT, OUTLINE, PAPER_EDGE, POISON, STONE, TEXT_ON_DARK, TEXT_ON_DARK_SECONDARY,
                     TEXT_ON_PAPER, TEXT_ON_PAPER_SECONDARY, TORCH)

TITLE = "Mercenary"

# The page area inside the frame (panel coordinates): x -470..600, y -262..318.
TAB_Y = -222
TABS = (("BtnMemberList", "SymBtnMemberList", "Mercenaries", -360), ("BtnMemberShop", "SymBtnMemberShop", "Recruit",
                                                                      -150))
# The strip's authored spot is its right-most x: the code drags it left from there.
STRIP_AT = (-466, -150)
# Cards on the strip: 300 x 384 centred, placed by the code at y 187.975 of the strip.
CARD_W, CARD_H = 300, 384
OFFER_W, OFFER_H = 240, 392
OFFER_XS = (-328, -66, 196, 458)
OFFER_Y = 22
SKILL_TYPES = (("Active", range(0, 7)), ("Buff", range(0, 7)), ("Passive", range(1, 7)))
SKILL_TINT = {"Active": "#c8741e", "Buff": "#3a7fd6", "Passive": "#5a3a7a"}
WELL = NIGHT[2]
CARD_STONE = shade_of(MORTAR, 0.9)


def card_frame(w, h, lit="#ffffff28"):
    """A stone card with a dark well at the top for the figure, lit from the upper left."""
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
    return [outlined(rrect(x, y, w, h, 10), WELL, 2.5),
            path(rrect(x + 3, y + 3, w - 6, h - 6, 8), fill=radial(x + w / 2, y + h - 10, w * 0.6, (0, glow + "38"),
                                                                  (1, glow + "00"))),
            path(ellipse(x + w * 0.32, y + h - 18, w * 0.22, 7), fill="#00000060")]


# ---- shared labels ------------------------------------------------------------

def label_crystal():
    c = Clip("SymLabelCrystal", 1, "A crystal amount; shared by every LabelCrystal (one field y for them all).")
    c.text("Crystal", "100", 30, TEXT_ON_DARK, "left", (0, -18, 110, 36), font=FONT, flags=("bold",))
    return c


# ---- the skill badge ----------------------------------------------------------

def member_skill():
    frames = [(kind, key) for kind, keys in SKILL_TYPES for key in keys]
    c = Clip("SymMemberSkill", len(frames), "A mercenary's skill badge, one labelled frame per type and key\n"
             "(Active0..6, Buff0..6, Passive1..6): the skill's library icon on a small plinth; key 0 an empty tile.")
    for f, (kind, key) in enumerate(frames, start=1):
        c.label("%s%d" % (kind, key), f)
        if key == 0:
            c.shape("NoSkill", [outlined(rrect(-29, -29, 58, 58, 10), shade_of(SKILL_TINT[kind], 0.55)),
                                path("M-12 -12 L12 12 M12 -12 L-12 12", stroke=TEXT_ON_DARK_SECONDARY, width=5)],
                    span=(f, f))
        else:
            c.clip("Icon", "BtnSkill%s%d" % (kind, key), span=(f, f), scale=0.6)
    return c


# ---- the mercenary card -------------------------------------------------------

def level_up_button():
    c = Clip("SymBtnMemberLevelUp", 2, "The card's gold level-up button (176 x 56) with its price in LabelGold;\n"
             "Active and Inactive look alike (the code greys an inactive one).")
    c.label("Active", 1)
    c.label("Inactive", 2)
    c.shape(None, [outlined(rrect(-88, -28, 176, 56, 10), GOLD), path(rrect(-85, 6, 170, 19, 8), fill=GOLD_DARK),
                   path(rrect(-78, -24, 156, 9, 4), fill="#ffffff38"),
                   outlined(poly([(-66, 8), (-52, -12), (-38, 8)]), POISON, 2.5),
                   path("M-52 -2 V14", stroke=OUTLINE, width=3),
                   # The price sits in a dark slot, where the gold figures read.
                   outlined(rrect(-34, -18, 112, 36, 18), NIGHT[1], 2)], span=(1, 2))
    c.clip("LabelGold", "SymLabelGold", x=-28, y=0, scale=0.8, span=(1, 2))
    return c


def delete_button():
    c = Clip("SymBtnMemberDelete", 1, "The fire button: a small red round button with a bone X (52 px).")
    c.shape(None, [outlined(circle(0, 0, 26), BLOOD), path("M-18 10 A21 21 0 0 0 18 10 A26 26 0 0 1 -18 10 Z",
                                                          fill=BLOOD_DARK),
                   path("M-9 -9 L9 9 M9 -9 L-9 9", stroke=BONE_LIGHT, width=6),
                   path("M-9 -9 L9 9 M9 -9 L-9 9", stroke=OUTLINE, width=1.5)])
    return c


def member_item():
    c = Clip("SymMemberListItem", 1, "A mercenary's card face (300 x 384 card, centred): the figure's well with\n"
             "PreviewPosition, level, name, skill badge, experience and its gauge, the three factors, the\n"
             "level-up and fire buttons. Shared with the sub-account cards (LabelMyTitleReward is theirs).")
    c.shape("Well", well(-136, -178, 272, 170))
    c.clip("PreviewPosition", "SymEmptyHolder", x=-50, y=-28)
    c.text("StatusLv", "Lv 1", 28, TORCH, "left", (0, -16, 120, 32), font=FONT, flags=("bold",), x=-126, y=-156)
    c.text("LabelMyTitleReward", "", 22, TEXT_ON_DARK_SECONDARY, "right", (-150, -13, 150, 26), font=FONT, x=126,
           y=-156)
    c.clip("MemberSkill", "SymMemberSkill", x=86, y=-70)
    c.shape("NamePlate", [outlined(rrect(-136, 0, 272, 40, 8), NIGHT[1], 2.5)])
    c.text("StatusName", "Soldier", 30, TEXT_ON_DARK, "center", (-130, -17, 260, 34), font=FONT, y=20)
    c.text("StatusExp", "EXP 0/100", 22, TEXT_ON_DARK_SECONDARY, "left", (0, -13, 200, 26), font=FONT, x=-126, y=52)
    c.clip("McStatusExpBar", "SymMemberExpGauge", x=-126, y=76)
    c.clip("LabelStatusExpPercent", "SymLabelStatusExpPercent", x=98, y=76)
    c.shape("Factors", [outlined(rrect(-136, 92, 272, 34, 8), NIGHT[2], 2)])
    for name, sample, x in (("StatusAtt", "ATT *1", -90), ("StatusDef", "DEF *1", 0), ("StatusHp", "HP *1", 90)):
        c.text(name, sample, 22, TEXT_ON_DARK, "center", (-45, -13, 90, 26), font=FONT, x=x, y=109)
    c.clip("BtnMemberLevelUp", "SymBtnMemberLevelUp", x=-36, y=160)
    c.clip("BtnMemberDelete", "SymBtnMemberDelete", x=106, y=160)
    return c


def slot_card():
    c = Clip("BtnMemberListSlot", 2, "A mercenary slot (300 x 384, centred): frame 1 an empty niche with a\n"
             "sleeping skull, frame 2 a hired mercenary's card face McMemberListItem.")
    c.shape("Card", card_frame(CARD_W, CARD_H), span=(1, 2))
    c.shape("Empty", well(-136, -178, 272, 346, glow=MAGIC) +
            skull(0, -20, 0.7, fill=shade_of(BONE_SHADE, 0.7), shade=shade_of(BONE_SHADE, 0.55), eyes=NIGHT[1]) +
            [path("M-60 70 H60", stroke=STONE, width=3)], span=(1, 1))
    c.text("EmptyText", "Empty slot", 28, TEXT_ON_DARK_SECONDARY, "center", (-120, -17, 240, 34), font=FONT, y=100,
           span=(1, 1))
    c.clip("McMemberListItem", "SymMemberListItem", span=(2, 2))
    return c


def add_slot_card():
    c = Clip("BtnMemberAddSlot", 1, "The card that buys one more slot (300 x 384, centred): a green plus in an\n"
             "open niche and the price in crystals (LabelCrystal).")
    c.shape("Card", card_frame(CARD_W, CARD_H) + well(-136, -178, 272, 270, glow=POISON) +
            [halo(0, -44, 82, POISON, "40"), outlined(circle(0, -44, 50), POISON, 3),
             path("M-38 -14 A48 48 0 0 0 38 -14 A50 50 0 0 1 -38 -14 Z", fill=shade_of(POISON, 0.7)),
             path("M0 -72 V-16 M-28 -44 H28", stroke=BONE_LIGHT, width=12),
             path("M0 -72 V-16 M-28 -44 H28", stroke=OUTLINE, width=2)])
    c.text("AddText", "New slot", 30, TEXT_ON_DARK, "center", (-120, -17, 240, 34), font=FONT, y=120)
    c.shape("Price", [outlined(rrect(-90, 142, 180, 42, 10), NIGHT[1], 2.5)] + gem(-58, 163, 0.55))
    c.clip("LabelCrystal", "SymLabelCrystal", x=-34, y=163)
    return c


# ---- the offer card -----------------------------------------------------------

def buy_button():
    c = Clip("SymBtnMemberBuy", 1, "The offer's buy button (190 x 54): a blue crystal tag with the price.")
    c.shape(None, [outlined(rrect(-95, -27, 190, 54, 10), MAGIC_DARK), path(rrect(-92, 6, 184, 18, 8),
                                                                          fill=shade_of(MAGIC_DARK, 0.8)),
                   path(rrect(-84, -23, 168, 9, 4), fill="#ffffff30")] + gem(-62, 0, 0.62))
    c.clip("LabelCrystal", "SymLabelCrystal", x=-38, y=0)
    return c


def offer_card():
    w, h = OFFER_W, OFFER_H
    c = Clip("SymMemberShopItem", 1, "One of the day's offers (240 x 392, centred): the figure's well with\n"
             "MemberPreview, level, skill badge, name, the three factors and the buy button.")
    c.shape("Card", card_frame(w, h) + well(-108, -182, 216, 176))
    c.clip("MemberPreview", "SymEmptyHolder", x=-36, y=-28)
    c.text("StatusLv", "Lv 1", 28, TORCH, "left", (0, -16, 110, 32), font=FONT, flags=("bold",), x=-98, y=-160)
    c.clip("MemberSkill", "SymMemberSkill", x=62, y=-66)
    c.shape("NamePlate", [outlined(rrect(-108, 4, 216, 40, 8), NIGHT[1], 2.5)])
    c.text("StatusName", "Soldier", 30, TEXT_ON_DARK, "center", (-104, -17, 208, 34), font=FONT, y=24)
    c.shape("Factors", [outlined(rrect(-108, 56, 216, 60, 8), NIGHT[2], 2)])
    c.text("StatusAtt", "ATT *1", 22, TEXT_ON_DARK, "center", (-50, -13, 100, 26), font=FONT, x=-52, y=72)
    c.text("StatusDef", "DEF *1", 22, TEXT_ON_DARK, "center", (-50, -13, 100, 26), font=FONT, x=52, y=72)
    c.text("StatusHp", "HP *1", 22, TEXT_ON_DARK, "center", (-60, -13, 120, 26), font=FONT, y=100)
    c.clip("BtnMemberBuy", "SymBtnMemberBuy", y=158)
    return c


def refresh_button():
    c = Clip("SymBtnMemberRefresh", 1, "Refresh the offers for 10 crystals: a stone button with two turning\n"
             "arrows and its price (220 x 60).")
    c.shape(None, [outlined(rrect(-110, -30, 220, 60, 10), MORTAR), path(rrect(-107, 8, 214, 19, 8), fill=STONE),
                   path(rrect(-100, -26, 200, 9, 4), fill="#ffffff24"),
                   path("M-86 -6 A16 16 0 0 1 -58 -12", stroke=BONE_LIGHT, width=5),
                   outlined(poly([(-60, -22), (-50, -10), (-64, -6)]), BONE_LIGHT, 2),
                   path("M-58 6 A16 16 0 0 1 -86 12", stroke=BONE_LIGHT, width=5),
                   outlined(poly([(-84, 22), (-94, 10), (-80, 6)]), BONE_LIGHT, 2)] + gem(52, 0, 0.55))
    c.text(None, "Refresh", 26, TEXT_ON_DARK, "left", (0, -16, 90, 32), font=FONT, x=-48, y=0)
    c.text(None, "10", 26, TORCH, "left", (0, -16, 40, 32), font=FONT, flags=("bold",), x=66, y=0)
    return c


# ---- tabs and the page clip ----------------------------------------------------

def tab(name, caption):
    c = Clip(name, 2, "A page tab (190 x 56): Active a lit gold plate, Inactive a dim stone one.")
    c.label("Active", 1)
    c.label("Inactive", 2)
    c.shape("Lit", [outlined(rrect(-95, -28, 190, 56, 10), GOLD), path(rrect(-92, 6, 184, 19, 8), fill=GOLD_DARK),
                    path(rrect(-86, -24, 172, 9, 4), fill="#ffffff38")], span=(1, 1))
    c.shape("Dim", [outlined(rrect(-95, -28, 190, 56, 10), STONE), path(rrect(-92, 6, 184, 19, 8),
                                                                      fill=shade_of(STONE, 0.85))], span=(2, 2))
    c.text("Caption", caption, 30, TEXT_ON_PAPER, "center", (-90, -18, 180, 36), font=FONT, flags=("bold",),
           span=(1, 1))
    c.text("CaptionDim", caption, 30, TEXT_ON_DARK_SECONDARY, "center", (-90, -18, 180, 36), font=FONT, span=(2, 2))
    return c


def strip():
    c = Clip("SymMemberStrip", 1, "The strip the code fills with slot cards; it holds no art of its own.")
    return c


def page():
    c = Clip("SymMenuMember", 2, "The mercenary page: List (frame 1) with the card strip, Shop (frame 2) with\n"
             "the four offers, the refresh button and the countdown. Each section keyframes its own\n"
             "children, so a jump to the other label and back makes them anew.")
    c.label("List", 1)
    c.label("Shop", 2)
    c.shape("ListFloor", [path(rrect(-466, -188, 1060, 420, 12), fill="#00000024"),
                          path("M-452 246 H580", stroke=PAPER_EDGE, width=3)], span=(1, 1))
    c.text("ListHint", "Drag the cards sideways to see every slot.", 22, TEXT_ON_PAPER_SECONDARY, "right",
           (-420, -13, 420, 26), font=FONT, x=588, y=TAB_Y, span=(1, 1))
    c.clip("McMemberList", "SymMemberStrip", x=STRIP_AT[0], y=STRIP_AT[1], span=(1, 1))
    for i, x in enumerate(OFFER_XS, start=1):
        c.clip("MemberShopList%d" % i, "SymMemberShopItem", x=x, y=OFFER_Y, span=(2, 2))
    c.shape("ShopFoot", [outlined(rrect(-200, 244, 440, 50, 12), NIGHT[1], 2.5)] +
            [path(circle(-172, 269, 13), fill=TORCH), path("M-172 269 V260 M-172 269 H-165", stroke=OUTLINE,
                                                            width=3),
             path(circle(-172, 269, 13), stroke=OUTLINE, width=2.5)], span=(2, 2))
    c.text("ShopTimeCaption", "New mercenaries in", 26, TEXT_ON_DARK_SECONDARY, "left", (0, -16, 230, 32),
           font=FONT, x=-150, y=269, span=(2, 2))
    c.text("LabelMemberShopTime", "23:59:59", 30, TORCH, "left", (0, -18, 120, 36), font=FONT, flags=("bold",),
           x=94, y=269, span=(2, 2))
    c.clip("BtnMemberRefresh", "SymBtnMemberRefresh", x=470, y=269, span=(2, 2))
    return c


def clips():
    """The symbols the page's children use."""
    return [label_crystal(), member_skill(), level_up_button(), delete_button(),
            gauge("SymMemberExpGauge", 212, 20, MAGIC, NIGHT[0], "A mercenary's experience gauge (100 frames)."),
            member_item(), slot_card(), add_slot_card(), buy_button(), offer_card(), refresh_button(),
            tab("SymBtnMemberList", "Mercenaries"), tab("SymBtnMemberShop", "Recruit"), strip(), page()]


def add_to(contents, frame):
    """Puts the page's children on Contents' frame."""
    for name, symbol, _caption, x in TABS:
        contents.clip(name, symbol, x=x, y=TAB_Y, span=(frame, frame))
    contents.clip("McMenuMember", "SymMenuMember", span=(frame, frame))
