#!/usr/bin/env python3
"""Writes assets/clips/ui/Popup.clip (the standard dialog and its three pages),
assets/clips/ui/ButtonPress.clip (the shared press animation) and
assets/clips/ui/Gauge.clip (the generic 100-frame bar).

Run from anywhere: python3 tools/artgen/ui_popup.py
"""

import os

from clipwriter import Clip, generated_by, linear, path, radial, write
from palette import (OUTLINE, NIGHT, MORTAR, BONE_LIGHT, BONE, BONE_SHADE, TORCH, GOLD, GOLD_DARK, MAGIC, PAPER,
                     PAPER_EDGE, TEXT_ON_DARK, TEXT_ON_PAPER, FONT)
from ui_kit import circle, ellipse, poly, polyline, rect, rrect, shade

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "clips", "ui")

W, H = 640, 360           # the dialog page
HEADER = 64               # the dark band at its top


def panel_frame():
    """Paper body, inner border, outline, header band and drop shadow; centred on the origin."""
    x, y = -W / 2, -H / 2
    c = Clip("UiPopupFrame", comment="The dialog's paper frame, 640 x 360 centred on its registration point.")
    c.shape("Shadow", [path(rrect(x, y + 6, W, H, 12), fill="#00000060")])
    c.shape("Paper", [
        path(rrect(x, y, W, H, 12), fill=PAPER, stroke=OUTLINE, width=3),
        # The 6 px inner border, drawn as a ring so the paper shows inside.
        path(rrect(x + 1.5, y + 1.5, W - 3, H - 3, 10.5) + " " + rrect(x + 7.5, y + 7.5, W - 15, H - 15, 6),
          fill=PAPER_EDGE, evenodd=True),
        # A soft shade along the lower right, away from the light.
        path(rrect(x + 7.5, y + H - 40, W - 15, 32.5, 6), fill=linear(0, y + H - 40, 0, y + H - 7.5,
                                                                     (0, "#c9b68c00"), (1, "#c9b68c70"))),
        path(rrect(x + 7.5, y + 7.5, W - 15, H - 15, 6), stroke="#a8946a", width=1.5),
    ])
    band_y = y + 7.5
    c.shape("Header", [
        path("M%g %g H%g V%g H%g Z" % (x + 7.5, band_y + 6, x + W - 7.5, band_y + HEADER - 7.5, x + 7.5),
          fill=NIGHT[4]),
        path(rrect(x + 7.5, band_y, W - 15, 16, 6), fill=NIGHT[4]),
        path(polyline([(x + 7.5, band_y + HEADER - 7.5), (x + W - 7.5, band_y + HEADER - 7.5)]), stroke=OUTLINE, width=3),
        path(polyline([(x + 12, band_y + HEADER - 12), (x + W - 12, band_y + HEADER - 12)]), stroke="#4a4152", width=2),
        # Bone studs at the band's ends.
        path(circle(x + 30, band_y + 24, 6) + " " + circle(x + W - 30, band_y + 24, 6), fill=BONE_SHADE, stroke=OUTLINE,
          width=3),
    ])
    c.clip("Emblem", "UiPopupEmblem", x=0, y=band_y + 24)
    return c


def emblem():
    """A small skull between two bones for the header band."""
    c = Clip("UiPopupEmblem", comment="The header ornament: a skull over crossed bones, about 120 x 52.")
    bones = []
    for sgn in (-1, 1):
        x0, x1 = sgn * 22, sgn * 78
        bones.append(path(rrect(min(x0, x1), -4, abs(x1 - x0), 8, 4), fill=BONE, stroke=OUTLINE, width=3))
        bones.append(path(circle(x1, -5, 6) + " " + circle(x1, 5, 6), fill=BONE, stroke=OUTLINE, width=3))
        bones.append(path(rrect(min(x0, x1) + 3, -1, abs(x1 - x0) - 6, 5, 2.5), fill=BONE))
    c.shape("Bones", bones)
    skull = "M-20 -4 C-20 -30 20 -30 20 -4 C20 6 15 10 12 12 V20 H-12 V12 C-15 10 -20 6 -20 -4 Z"
    c.shape("Skull", [
        path(skull, fill=radial(-6, -16, 34, (0, BONE_LIGHT), (1, BONE_SHADE)), stroke=OUTLINE, width=3),
        path(ellipse(-8, -3, 5, 6) + " " + ellipse(8, -3, 5, 6), fill=OUTLINE),
        path(ellipse(-8, -3, 1.8, 2) + " " + ellipse(8, -3, 1.8, 2), fill=MAGIC),
        path(poly([(0, 4), (-3, 9), (3, 9)]), fill=OUTLINE),
        path(polyline([(-6, 13), (-6, 20)]) + " " + polyline([(0, 13), (0, 20)]) + " " + polyline([(6, 13), (6, 20)]),
          stroke=OUTLINE, width=2),
    ])
    return c


