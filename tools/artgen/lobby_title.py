"""The title panel (McTitle with its logo ImgTitleLogo) and the game-service
welcome banner (McGooglePlayLogin).

The title lies over the dungeon hall of start-up (McBgInner, McBgLight): a
veil dims the hall, the name stands in bones with a skull for its O, candles
burn on bone piles in the lower corners, embers rise, and a line asks for a
touch. Every moving piece is a nested clip moved by its parent's timeline, so
the panel keeps moving after its shapes are turned into cached bitmaps.

Writes assets/clips/lobby/Title.clip:
    python3 tools/artgen/lobby_title.py
"""

import math
import os

from battle_lib import circle, ellipse, outlined, poly, rnd, rect, rrect
from clipwriter import Clip, generated_by, linear, n, path, radial, write
from lobby_lib import BoneStrokes, candle, flame_tongue, halo, skull
from palette import (BLOOD, BONE, BONE_DARK, BONE_SHADE, FONT, GOLD, GOLD_DARK, MAGIC, MAGIC_DARK, NIGHT, OUTLINE,
                     STONE, TEXT_ON_DARK, TEXT_ON_DARK_SECONDARY, TORCH, VIOLET)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "lobby")

# Sections of the title panel: a pop-in, a three-second loop, a fade-out.
APPEAR, REPEAT, DISAPPEAR = 1, 41, 221
LAST = 244
LOOP = DISAPPEAR - REPEAT


# ---- the name in bones ------------------------------------------------------

def glyphs(s):
    """(left, right, draw) for each letter; draw(strokes, ox) adds its bones, coordinates times s."""
    def M(b, ox):
        b.bar(ox - 46 * s, 56 * s, ox - 42 * s, -54 * s).bar(ox - 42 * s, -54 * s, ox, 16 * s)
        b.bar(ox, 16 * s, ox + 42 * s, -54 * s).bar(ox + 42 * s, -54 * s, ox + 46 * s, 56 * s)

    def A(b, ox):
        b.bar(ox - 44 * s, 56 * s, ox, -56 * s).bar(ox, -56 * s, ox + 44 * s, 56 * s)
        b.bar(ox - 24 * s, 18 * s, ox + 24 * s, 18 * s)

    def R(b, ox):
        b.bar(ox - 28 * s, 56 * s, ox - 28 * s, -54 * s)
        b.arc(ox - 4 * s, -26 * s, 28 * s, -90, 90)
        b.bar(ox - 28 * s, -54 * s, ox - 4 * s, -54 * s).bar(ox - 28 * s, 2 * s, ox - 4 * s, 2 * s)
        b.bar(ox - 6 * s, 4 * s, ox + 30 * s, 56 * s)

    def W(b, ox):
        b.bar(ox - 56 * s, -54 * s, ox - 30 * s, 56 * s).bar(ox - 30 * s, 56 * s, ox, -12 * s)
        b.bar(ox, -12 * s, ox + 30 * s, 56 * s).bar(ox + 30 * s, 56 * s, ox + 56 * s, -54 * s)

    def I(b, ox):
        b.bar(ox, -54 * s, ox, 56 * s)

    def C(b, ox):
        b.arc(ox + 6 * s, 1 * s, 50 * s, 42, 318)

    def K(b, ox):
        b.bar(ox - 26 * s, -54 * s, ox - 26 * s, 56 * s)
        b.bar(ox - 20 * s, 10 * s, ox + 30 * s, -54 * s).bar(ox - 8 * s, -8 * s, ox + 32 * s, 56 * s)

    return [(-62, 62, M), (-60, 60, A), (-46, 46, R), (-46, 46, R), (-56, 56, None), (-72, 72, W), (-16, 16, I),
            (-52, 58, C), (-44, 50, K)]


