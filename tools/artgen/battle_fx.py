"""Battle effects: the arrow, hit spark, stun mark, damage numbers and the
skill effects. Effects have no outline; they come in fast (2-4 frames) and
go out slower, and every strike frame has frames after it.

Writes assets/clips/battle/fx.clip:
    python3 tools/artgen/battle_fx.py
"""

import math
import os

from battle_fx_skills import *  # noqa: F401,F403
from battle_lib import *  # noqa: F401,F403
from clipwriter import Clip, generated_by, linear, path, radial, write
from palette import *  # noqa: F401,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "battle")


def arrow():
    c = Clip("PlayerArrow", 2, "Arrow of the player and of enemy archers: points right, centred,\n"
             "about 223 x 34 with its tip at x = +111.6; two frames so its hit test repeats.")
    # Geometry inset by half the 3-unit outline so the drawn bounds come out at 223.2 x 34.
    c.shape(None, [
        outlined(poly([(-110.1, -15.5), (-86, -15.5), (-74, -3), (80, -3), (80, -11), (110.1, 0), (80, 11), (80, 3),
                       (-74, 3), (-86, 15.5), (-110.1, 15.5), (-96, 0)]), "#7a5a3a"),
        path(poly([(-108, -13), (-88, -13), (-78, -3), (-96, -3)]), fill=BONE),
        path(poly([(-108, 13), (-88, 13), (-78, 3), (-96, 3)]), fill=BONE_SHADE),
        path(poly([(80, -9), (106, 0), (80, 0)]), fill=STEEL_LIGHT),
        path(poly([(80, 0), (106, 0), (80, 9)]), fill=STEEL_DARK),
        path("M-70 -1 H76", stroke="#a07850", width=1.5),
    ])
    return c


def hit_spark():
    # Drawn at scale 1 about 50 across (its streaks reach further, thin): the code shows it at 0.5..1.4 on an enemy
    # about 100 tall, mirrored by the striker's facing (+x points away from the
    # striker) and turned 0..90 degrees clockwise, so the sparks fly forward and up.
    c = Clip("FxHitDamages", 12, "Spark of a melee blow landing: a white-hot flash, a cross of light,\n"
             "a ring and a spray of sparks, smaller than the figure it hits.")
    c.shape(None, [glow(30, TORCH, "e0")], blend="add", scale=0.8, tween=True) \
        .keys([(2, dict(scale=1.1, tween=True)), (8, dict(scale=1.3, alpha=0))])
    c.shape(None, [path(star(0, 0, 21, 8, 7, 10), fill=TORCH), path(star(0, 0, 13, 5, 7, 30), fill=WHITE_HOT)],
            blend="add", scale=0.65, tween=True) \
        .keys([(2, dict(scale=1, rotation=8, tween=True)), (3, dict(scale=1.1, rotation=12, tween=True)),
               (6, dict(scale=0.7, rotation=20, alpha=0))])
    c.shape(None, [path(star(0, 0, 28, 4, 2, 0), fill=GOLD), path(star(0, 0, 21, 2.5, 2, 0), fill=WHITE_HOT)],
            blend="add", rotation=-20, scaleX=0.3, scaleY=0.6, tween=True) \
        .keys([(2, dict(scaleX=1.1, scaleY=1, tween=True)), (4, dict(scaleX=1.2, scaleY=0.8, tween=True)),
               (8, dict(scaleX=1.35, scaleY=0.1, alpha=0))])
    c.shape(None, [path(star(0, 0, 19, 3.5, 2, 0), fill=TORCH), path(star(0, 0, 13, 2.5, 2, 0), fill=WHITE_HOT)],
            blend="add", rotation=62, scale=0.3, tween=True) \
        .keys([(3, dict(scale=1, tween=True)), (9, dict(scaleX=1.3, scaleY=0.1, alpha=0))])
    c.shape(None, [path(ring(0, 0, 22, 20.5), fill=TORCH + "b0", evenodd=True)], blend="add", scale=0.4,
            tween=True).keys([(2, dict(scale=0.9, tween=True)), (7, dict(scale=1.6, alpha=0))])
    c.shape(None, [path(circle(0, 0, 8), fill=WHITE_HOT)], blend="add", scale=0.8, tween=True) \
        .keys([(2, dict(scale=1.1, tween=True)), (3, dict(scale=0.8, tween=True)), (6, dict(scale=0.2, alpha=0))])
    rand = rnd(11)
    for i in range(11):
        a = -110 + i * 13 + (rand() - 0.5) * 10 if i < 9 else 150 + (i - 9) * 50
        rad = math.radians(a)
        reach = (26 + rand() * 16) * (0.6 if i >= 9 else 1)
        length = 9 + rand() * 7
        color = (WHITE_HOT, TORCH, GOLD)[i % 3]
        start = 1 + i % 2
        end = 8 + int(rand() * 4)
        sp = c.shape(None, [path(needle(length, 2.6), fill=color)], span=(start, end), blend="add",
                     x=math.cos(rad) * 6, y=math.sin(rad) * 6, rotation=a, scaleX=0.5, tween=True)
        mid = start + (end - start) // 2
        sp.keys([(mid, dict(x=math.cos(rad) * reach * 0.75, y=math.sin(rad) * reach * 0.75 + 2, scaleX=1,
                            rotation=a + 8, tween=True)),
                 (end, dict(x=math.cos(rad) * reach, y=math.sin(rad) * reach + 10, scaleX=0.3, rotation=a + 20,
                            alpha=0))])
    return c


