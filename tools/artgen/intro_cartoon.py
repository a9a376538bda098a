#!/usr/bin/env python3
"""Writes assets/clips/intro/IntroProps.clip and IntroCartoon.clip: the story
cartoon of eleven scenes (labels Intro1..Intro11), each with its caption field
IntroTextN living over its own scene. Every scene's art is in the cartoon's own
timeline, so that stopping on a scene's last frame holds its final picture;
only ambient loops (flames, dust, glows, the tap sign) run on while it waits.

Run from anywhere: python3 tools/artgen/intro_cartoon.py
"""

import json
import math
import os
import random

import intro_props as props
import intro_soldiers
import ui_rig
from clipwriter import Clip, linear, path, write
from palette import OUTLINE, NIGHT, BONE_LIGHT, BONE_SHADE, TORCH, GOLD, GOLD_DARK, MAGIC, VIOLET, FONT
from ui_kit import alpha, circle, ellipse, rect, rot, rrect, star

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "clips", "intro")

# First frames of the scenes (60 frames a second); the cartoon ends at TOTAL.
STARTS = [1, 181, 301, 421, 501, 661, 801, 941, 1101, 1241, 1421]
TOTAL = 1600
SK = "IntroSk"        # the skeleton's part clips
SK_OUTLINE = 2.0      # shown at about 1.5, so close to 3 px

GROUND = 200          # where figures stand in the halls
HEAP_SCALE = 1.45


def scene_range(n):
    s = STARTS[n - 1]
    e = STARTS[n] - 1 if n < 11 else TOTAL
    return s, e


def texts():
    with open(os.path.join(ROOT, "assets", "messages.json"), encoding="utf-8") as f:
        msgs = json.load(f)
    return [msgs["INTRO_TEXT_%d" % i]["en"] for i in range(1, 12)]


# ---- the skeleton in the timeline --------------------------------------------

HEAP = {
    "Body": (-34, -14, 96), "Head": (10, -20, -22), "ThighRight": (28, -10, -98), "ThighLeft": (-74, -6, 62),
    "CalfRight": (66, -6, -76), "CalfLeft": (-96, -4, 112), "FootRight": (96, -9, 12), "FootLeft": (-124, -9, -6),
    "UpperArmRight": (-6, -18, 122), "ForeArmRight": (18, -8, -68), "UpperArmLeft": (-52, -22, -58),
    "ForeArmLeft": (-14, -6, 86), "HandRight": (44, -10, 30), "HandLeft": (-84, -10, -40),
    "Weapon": (0, 0, 0), "Shield": (0, 0, 0),
}


def standing():
    return ui_rig.grounded(ui_rig.pose(body=3, head=-2, armR=8, elbowR=-14, armL=-4, elbowL=-16, thighR=-5, kneeR=6,
                                       thighL=7, kneeL=3, footR=0, footL=0, weapon=90))


def hero():
    """Sword raised, shield forward."""
    return ui_rig.grounded(ui_rig.pose(body=8, head=-6, armR=-150, elbowR=-20, armL=-60, elbowL=-30, thighR=-22,
                                       kneeR=20, thighL=24, kneeL=8, footR=0, footL=0, weapon=180, shield=-8))


def guard():
    """A battle stance: sword ready, shield up."""
    return ui_rig.grounded(ui_rig.pose(body=12, head=-10, armR=-40, elbowR=-70, armL=-70, elbowL=-40, thighR=-26,
                                       kneeR=26, thighL=26, kneeL=12, footR=0, footL=0, weapon=95, shield=-6))


def crouch():
    return ui_rig.grounded(ui_rig.pose(body=48, head=-30, armR=-40, elbowR=-10, armL=-50, elbowL=-10, thighR=-70,
                                       kneeR=110, thighL=-20, kneeL=100, footR=0, footL=0, weapon=80))


def placement(p):
    return ui_rig.place(p)