def logo():
    """ImgTitleLogo: the name, centred on its registration point, about 780 x 160."""
    s, gap = 0.82, 5
    letters = glyphs(s)
    total = sum((r - l) * s for l, r, _ in letters) + gap * (len(letters) - 1)
    x = -total / 2
    strokes = BoneStrokes(20 * s, 10 * s, outline=3)
    skull_x = 0
    for left, right, draw in letters:
        ox = x - left * s
        if draw:
            draw(strokes, ox)
        else:
            skull_x = ox
        x += (right - left) * s + gap

    haze = Clip("SymTitleHaze", 1, "A round violet haze with the torch glow in it; squashed where it is placed.")
    haze.shape(None, [path(circle(0, 0, 480), fill=radial(0, 0, 480, (0, VIOLET + "38"), (0.5, VIOLET + "16"),
                                                          (1, VIOLET + "00"))),
                      halo(0, -60, 320, GOLD, "30")])
    c = Clip("ImgTitleLogo", 1, "The game's name in bones, a skull for its O; centred, about 780 x 160.")
    # Behind the name: a violet haze and the torch glow that lights it from above.
    c.clip("Haze", "SymTitleHaze", scaleY=0.42)
    # Crossed bones behind the skull, the old sign of the dead.
    crossed = BoneStrokes(14, 8)
    crossed.bar(skull_x - 54, -52, skull_x + 54, 56).bar(skull_x + 54, -52, skull_x - 54, 56)
    c.shape("CrossedBones", crossed.paths(light=BONE_SHADE, shade=BONE_DARK, glint=None))
    c.shape("Letters", strokes.paths(shadow=(NIGHT[0] + "c0", 4, 9)))
    c.shape("Skull", [path(ellipse(skull_x + 4, 8, 52, 56), fill=NIGHT[0] + "c0")] +
            skull(skull_x, -2, 0.98, glow=MAGIC) +
            [halo(skull_x - 19.6, -4, 16, MAGIC, "90"), halo(skull_x + 19.6, -4, 16, MAGIC, "90"),
             path("M%s %s l6 9 l-4 7 l5 8" % (n(skull_x + 16), n(-52)), stroke=OUTLINE, width=2.5)])
    # An ornament under the name: a gold rule with curled ends and a crystal in the middle.
    rule = []
    for sgn in (-1, 1):
        rule.append("M%s 92 H%s" % (n(sgn * 34), n(sgn * 300)))
        rule.append("M%s 92 c%s 0 %s -14 %s -8" % (n(sgn * 300), n(sgn * 16), n(sgn * 22), n(sgn * 12)))
    c.shape("Rule", [path(" ".join(rule), stroke=OUTLINE, width=9), path(" ".join(rule), stroke=GOLD_DARK, width=4),
                     path(" ".join("M%s 90 H%s" % (n(sgn * 40), n(sgn * 290)) for sgn in (-1, 1)), stroke=TORCH,
                          width=1.5),
                     outlined(poly([(0, 76), (18, 92), (0, 108), (-18, 92)]), MAGIC),
                     path(poly([(0, 76), (18, 92), (0, 92)]), fill="#d8f0ff"),
                     path(poly([(0, 92), (18, 92), (0, 108)]), fill=MAGIC_DARK),
                     outlined(circle(-26, 92, 5) + " " + circle(26, 92, 5), GOLD, 2)])
    return [haze, c]


# ---- props ------------------------------------------------------------------

def flame_clips():
    """A candle flame and two flickers of different lengths, so neighbouring flames never beat together."""
    clips = []
    c = Clip("SymTitleFlame", 1, "A candle flame standing on its registration point.")
    c.shape(None, flame_tongue(26))
    clips.append(c)
    for name, frames, sway in (("SymTitleFlickerA", 19, (1.0, 0.86, 1.08, 0.94)),
                               ("SymTitleFlickerB", 27, (0.92, 1.06, 0.88, 1.0))):
        c = Clip(name, frames, "A flame flickering in place (%d frames, looping)." % frames)
        f = c.clip("Flame", "SymTitleFlame", scaleX=1, scaleY=sway[0], tween=True)
        step = frames // 4
        for i, sy in enumerate(sway[1:], start=1):
            f.key(1 + i * step, scaleX=2 - sy * 0.96, scaleY=sy, rotation=(-3, 4, -2)[i - 1], tween=True)
        f.key(frames, scaleX=1, scaleY=sway[0], rotation=0)
        clips.append(c)
    return clips


