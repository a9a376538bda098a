"""The account-network pages: the popup "McVeluneNetwork" with its page book
"Contents" (1 login, 2 join, 3 agreement) and the close button.

The panel is the guide's 1000 x 600 paper frame with the dark header band,
over a dim of the stage; the header carries the network's name between two
rune rings. Every field sits in a bone well with a stone tag at its left that
shows what it asks for by a picture (a skull badge for the ID, a sealed letter
for the e-mail address, a padlock for the password, a quill for the
nickname), so the pages need no words of their own. The buttons speak the
same way: gold with a tick to go on, a bone key to sign in, a rising skull to
join, stone with a left arrow to go back, a right arrow on to the next page.
The agreement rows are dark slates the code writes the titles on, each with
its box: ticked at "Active", empty at "Inactive". The password fields mask
what is typed (their text fields carry the password flag).

Writes assets/clips/velune/VeluneNetwork.clip:
    python3 tools/artgen/velune_network.py
"""

import os

from battle_lib import circle, ellipse, outlined, poly, rect, rrect, ring
from clipwriter import Clip, generated_by, linear, n, path, radial, write
from palette import (BONE, BONE_DARK, BONE_LIGHT, BONE_SHADE, FONT, GOLD, GOLD_DARK, HEADER_BAND, MAGIC, MAGIC_DARK,
                     MORTAR, NIGHT, OUTLINE, PAPER, PAPER_EDGE, STONE, TEXT_ON_DARK, TEXT_ON_PAPER, TORCH)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "velune")

W, H = 1000, 600          # the panel, centred on the popup's origin (the stage's centre)
HEADER = 64
CLOSE_AT = (470, -270)
WELL_X, WELL_W, WELL_H = -250, 560, 60    # an input row: the tag at its left, the well to the right
TAG_W = 96
BUTTON_W, BUTTON_H = 240, 88


# ---- the frame -----------------------------------------------------------------