class Rig:
    """The 16 parts of the skeleton as children of one scene."""

    def __init__(self, clip, scene, span, x, y, scale, hidden=()):
        self.clip, self.scene, self.span = clip, scene, span
        self.x, self.y, self.scale = x, y, scale
        self.hidden = set(hidden)
        self.keys = []   # (frame, {part: (x, y, r[, alpha])}, tween, mul)

    def key(self, frame, parts, tween=True, scale=None, x=None, y=None, mul=None):
        self.keys.append((frame, parts, tween, scale if scale is not None else self.scale,
                          x if x is not None else self.x, y if y is not None else self.y, mul))

    def world(self, part, local, i):
        frame, parts, tween, s, x0, y0, mul = self.keys[i]
        px, py, r = parts[part][:3]
        lx, ly = rot(local[0], local[1], r)
        return x0 + (px + lx) * s, y0 + (py + ly) * s

    def emit(self):
        self.keys.sort(key=lambda k: k[0])
        for part in ui_rig.DRAW_ORDER:
            if part in self.hidden:
                continue
            child = None
            for i, (frame, parts, tween, s, x0, y0, mul) in enumerate(self.keys):
                v = parts[part]
                tf = dict(x=x0 + v[0] * s, y=y0 + v[1] * s, rotation=v[2], scale=s,
                          tween=tween and i + 1 < len(self.keys))
                if len(v) > 3:
                    tf["alpha"] = v[3]
                if mul:
                    tf["mul"] = mul
                if child is None:
                    child = self.clip.clip("S%d%s" % (self.scene, part), SK + part, span=self.span, **tf)
                else:
                    child.key(frame, **tf)

    def eyes(self, span):
        """Eye lights following the head over the keys."""
        for j, local in enumerate(((13, -29), (25.5, -29))):
            child = None
            for i, (frame, parts, tween, s, x0, y0, mul) in enumerate(self.keys):
                if frame < span[0]:
                    continue
                wx, wy = self.world("Head", local, i)
                tf = dict(x=wx, y=wy, scale=s * (1 if j == 0 else 0.7), tween=tween and i + 1 < len(self.keys))
                if child is None:
                    child = self.clip.clip("S%dEye%d" % (self.scene, j), "IntroEyeGlow", span=span, **tf)
                else:
                    child.key(frame, **tf)


def with_items(p, weapon=None, shield=None):
    out = dict(placement(p))
    if weapon:
        out["Weapon"] = weapon
    if shield:
        out["Shield"] = shield
    return out


def heap_placement(lift=0.0, spin=0.0, rnd=None):
    out = {}
    for k, (x, y, r) in HEAP.items():
        if rnd:
            out[k] = (x + rnd.uniform(-1.5, 1.5) * lift, y - abs(rnd.uniform(0.5, 1.0)) * lift,
                      r + rnd.uniform(-1, 1) * spin)
        else:
            out[k] = (x, y - lift, r + spin)
    return out


def loose_bones(c, name, span, x, y, s):
    """Old bones of others lying around the heap."""
    d = [bone(-150, -6, -100, -14, 9, 6), bone(110, -4, 170, -12, 9, 6), bone(-30, -4, 30, 2, 8, 5.5),
         bone(-190, -2, -160, -6, 7, 5), bone(150, -2, 196, 2, 7, 5)]
    c.shape(name, [path(ellipse(0, 0, 230, 16), fill="#0b090d70"),
                   path(" ".join(d), fill=BONE_SHADE, stroke=OUTLINE, width=3)], span=span, x=x, y=y, scale=s)


def bone(*a):
    from ui_kit import bone as b
    return b(*a)


# ---- scenes ------------------------------------------------------------------

def ease_keys(child, f0, f1, v0, v1, steps=6, **fixed):
    """Keys from f0 to f1 easing in and out between the values dicts v0 and v1."""
    for i in range(1, steps + 1):
        t = i / steps
        e = 0.5 - 0.5 * math.cos(math.pi * t)
        f = round(f0 + (f1 - f0) * t)
        kw = {k: v0[k] + (v1[k] - v0[k]) * e for k in v0}
        kw.update(fixed)
        child.key(f, tween=i < steps, **kw)


