"""The big skill effects of battle_fx.py: the meteor and its impact, the
earthquake, and the auras that burn around the figure. Light is drawn with
blend="add" (it brightens what it passes and fades to nothing); rock, smoke
and the dark of cracks are drawn normally. Standard library only.
"""

import math

from battle_lib import *  # noqa: F401,F403
from clipwriter import Clip, SharedShape, linear, path, radial
from palette import *  # noqa: F401,F403

WHITE_HOT = "#fffbe8"

__all__ = ["WHITE_HOT", "shared_shapes", "meteor", "earthquake", "berserker_aura", "burning_body",
           "spark", "arc_keys"]


def shared_shapes():
    """Particles placed many times: sparks in three heats, embers, rock chunks and pebbles."""
    return [
        SharedShape("FxSparkWhite", [path(needle(16, 3.2), fill=WHITE_HOT)]),
        SharedShape("FxSparkTorch", [path(needle(16, 3.2), fill=TORCH)]),
        SharedShape("FxSparkBlood", [path(needle(16, 3.2), fill=BLOOD)]),
        SharedShape("FxEmber", [glow(14, GOLD, "ff"), path(circle(0, 0, 3.5), fill=WHITE_HOT)]),
        SharedShape("FxEmberBlood", [glow(12, BLOOD, "ff"), path(circle(0, 0, 3), fill=TORCH)]),
        SharedShape("FxRockChunk", [path(poly([(-20, 4), (-13, -14), (5, -19), (21, -5), (14, 12), (-9, 14)]),
                                         fill=NIGHT[2]),
                                    path(poly([(-13, -14), (5, -19), (2, -6), (-9, -4)]), fill=NIGHT[4]),
                                    path(poly([(-20, 4), (-9, 14), (14, 12), (21, -5), (8, 4), (-8, 5)]),
                                         fill=GOLD_DARK),
                                    path("M-18 6 L-8 13 L13 11 L19 -3", stroke=TORCH, width=2.5)]),
        SharedShape("FxPebble", [path(poly([(-9, 2), (-5, -7), (5, -8), (9, 0), (4, 6), (-6, 6)]), fill=STONE),
                                 path(poly([(-5, -7), (5, -8), (2, -2), (-4, -2)]), fill=MORTAR)]),
    ]


def arc_keys(child, start, end, x0, y0, x1, y1, height, steps=4, rotation=0, alpha_end=0, **end_tf):
    """Keys that carry a particle from (x0, y0) to (x1, y1) over a parabola height above
    the straight line (negative y is up), turning by rotation degrees on the way."""
    for k in range(1, steps + 1):
        t = k / steps
        f = start + round((end - start) * t)
        if f <= start:
            continue
        tf = dict(x=x0 + (x1 - x0) * t, y=y0 + (y1 - y0) * t - height * 4 * t * (1 - t), tween=k < steps)
        if rotation:
            tf["rotation"] = rotation * t
        if k == steps:
            tf.update(alpha=alpha_end, **end_tf)
        child.key(f, **tf)
    return child