def frame():
    x, y = -W / 2, -H / 2
    c = Clip("SymVeluneFrame", 1, "The pages' paper frame (1000 x 600, centred), its header band and the\n"
             "network's name between two rune rings.")
    c.shape("Shadow", [path(rrect(x, y + 6, W, H, 12), fill="#00000060")])
    c.shape("Paper", [
        outlined(rrect(x, y, W, H, 12), PAPER),
        path(rrect(x + 3, y + 3, W - 6, H - 6, 10) + " " + rrect(x + 9, y + 9, W - 18, H - 18, 6), fill=PAPER_EDGE,
             evenodd=True),
        path(rrect(x + 9, y + H - 60, W - 18, 51, 6), fill=linear(0, y + H - 60, 0, y + H - 9, (0, PAPER_EDGE + "00"),
                                                                    (1, PAPER_EDGE + "80"))),
        path(rrect(x + 24, y + HEADER + 18, W - 48, H - HEADER - 42, 10), fill="#e8dcbc", stroke="#a8946a", width=2),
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
    c.shape("Runes", rune_ring(-210, band + 27) + rune_ring(210, band + 27))
    c.text("Title", "Velune Network", 44, TEXT_ON_DARK, "center", (-170, -27, 340, 54), font=FONT, y=band + 25)
    return c


def rune_ring(cx, cy):
    """A small ring of magic light with four notches, the network's sign."""
    out = [path(circle(cx, cy, 20), fill=radial(cx, cy, 20, (0, MAGIC + "60"), (1, MAGIC + "00"))),
           outlined(ring(cx, cy, 14, 8), MAGIC_DARK, 2.5, evenodd=True),
           path(ring(cx, cy, 12.5, 9.5), fill=MAGIC, evenodd=True)]
    for dx, dy in ((0, -14), (14, 0), (0, 14), (-14, 0)):
        out.append(outlined(circle(cx + dx, cy + dy, 3.5), BONE_LIGHT, 2))
    return out


def dim():
    c = Clip("SymVeluneDim", 1, "A dim over the whole stage behind the pages; it also keeps taps off what lies\n"
             "beneath.")
    c.shape(None, [path(rect(-640, -360, 1280, 720), fill="#0b090da0")])
    return c


# ---- pictures ------------------------------------------------------------------

def skull_badge():
    return [outlined(rrect(-22, -16, 44, 32, 6), BONE),
            path(rrect(-19, 6, 38, 7, 3), fill=BONE_SHADE),
            outlined(circle(-9, -1, 8), BONE_LIGHT, 2),
            path(ellipse(-12, -2, 2.2, 2.6) + " " + ellipse(-6, -2, 2.2, 2.6), fill=OUTLINE),
            path("M3 -6 H16 M3 0 H14 M3 6 H11", stroke=BONE_DARK, width=2.5)]


def letter():
    return [outlined(rrect(-22, -15, 44, 30, 4), BONE),
            path("M-22 -13 L0 4 L22 -13", stroke=OUTLINE, width=3),
            path("M-20 13 L-6 0 M20 13 L6 0", stroke=BONE_DARK, width=2),
            outlined(circle(0, 4, 6), "#9e2a22", 2)]


def padlock():
    return [path("M-11 -4 V-12 A11 11 0 0 1 11 -12 V-4", stroke=OUTLINE, width=9),
            path("M-11 -4 V-12 A11 11 0 0 1 11 -12 V-4", stroke="#a8b0b8", width=4),
            outlined(rrect(-17, -5, 34, 24, 5), GOLD),
            path(rrect(-15, 10, 30, 7, 3), fill=GOLD_DARK),
            path(circle(0, 4, 3.5) + " M0 6 V12", fill=OUTLINE, stroke=OUTLINE, width=2.5)]


def quill():
    vane = "M14 -20 C4 -16 -6 -4 -10 12 C-2 6 8 -4 14 -20 Z"
    return [outlined(vane, BONE_LIGHT, 2.5),
            path("M14 -20 C6 -10 -2 0 -10 12", stroke=BONE_DARK, width=2),
            path("M-10 12 L-15 19", stroke=OUTLINE, width=4),
            path(rrect(-20, 16, 14, 5, 2), fill=NIGHT[3])]


def tick(scale=1.0, color=BONE_LIGHT):
    d = "M%s %s L%s %s L%s %s" % (n(-26 * scale), n(2 * scale), n(-9 * scale), n(19 * scale), n(26 * scale),
                                  n(-17 * scale))
    return [path(d, stroke=OUTLINE, width=17 * scale), path(d, stroke=color, width=9 * scale)]


def arrow(direction):
    s = 1 if direction > 0 else -1
    d = "M%s 0 H%s M%s -16 L%s 0 L%s 16" % (n(-24 * s), n(20 * s), n(6 * s), n(22 * s), n(6 * s))
    return [path(d, stroke=OUTLINE, width=17), path(d, stroke=BONE_LIGHT, width=9)]


def key():
    return [outlined(ring(-16, 0, 13, 6), BONE, evenodd=True),
            outlined("M-4 -5 H26 V5 H20 V13 H13 V5 H-4 Z", BONE),
            path("M-3 -1 H24", stroke=BONE_SHADE, width=2)]


def rising_skull():
    """A skull with a plus at its side: a new one joins."""
    out = [outlined("M-26 2 C-26 -26 10 -26 10 2 C10 10 6 14 3 16 V22 H-19 V16 C-22 14 -26 10 -26 2 Z", BONE),
           path(ellipse(-16, 0, 4.5, 5.5) + " " + ellipse(0, 0, 4.5, 5.5), fill=OUTLINE),
           path(poly([(-8, 6), (-11, 11), (-5, 11)]), fill=OUTLINE)]
    cross = "M24 -14 V8 M13 -3 H35"
    out += [path(cross, stroke=OUTLINE, width=13), path(cross, stroke=BONE_LIGHT, width=6)]
    return out


def question():
    d = "M-9 -8 C-9 -20 11 -20 11 -8 C11 0 1 1 1 9"
    return [path(d, stroke=OUTLINE, width=13), path(d, stroke=BONE_LIGHT, width=6),
            outlined(circle(1, 19, 4.5), BONE_LIGHT, 2.5)]


# ---- controls ------------------------------------------------------------------

def button(name, color, shade_color, icon, comment):
    """A 240 x 88 page button with a picture; registration point at its centre."""
    c = Clip(name, 1, comment)
    w, h = BUTTON_W, BUTTON_H
    x, y = -w / 2, -h / 2
    c.shape("Art", [
        path(rrect(x, y + 5, w, h, 10), fill=OUTLINE),
        path(rrect(x, y, w, h, 10), fill=shade_color, stroke=OUTLINE, width=3),
        path(rrect(x + 1.5, y + 1.5, w - 3, h - 12, 9), fill=color),
        path(rrect(x + 10, y + 8, w - 20, 14, 7), fill="#ffffff38"),
    ])
    c.shape("Icon", icon)
    return c


def forgot_button():
    c = Clip("SymVeluneForgot", 1, "The way to the password-recovery page: a round stone seal with a question\n"
             "mark beside a padlock, 200 x 88 of touch.")
    c.shape("Touch", [path(rrect(-100, -44, 200, 88, 10), fill="#00000000")])
    c.shape("Seal", [path(circle(-34, 4, 32), fill=OUTLINE), outlined(circle(-34, 0, 32), MORTAR),
                     path("M-62 8 A30 30 0 0 0 -6 8 A32 32 0 0 1 -62 8 Z", fill=STONE)])
    c.shape("Question", question(), x=-34)
    c.shape("LockSeal", [outlined(circle(34, 0, 32), PAPER_EDGE)])
    c.shape("Lock", padlock(), x=34)
    return c


def check_box():
    c = Clip("SymVeluneCheckBox", 2, "An agreement's box, 96 x 96 of touch: ticked at 'Active' (1), empty at\n"
             "'Inactive' (2).")
    c.label("Active", 1)
    c.label("Inactive", 2)
    c.shape("Touch", [path(rrect(-48, -48, 96, 96, 10), fill="#00000000")])
    c.shape("Box", [path(rrect(-30, -26, 60, 60, 10), fill=OUTLINE), outlined(rrect(-30, -30, 60, 60, 10), BONE_LIGHT),
                    path(rrect(-24, -24, 48, 48, 6), fill=radial(-8, -8, 40, (0, "#ffffff"), (1, BONE)))])
    c.shape("Tick", tick(0.9, GOLD), span=(1, 1))
    return c


def list_row():
    c = Clip("SymVeluneListRow", 1, "An agreement's title row, 560 x 72: a dark slate with a scroll at its left; the\n"
             "code writes the title into LabelList.")
    w, h = 560, 72
    c.shape("Slate", [
        path(rrect(-w / 2, -h / 2 + 5, w, h, 10), fill=OUTLINE),
        outlined(rrect(-w / 2, -h / 2, w, h, 10), NIGHT[3]),
        path(rrect(-w / 2 + 6, -h / 2 + 6, w - 12, 12, 6), fill="#ffffff14"),
        # A rolled scroll, the page the row opens.
        outlined(rrect(-w / 2 + 18, -20, 40, 40, 4), PAPER),
        outlined(circle(-w / 2 + 18, -20, 6) + " " + circle(-w / 2 + 18, 20, 6), PAPER_EDGE, 2),
        path("M%s -8 H%s M%s 0 H%s M%s 8 H%s" % ((n(-w / 2 + 28), n(-w / 2 + 50)) * 3), stroke=BONE_DARK, width=2),
        # An arrow at the right: it leads elsewhere.
        path("M%s -10 L%s 0 L%s 10" % (n(w / 2 - 36), n(w / 2 - 24), n(w / 2 - 36)), stroke=TORCH, width=4),
    ])
    c.clip("LabelList", "SymVeluneListLabel", x=20)
    return c


def list_label():
    c = Clip("SymVeluneListLabel", 1, "The title of an agreement row; one field y for every LabelList.")
    c.text("Text", "Terms of Use", 30, TEXT_ON_DARK, "center", (-200, -19, 400, 38), font=FONT)
    return c


TAG_X = WELL_X - TAG_W - 14


def tag():
    """The stone tag at a row's left; the picture of what the field asks for goes on it."""
    x = TAG_X
    return [path(rrect(x, -WELL_H / 2 + 5, TAG_W, WELL_H, 10), fill=OUTLINE),
            outlined(rrect(x, -WELL_H / 2, TAG_W, WELL_H, 10), MORTAR),
            path(rrect(x + 6, -WELL_H / 2 + 6, TAG_W - 12, 10, 5), fill="#ffffff20")]


def well():
    return [path(rrect(WELL_X, -WELL_H / 2, WELL_W, WELL_H, 10), fill=BONE_SHADE, stroke=OUTLINE, width=3),
            path(rrect(WELL_X + 1.5, -WELL_H / 2 + 5, WELL_W - 3, WELL_H - 6.5, 9), fill=BONE_LIGHT),
            path("M%s %s H%s" % (n(WELL_X + 12), n(WELL_H / 2 - 10), n(WELL_X + WELL_W - 12)), stroke=PAPER_EDGE,
                 width=2)]


def input_row(c, name, icon, y, is_password=False):
    c.shape(name + "Row", tag() + well(), y=y)
    c.shape(name + "Sign", icon, x=TAG_X + TAG_W / 2, y=y)
    flags = ("input", "password") if is_password else ("input",)
    c.text(name, "", 30, TEXT_ON_PAPER, "left", (WELL_X + 16, -20, WELL_W - 32, 42), font=FONT, flags=flags, y=y)


# ---- the pages -----------------------------------------------------------------

def login_page():
    c = Clip("SymVeluneLogin", 1, "The login page: ID and password, the recovery link, join and sign in.")
    input_row(c, "IdInputText", skull_badge(), -130)
    input_row(c, "PasswordInputText", padlock(), -40, is_password=True)
    c.clip("McForgotIdPw", "SymVeluneForgot", x=WELL_X + WELL_W - 100 - 14, y=60)
    c.clip("BtnJoin", "SymVeluneBtnJoin", x=-160, y=185)
    c.clip("BtnLogin", "SymVeluneBtnLogin", x=160, y=185)
    return c


def join_page():
    c = Clip("SymVeluneJoin", 1, "The join page: ID, e-mail address, password and nickname, back and join.")
    for i, (name, icon, is_password) in enumerate((("IdInputText", skull_badge(), False),
                                                    ("EmailInputText", letter(), False),
                                                    ("PasswordInputText", padlock(), True),
                                                    ("NicknameInputText", quill(), False))):
        input_row(c, name, icon, -150 + 78 * i, is_password)
    c.clip("BtnBack", "SymVeluneBtnBack", x=-160, y=195)
    c.clip("BtnJoin", "SymVeluneBtnConfirm", x=160, y=195)
    return c


def agreement_page():
    c = Clip("SymVeluneAgreement", 1, "The agreement page: the terms and the privacy policy, each a row with its\n"
             "box; back and next.")
    for i, y in enumerate((-110, 0), start=1):
        c.clip("BtnAgreementList%d" % i, "SymVeluneListRow", x=-70, y=y)
        c.clip("BtnAgreementCheckBox%d" % i, "SymVeluneCheckBox", x=290, y=y)
    c.clip("BtnBack", "SymVeluneBtnBack", x=-160, y=185)
    c.clip("BtnNext", "SymVeluneBtnNext", x=160, y=185)
    return c


def contents():
    c = Clip("SymVeluneContents", 3, "The page book: 1 login, 2 join, 3 agreement.")
    c.clip("LoginContents", "SymVeluneLogin", span=(1, 1))
    c.clip("JoinContents", "SymVeluneJoin", span=(2, 2))
    c.clip("AgreementContents", "SymVeluneAgreement", span=(3, 3))
    return c


def popup():
    appear, repeat, disappear = 1, 9, 10
    last = disappear + 7
    c = Clip("McVeluneNetwork", last, "The account-network pages: the dim, the frame, Contents with the three\n"
             "pages, the close button. Appear pops the panel in (1-8), Repeat holds it (9), Disappear sinks\n"
             "it away (10-17).")
    c.label("Appear", appear)
    c.label("Repeat", repeat)
    c.label("Disappear", disappear)
    shade = c.clip("Dim", "SymVeluneDim", alpha=0, tween=True)
    shade.keys([(6, dict(alpha=1)), (disappear, dict(alpha=1, tween=True)), (last, dict(alpha=0))])
    moving = [c.clip("Frame", "SymVeluneFrame", tween=True), c.clip("Contents", "SymVeluneContents", tween=True),
              c.clip("BtnMenuClose", "SymBtnMenuClose", x=CLOSE_AT[0], y=CLOSE_AT[1], tween=True)]
    for child in moving:
        x, y = child.tf.get("x", 0), child.tf.get("y", 0)
        child.tf.update(x=x * 0.8, y=y * 0.8 + 30, scale=0.8, alpha=0)
        child.key(5, x=x * 1.04, y=y * 1.04, scale=1.04, alpha=1, tween=True)
        child.key(8, x=x, y=y, scale=1, alpha=1)
        child.key(disappear, x=x, y=y, scale=1, alpha=1, tween=True)
        child.key(last, x=x * 0.85, y=y * 0.85 + 20, scale=0.85, alpha=0)
    return c


def buttons():
    stone_shade = "#4a4152"
    return [
        button("SymVeluneBtnLogin", GOLD, GOLD_DARK, key(), "Sign in: gold with a bone key."),
        button("SymVeluneBtnJoin", MORTAR, stone_shade, rising_skull(), "To a new account: stone with a skull that\n"
               "joins."),
        button("SymVeluneBtnBack", MORTAR, stone_shade, arrow(-1), "Back a page: stone with a left arrow."),
        button("SymVeluneBtnNext", GOLD, GOLD_DARK, arrow(1), "On to the next page: gold with a right arrow."),
        button("SymVeluneBtnConfirm", GOLD, GOLD_DARK, tick(), "Send the new account: gold with a tick."),
    ]


def clips():
    return ([dim(), frame()] + buttons() +
            [forgot_button(), check_box(), list_label(), list_row(), login_page(), join_page(), agreement_page(),
             contents(), popup()])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "VeluneNetwork.clip"), generated_by("velune_network.py") + "\n"
          "The account-network pages: login, join and agreement in one popup.", clips())