def stun():
    c = Clip("FxStun", 60, "Stun mark: three stars circling on a tilted ring, for one second.")
    c.shape(None, [path(ellipse(0, 0, 44, 13), stroke=TORCH + "90", width=3)], alpha=0, tween=True) \
        .keys([(4, dict(alpha=1)), (50, dict(alpha=1, tween=True)), (60, dict(alpha=0))])
    for s in range(3):
        star_child = None
        for k, f in enumerate(range(1, 61, 5)):
            a = math.radians(s * 120 + (f - 1) * 12)
            x, y = math.cos(a) * 44, math.sin(a) * 13
            depth_scale = 0.8 + 0.25 * math.sin(a)
            alpha = 1 if f < 50 else max(0.0, 1 - (f - 50) / 10)
            tr = dict(x=x, y=y, scale=depth_scale, rotation=(f - 1) * 9, alpha=alpha, tween=True)
            if star_child is None:
                star_child = c.shape(None, [path(star(0, 0, 13, 5.5, 5), fill=TORCH),
                                            path(star(0, 0, 6, 2.5, 5), fill=WHITE_HOT)], **tr)
            else:
                star_child.key(f, **tr)
        star_child.key(60, alpha=0)
    return c


def damage_labels():
    clips = []
    # One geometry for the three number symbols, so their fields sit at the same y; the box
    # leaves room for the outline.
    for name, color, comment in (("SymDamageNumberMe", BLOOD, "damage taken by the player"),
                                 ("SymDamageNumberEnemy", TEXT_ON_DARK, "damage dealt to an enemy"),
                                 ("SymDamageNumberHeal", POISON, "HP healed")):
        c = Clip(name, 1, "Number of %s: bold with a dark outline; field at the same place in all three."
                 % comment)
        c.text("HitDamages", "0", 42, color, "center", (-130, -32, 260, 64), flags=("bold",), outline=OUTLINE,
               outline_width=5)
        clips.append(c)
    for name, sym, rise in (("McHitDamagesMe", "SymDamageNumberMe", 64),
                            ("McHitDamagesEnemy", "SymDamageNumberEnemy", 72),
                            ("McHitDamagesRecovery", "SymDamageNumberHeal", 80)):
        c = Clip(name, 40, "Damage number: pops in over 4 frames, settles, rises and fades (the text is the code's).")
        h = c.clip("HitDamages", sym, scale=0.35, tween=True)
        h.keys([(4, dict(scale=1.3, y=-14, tween=True)), (7, dict(scale=0.94, y=-20, tween=True)),
                (9, dict(scale=1, y=-22, tween=True)), (26, dict(y=-rise + 18, tween=True)),
                (40, dict(y=-rise, alpha=0, scale=0.92))])
        clips.append(c)
    return clips