def bone_pile(side):
    """Bones, skulls and candles heaped in a lower corner; side -1 left, 1 right (mirrored layout)."""
    rand = rnd(41 if side < 0 else 43)
    heap = ("M%s 360 C%s 300 %s 250 %s 236 C%s 222 %s 250 %s 270 C%s 300 %s 330 %s 360 Z" % (
        n(side * 660), n(side * 660), n(side * 600), n(side * 520), n(side * 440), n(side * 400), n(side * 360),
        n(side * 320), n(side * 300), n(side * 270)))
    art = [path(heap, fill=linear(0, 230, 0, 360, (0, NIGHT[2]), (0.5, NIGHT[1]), (1, NIGHT[0])), stroke=OUTLINE, width=3),
           path(ellipse(side * 480, 262, 90, 18), fill=NIGHT[3]),
           path(heap, fill=radial(side * 500, 236, 170, (0, GOLD_DARK + "40"), (1, GOLD_DARK + "00")))]
    pebbles = " ".join(ellipse(side * (290 + rand() * 360), 300 + rand() * 56, 7 + rand() * 6, 4 + rand() * 3)
                       for _ in range(9))
    art.append(path(pebbles, fill=STONE, stroke=OUTLINE, width=2))
    loose = BoneStrokes(11, 6.5)
    for i in range(7):
        x = side * (300 + rand() * 330)
        y = 286 + rand() * 60
        a = math.radians(rand() * 180)
        ln = 34 + rand() * 22
        loose.bar(x - math.cos(a) * ln, y - math.sin(a) * ln * 0.4, x + math.cos(a) * ln, y + math.sin(a) * ln * 0.4)
    art += loose.paths(light=BONE_SHADE, shade=BONE_DARK, glint=None)
    for sx, sy, s in ((side * 560, 262, 0.42), (side * 430, 286, 0.36), (side * 610, 318, 0.34)):
        art += skull(sx, sy, s, fill=BONE_SHADE, shade=BONE_DARK, width=3)
    candles = []
    for i, (cx, base, h) in enumerate(((side * 520, 232, 62), (side * 470, 250, 40), (side * 600, 240, 48),
                                       (side * 372, 270, 30))):
        art += candle(cx, base, h, 16 if h > 35 else 13)
        candles.append((cx, base - h - 1, 1 if h > 35 else 0.75, "SymTitleFlickerA" if i % 2 == 0 else "SymTitleFlickerB"))
    return art, candles


def props_clip(name, side):
    art, candles = bone_pile(side)
    c = Clip(name, 1, "Bone pile with burning candles, lower %s corner of the title." % ("left" if side < 0 else "right"))
    c.shape("Glow", [halo(side * 500, 200, 240, GOLD, "26")])
    c.shape("Pile", art)
    for i, (x, y, s, flicker) in enumerate(candles):
        c.clip("Flame%d" % (i + 1), flicker, x=x, y=y, scale=s)
    return c


def ember():
    c = Clip("SymTitleEmber", 1, "A rising ember: a torch-coloured speck with a halo.")
    c.shape(None, [halo(0, 0, 14, GOLD, "50"), path(circle(0, 0, 3), fill=TORCH)])
    return c


def veil():
    c = Clip("SymTitleVeil", 1, "The veil that dims the hall behind the title, darker towards the edges.")
    c.shape(None, [path(rect(-700, -700, 1400, 1400), fill=radial(0, 0, 700, (0, "#0b090d70"), (0.55, "#0b090d98"),
                                                                  (1, "#0b090df0")))])
    return c