def scene1(c):
    s, e = scene_range(1)
    # The castle above, the earth and the dungeon below, panned from top to bottom.
    pan = (s + 20, s + 150)
    top = {"y": 0}
    for name, use, y0 in (("S1Sky", "IntroCastleNight", -1100), ("S1Earth", "IntroEarth", -740), ("S1Hall", "IntroHall1", 0)):
        ch = c.clip(name, use, span=(s, e), x=0, y=y0 + 1100, tween=True)
        ch.key(pan[0], y=y0 + 1100, tween=True)
        ease_keys(ch, pan[0], pan[1], {"y": y0 + 1100}, {"y": y0})
    _ = top
    heap = Rig(c, 1, (s, e), -20, GROUND + 1100, HEAP_SCALE, hidden=("Weapon", "Shield"))
    heap.key(s, heap_placement())
    heap.key(pan[0], heap_placement())
    for i in range(1, 7):
        t = i / 6
        ee = 0.5 - 0.5 * math.cos(math.pi * t)
        heap.key(round(pan[0] + (pan[1] - pan[0]) * t), heap_placement(), y=GROUND + 1100 * (1 - ee))
    heap.emit()
    loose_bones(c, "S1Loose", (s, e), -20, GROUND + 1100, HEAP_SCALE)
    c.children[-1].tf["tween"] = True
    lb = c.children[-1]
    lb.key(pan[0], y=GROUND + 1100, tween=True)
    ease_keys(lb, pan[0], pan[1], {"y": GROUND + 1100}, {"y": GROUND})


def scene2(c):
    s, e = scene_range(2)
    c.clip("S2Hall", "IntroHall1", span=(s, e), x=0, y=0, scale=1, tween=True).key(e, x=-14, scale=1.03)
    loose_bones(c, "S2Loose", (s, e), -20, GROUND, HEAP_SCALE)
    heap = Rig(c, 2, (s, e), -20, GROUND, HEAP_SCALE, hidden=("Weapon", "Shield"))
    heap.key(s, heap_placement())
    heap.emit()
    c.clip("S2Dust", "IntroDustMotes", span=(s, e), x=0, y=0)


def scene3(c):
    s, e = scene_range(3)
    c.clip("S3Hall", "IntroHall1", span=(s, e), x=-14, y=0, scale=1.03)
    g = c.clip("S3Glow", "IntroMagicGlow", span=(s, e), x=-20, y=GROUND - 20, alpha=0, scale=1.1, tween=True)
    g.key(s + 40, alpha=0.4, tween=True).key(e, alpha=1, scale=1.3)
    loose_bones(c, "S3Loose", (s, e), -20, GROUND, HEAP_SCALE)
    heap = Rig(c, 3, (s, e), -20, GROUND, HEAP_SCALE, hidden=("Weapon", "Shield"))
    rnd = random.Random(4)
    heap.key(s, heap_placement())
    f = s + 14
    k = 0
    while f < e - 6:
        amp = min(1.0, 0.25 + k / 18)
        heap.key(f, heap_placement(lift=6 * amp, spin=10 * amp, rnd=rnd), tween=True)
        f += 4
        k += 1
    heap.key(e, heap_placement(lift=2, spin=0))
    heap.emit()
    # Rattle marks around the heap.
    for i, (x, y, r) in enumerate(((-140, GROUND - 90, -20), (110, GROUND - 110, 20), (-10, GROUND - 150, 0))):
        start = s + 30 + i * 12
        m = c.shape("S3Rattle%d" % i, [path("M-14 -10 L0 0 L-14 10 M0 -16 L14 0 L0 16", stroke=alpha(BONE_LIGHT, 0.9),
                                         width=4)], span=(start, e), x=x, y=y, rotation=r, alpha=0, scale=0.6, tween=True)
        for j, ff in enumerate(range(start + 6, e, 8)):
            m.key(ff, alpha=1 if j % 2 == 0 else 0.3, scale=1 if j % 2 == 0 else 0.8, tween=True)
        m.key(e, alpha=0.8, scale=1)