def slot_effects():
    clips = []
    c = Clip("FxSkillActive", 24, "A skill slot is ready again: a blue ring bursts out of the slot.")
    r = c.shape(None, [path(ring(0, 0, 56, 48), fill=MAGIC, evenodd=True)], blend="add", scale=0.6, tween=True)
    r.keys([(4, dict(scale=1.0, tween=True)), (24, dict(scale=1.5, alpha=0))])
    g = c.shape(None, [path(rrect(-50, -50, 100, 100, 20), fill=radial(0, 0, 70, (0, "#ffffff00"),
                                                                       (0.7, MAGIC + "60"),
                                                                       (1, MAGIC + "00")))],
                blend="add", alpha=0, tween=True)
    g.keys([(3, dict(alpha=1, tween=True)), (20, dict(alpha=0))])
    for i in range(4):
        a = 45 + 90 * i
        sp = c.shape(None, [path(star(0, 0, 14, 4, 4), fill=WHITE_HOT)], blend="add",
                     x=math.cos(math.radians(a)) * 40, y=math.sin(math.radians(a)) * 40, scale=0.2, tween=True)
        sp.keys([(5, dict(scale=1.1, tween=True)),
                 (22, dict(x=math.cos(math.radians(a)) * 70, y=math.sin(math.radians(a)) * 70, scale=0, alpha=0))])
    clips.append(c)

    c = Clip("FxSkillTouchButton", 12, "A skill slot is touched: a gold ring closes in.")
    r = c.shape(None, [path(ring(0, 0, 58, 50), fill=TORCH, evenodd=True)], blend="add", scale=1.3, alpha=0.4,
                tween=True)
    r.keys([(3, dict(scale=1.0, alpha=1, tween=True)), (12, dict(scale=0.85, alpha=0))])
    f = c.shape(None, [path(rrect(-46, -46, 92, 92, 16), fill=TORCH + "70")], blend="add", alpha=0.9, tween=True)
    f.key(8, alpha=0)
    clips.append(c)
    return clips


def stab():
    # Area: x 0..1000, y -130..-30 (scale 0.5 on screen).
    c = Clip("FxActiveSkill1", 18, "Stab: a long spear of light thrust ahead; strikes on frame 5.")
    lance = c.shape(None, [
        path(poly([(40, -80), (180, -112), (1000, -80), (180, -48)]), fill=MAGIC + "70"),
        path(poly([(60, -80), (200, -98), (980, -80), (200, -62)]), fill=MAGIC + "d0"),
        path(poly([(80, -80), (240, -88), (1010, -80), (240, -72)]), fill=WHITE_HOT),
    ], blend="add", scaleX=0.15, alpha=0.6, tween=True)
    lance.keys([(4, dict(scaleX=1, alpha=1, tween=True)), (8, dict(scaleX=1.02, alpha=1, tween=True)),
                (18, dict(scaleX=1.04, scaleY=0.2, alpha=0))])
    for i, (y, length, start) in enumerate(((-122, 520, 160), (-40, 600, 120), (-104, 380, 420), (-56, 420, 380))):
        line = c.shape(None, [path("M0 0 H%d" % length, stroke=BONE_LIGHT + "c0", width=5)], blend="add",
                       x=start - 120, y=y,
                       scaleX=0.2, alpha=0, tween=True)
        line.keys([(3 + i % 2, dict(x=start, scaleX=1, alpha=1, tween=True)),
                   (14, dict(x=start + 260, scaleX=0.3, alpha=0))])
    burst = c.shape(None, [path(star(0, 0, 90, 20, 4, 0), fill=WHITE_HOT),
                           glow(110, MAGIC, "a0")], blend="add", x=990, y=-80, scale=0.2, alpha=0)
    burst.keys([(4, dict(scale=0.2, alpha=0, tween=True)), (6, dict(scale=1.2, alpha=1, tween=True)),
                (14, dict(scale=1.6, alpha=0))])
    return c


def heal_sparkle():
    c = Clip("FxActiveSkill2", 30, "Heal sparkle: green crosses and motes rising.")
    g = c.shape(None, [glow(60, POISON, "c0")], blend="add", scale=0.3, tween=True)
    g.keys([(4, dict(scale=1, tween=True)), (30, dict(scale=1.3, alpha=0))])
    cross = "M-7 -22 H7 V-7 H22 V7 H7 V22 H-7 V7 H-22 V-7 H-7 Z"
    c.shape(None, [path(cross, fill=POISON), path("M-4 -18 H4 V-4 H18 V4 H4 V18 H-4 V4 H-18 V-4 H-4 Z",
                                                   fill="#e8ffd8")], scale=0.2, tween=True) \
        .keys([(4, dict(scale=1.2, y=-6, tween=True)), (8, dict(scale=1, y=-12, tween=True)),
               (30, dict(y=-70, alpha=0, scale=0.8))])
    for i, (x, d) in enumerate(((-34, 2), (30, 5), (-12, 9), (20, 12))):
        m = c.shape(None, [path(star(0, 0, 9, 3, 4), fill="#e8ffd8")], blend="add", x=x, y=10, scale=0, tween=True)
        m.keys([(d + 3, dict(scale=1, y=-10, tween=True)), (d + 18, dict(y=-70 - 8 * i, alpha=0, scale=0.4))])
    return c