def button(name, color, shade_color, icon, comment):
    """A 200 x 84 dialog button with an icon; registration point at its centre."""
    c = Clip(name, comment=comment)
    w, h = 200, 84
    x, y = -w / 2, -h / 2
    c.shape("Art", [
        path(rrect(x, y + 5, w, h, 10), fill=OUTLINE),
        path(rrect(x, y, w, h, 10), fill=shade_color, stroke=OUTLINE, width=3),
        path(rrect(x + 1.5, y + 1.5, w - 3, h - 12, 9), fill=color),
        path(rrect(x + 10, y + 8, w - 20, 14, 7), fill="#ffffff38"),
    ])
    c.shape("Icon", icon)
    return c


def check_icon():
    d = "M-26 2 L-9 19 L26 -17"
    return [path(d, stroke=OUTLINE, width=17), path(d, stroke=BONE_LIGHT, width=9)]


def cross_icon():
    d = "M-17 -17 L17 17 M17 -17 L-17 17"
    return [path(d, stroke=OUTLINE, width=17), path(d, stroke=BONE_LIGHT, width=9)]


def id_check_button():
    """The link under the name prompt: a stone pill with a one-line message."""
    c = Clip("UiPopupIdCheck", comment="The name prompt's account link: a 460 x 64 stone pill with the text field Message.")
    w, h = 460, 64
    c.shape("Art", [
        path(rrect(-w / 2, -h / 2 + 5, w, h, 10), fill=OUTLINE),
        path(rrect(-w / 2, -h / 2, w, h, 10), fill=shade(MORTAR, 0.85), stroke=OUTLINE, width=3),
        path(rrect(-w / 2 + 1.5, -h / 2 + 1.5, w - 3, h - 10, 9), fill=MORTAR),
        path(rrect(-w / 2 + 10, -h / 2 + 7, w - 20, 10, 5), fill="#ffffff20"),
        # A small skull key at the left, the link's sign.
        path(circle(-w / 2 + 34, -2, 13), fill=BONE, stroke=OUTLINE, width=3),
        path(ellipse(-w / 2 + 29, -3, 3.5, 4) + " " + ellipse(-w / 2 + 39, -3, 3.5, 4), fill=OUTLINE),
    ])
    c.text("Message", "Do you have a skeleton already?", size=28, color=TEXT_ON_DARK, align="center", font=FONT,
           bounds=(-w / 2 + 56, -18, w - 76, 38))
    return c


def message(c, top, bottom):
    c.text("PopupMessage", "", size=30, color=TEXT_ON_PAPER, align="center", font=FONT,
           bounds=(-270, top, 540, bottom - top), flags=("multiline", "wrap"))