def scene4(c):
    s, e = scene_range(4)
    # Close on the skull at the top of the heap.
    zs = 3.0
    zx, zy = 80 - 14 * zs, 60 + 50 * zs
    c.clip("S4Hall", "IntroHall1", span=(s, e), x=-160, y=80, scale=1.6)
    c.shape("S4Dark", [path(rect(-640, -360, 1280, 720), fill="#0b090d70")], span=(s, e))
    c.clip("S4Glow", "IntroMagicGlow", span=(s, e), x=60, y=80, scale=2.6, alpha=0.8)
    heap = Rig(c, 4, (s, e), zx, zy, zs, hidden=("Weapon", "Shield"))
    heap.key(s, heap_placement())
    heap.key(s + 16, heap_placement(), tween=True)
    tilt = heap_placement()
    tilt["Head"] = (HEAP["Head"][0], HEAP["Head"][1] - 4, HEAP["Head"][2] + 14)
    heap.key(s + 24, tilt, tween=True)
    heap.key(e, tilt)
    heap.emit()
    heap.eyes((s + 18, e))
    eyes = [ch for ch in c.children if ch.name and ch.name.startswith("S4Eye")]
    for ch in eyes:
        base = ch.tf.get("scale", 1)
        ch.tf["scale"] = 0.01
        ch.tf["tween"] = True
        # Re-key the growth: tiny at the start, full by s + 26.
        ch.keyframes = [(f, dict(tf, scale=base)) for f, tf in ch.keyframes]
    # The thought bubble with the caption.
    b = c.shape("S4Bubble", [
        path("M40 92 L96 156 L-4 96 Z", fill="#efe4c8", stroke=OUTLINE, width=3),
        path(rrect(-170, -10, 340, 110, 40), fill="#efe4c8", stroke=OUTLINE, width=3),
        path("M40 92 L96 156 L-4 96 Z", fill="#efe4c8"),
        path(rrect(-160, 60, 320, 30, 15), fill="#c9b68c60"),
    ], span=(s + 28, e), x=-140, y=-290, scale=0.2, alpha=0, tween=True)
    b.key(s + 36, scale=1.08, alpha=1, tween=True).key(s + 42, scale=1)


def scene5(c):
    s, e = scene_range(5)
    x0, s0 = -20, 1.6
    c.clip("S5Hall", "IntroHall1", span=(s, e), x=-14, y=0, scale=1.03)
    g = c.clip("S5Glow", "IntroMagicGlow", span=(s, e), x=x0, y=GROUND - 20, scale=1.3, tween=True)
    g.key(s + 60, x=x0, y=GROUND - 170, scale=2.2, tween=True).key(e, y=GROUND - 160, scale=1.8, alpha=0.6)
    loose_bones(c, "S5Loose", (s, e), -20, GROUND, HEAP_SCALE)
    r = Rig(c, 5, (s, e), -20, GROUND, HEAP_SCALE, hidden=("Weapon", "Shield"))
    rnd = random.Random(8)
    r.key(s, heap_placement(lift=2))
    r.key(s + 14, heap_placement(lift=24, spin=30, rnd=rnd), tween=True)
    stand = placement(standing())
    # Half way: every part floats toward its place in the figure.
    mid = {}
    for k in stand:
        hx, hy, hr = HEAP[k]
        sx, sy, sr = stand[k]
        mid[k] = ((hx + sx) / 2, (hy + sy) / 2 - 60, (hr + sr) / 2 + 40)
    r.key(s + 44, mid, tween=True, scale=1.5)
    r.key(s + 72, stand, tween=True, scale=s0 * 1.04, x=x0, y=GROUND - 20)
    r.key(s + 82, stand, tween=True, scale=s0, x=x0, y=GROUND)
    look_l = placement(ui_rig.grounded(dict(standing(), head=-16, body=0)))
    look_r = placement(ui_rig.grounded(dict(standing(), head=14, body=6)))
    r.key(s + 100, look_l, tween=True, scale=s0, x=x0, y=GROUND)
    r.key(s + 122, look_r, tween=True, scale=s0, x=x0, y=GROUND)
    r.key(e, stand, scale=s0, x=x0, y=GROUND)
    r.emit()
    r.eyes((s + 82, e))
    ring = c.shape("S5Ring", [path(circle(0, 0, 100), stroke=alpha(MAGIC, 0.9), width=10),
                              path(circle(0, 0, 80), stroke=alpha(BONE_LIGHT, 0.5), width=4)],
                   span=(s + 80, s + 104), x=x0, y=GROUND - 160, scale=0.3, alpha=1, tween=True)
    ring.key(s + 104, scale=2.6, alpha=0)
    puff = c.shape("S5Puff", [path(ellipse(-60, 0, 60, 20) + " " + ellipse(60, 0, 60, 20) + " " + ellipse(0, -10, 70, 26),
                                fill=alpha("#5e5468", 0.6))], span=(s + 80, s + 120), x=x0, y=GROUND - 6, scale=0.6,
                     alpha=1, tween=True)
    puff.key(s + 120, scale=1.8, alpha=0)