def flame_slash():
    # Area: x 0..1000, y -280..120.
    c = Clip("FxActiveSkill4", 18, "Flame slash: a tall crescent of fire swept ahead; strikes on frame 4.")
    wave = c.shape(None, [path(crescent(-120, -80, 250, 120, -66, 66), fill=GOLD_DARK),
                          path(crescent(-120, -80, 238, 86, -60, 60), fill=GOLD),
                          path(crescent(-120, -80, 226, 50, -52, 52), fill=TORCH),
                          path(crescent(-120, -80, 216, 20, -44, 44), fill=WHITE_HOT)],
                   blend="add", x=60, scale=0.7, alpha=0.6, tween=True)
    wave.keys([(4, dict(x=380, scale=1, alpha=1, tween=True)), (10, dict(x=700, scale=1.05, alpha=0.9, tween=True)),
               (18, dict(x=920, scale=1.1, alpha=0))])
    trail = c.shape(None, [path("M0 -40 C300 -200 600 -230 900 -250 L900 90 C600 70 300 40 0 -20 Z",
                                fill=linear(0, 0, 900, 0, (0, GOLD_DARK + "00"), (0.75, GOLD + "70"), (1, GOLD + "00")))],
                    blend="add", scaleX=0.1, alpha=0, tween=True)
    trail.keys([(4, dict(scaleX=0.6, alpha=0.8, tween=True)), (10, dict(scaleX=1, alpha=0.6, tween=True)),
                (18, dict(scaleX=1.05, alpha=0))])
    for i in range(8):
        fx = 160 + i * 100
        y = -200 + (i * 53) % 260
        d = 2 + i
        emb = c.shape(None, [path(flame(0, 0, 34, 70 + 10 * (i % 3), 0.3), fill=GOLD),
                             path(flame(0, -4, 18, 40, 0.3), fill=TORCH)], blend="add", x=fx, y=y, scale=0.2,
                    alpha=0)
        emb.keys([(d, dict(scale=0.3, alpha=0, tween=True)), (d + 2, dict(scale=1, alpha=1, tween=True)),
                  (min(18, d + 10), dict(x=fx + 80, y=y - 60, scale=0.4, alpha=0))])
    return c


def buffs():
    clips = []
    # Shown at scale 1 around a figure of 100 px standing on the registration point.
    c = Clip("FxBuffSkill1", 36, "Hardened Bones: a steel-blue hexagon shield closes around the figure.")
    hexagon = poly([(math.cos(math.radians(a)) * 78, -52 + math.sin(math.radians(a)) * 78) for a in range(-90, 270, 60)])
    inner = poly([(math.cos(math.radians(a)) * 66, -52 + math.sin(math.radians(a)) * 66) for a in range(-90, 270, 60)])
    c.shape(None, [path(hexagon + " " + inner, fill=MAGIC + "c0", evenodd=True),
                   path(inner, fill=radial(0, -52, 70, (0, MAGIC_DARK + "00"), (0.8, MAGIC_DARK + "30"),
                                           (1, MAGIC + "70")))],
            blend="add", y=0, scale=1.5, alpha=0, tween=True) \
        .keys([(4, dict(scale=1, alpha=1, tween=True)), (18, dict(scale=1, alpha=0.9, tween=True)),
               (36, dict(scale=1.05, alpha=0))])
    for i in range(6):
        a = math.radians(-90 + 60 * i)
        p = c.shape(None, [path(star(0, 0, 10, 3, 4), fill=WHITE_HOT)], blend="add", x=math.cos(a) * 72,
                    y=-52 + math.sin(a) * 72, scale=0, tween=True)
        p.keys([(4 + i, dict(scale=1.2, tween=True)), (12 + i, dict(scale=0))])
    clips.append(c)

    # Fire left on the ground: x -75..75, y -200..0 at scale 0.5. Strikes on frames 1, 21, 41.
    c = Clip("FxBuffSkill5Fire", 56, "Burning Leg Bones: an acid-green-cored fire on the ground; it\n"
             "flares on frames 1, 21 and 41 (the strikes) and dies out after the third.")
    c.shape(None, [path(ellipse(0, 0, 80, 16), fill=radial(0, 0, 80, (0, GOLD_DARK + "c0"), (1, GOLD_DARK + "00")))],
            blend="add", alpha=0.9, tween=True).keys([(48, dict(alpha=0.9, tween=True)), (56, dict(alpha=0))])
    for i, (x, w, h, lean) in enumerate(((-38, 50, 120, -0.3), (34, 54, 130, 0.25), (0, 70, 190, 0.05))):
        fl = c.shape(None, [path(flame(0, 0, w, h, lean), fill=GOLD),
                            path(flame(0, 0, w * 0.62, h * 0.62, lean), fill=TORCH),
                            path(flame(0, 0, w * 0.3, h * 0.3, lean), fill=POISON)],
                     blend="add", x=x, scaleY=0.3, scaleX=0.8)
        for strike in (1, 21, 41):
            if strike > 1:
                fl.key(strike, scaleY=0.45, scaleX=0.85, tween=True)
            fl.key(strike + 2, scaleY=1.15, scaleX=1.05, tween=True)
            fl.key(strike + 10 + i, scaleY=0.8, scaleX=0.95, tween=True)
            if strike < 41:
                fl.key(strike + 18, scaleY=0.55, scaleX=0.9, tween=True)
        fl.key(56, scaleY=0.1, alpha=0)
    clips.append(c)

    # Auras inside the skeleton's clip (scale 2 there, 1 on screen).
    clips += [berserker_aura(), burning_body()]
    return clips