def pages():
    body_top = -H / 2 + HEADER + 12
    alert = Clip("UiPopupAlertPage", comment="The alert page: a message and OK.")
    message(alert, body_top, 60)
    alert.clip("BtnPopupOk", "UiPopupBtnOk", x=0, y=110)

    confirm = Clip("UiPopupConfirmPage", comment="The confirm page: a message, OK and Cancel.")
    message(confirm, body_top, 60)
    confirm.clip("BtnPopupOk", "UiPopupBtnOk", x=130, y=110)
    confirm.clip("BtnPopupCancel", "UiPopupBtnCancel", x=-130, y=110)

    prompt = Clip("UiPopupPromptPage", comment="The prompt page: a message, a one-line input, OK and Cancel.")
    message(prompt, body_top - 4, -22)
    # The input's well; the field itself carries no background.
    prompt.shape("InputWell", [
        path(rrect(-240, -16, 480, 52, 10), fill=shade(PAPER_EDGE, 0.8), stroke=OUTLINE, width=3),
        path(rrect(-238.5, -11, 477, 45.5, 9), fill=BONE_LIGHT),
        path(polyline([(-228, 24), (228, 24)]), stroke="#c9b68c", width=2),
    ])
    prompt.text("PopupInputText", "", size=30, color=TEXT_ON_PAPER, align="center", bounds=(-224, -10, 448, 42),
                font=FONT, flags=("input",))
    prompt.clip("BtnPopupOk", "UiPopupBtnOk", x=130, y=110)
    prompt.clip("BtnPopupCancel", "UiPopupBtnCancel", x=-130, y=110)

    book = Clip("UiPopupPages", frames=3, comment=(
        "The dialog's pages, chosen by frame: 1 alert, 2 confirm, 3 prompt. The name\n"
        "prompt's account link lives on the prompt page only."))
    book.clip("McPopupAlertContents", "UiPopupAlertPage", span=(1, 1))
    book.clip("McPopupConfirmContents", "UiPopupConfirmPage", span=(2, 2))
    book.clip("McPopupPromptContents", "UiPopupPromptPage", span=(3, 3))
    book.clip("BtnIdCheck", "UiPopupIdCheck", span=(3, 3), x=0, y=H / 2 + 58)
    return [alert, confirm, prompt, book]


def popup():
    appear_end, repeat, disappear, last = 14, 15, 16, 27
    c = Clip("McPopup", frames=last, comment=(
        "The standard dialog: a dim over the stage, the paper frame and the page book.\n"
        "Appear pops the frame in, Repeat holds one frame, Disappear sinks it away;\n"
        "every section moves only transforms of the same three children."))
    c.label("Appear", 1)
    c.label("Repeat", repeat)
    c.label("Disappear", disappear)
    dim = c.shape("Dim", [path(rect(-640, -360, 1280, 720), fill="#0b090d99")], alpha=0, tween=True)
    dim.key(8, alpha=1).key(disappear, alpha=1, tween=True).key(last, alpha=0)
    for name, use in (("PopupFrame", "UiPopupFrame"), ("McPopupContents", "UiPopupPages")):
        extra = {"show": 1} if name == "McPopupContents" else {}
        ch = c.clip(name, use, x=0, y=24, scale=0.82, alpha=0, tween=True, **extra)
        ch.key(5, y=6, scale=0.98, alpha=1, tween=True)
        ch.key(9, y=-4, scale=1.04, tween=True)
        ch.key(appear_end, y=0, scale=1)
        ch.key(disappear, y=0, scale=1, tween=True)
        ch.key(20, y=-8, scale=1.03, alpha=1, tween=True)
        ch.key(last, y=30, scale=0.86, alpha=0)
    return c


def press_animation():
    c = Clip("BtnGlobalAnimation", frames=13, comment=(
        "The press animation every UI button is wrapped in. BtnGlobalMc receives the\n"
        "button's art; Pressed sinks and darkens it, Released springs it back."))
    c.label("Idle", 1)
    c.label("Pressed", 2)
    c.label("Released", 6)
    dark = (0.9, 0.9, 0.9, 1)
    m = c.clip("BtnGlobalMc", "UiEmptyHolder", scale=1)
    m.key(2, scale=1, tween=True)
    m.key(5, scale=0.92, mul=dark)
    m.key(6, scale=0.92, mul=dark, tween=True)
    m.key(9, scale=1.04, mul=(1, 1, 1, 1), tween=True)
    m.key(13, scale=1)
    holder = Clip("UiEmptyHolder", comment="An empty clip that code fills (the press animation's holder).")
    return [holder, c]