def scene6(c):
    s, e = scene_range(6)
    c.clip("S6Castle", "IntroCastleNight", span=(s, e), x=0, y=60, scale=1.25, tween=True).key(e, y=40, scale=1.28)
    # The alarm: windows light up one after another, the bell swings.
    for i, (x, y) in enumerate(((-490, -70), (-150, -190), (40, -280), (320, -110), (-320, 40))):
        w = c.shape("S6Light%d" % i, [props.glow(0, 0, 70, GOLD, 0.6), path(circle(0, 0, 10), fill=TORCH)],
                    span=(s + 14 + i * 10, e), x=x, y=y, alpha=0, scale=0.5, tween=True)
        w.key(s + 26 + i * 10, alpha=1, scale=1)
    bell = c.shape("S6Bell", [path("M0 -30 V0", stroke=OUTLINE, width=5),
                              path("M-24 44 C-24 10 -16 0 0 0 C16 0 24 10 24 44 Z", fill=GOLD, stroke=OUTLINE, width=3),
                              path(circle(0, 48, 7), fill=GOLD_DARK, stroke=OUTLINE, width=3)],
                   span=(s, e), x=40, y=-420 + 100, rotation=0, tween=True)
    for i, f in enumerate(range(s + 8, e, 12)):
        bell.key(f, rotation=24 if i % 2 == 0 else -24, tween=True)
    bell.key(e, rotation=0)
    for i, (x, rr) in enumerate(((-8, -30), (88, 30))):
        m = c.shape("S6Ring%d" % i, [path("M0 -20 C12 -10 12 10 0 20 M14 -30 C32 -14 32 14 14 30", stroke=TORCH, width=5)],
                    span=(s + 10, e), x=x, y=-280, rotation=rr, alpha=0, tween=True)
        for j, f in enumerate(range(s + 14, e, 12)):
            m.key(f, alpha=1 if j % 2 == 0 else 0.2, tween=True)
        m.key(e, alpha=1)
    # A messenger runs up to the gate from the dungeon's door at the left.
    run = c.clip("S6Runner", "IntroSoldierTorchWalk", span=(s, e), x=-700, y=262, scaleX=-0.7, scaleY=0.7, tween=True)
    run.key(e - 20, x=-170, y=262, tween=True).key(e, x=-140, y=262)
    c.shape("S6Alarm", [path(star(0, 0, 46, 20, 8), fill=TORCH, stroke=OUTLINE, width=3),
                        path("M-4 -22 H4 L2 8 H-2 Z M0 14 a4 4 0 1 0 0.1 0 Z", fill=OUTLINE)],
                span=(s + 40, e), x=-80, y=150, scale=0.2, tween=True).key(s + 50, scale=1.1, tween=True).key(s + 56, scale=1)


def scene7(c):
    s, e = scene_range(7)
    c.clip("S7Hall", "IntroThroneRoom", span=(s, e))
    c.clip("S7King", "IntroKing", span=(s, e), x=-430, y=GROUND, scale=0.95)
    arm = c.clip("S7Arm", "IntroKingArm", span=(s, e), x=-430 + 14 * 0.95, y=GROUND - 232 * 0.95, rotation=70,
                 scale=0.95, tween=True)
    arm.key(s + 24, rotation=-20, tween=True).key(s + 32, rotation=-12)
    # The soldiers bow their heads to the order, then march off to the right.
    rows = [("IntroSoldierSwordWalk", -90, 0.78), ("IntroSoldierSpearWalk", 70, 0.78), ("IntroSoldierTorchWalk", 230, 0.78),
            ("IntroSoldierBannerWalk", 390, 0.78), ("IntroSoldierSwordWalk", -10, 0.9), ("IntroKnightSwordWalk", 180, 0.9)]
    for i, (use, x, sc) in enumerate(rows):
        y = GROUND - 20 if sc < 0.85 else GROUND + 30
        stand = use.replace("Walk", "Stand")
        go = s + 40 + i * 8
        c.clip("S7Stand%d" % i, stand, span=(s, go - 1), x=x, y=y, scaleX=-sc, scaleY=sc)
        w = c.clip("S7Walk%d" % i, use, span=(go, e), x=x, y=y, scaleX=-sc, scaleY=sc, tween=True)
        w.key(e, x=x + (e - go) * 4.2, y=y)