def fireball():
    clips = []
    c = Clip("FxPassiveSkill6", 8, "Passive fireball flying right (shown at 0.3; loops).")
    c.shape(None, [path("M60 -110 C-200 -110 -420 -40 -560 0 C-420 40 -200 110 60 110 Z",
                        fill=linear(60, 0, -560, 0, (0, GOLD + "e0"), (1, GOLD_DARK + "00"))),
                   path("M60 -70 C-120 -70 -260 -24 -360 0 C-260 24 -120 70 60 70 Z",
                        fill=linear(60, 0, -360, 0, (0, TORCH), (1, TORCH + "00")))],
            blend="add", tween=True).keys([(4, dict(scaleX=1.08, scaleY=0.94, tween=True)),
                                           (8, dict(scaleX=1, scaleY=1))])
    c.shape(None, [glow(190, GOLD, "b0"), path(circle(60, 0, 115), fill=radial(60, 0, 115, (0, TORCH), (0.7, GOLD),
                                                                               (1, GOLD_DARK + "00"))),
                   path(circle(80, -8, 60), fill=WHITE_HOT)], blend="add")
    for i in range(4):
        f0 = 1 + i * 2
        spark(c, "FxEmber", f0, min(8, f0 + 4), -40 - i * 30, (i - 1.5) * 40, 180 + (i - 1.5) * 10, 160, scale=2.5)
    clips.append(c)
    c = Clip("FxPassiveSkill6Dust", 28, "Passive fireball explosion (shown at 0.3): flash, burst of fire, sparks, smoke.")
    for i in range(6):
        a = math.radians(i * 60 + 20)
        s = c.shape(None, [path(circle(0, 0, 80), fill=radial(0, 0, 80, (0, NIGHT[2] + "e0"), (1, NIGHT[2] + "00")))],
                    x=math.cos(a) * 60, y=math.sin(a) * 60, scale=0.3, alpha=0, tween=True)
        s.keys([(6, dict(alpha=0.9, scale=0.8, tween=True)),
                (28, dict(x=math.cos(a) * 300, y=math.sin(a) * 300 - 80, scale=1.5, alpha=0))])
    c.shape(None, [glow(360, TORCH, "ff")], blend="add", scale=0.2, tween=True) \
        .keys([(4, dict(scale=1, tween=True)), (28, dict(scale=1.2, alpha=0))])
    c.shape(None, [path(star(0, 0, 300, 110, 9), fill=GOLD + "d0"), path(star(0, 0, 180, 70, 9, -70), fill=TORCH),
                   path(circle(0, 0, 70), fill=WHITE_HOT)], blend="add", scale=0.2, tween=True) \
        .keys([(4, dict(scale=1, rotation=10, tween=True)), (18, dict(scale=1.2, rotation=25, alpha=0))])
    for i in range(10):
        spark(c, ("FxSparkWhite", "FxSparkTorch")[i % 2], 1 + i % 3, 14 + i % 5, 0, 0, i * 36 + 10, 380, fall=120,
              scale=3)
    clips.append(c)
    return clips


if __name__ == "__main__":
    clips = [arrow(), hit_spark(), stun()] + damage_labels() + slot_effects() + [stab(), heal_sparkle(),
                                                                                 flame_slash()]
    clips += earthquake() + meteor() + buffs() + fireball()
    write(os.path.join(OUT, "fx.clip"), generated_by("battle_fx.py"), shared_shapes() + clips, long_form=True)