def spark(c, shape, start, end, x, y, angle, reach, fall=0, scale=1):
    """A streak flying from (x, y) along angle (degrees, clockwise from +x), slowing and falling by fall."""
    rad = math.radians(angle)
    s = c.shape(None, use=shape, span=(start, end), blend="add", x=x, y=y, rotation=angle, scaleX=0.6 * scale,
                scaleY=scale, tween=True)
    mid = start + max(1, (end - start) // 3)
    if mid < end:
        s.key(mid, x=x + math.cos(rad) * reach * 0.6, y=y + math.sin(rad) * reach * 0.6 + fall * 0.2,
              scaleX=scale, rotation=angle + (8 if fall > 0 else 0), tween=True)
    s.key(end, x=x + math.cos(rad) * reach, y=y + math.sin(rad) * reach + fall, scaleX=0.3 * scale,
          rotation=angle + (30 if fall > 0 else 0), alpha=0)
    return s


def meteor_rock():
    # Falls along +y (its tail streams back along -y); the glow at its front is the air it burns.
    r = Clip("SymMeteorRock", 6, "The meteor: a burning boulder with a long tail of fire, flickering.")
    tail_outer = "M-130 -20 C-140 -320 -70 -820 0 -1150 C70 -820 140 -320 130 -20 Z"
    tail_mid = "M-88 -10 C-92 -260 -44 -600 0 -820 C44 -600 92 -260 88 -10 Z"
    tail_core = "M-44 0 C-46 -150 -20 -320 0 -430 C20 -320 46 -150 44 0 Z"
    tail = r.shape(None, [path(tail_outer, fill=linear(0, 0, 0, -1150, (0, GOLD + "e0"), (0.45, GOLD_DARK + "90"),
                                                       (1, GOLD_DARK + "00"))),
                          path(tail_mid, fill=linear(0, 0, 0, -820, (0, TORCH + "f0"), (0.6, GOLD + "80"),
                                                     (1, GOLD + "00"))),
                          path(tail_core, fill=linear(0, 0, 0, -430, (0, WHITE_HOT), (1, TORCH + "00")))],
                   blend="add", tween=True)
    tail.keys([(3, dict(scaleX=1.1, scaleY=0.93, tween=True)), (5, dict(scaleX=0.94, scaleY=1.05, tween=True)),
               (6, dict(scaleX=1, scaleY=1))])
    licks = r.shape(None, [path(flame(-70, 10, 60, 220, -0.3), fill=GOLD + "c0"),
                           path(flame(72, 10, 56, 240, 0.3), fill=GOLD + "c0"),
                           path(flame(0, 40, 80, 300, 0), fill=TORCH + "a0")],
                    blend="add", tween=True)
    licks.keys([(3, dict(scaleY=1.15, scaleX=0.92, tween=True)), (5, dict(scaleY=0.9, scaleX=1.05, tween=True)),
                (6, dict(scaleY=1, scaleX=1))])
    r.shape(None, [glow(250, GOLD, "b0")], blend="add")
    body = poly([(-104, -30), (-70, -88), (-6, -112), (62, -92), (108, -34), (100, 40), (54, 96), (-16, 110),
                 (-80, 80), (-112, 20)])
    r.shape(None, [path(body, fill=NIGHT[4]),
                   path(poly([(-104, -30), (-70, -88), (-6, -112), (-20, -50), (-70, -20)]), fill=MORTAR),
                   path(poly([(-6, -112), (62, -92), (40, -40), (-20, -50)]), fill=STONE),
                   path(body, fill=linear(0, 110, 0, -40, (0, GOLD_DARK + "f0"), (0.5, GOLD_DARK + "60"),
                                          (1, GOLD_DARK + "00")))])
    cracks = r.shape(None, [path("M-80 30 L-36 12 L-8 44 L40 30 L84 54 M-36 12 L-30 -30 M40 30 L56 -10 L92 -20",
                                 stroke=GOLD, width=10),
                            path("M-80 30 L-36 12 L-8 44 L40 30 L84 54 M-36 12 L-30 -30 M40 30 L56 -10 L92 -20",
                                 stroke=WHITE_HOT, width=3.5)], blend="add", tween=True)
    cracks.keys([(3, dict(alpha=0.7, tween=True)), (6, dict(alpha=1))])
    r.shape(None, [path(crescent(0, 0, 132, 34, 15, 165), fill=TORCH + "e0"),
                   path(crescent(0, 0, 124, 16, 30, 150), fill=WHITE_HOT)], blend="add")
    return r


METEOR_PATH = [(1, -1500), (6, -1240), (11, -960), (15, -700), (19, -430), (22, -220), (25, 0)]


def meteor_y(frame):
    for (f0, y0), (f1, y1) in zip(METEOR_PATH, METEOR_PATH[1:]):
        if f0 <= frame <= f1:
            return y0 + (y1 - y0) * (frame - f0) / (f1 - f0)
    return 0


def meteor():
    clips = [meteor_rock()]
    # Drawn falling along +y onto the registration point, speeding up; the code turns it -45 degrees
    # and shows it at 0.5, so it comes in from the upper left, from off the stage.
    c = Clip("FxActiveSkill6FireBall", 30, "Meteor: a big burning boulder falls on its registration point by\n"
             "frame 25 (the code turns it -45 degrees), sheds embers and bursts in a flash.")
    rand = rnd(61)
    for i in range(18):
        f0 = 2 + int(i * 1.25)
        life = 7 + int(rand() * 5)
        y = meteor_y(f0) - 60 - rand() * 120
        x = (rand() - 0.5) * 160
        e = c.shape(None, use="FxEmber", span=(f0, min(29, f0 + life)), blend="add", x=x, y=y,
                    scale=0.8 + rand() * 0.9, tween=True)
        e.key(min(29, f0 + life), x=x * 1.8 + (rand() - 0.5) * 80, y=y - 90 - rand() * 120, scale=0.2, alpha=0)
    rock = c.clip("Rock", "SymMeteorRock", span=(1, 26), y=METEOR_PATH[0][1], scale=0.85, tween=True)
    for f, y in METEOR_PATH[1:]:
        rock.key(f, y=y, scale=0.85 + 0.2 * (f - 1) / 24, tween=f < 25)
    rock.key(26, y=30, scale=1.1, alpha=0)
    c.shape(None, [glow(520, TORCH, "ff")], span=(24, 30), blend="add", scale=0.2) \
        .keys([(25, dict(scale=0.9, tween=True)), (27, dict(scale=1.15, tween=True)), (30, dict(scale=1.3, alpha=0))])
    c.shape(None, [path(rays(14, 40, 520, 6, 5, seed=4), fill=WHITE_HOT + "e0")], span=(25, 30), blend="add",
            scale=0.3, tween=True).keys([(26, dict(scale=1, tween=True)), (30, dict(scale=1.3, alpha=0))])
    c.shape(None, [glow(200, WHITE_HOT, "ff")], span=(25, 30), blend="add", scale=0.6, tween=True) \
        .keys([(26, dict(scale=1, tween=True)), (29, dict(scale=0.6, alpha=0))])
    clips.append(c)
    clips.append(meteor_impact())
    return clips


def meteor_impact():
    # On the ground at the caster's feet, shown at 0.5: about 1400 across, 700 high.
    c = Clip("FxActiveSkill6Dust", 44, "Meteor impact: a white flash, a dome of fire mushrooming up, a shock ring\n"
             "racing over the floor, glowing cracks, flying rocks and embers, then dark smoke.")
    c.shape(None, [glow(1000, TORCH, "c0")], blend="add", scaleX=0.3, scaleY=0.04, tween=True) \
        .keys([(4, dict(scaleX=1, scaleY=0.13, tween=True)), (30, dict(scaleX=1.05, scaleY=0.12, alpha=0.6, tween=True)),
               (44, dict(scaleX=1.1, scaleY=0.12, alpha=0))])
    c.shape(None, [path(ellipse(0, 6, 340, 50), fill=radial(0, 6, 340, (0, NIGHT[0] + "e0"), (0.7, NIGHT[0] + "a0"),
                                                             (1, NIGHT[0] + "00")))],
            scale=0.2, tween=True).keys([(4, dict(scale=1, tween=True)), (34, dict(scale=1, tween=True)),
                                         (44, dict(scale=1, alpha=0))])
    cracks = []
    rand = rnd(23)
    for i, a in enumerate((-178, -160, -140, -118, -62, -40, -20, -2, 20, 160, 178)):
        rad = math.radians(a)
        length = 300 + rand() * 260
        pts = [(0, 0)]
        for k in range(1, 7):
            t = k / 6
            pts.append((math.cos(rad) * length * t + (rand() - 0.5) * 50,
                        math.sin(rad) * length * t * 0.16 + (rand() - 0.5) * 16))
        cracks.append(poly(pts, closed=False))
        kx, ky = pts[3]
        cracks.append(poly([(kx, ky), (kx + math.cos(rad + 0.6) * 90, ky + 14 + rand() * 10),
                            (kx + math.cos(rad + 0.6) * 150, ky + 10 + rand() * 20)], closed=False))
    crack_d = " ".join(cracks)
    c.shape(None, [path(crack_d, stroke=NIGHT[0] + "c0", width=7)], scaleX=0.2, tween=True) \
        .keys([(5, dict(scaleX=1, tween=True)), (26, dict(scaleX=1, tween=True)), (40, dict(scaleX=1, alpha=0))])
    c.shape(None, [path(crack_d, stroke=GOLD, width=6), path(crack_d, stroke=WHITE_HOT, width=2)], blend="add",
            scaleX=0.2, tween=True) \
        .keys([(5, dict(scaleX=1, tween=True)), (14, dict(scaleX=1, alpha=0.9, tween=True)),
               (40, dict(scaleX=1, alpha=0))])
    # Smoke beneath the fire, so the fire glows through it as it rises.
    for i in range(10):
        x = (i - 4.5) * 120 + (rand() - 0.5) * 60
        r0 = 110 + rand() * 60
        f0 = 6 + i % 4
        s = c.shape(None, [path(circle(0, 0, r0), fill=radial(0, 0, r0, (0, NIGHT[2] + "f0"), (0.7, NIGHT[2] + "c0"),
                                                              (1, NIGHT[2] + "00"))),
                           path(circle(-r0 * 0.25, -r0 * 0.3, r0 * 0.55), fill=NIGHT[3] + "a0")],
                    span=(f0, 44), x=x * 0.4, y=-120, scale=0.4, alpha=0, tween=True)
        s.keys([(f0 + 6, dict(x=x * 0.8, y=-260 - 40 * (i % 3), scale=0.9, alpha=0.85, tween=True)),
                (44, dict(x=x * 1.2, y=-520 - 80 * (i % 3), scale=1.7, alpha=0))])
    c.shape(None, [path(ellipse(0, 0, 300, 52) + " " + ellipse(0, 0, 276, 40), fill=WHITE_HOT + "e0", evenodd=True),
                   path(ellipse(0, 0, 330, 64) + " " + ellipse(0, 0, 300, 52), fill=TORCH + "90", evenodd=True)],
            blend="add", scale=0.25, tween=True).keys([(8, dict(scale=2.2, alpha=0.7, tween=True)),
                                                       (16, dict(scale=3.4, alpha=0))])
    dome = "M-400 0 C-410 -490 410 -490 400 0 Z"
    core = "M-170 0 C-176 -220 176 -220 170 0 Z"
    c.shape(None, [path(dome, fill=radial(0, 0, 400, (0, TORCH + "ff"), (0.45, GOLD + "d0"), (0.8, GOLD_DARK + "60"),
                                          (1, GOLD_DARK + "00"))),
                   path(core, fill=radial(0, 0, 170, (0, WHITE_HOT + "ff"), (0.6, TORCH + "c0"), (1, TORCH + "00")))],
            blend="add", scale=0.2, tween=True) \
        .keys([(4, dict(scale=1, tween=True)), (9, dict(scale=1.1, tween=True)),
               (16, dict(scaleX=1.12, scaleY=1.25, alpha=0.8, tween=True)), (28, dict(scaleX=1.1, scaleY=1.4, alpha=0))])
    for i in range(5):
        x = (i - 2) * 130
        r0 = 150 - abs(i - 2) * 25
        f0 = 3 + abs(i - 2)
        fc = c.shape(None, [glow(r0, GOLD, "f0"), glow(r0 * 0.55, TORCH, "ff")], span=(f0, 36), blend="add",
                     x=x * 0.5, y=-160, scale=0.4, tween=True)
        fc.keys([(f0 + 6, dict(x=x * 0.8, y=-380, scale=1, tween=True)),
                 (36, dict(x=x, y=-620 - 40 * (i % 2), scale=1.4, alpha=0))])
    c.shape(None, [glow(700, TORCH, "ff")], blend="add", scale=0.4, tween=True) \
        .keys([(3, dict(scale=1, tween=True)), (12, dict(scale=1.2, alpha=0))])
    c.shape(None, [glow(320, WHITE_HOT, "ff")], blend="add", scale=0.6, tween=True) \
        .keys([(2, dict(scale=1, tween=True)), (8, dict(scale=0.8, alpha=0))])
    for i in range(10):
        side = -1 if i % 2 else 1
        x1 = side * (200 + rand() * 560)
        h = 200 + rand() * 300
        f0 = 3 + i % 4
        f1 = f0 + 16 + int(rand() * 10)
        size = 0.7 + rand() * 0.7
        rk = c.shape(None, use="FxRockChunk", span=(f0, min(44, f1 + 6)), x=side * 30, y=-40, scale=size * 0.4,
                     tween=True)
        rk.key(f0 + 1, scale=size, tween=True)
        arc_keys(rk, f0 + 1, f1, side * 30, -40, x1, 10, h, rotation=side * (200 + rand() * 300), alpha_end=1)
        rk.key(min(44, f1 + 6), alpha=0)
    for i in range(22):
        a = -172 + i * 8 + (rand() - 0.5) * 8
        f0 = 1 + i % 4
        spark(c, ("FxSparkWhite", "FxSparkTorch", "FxEmber")[i % 3], f0, f0 + 14 + int(rand() * 10),
              (rand() - 0.5) * 60, -40, a, 380 + rand() * 420, fall=140, scale=1.4 + rand())
    return c


def earthquake():
    clips = []
    # On the ground at the caster's feet, below every actor (z-index 0), shown at 0.5:
    # x -700..700; the floor runs from y 0 to about +70 here.
    c = Clip("FxActiveSkill5Crack", 36, "Earthquake: the floor splits along the ground with a glowing fissure,\n"
             "branching cracks, lifted slabs and jumping stones; strikes as it starts (frame 1).")
    rand = rnd(7)
    xs = [i * 40 - 680 for i in range(35)]
    centre = [(x, 24 + math.sin(x / 90.0) * 8 + (rand() - 0.5) * 14) for x in xs]
    widths = [5 + 38 * (1 - abs(x) / 700.0) ** 0.8 * (0.55 + 0.45 * rand()) for x in xs]
    top = [(x, y - w / 2) for (x, y), w in zip(centre, widths)]
    bottom = [(x, y + w / 2) for (x, y), w in zip(centre, widths)]
    fissure = poly(top + list(reversed(bottom)))
    magma = poly([(x, y - w * 0.22) for (x, y), w in zip(centre, widths)] +
                 list(reversed([(x, y + w * 0.26) for (x, y), w in zip(centre, widths)])))
    line = poly(centre, closed=False)
    c.shape(None, [glow(760, GOLD_DARK, "ff")], blend="add", y=26, scaleX=0.15, scaleY=0.02, tween=True) \
        .keys([(4, dict(scaleX=1, scaleY=0.13, tween=True)), (24, dict(scaleX=1, scaleY=0.12, tween=True)),
               (36, dict(scaleX=1, scaleY=0.12, alpha=0))])
    c.shape(None, [glow(700, TORCH, "ff")], span=(1, 8), blend="add", y=24, scaleX=0.3, scaleY=0.03, tween=True) \
        .keys([(3, dict(scaleX=1, scaleY=0.06, tween=True)), (8, dict(scaleX=1.05, scaleY=0.05, alpha=0))])
    branches = []
    for i in range(14):
        k = 2 + int(rand() * 30)
        x0, y0 = centre[k]
        dx = (rand() - 0.5) * 220
        dy = (24 + rand() * 34) * (1 if i % 2 else -0.55)
        pts = [(x0, y0)]
        for s in range(1, 4):
            t = s / 3
            pts.append((x0 + dx * t + (rand() - 0.5) * 20, y0 + dy * t + (rand() - 0.5) * 6))
        branches.append(poly(pts, closed=False))
    branch_d = " ".join(branches)
    c.shape(None, [path(branch_d, stroke=NIGHT[0], width=5)], span=(2, 36), scaleX=0.4, tween=True) \
        .keys([(6, dict(scaleX=1, tween=True)), (26, dict(scaleX=1, tween=True)), (36, dict(scaleX=1, alpha=0))])
    c.shape(None, [path(fissure, fill=NIGHT[0]), path(poly(top, closed=False), stroke=NIGHT[4], width=3)],
            scaleX=0.12, scaleY=0.5, tween=True) \
        .keys([(3, dict(scaleX=0.75, scaleY=1.1, tween=True)), (5, dict(scaleX=1, scaleY=1, tween=True)),
               (26, dict(scaleX=1, tween=True)), (36, dict(scaleX=1, alpha=0))])
    c.shape(None, [path(magma, fill=GOLD_DARK), path(line, stroke=GOLD, width=6), path(line, stroke=WHITE_HOT, width=2)],
            blend="add", scaleX=0.12, tween=True) \
        .keys([(5, dict(scaleX=1, tween=True)), (10, dict(scaleX=1, alpha=0.65, tween=True)),
               (16, dict(scaleX=1, alpha=0.9, tween=True)), (36, dict(scaleX=1, alpha=0))])
    c.shape(None, [path(branch_d, stroke=TORCH + "d0", width=1.8)], span=(2, 36), blend="add", scaleX=0.4,
            tween=True).keys([(6, dict(scaleX=1, tween=True)), (20, dict(scaleX=1, alpha=0.6, tween=True)),
                              (34, dict(scaleX=1, alpha=0))])
    for i in range(7):
        k = 3 + i * 4 + int(rand() * 2)
        x0, y0 = top[k] if i % 2 else bottom[k]
        w = 90 + rand() * 60
        up = i % 2 == 1
        d = -22 if up else 22
        slab = poly([(-w / 2, 0), (w / 2, 0), (w / 2 - 10, d), (-w / 2 + 8, d)])
        sl = c.shape(None, [path(slab, fill=NIGHT[3]),
                            path(poly([(-w / 2 + 8, d), (w / 2 - 10, d), (w / 2 - 12, d * 1.25), (-w / 2 + 10, d * 1.25)]),
                                 fill=NIGHT[4]),
                            path("M%s 0 H%s" % (-w / 2, w / 2), stroke=GOLD, width=4)],
                     span=(2, 36), x=x0, y=y0, rotation=0, tween=True)
        tilt = (rand() - 0.5) * 16
        sl.keys([(5, dict(y=y0 - 14, rotation=tilt, tween=True)), (9, dict(y=y0 - 5, rotation=tilt * 0.6, tween=True)),
                 (28, dict(tween=True)), (36, dict(alpha=0))])
    for i in range(10):
        x0 = -600 + i * 130 + (rand() - 0.5) * 60
        f0 = 1 + i % 4
        f1 = f0 + 12 + int(rand() * 6)
        pb = c.shape(None, use="FxPebble", span=(f0, min(36, f1 + 5)), x=x0, y=10, scale=1 + rand() * 1.2,
                     tween=True)
        arc_keys(pb, f0, f1, x0, 10, x0 + (rand() - 0.5) * 120, 20, 90 + rand() * 110,
                 rotation=(rand() - 0.5) * 540, alpha_end=1)
        pb.key(min(36, f1 + 5), alpha=0)
    for i in range(16):
        x0 = -620 + i * 82
        f0 = 1 + i % 5
        spark(c, ("FxSparkTorch", "FxEmber", "FxSparkWhite")[i % 3], f0, f0 + 10 + int(rand() * 8), x0, 8,
              -90 + (rand() - 0.5) * 70, 90 + rand() * 110, fall=40, scale=1.2)
    clips.append(c)

    c = Clip("FxActiveSkill5Dust", 40, "Earthquake dust: warm stone dust rolling up from the crack and settling.")
    for i in range(12):
        x = -660 + i * 120 + (rand() - 0.5) * 50
        r0 = 70 + rand() * 40
        f0 = 1 + int(rand() * 7)
        p = c.shape(None, [path(circle(0, 0, r0), fill=radial(0, 0, r0, (0, BONE_DARK + "a0"), (0.6, STONE + "90"),
                                                              (1, STONE + "00"))),
                           path(circle(-r0 * 0.3, -r0 * 0.35, r0 * 0.5), fill=radial(-r0 * 0.3, -r0 * 0.35, r0 * 0.5,
                                                                                     (0, BONE_SHADE + "70"),
                                                                                     (1, BONE_SHADE + "00")))],
                    span=(f0, 40), x=x, y=0, scaleX=0.5, scaleY=0.3, alpha=0, tween=True)
        p.keys([(f0 + 4, dict(scaleX=0.9, scaleY=0.7, y=-30, alpha=0.9, tween=True)),
                (f0 + 14, dict(scaleX=1.2, scaleY=1, y=-80, x=x + (i - 6) * 6, alpha=0.7, tween=True)),
                (40, dict(scaleX=1.5, scaleY=1.2, y=-130 - 20 * (i % 3), x=x + (i - 6) * 14, alpha=0))])
    clips.append(c)
    return clips


def aura_flames(c, tongues, outer, inner, core, frames, phase_seed):
    """Flame tongues standing on their bases, each flickering on its own beat over a loop of frames."""
    rand = rnd(phase_seed)
    beats = [1 + round(frames * k / 4) for k in range(4)] + [frames]
    for i, (x, base, w, h, lean) in enumerate(tongues):
        fl = c.shape(None, [path(flame(0, 0, w, h, lean), fill=outer),
                            path(flame(0, 0, w * 0.62, h * 0.66, lean), fill=inner),
                            path(flame(0, 0, w * 0.3, h * 0.32, lean), fill=core)],
                     blend="add", x=x, y=base, tween=True)
        heights = [0.7 + 0.5 * rand() for _ in range(4)]
        heights.append(heights[0])
        for k, (f, hs) in enumerate(zip(beats, heights)):
            tf = dict(scaleY=hs, scaleX=1.15 - 0.3 * (hs - 0.7), tween=f < frames)
            if f == 1:
                fl.key(1, **tf)
            else:
                fl.key(f, **tf)


def berserker_aura():
    # Inside the skeleton's clip at scale 2, so 1 on the stage, behind the figure: a figure
    # about 100 tall standing on the registration point.
    c = Clip("FxBuffSkill6Berserker", 24, "Unbreakable Bones: a crackling red fire of rage around the figure,\n"
             "sparks rising from it (loops).")
    c.shape(None, [glow(64, BLOOD, "ff")], blend="add", scaleY=0.22, tween=True) \
        .keys([(12, dict(scaleX=1.2, scaleY=0.26, tween=True)), (24, dict(scaleX=1, scaleY=0.22))])
    c.shape(None, [glow(74, BLOOD, "80")], blend="add", y=-52, scaleX=0.72, tween=True) \
        .keys([(12, dict(scaleX=0.8, scaleY=1.06, tween=True)), (24, dict(scaleX=0.72, scaleY=1))])
    aura_flames(c, [(-30, 0, 22, 84, -0.35), (30, 0, 22, 88, 0.35), (-38, -36, 18, 70, -0.5), (38, -38, 18, 72, 0.5),
                    (-22, -70, 16, 60, -0.3), (22, -72, 16, 62, 0.3), (0, -92, 20, 64, 0), (-4, 2, 26, 120, -0.05)],
                BLOOD_DARK + "c0", BLOOD + "a0", GOLD + "70", 24, 66)
    rand = rnd(67)
    for i in range(9):
        f0 = 1 + int(i * 1.4)
        x = (rand() - 0.5) * 70
        spark(c, "FxSparkBlood" if i % 3 else "FxEmberBlood", f0, f0 + 10 + int(rand() * 3), x, -10 - rand() * 60,
              -90 + (rand() - 0.5) * 30, 70 + rand() * 50, scale=0.7 + 0.4 * rand())
    return c


def burning_body():
    c = Clip("FxPassiveSkill3", 30, "Burning Body: orange flames licking up around the figure, embers rising (loops).")
    c.shape(None, [glow(60, GOLD, "d0")], blend="add", scaleY=0.22, tween=True) \
        .keys([(15, dict(scaleX=1.12, scaleY=0.25, tween=True)), (30, dict(scaleX=1, scaleY=0.22))])
    c.shape(None, [glow(66, GOLD_DARK, "70")], blend="add", y=-50, scaleX=0.75)
    aura_flames(c, [(-32, -2, 26, 70, -0.25), (-12, 0, 30, 100, -0.1), (10, 0, 30, 108, 0.1), (32, -2, 26, 80, 0.25),
                    (0, -40, 24, 64, 0)],
                GOLD_DARK + "b0", GOLD + "a0", TORCH + "b0", 30, 33)
    rand = rnd(34)
    for i in range(6):
        f0 = 1 + i * 3
        spark(c, "FxEmber", f0, f0 + 12, (rand() - 0.5) * 60, -20 - rand() * 40, -90 + (rand() - 0.5) * 40,
              60 + rand() * 40, scale=0.5 + 0.3 * rand())
    return c