def scene8(c):
    s, e = scene_range(8)
    c.clip("S8Stairs", "IntroStairs", span=(s, e))
    kinds = ["IntroSoldierTorchWalk", "IntroSoldierSwordWalk", "IntroSoldierBannerWalk", "IntroSoldierSpearWalk",
             "IntroSoldierTorchWalk", "IntroKnightSwordWalk", "IntroSoldierSwordWalk", "IntroCaptainBannerWalk",
             "IntroSoldierTorchWalk"]
    # Down the stair from the doorway (480, -150) toward the lower left.
    for i, use in enumerate(kinds):
        start = s + i * 16
        t0 = 0.0
        x0, y0 = 500, -150
        x1, y1 = -700, 300
        dur = 170
        t_end = min(1.0, (e - start) / dur)
        sc = 0.62
        w = c.clip("S8Walker%d" % i, use, span=(start, e), x=x0, y=y0 + 6, scale=sc, tween=True)
        w.key(e, x=x0 + (x1 - x0) * t_end, y=y0 + 6 + (y1 - y0) * t_end)
        _ = t0
    c.shape("S8Front", [path("M-640 360 L-640 250 C-500 240 -420 280 -300 360 Z", fill=NIGHT[0])], span=(s, e))


def scene9(c):
    s, e = scene_range(9)
    x0, sc = -80, 1.5
    c.clip("S9Hall", "IntroHall2", span=(s, e))
    loose_bones(c, "S9Loose", (s, e), -20, GROUND, HEAP_SCALE)
    st = standing()
    cr = crouch()
    cpl = placement(cr)
    hx, hy, hr = cpl["HandRight"]
    lx, ly, lr = cpl["HandLeft"]
    sword_floor = (hx + 2, hy + 6, 170)
    shield_floor = (lx + 30, -30, -70)
    r = Rig(c, 9, (s, e), x0, GROUND, sc)
    r.key(s, with_items(st, sword_floor, shield_floor))
    r.key(s + 24, with_items(st, sword_floor, shield_floor), tween=True)
    r.key(s + 48, with_items(cr, sword_floor, shield_floor), tween=True)
    r.key(s + 58, with_items(cr), tween=True)
    hp = hero()
    r.key(s + 86, placement(hp), tween=True)
    r.key(s + 92, placement(ui_rig.grounded(dict(hp, armR=-156))), tween=True)
    r.key(e, placement(hp))
    r.emit()
    r.eyes((s + 86, e))
    tip = r.world("Weapon", (0, -94), len(r.keys) - 1)
    c.shape("S9Glint", [path(star(0, 0, 40, 7, 4), fill=BONE_LIGHT), props.glow(0, 0, 50, MAGIC, 0.7)],
            span=(s + 88, e), x=tip[0], y=tip[1], scale=0.1, rotation=0, tween=True).key(
        s + 96, scale=1.3, rotation=45, tween=True).key(e, scale=0.8, rotation=90)