def bands():
    c = Clip("SymTitleBands", 1, "Dark bands at the top and the foot of the title.")
    c.shape(None, [path(rect(-640, -360, 1280, 170), fill=linear(0, -360, 0, -190, (0, "#0b090de0"), (1, "#0b090d00"))),
                   path(rect(-640, 150, 1280, 210), fill=linear(0, 150, 0, 360, (0, "#0b090d00"), (1, "#0b090df0")))])
    return c


def touch_line():
    c = Clip("SymTitleTouch", 1, "The line asking for a touch, with bone dashes either side.")
    dashes = BoneStrokes(7, 5)
    for sgn in (-1, 1):
        dashes.bar(sgn * 176, 0, sgn * 226, 0)
    c.shape(None, [path(rrect(-270, -34, 540, 68, 34), fill=NIGHT[0] + "b0"),
                   path(rrect(-262, -26, 524, 52, 26), stroke=GOLD_DARK + "90", width=2)] + dashes.paths(glint=None))
    c.text("Caption", "TOUCH TO START", 48, TEXT_ON_DARK, "center", (-160, -30, 320, 60), font=FONT)
    return c


def title():
    clips = [veil(), bands(), ember(), touch_line()] + logo() + flame_clips()
    clips += [props_clip("SymTitlePropsLeft", -1), props_clip("SymTitlePropsRight", 1)]

    c = Clip("McTitle", LAST, "Title panel over the hall: Appear pops the name in, Repeat (3 s) loops\n"
             "the embers and the call to touch, Disappear lifts everything away.")
    c.label("Appear", APPEAR)
    c.label("Repeat", REPEAT)
    c.label("Disappear", DISAPPEAR)
    end = DISAPPEAR - 1

    v = c.clip("Veil", "SymTitleVeil", y=-40, scaleY=0.62, alpha=0, tween=True)
    v.key(16, alpha=1).key(DISAPPEAR, alpha=1, tween=True).key(LAST, alpha=0)
    b = c.clip("Bands", "SymTitleBands", alpha=0, tween=True)
    b.key(12, alpha=1).key(DISAPPEAR, alpha=1, tween=True).key(LAST, alpha=0)

    # Embers rise the whole loop; each starts at its own phase and hides at the wrap.
    rand = rnd(77)
    for i in range(9):
        x0 = -560 + i * 140 + rand() * 60
        drift = (rand() - 0.5) * 120
        phase = rand()
        e = c.clip("Ember%d" % (i + 1), "SymTitleEmber", span=(REPEAT, end))
        ember_keys(e, x0, drift, phase, 0.6 + rand() * 0.6)

    for name, use, side in (("PropsLeft", "SymTitlePropsLeft", -1), ("PropsRight", "SymTitlePropsRight", 1)):
        p = c.clip(name, use, x=side * 60, y=120, alpha=0, tween=True)
        p.key(22, x=0, y=0, alpha=1).key(DISAPPEAR, x=0, y=0, alpha=1, tween=True).key(LAST, x=side * 40, y=90, alpha=0)

    g = c.clip("ImgTitleLogo", "ImgTitleLogo", y=-110, scale=1.35, alpha=0, tween=True)
    g.key(20, y=-106, scale=0.96, alpha=1, tween=True).key(30, y=-110, scale=1.02, tween=True)
    g.key(REPEAT - 1, y=-110, scale=1, tween=True)
    g.key(REPEAT, y=-110, tween=True).key(REPEAT + LOOP // 2, y=-117, tween=True).key(end, y=-110)
    g.key(DISAPPEAR, y=-110, scale=1, alpha=1, tween=True).key(LAST, y=-150, scale=1.12, alpha=0)

    t = c.clip("TouchToStart", "SymTitleTouch", y=236, alpha=0)
    t.key(28, alpha=0, tween=True).key(REPEAT - 1, alpha=1)
    for k in range(4):
        t.key(REPEAT + k * LOOP // 4, alpha=1 if k % 2 == 0 else 0.35, tween=True)
    t.key(end, alpha=1)
    t.key(DISAPPEAR, alpha=1, tween=True).key(DISAPPEAR + 8, alpha=0)
    clips.append(c)
    return clips


def ember_keys(child, x0, drift, phase, size):
    """Keys of one ember over the loop: it rises from the floor to the vault in one loop, fading in and
    out, and jumps back to the floor where it is invisible."""
    def at(u):
        y = 330 - 620 * u
        x = x0 + drift * u + 14 * math.sin(u * math.pi * 4)
        a = max(0.0, min(1.0, 4 * u, 3 * (1 - u))) * 0.9
        return x, y, a

    frames = list(range(REPEAT, REPEAT + LOOP, 12)) + [REPEAT + LOOP - 1]
    wrap = REPEAT + int(round((1 - phase) * LOOP))
    keys = []
    for f in sorted(set(frames + [wrap - 1, wrap])):
        if f < REPEAT or f > REPEAT + LOOP - 1:
            continue
        u = ((f - REPEAT) / LOOP + phase) % 1.0
        if f == wrap - 1:
            u = 0.999
        keys.append((f, u))
    for i, (f, u) in enumerate(keys):
        x, y, a = at(u)
        tween = i + 1 < len(keys) and keys[i + 1][1] > u
        tf = dict(x=x, y=y, alpha=a, scale=size, tween=tween)
        if i == 0:
            child.tf.update(tf)
        else:
            child.key(f, **tf)


# ---- the game-service welcome banner ----------------------------------------

def google_play():
    clips = []
    c = Clip("SymGooglePlayInfo", 1, "The welcome banner's plate: a controller badge, the greeting and the player's\n"
             "name on the game service; centred, 500 x 92.")
    c.shape("Plate", [path(rrect(-250, -40, 500, 92, 24), fill="#00000060"),
                      outlined(rrect(-250, -46, 500, 92, 24), NIGHT[1] + "f0"),
                      path(rrect(-242, -38, 484, 76, 18), stroke=GOLD_DARK, width=2),
                      path(rrect(-236, -34, 472, 14, 7), fill="#ffffff10")])
    pad = ("M-22 -10 C-22 -20 -14 -20 -8 -18 H8 C14 -20 22 -20 22 -10 L26 10 C28 20 18 24 12 14 L8 8 H-8 L-12 14 "
           "C-18 24 -28 20 -26 10 Z")
    c.shape("Badge", [outlined(circle(-200, 0, 32), STONE), path(circle(-200, 0, 26), fill=MAGIC_DARK),
                      path(ellipse(-208, -12, 14, 7), fill="#ffffff30")])
    c.shape("Pad", [outlined(pad, BONE, 2.5), path("M-15 -6 H-7 M-11 -10 V-2", stroke=OUTLINE, width=3),
                    path(circle(10, -8, 2.6) + " " + circle(15, -3, 2.6), fill=BLOOD)], x=-200, y=2)
    c.text("Welcome", "Welcome!", 26, TEXT_ON_DARK_SECONDARY, "left", (0, -18, 390, 32), font=FONT, x=-154, y=-15)
    c.text("GooglePlayId", "Player", 32, TORCH, "left", (0, -22, 390, 42), font=FONT, x=-154, y=15)
    clips.append(c)

    banner = Clip("McGooglePlayLogin", 33, "Game-service welcome: slides down from above the stage, holds, and\n"
                  "slides back up when it disappears.")
    banner.label("Appear", 1)
    banner.label("Repeat", 17)
    banner.label("Disappear", 18)
    info = banner.clip("McGooglePlayInfo", "SymGooglePlayInfo", y=-150, alpha=0, tween=True)
    info.key(11, y=8, alpha=1, tween=True).key(16, y=0)
    info.key(18, y=0, alpha=1, tween=True).key(22, y=10, tween=True).key(33, y=-150, alpha=0)
    clips.append(banner)
    return clips



if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "Title.clip"), generated_by("lobby_title.py") + "\n"
          "The title panel and the game-service welcome banner.", title() + google_play())