def gauge():
    """A 400 x 30 bar whose frame n shows n percent, the fill growing from the left edge."""
    w, h = 400, 30
    c = Clip("BarGauge", frames=100, comment=(
        "A generic gauge of 100 frames (frame n shows n percent): a dark trough and a\n"
        "gold fill from the left, 400 x 30, registration point at the left end's middle.\n"
        "The fill is a fixed left cap, a body stretched by scaleX and a right cap moved\n"
        "along, so the rounded ends keep their shape at every value."))
    c.shape("Trough", [
        path(rrect(-3, -h / 2 - 3, w + 6, h + 6, 12), fill=OUTLINE),
        path(rrect(0, -h / 2, w, h, 10), fill=NIGHT[1]),
        path(rrect(2, -h / 2 + 2, w - 4, 6, 3), fill="#00000060"),
    ])
    cap = 10
    c.shape("FillLeft", [path("M%g %g H0 C-6 %g -6 %g 0 %g H%g Z" % (cap, -h / 2 + 2, -h / 2 + 2, h / 2 - 2, h / 2 - 2, cap),
                           fill=GOLD),
                         path("M%g %g H0 C-4 %g -4 %g 0 %g H%g Z" % (cap, -h / 2 + 4, -h / 2 + 4, -2, -2, cap),
                           fill=TORCH)], x=2)
    body_w = w - 4 - 2 * cap
    body = c.shape("FillBody", [path(rect(0, -h / 2 + 2, 100, h - 4), fill=GOLD),
                                path(rect(0, h / 2 - 9, 100, 7), fill=GOLD_DARK),
                                path(rect(0, -h / 2 + 5, 100, 6), fill="#ffd36bcc")],
                   x=2 + cap, scaleX=body_w / 100 * 0.01, scaleY=1, tween=True)
    body.key(100, scaleX=body_w / 100, scaleY=1)
    right = c.shape("FillRight", [path("M0 %g H%g C%g %g %g %g %g %g H0 Z" % (-h / 2 + 2, cap - 10, cap - 4, -h / 2 + 2, cap - 4,
                                                                       h / 2 - 2, cap - 10, h / 2 - 2), fill=GOLD),
                                  path(rect(-0.5, h / 2 - 9, 2, 7), fill=GOLD_DARK)],
                    x=2 + cap + body_w * 0.01, tween=True)
    right.key(100, x=2 + cap + body_w)
    c.shape("Glint", [path(rrect(6, -h / 2 + 3, w - 12, 5, 2.5), fill="#ffffff18"),
                      path(rrect(-3, -h / 2 - 3, w + 6, h + 6, 12) + " " + rrect(0, -h / 2, w, h, 10), fill=OUTLINE,
                        evenodd=True)])
    return c


def defined_elsewhere(linkage, own_file):
    """The first clip source other than own_file that defines linkage, or None."""
    clips = os.path.join(ROOT, "assets", "clips")
    for folder, _, files in os.walk(clips):
        for f in sorted(files):
            path = os.path.join(folder, f)
            if not f.endswith(".clip") or os.path.abspath(path) == os.path.abspath(own_file):
                continue
            with open(path, encoding="utf-8") as src:
                for line in src:
                    words = line.split()
                    if len(words) >= 2 and words[0] == "clip" and words[1] == linkage and not line.startswith(" "):
                        return os.path.relpath(path, ROOT)
    return None


def main():
    os.makedirs(OUT, exist_ok=True)
    ok = button("UiPopupBtnOk", GOLD, GOLD_DARK, check_icon(), "The dialog's OK: a gold button with a check mark.")
    cancel = button("UiPopupBtnCancel", MORTAR, shade(MORTAR, 0.8), cross_icon(),
                    "The dialog's Cancel: a stone button with a cross.")
    write(os.path.join(OUT, "Popup.clip"),
          generated_by("ui_popup.py") + "\n"
          "The standard dialog: a paper frame and three pages (alert, confirm, prompt).",
          [emblem(), panel_frame(), ok, cancel, id_check_button()] + pages() + [popup()])
    press_file = os.path.join(OUT, "ButtonPress.clip")
    elsewhere = defined_elsewhere("BtnGlobalAnimation", press_file)
    if elsewhere:
        # Two definitions would stop the library build; the other one stands until the owners agree.
        print("BtnGlobalAnimation is already defined in %s; ButtonPress.clip not written" % elsewhere)
        if os.path.exists(press_file):
            os.remove(press_file)
    else:
        write(press_file, generated_by("ui_popup.py"),
              press_animation())
    write(os.path.join(OUT, "Gauge.clip"),
          generated_by("ui_popup.py"),
          [gauge()])


if __name__ == "__main__":
    main()