def scene10(c):
    s, e = scene_range(10)
    x0, sc = -150, 1.35
    c.clip("S10Hall", "IntroHall2", span=(s, e))
    aura = c.clip("S10Aura", "IntroMagicGlow", span=(s + 120, e), x=x0, y=GROUND - 170, scale=0.5, alpha=0, tween=True)
    aura.key(s + 130, scale=2.3, alpha=1, tween=True).key(e, scale=1.9, alpha=0.85)
    foe = c.clip("S10Foe", "IntroKnightSwordWalk", span=(s, s + 119), x=760, y=GROUND + 10, scale=0.95, tween=True)
    foe.key(s + 30, x=140, tween=True).key(s + 119, x=150)
    foe2 = c.clip("S10FoeBack", "IntroKnightSwordStand", span=(s + 120, e), x=150, y=GROUND + 10, scale=0.95, tween=True)
    foe2.key(s + 136, x=400, rotation=8, tween=True).key(e, x=420, rotation=0)
    hp = hero()
    g = guard()
    r = Rig(c, 10, (s, e), x0, GROUND, sc)
    r.key(s, placement(g))
    r.key(s + 30, placement(g), tween=True)
    rnd = random.Random(21)
    base = placement(g)
    burst = {}
    rest = {}
    for k, (px, py, pr) in base.items():
        dx = rnd.uniform(-1, 1)
        burst[k] = (px + dx * 120, py - rnd.uniform(40, 130), pr + rnd.uniform(-260, 260))
        rest[k] = (px + dx * 200 + (60 if k in ("Weapon", "Shield") else 0), -8 - rnd.uniform(0, 6),
                   90 * round(rnd.uniform(-1, 1)) + rnd.uniform(-15, 15))
    r.key(s + 34, burst, tween=True)
    r.key(s + 52, rest, tween=True)
    r.key(s + 90, rest, tween=True)
    lift = {k: (v[0] * 0.6, v[1] - 90, v[2] * 0.4) for k, v in rest.items()}
    r.key(s + 108, lift, tween=True, scale=sc * 1.05)
    strong = 1.22
    r.key(s + 124, placement(hp), tween=True, scale=sc * strong * 1.06, y=GROUND)
    r.key(s + 132, placement(hp), tween=True, scale=sc * strong, y=GROUND)
    r.key(e, placement(ui_rig.grounded(dict(hp, armR=-146))), scale=sc * strong, y=GROUND)
    r.emit()
    r.eyes((s + 124, e))
    slash = c.shape("S10Slash", [path("M-60 -120 C20 -80 40 0 -20 100 C10 10 -10 -70 -60 -120 Z", fill=alpha(BONE_LIGHT, 0.95))],
                    span=(s + 28, s + 38), x=x0 + 60, y=GROUND - 170, alpha=1, scale=0.7, tween=True)
    slash.key(s + 38, alpha=0, scale=1.2)
    ring = c.shape("S10Ring", [path(circle(0, 0, 100), stroke=alpha(MAGIC, 0.95), width=12),
                               path(circle(0, 0, 76), stroke=alpha(VIOLET, 0.6), width=5)],
                   span=(s + 124, s + 150), x=x0, y=GROUND - 170, scale=0.4, tween=True)
    ring.key(s + 150, scale=3.2, alpha=0)
    for i in range(6):
        a = math.radians(i * 60 + 15)
        sp = c.shape("S10Spark%d" % i, [path(star(0, 0, 22, 5, 4), fill=MAGIC)], span=(s + 124, s + 150),
                     x=x0 + math.cos(a) * 60, y=GROUND - 170 + math.sin(a) * 60, scale=1, tween=True)
        sp.key(s + 150, x=x0 + math.cos(a) * 240, y=GROUND - 170 + math.sin(a) * 200, scale=0.2, alpha=0)


def scene11(c):
    s, e = scene_range(11)
    x0, sc = -340, 1.5
    c.clip("S11Hall", "IntroHall3", span=(s, e), scale=1.04, tween=True).key(e, scale=1)
    c.clip("S11Aura", "IntroMagicGlow", span=(s, e), x=x0, y=GROUND - 160, scale=2.4, alpha=0.9)
    r = Rig(c, 11, (s, e), x0, GROUND + 30, sc)
    g = guard()
    r.key(s, placement(g))
    r.key(s + 50, placement(g), tween=True)
    r.key(s + 62, placement(ui_rig.grounded(dict(g, body=18, thighR=-34, kneeR=30))), tween=True)
    r.key(e, placement(ui_rig.grounded(dict(g, body=18, thighR=-34, kneeR=30))))
    r.emit()
    r.eyes((s, e))
    ranks = [("IntroCaptainBanner", 470, GROUND - 50, 0.72), ("IntroSoldierTorch", 330, GROUND - 40, 0.74),
             ("IntroSoldierBanner", 600, GROUND - 30, 0.74), ("IntroSoldierSpear", 210, GROUND - 6, 0.82),
             ("IntroSoldierTorch", 520, GROUND + 10, 0.84), ("IntroKnightSword", 90, GROUND + 30, 0.92),
             ("IntroSoldierSword", 360, GROUND + 44, 0.94)]
    for i, (kind, x, y, scl) in enumerate(ranks):
        arrive = s + 40 + i * 6
        w = c.clip("S11Walk%d" % i, kind + "Walk", span=(s, arrive - 1), x=x + 420, y=y, scale=scl, tween=True)
        w.key(arrive - 1, x=x, y=y)
        c.clip("S11Stand%d" % i, kind + "Stand", span=(arrive, e), x=x, y=y, scale=scl)
    c.shape("S11Split", [path(rect(-640, -360, 1280, 720), fill=linear(-640, 0, 640, 0, (0, "#3a7fd628"), (0.45, "#3a7fd600"),
                                                                      (0.55, "#f2a93b00"), (1, "#f2a93b30")))],
            span=(s, e))


# ---- overlays ------------------------------------------------------------------

def overlays(c, lines):
    for n in range(1, 12):
        s, e = scene_range(n)
        if n not in (4, 11):
            c.shape("Band", [path(rect(-640, 200, 1280, 160), fill=linear(0, 200, 0, 360, (0, "#0b090d00"), (0.45, "#0b090dd0"),
                                                                       (1, "#0b090df0")))], span=(s, e))
    for n in range(1, 12):
        s, e = scene_range(n)
        if n == 4:
            t = c.text("IntroText4", lines[3], span=(s, e), size=56, color="#3a2a1e", align="center", font=FONT,
                       bounds=(-170, -4, 340, 80), x=-140, y=-290, alpha=0, tween=True)
            t.key(s + 34, alpha=1)
        elif n == 11:
            t = c.text("IntroText11", lines[10], span=(s, e), size=60, color=TORCH, align="center", font=FONT,
                       bounds=(-600, -320, 1200, 84), flags=("bold",), alpha=0, scale=1.0, tween=True)
            t.key(s + 70, alpha=0, tween=True).key(s + 90, alpha=1)
        else:
            t = c.text("IntroText%d" % n, lines[n - 1], span=(s, e), size=36, color=BONE_LIGHT, align="center", font=FONT,
                       bounds=(-560, 262, 1120, 92), flags=("multiline", "wrap"), leading=2, alpha=0, tween=True)
            t.key(s + 24, alpha=1)
    for n in range(1, 12):
        s, e = scene_range(n)
        f = c.shape("Fade", [path(rect(-640, -360, 1280, 720), fill=NIGHT[0])], span=(s, s + 16), alpha=1, tween=True)
        f.key(s + 16, alpha=0)
        c.clip("TapHint", "IntroTapHint", span=(e, e), x=596, y=316)


def cartoon(lines):
    c = Clip("McIntroCartoon", frames=TOTAL, comment=(
        "The story cartoon: eleven scenes under the labels Intro1..Intro11. The game stops\n"
        "on each scene's last frame and a tap plays on; IntroTextN lives over scene N."))
    for n in range(1, 12):
        c.label("Intro%d" % n, STARTS[n - 1])
    for f in (scene1, scene2, scene3, scene4, scene5, scene6, scene7, scene8, scene9, scene10, scene11):
        f(c)
    overlays(c, lines)
    return c


def prop_clips():
    items = [props.torch_flame("IntroFlame"), props.torch_flame("IntroFlameSmall", 0.8, 110), props.wall_torch(),
             props.held_torch(), props.dust_motes(), props.castle(), props.castle_night(), props.earth_section(),
             props.stairs(), props.throne_room(), props.throne_and_king(), props.king_arm(), props.tap_hint(),
             props.magic_glow(), props.eye_glow(),
             props.hall("IntroHall1", 1, torches=(), arches=((0, 330, 220),), beam=True,
                        comment="The forgotten hall: no torch burns; moonlight falls through a grate."),
             props.hall("IntroHall2", 2, torches=((-300, -120), (300, -120)), arches=((0, 330, 220),),
                        comment="The hall with its torches lit by the soldiers."),
             props.hall("IntroHall3", 3, torches=((-250, -130), (250, -130)), arches=((-250, 300, 160), (250, 300, 160)),
                        comment="The wide hall of the last stand, torches burning.")]
    items += intro_soldiers.soldier_set()
    items += ui_rig.part_clips(SK, SK_OUTLINE)
    return items


def main():
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "IntroProps.clip"),
          "Generated by tools/artgen/intro_cartoon.py; edit the generators, not this file.\n"
          "Backgrounds, props, soldiers and the skeleton's parts of the intro cartoon.", prop_clips())
    write(os.path.join(OUT, "IntroCartoon.clip"),
          "Generated by tools/artgen/intro_cartoon.py; edit the generators, not this file.", [cartoon(texts())])


if __name__ == "__main__":
    main()
