"""Props, backgrounds and soldiers of the intro cartoon (clips named Intro*).

Coordinates of backgrounds are those of the 1280 x 720 stage centred on the
origin, as the cartoon is placed at the screen centre.
"""

import math
import random

from clipwriter import Clip, linear, path, radial
from palette import (OUTLINE, NIGHT, STONE, MORTAR, BONE_LIGHT, BONE_SHADE, BONE_DARK, TORCH, GOLD, GOLD_DARK, BLOOD,
                     BLOOD_DARK, MAGIC, RECRUIT, VETERAN, KNIGHT, CAPTAIN, STEEL, STEEL_DARK)
from ui_kit import alpha, bone, circle, ellipse, poly, polyline, rect, rrect, shade, smooth, star

SW, SH = 1280, 720
FLOOR = 120   # where the back wall meets the floor
L, T = -640, -360


# ---- light ------------------------------------------------------------------

def glow(cx, cy, r, color, a=0.5):
    return path(circle(cx, cy, r), fill=radial(cx, cy, r, (0, alpha(color, a)), (0.45, alpha(color, a * 0.45)),
                                            (1, alpha(color, 0))))


def torch_flame(name, size=1.0, halo=170):
    """A flickering flame with its halo, registration point at the flame's base."""
    c = Clip(name, frames=24, comment="A flickering torch flame with its halo; loops.")
    g = c.shape("Halo", [glow(0, -14 * size, halo, GOLD, 0.42)], alpha=0.85, tween=True)
    g.key(7, alpha=1, scale=1.04, tween=True).key(13, alpha=0.8, scale=0.97, tween=True).key(19, alpha=0.95, scale=1.02,
                                                                                              tween=True).key(24, alpha=0.85, scale=1)
    s = size
    outer = smooth([(-12 * s, 0), (-13 * s, -16 * s), (-5 * s, -30 * s), (-1 * s, -46 * s), (5 * s, -30 * s),
                    (13 * s, -17 * s), (12 * s, 0), (0, 6 * s)], t=0.22)
    inner = smooth([(-6 * s, 0), (-7 * s, -10 * s), (-1 * s, -22 * s), (5 * s, -11 * s), (6 * s, 0), (0, 4 * s)], t=0.22)
    f = c.shape("Flame", [path(outer, fill=GOLD), path(inner, fill=TORCH)], scaleX=1, scaleY=1, tween=True)
    for fr, sx, sy, r in ((4, 0.92, 1.1, -4), (8, 1.05, 0.92, 3), (12, 0.95, 1.15, -2), (16, 1.06, 0.95, 4),
                          (20, 0.94, 1.08, -3), (24, 1, 1, 0)):
        f.key(fr, scaleX=sx, scaleY=sy, rotation=r, tween=fr < 24)
    # Two sparks that rise and fade.
    for i, (x0, delay) in enumerate(((-4, 1), (5, 12))):
        sp = c.shape("Spark%d" % i, [path(circle(0, 0, 2.2 * s), fill=TORCH)], span=(delay, delay + 11),
                     x=x0 * s, y=-30 * s, alpha=1, tween=True)
        sp.key(delay + 11, x=(x0 + 6) * s, y=-62 * s, alpha=0)
    return c


def wall_torch():
    c = Clip("IntroWallTorch", comment="A torch in an iron bracket on the wall; the flame flickers.")
    c.shape("Bracket", [
        path(rrect(-14, 18, 28, 10, 3), fill=STEEL_DARK, stroke=OUTLINE, width=3),
        path(poly([(-9, 4), (9, 4), (5, 52), (-5, 52)]), fill=shade(RECRUIT, 0.8), stroke=OUTLINE, width=3),
        path(rrect(-12, -4, 24, 12, 4), fill=STEEL_DARK, stroke=OUTLINE, width=3),
        path(rrect(-8, 40, 16, 30, 3), fill=NIGHT[4], stroke=OUTLINE, width=3),
    ])
    c.clip("Flame", "IntroFlame", x=0, y=-2)
    return c


def held_torch():
    c = Clip("IntroHeldTorch", comment="A torch held in a fist: a stick and a flickering flame; the grip is the origin.")
    c.shape("Stick", [path(poly([(-4, -40), (4, -40), (3, 14), (-3, 14)]), fill=shade(RECRUIT, 0.85),
                        stroke=OUTLINE, width=3),
                      path(rrect(-7, -48, 14, 12, 3), fill=STEEL_DARK, stroke=OUTLINE, width=3)])
    c.clip("Flame", "IntroFlameSmall", x=0, y=-46)
    return c


def dust_motes():
    rnd = random.Random(7)
    c = Clip("IntroDustMotes", frames=240, comment="Dust drifting slowly through a beam of light; loops.")
    for i in range(16):
        x = rnd.uniform(-260, 120)
        y = rnd.uniform(-260, 200)
        r = rnd.uniform(1.5, 3.6)
        dx, dy = rnd.uniform(20, 60), rnd.uniform(-30, 30)
        a = rnd.uniform(0.35, 0.8)
        m = c.shape("Mote%d" % i, [path(circle(0, 0, r), fill=alpha(BONE_LIGHT, a))], x=x, y=y, alpha=0.2, tween=True)
        m.key(80 + i * 5, x=x + dx * 0.5, y=y + dy * 0.5, alpha=1, tween=True)
        m.key(240, x=x, y=y, alpha=0.2)
    return c


# ---- backgrounds ------------------------------------------------------------

def stone_wall(rnd, x0, y0, w, h, row_h=58, block=(70, 150), base=STONE, dark=0.75):
    """Blocks of a dungeon wall in rows; returns path lines."""
    out = [path(rect(x0, y0, w, h), fill=shade(NIGHT[2], 1.0))]
    blocks_light, blocks_mid, blocks_dark = [], [], []
    hi = []
    y = y0
    row = 0
    while y < y0 + h:
        x = x0 - rnd.uniform(0, block[1]) if row % 2 else x0 - rnd.uniform(0, block[0])
        while x < x0 + w:
            bw = rnd.uniform(*block)
            r = rnd.random()
            d = rrect(x + 3, y + 3, bw - 6, row_h - 6, 7)
            (blocks_light if r < 0.3 else blocks_mid if r < 0.75 else blocks_dark).append(d)
            hi.append("M%g %g H%g" % (x + 10, y + 7, x + bw - 16))
            x += bw
        y += row_h
        row += 1
    out.append(path(" ".join(blocks_mid), fill=base, stroke=OUTLINE, width=3))
    out.append(path(" ".join(blocks_light), fill=shade(base, 1.12), stroke=OUTLINE, width=3))
    out.append(path(" ".join(blocks_dark), fill=shade(base, 0.85), stroke=OUTLINE, width=3))
    out.append(path(" ".join(hi), stroke=alpha(MORTAR, 0.7), width=3))
    return out


def floor(rnd, y0, y1, x0=L, x1=-L):
    out = [path(rect(x0, y0, x1 - x0, y1 - y0), fill=NIGHT[3])]
    d = []
    y = y0
    h = 34
    while y < y1:
        x = x0 - rnd.uniform(0, 120)
        while x < x1:
            bw = rnd.uniform(110, 200)
            d.append(rrect(x + 3, y + 3, bw - 6, h - 6, 6))
            x += bw
        y += h
        h *= 1.35
    out.append(path(" ".join(d), fill=STONE, stroke=OUTLINE, width=3))
    out.append(path(rect(x0, y0, x1 - x0, 18), fill="#0b090d80"))
    return out


def vignette(strength=0.85):
    return path(rect(L, T, SW, SH), fill=radial(0, -20, 780, (0, "#0b090d00"), (0.55, "#0b090d30"),
                                             (1, alpha("#0b090d", strength))))


def arch(cx, base_y, w, h):
    """A dark archway with a stone rim."""
    x0, x1 = cx - w / 2, cx + w / 2
    top = base_y - h
    d = "M%g %g V%g C%g %g %g %g %g %g C%g %g %g %g %g %g V%g Z" % (
        x0, base_y, top + w / 2, x0, top + w * 0.1, cx - w * 0.28, top, cx, top, cx + w * 0.28, top, x1, top + w * 0.1,
        x1, top + w / 2, base_y)
    rim = "M%g %g V%g C%g %g %g %g %g %g C%g %g %g %g %g %g V%g" % (
        x0 - 14, base_y, top + w / 2, x0 - 14, top - 12, cx - w * 0.3, top - 16, cx, top - 16, cx + w * 0.3, top - 16,
        x1 + 14, top - 12, x1 + 14, top + w / 2, base_y)
    return [path(rim, stroke=OUTLINE, width=34), path(rim, stroke=MORTAR, width=28),
            path(d, fill=linear(0, top, 0, base_y, (0, NIGHT[0]), (1, NIGHT[1])), stroke=OUTLINE, width=3)]


def pillar(cx, top, bottom, w=70):
    return [path(rect(cx - w / 2, top, w, bottom - top), fill=STONE, stroke=OUTLINE, width=3),
            path(rect(cx + w / 2 - 18, top + 2, 16, bottom - top - 4), fill=shade(STONE, 0.8)),
            path(rect(cx - w / 2 + 6, top + 2, 8, bottom - top - 4), fill=shade(STONE, 1.15)),
            path(rrect(cx - w / 2 - 12, top - 10, w + 24, 26, 5), fill=MORTAR, stroke=OUTLINE, width=3),
            path(rrect(cx - w / 2 - 12, bottom - 18, w + 24, 26, 5), fill=MORTAR, stroke=OUTLINE, width=3)]


def cobweb(cx, cy, r, flip=1):
    d = []
    for i in range(6):
        a = math.radians(flip * (i * 18))
        d.append("M%g %g L%g %g" % (cx, cy, cx + flip * r * math.cos(a), cy + r * math.sin(a)))
    for k in (0.35, 0.6, 0.85):
        pts = []
        for i in range(6):
            a = math.radians(i * 18)
            rr = r * k * (0.92 if i % 2 else 1)
            pts.append((cx + flip * rr * math.cos(a), cy + rr * math.sin(a)))
        d.append(polyline(pts))
    return path(" ".join(d), stroke=alpha(BONE_SHADE, 0.35), width=2)


def hall(name, seed, torches=(), arches=((0, 330, 200),), beam=False, comment="", tint=None):
    """A dungeon hall: wall, arches, pillars, floor, cobwebs, vignette; torches as clips."""
    rnd = random.Random(seed)
    c = Clip(name, comment=comment or "A dungeon hall, the full stage, centred.")
    paths = stone_wall(rnd, L, T, SW, 480)
    for cx, h, w in arches:
        paths += arch(cx, FLOOR, w, h)
    paths += pillar(-470, -360, FLOOR) + pillar(470, -360, FLOOR)
    paths += floor(rnd, FLOOR, 360)
    paths += [path(rect(L, T, SW, 160), fill=linear(0, T, 0, T + 160, (0, "#0b090dc0"), (1, "#0b090d00")))]
    paths += [cobweb(-640, -360, 150, 1), cobweb(640, -360, 120, -1)]
    c.shape("Wall", paths)
    for i, (x, y) in enumerate(torches):
        c.clip("Torch%d" % i, "IntroWallTorch", x=x, y=y)
    if beam:
        c.shape("Beam", [path(poly([(-330, -360), (-200, -360), (140, 260), (-160, 260)]),
                           fill=linear(-260, -360, 0, 260, (0, "#f4eedc38"), (1, "#f4eedc00"))),
                         path(rrect(-340, -372, 150, 26, 6), fill=NIGHT[0], stroke=OUTLINE, width=3),
                         path("M-320 -372 V-346 M-292 -372 V-346 M-264 -372 V-346 M-236 -372 V-346 M-208 -372 V-346",
                           stroke=STEEL_DARK, width=5)])
    c.shape("Vignette", [vignette()])
    return c


def castle_night():
    """The castle on its hill under the moon (stage-sized)."""
    rnd = random.Random(3)
    c = Clip("IntroCastleNight", comment="The castle above at night: sky, moon, hills and the castle with lit windows.")
    sky = [path(rect(L, T, SW, SH), fill=linear(0, T, 0, 360, (0, NIGHT[0]), (0.6, NIGHT[2]), (1, NIGHT[4])))]
    stars = " ".join(circle(rnd.uniform(L, -L), rnd.uniform(T, 40), rnd.uniform(1, 2.6)) for _ in range(70))
    sky.append(path(stars, fill=alpha(BONE_LIGHT, 0.8)))
    sky.append(glow(360, -220, 220, BONE_LIGHT, 0.25))
    sky.append(path(circle(360, -220, 62), fill=BONE_LIGHT, stroke=OUTLINE, width=3))
    sky.append(path(circle(340, -232, 12) + " " + circle(384, -200, 8) + " " + circle(372, -246, 6), fill=BONE_SHADE))
    c.shape("Sky", sky)
    hills = [path("M-640 170 C-420 60 -220 90 -60 130 C120 170 300 80 640 120 V360 H-640 Z", fill=NIGHT[3],
               stroke=OUTLINE, width=3),
             path("M-640 250 C-380 180 -120 230 100 210 C320 190 460 230 640 220 V360 H-640 Z", fill=NIGHT[2],
               stroke=OUTLINE, width=3)]
    c.shape("Hills", hills)
    c.clip("Castle", "IntroCastle", x=-120, y=140)
    return c


def castle():
    """The castle silhouette, base at the origin, about 760 wide and 420 tall."""
    c = Clip("IntroCastle", comment="The castle: towers, walls and gate; windows lit warm. Base centre at the origin.")
    body = []
    fill = NIGHT[4]

    def tower(x, w, h, roof=True):
        d = [path(rect(x - w / 2, -h, w, h), fill=fill, stroke=OUTLINE, width=3),
             path(rect(x + w / 2 - w * 0.28, -h + 2, w * 0.28 - 2, h - 4), fill=shade(fill, 0.8))]
        if roof:
            d.append(path(poly([(x - w / 2 - 12, -h), (x, -h - w * 1.1), (x + w / 2 + 12, -h)]), fill=shade(BLOOD_DARK, 0.8),
                       stroke=OUTLINE, width=3))
            d.append(path(polyline([(x, -h - w * 1.1), (x, -h - w * 1.1 - 36)]), stroke=OUTLINE, width=3))
        else:
            cren = " ".join(rect(x - w / 2 + i * w / 5, -h - 14, w / 10, 14) for i in range(5))
            d.append(path(cren + " " + rect(x + w / 2 - w / 10, -h - 14, w / 10, 14), fill=fill, stroke=OUTLINE, width=3))
        return d

    body += [path(rect(-300, -170, 600, 170), fill=fill, stroke=OUTLINE, width=3),
             path(" ".join(rect(-300 + i * 40, -190, 20, 20) for i in range(15)), fill=fill, stroke=OUTLINE, width=3)]
    body += tower(-320, 90, 300) + tower(320, 90, 280) + tower(-120, 80, 340, roof=False) + tower(130, 110, 420)
    body.append(path("M-50 0 V-80 C-50 -130 50 -130 50 -80 V0 Z", fill=NIGHT[0], stroke=OUTLINE, width=3))
    body.append(path("M-40 -4 V-80 M-20 -4 V-104 M0 -4 V-110 M20 -4 V-104 M40 -4 V-80 M-48 -40 H48 M-48 -70 H48",
                  stroke=STEEL_DARK, width=4))
    c.shape("Walls", body)
    c.shape("Flags", [path("M130 -458 V-520 L182 -506 L130 -490", fill=CAPTAIN, stroke=OUTLINE, width=3),
                      path("M-320 -399 V-440 L-284 -430 L-320 -420", fill=VETERAN, stroke=OUTLINE, width=3)])
    windows = []
    for (x, y) in ((-330, -230), (-310, -150), (330, -210), (310, -130), (-120, -280), (-120, -200), (130, -360),
                   (130, -280), (110, -200), (-220, -110), (220, -110)):
        windows.append(path("M%g %g V%g C%g %g %g %g %g %g V%g Z" % (x - 9, y + 16, y, x - 9, y - 14, x + 9, y - 14, x + 9, y,
                                                                 y + 16), fill=TORCH, stroke=OUTLINE, width=3))
    c.shape("Windows", windows)
    c.shape("WindowGlow", [glow(x, y, 40, GOLD, 0.35) for (x, y) in ((-320, -190), (320, -170), (-120, -240),
                                                                         (125, -300), (0, -30))])
    return c


def earth_section():
    """Earth between the castle and the dungeon: 1280 x 380, top at y = 0."""
    rnd = random.Random(11)
    c = Clip("IntroEarth", comment="Earth layers with stones and roots between the castle and the dungeon; top at y = 0.")
    out = [path(rect(L, 0, SW, 380), fill=linear(0, 0, 0, 380, (0, NIGHT[2]), (1, NIGHT[1])))]
    out.append(path("M-640 0 C-400 -10 -200 14 0 4 C200 -6 400 10 640 0 V40 C400 50 200 30 0 44 C-200 56 -400 34 -640 44 Z",
                 fill=NIGHT[3]))
    stones = " ".join(ellipse(rnd.uniform(L, -L), rnd.uniform(50, 350), rnd.uniform(14, 40), rnd.uniform(8, 22))
                      for _ in range(30))
    out.append(path(stones, fill=STONE, stroke=OUTLINE, width=3))
    roots = []
    for _ in range(7):
        x = rnd.uniform(L + 60, -L - 60)
        pts = [(x, 0)]
        for k in range(4):
            pts.append((pts[-1][0] + rnd.uniform(-30, 30), pts[-1][1] + rnd.uniform(30, 55)))
        roots.append(smooth(pts, closed=False))
    out.append(path(" ".join(roots), stroke=OUTLINE, width=9))
    out.append(path(" ".join(roots), stroke=shade(RECRUIT, 0.8), width=4))
    # An old buried bone or two.
    out.append(path(bone(-420, 250, -360, 232, 8, 6) + " " + bone(300, 140, 350, 158, 7, 5), fill=BONE_DARK, stroke=OUTLINE,
                 width=3))
    c.shape("Earth", out)
    return c


def stairs():
    """A long stair coming down from a lit doorway at the upper right (stage-sized)."""
    rnd = random.Random(5)
    c = Clip("IntroStairs", comment="The great stair down into the dungeon, a lit doorway at its head.")
    out = stone_wall(rnd, L, T, SW, SH, row_h=64)
    out.append(path(rect(L, T, SW, SH), fill="#0b090d70"))
    # The doorway at the top right, warm light spilling out.
    out += [path("M400 -150 V-300 C400 -370 560 -370 560 -300 V-150 Z", fill=TORCH, stroke=OUTLINE, width=3),
            path("M410 -150 V-296 C410 -356 550 -356 550 -296 V-150 Z", fill=linear(0, -356, 0, -150, (0, TORCH), (1, GOLD))),
            glow(480, -220, 360, GOLD, 0.45)]
    # Steps from (520, -150) down to (-640, 300).
    steps = []
    shades = []
    n_steps = 16
    for i in range(n_steps):
        x = 540 - i * 74
        y = -150 + i * 28
        steps.append(rect(x - 74, y, 74 + 40, 28))
        shades.append(rect(x - 74, y + 18, 74 + 40, 10))
    out.append(path("M560 -150 L-640 300 V360 H640 V-150 Z", fill=NIGHT[2]))
    out.append(path(" ".join(steps), fill=MORTAR, stroke=OUTLINE, width=3))
    out.append(path(" ".join(shades), fill=shade(MORTAR, 0.8)))
    out.append(path("M560 -122 L-640 328 V360 H640 V-122 Z", fill=linear(0, -100, 0, 360, (0, NIGHT[3]), (1, NIGHT[1])),
                 stroke=OUTLINE, width=3))
    c.shape("Stair", out)
    c.clip("TorchA", "IntroWallTorch", x=160, y=-180)
    c.clip("TorchB", "IntroWallTorch", x=-300, y=-20)
    c.shape("Vignette", [vignette(0.7)])
    return c


def throne_room():
    rnd = random.Random(9)
    c = Clip("IntroThroneRoom", comment="The king's hall: wall, red banners, a carpet and the throne at the left.")
    out = stone_wall(rnd, L, T, SW, 480, row_h=60, base=MORTAR)
    out += pillar(-120, -360, FLOOR, 80) + pillar(330, -360, FLOOR, 80)
    for x in (-330, 110, 540):
        out += [path("M%g -330 H%g V-100 L%g -130 L%g -100 Z" % (x - 50, x + 50, x, x - 50), fill=VETERAN,
                  stroke=OUTLINE, width=3),
                path("M%g -330 H%g V-112 L%g -130 Z" % (x + 20, x + 50, x + 50), fill=shade(VETERAN, 0.8)),
                path(star(x, -220, 26, 11, 4), fill=CAPTAIN, stroke=OUTLINE, width=3),
                path(rrect(x - 62, -342, 124, 16, 6), fill=GOLD_DARK, stroke=OUTLINE, width=3)]
    out += floor(rnd, FLOOR, 360)
    out.append(path("M-640 190 L640 170 V250 L-640 280 Z", fill=BLOOD_DARK, stroke=OUTLINE, width=3))
    out.append(path("M-640 202 L640 182 M-640 268 L640 238", stroke=GOLD_DARK, width=4))
    c.shape("Hall", out)
    c.clip("TorchA", "IntroWallTorch", x=-230, y=-150)
    c.clip("TorchB", "IntroWallTorch", x=230, y=-150)
    c.shape("Vignette", [vignette(0.75)])
    return c


def throne_and_king():
    """The throne with the king seated; his pointing arm is a separate clip."""
    c = Clip("IntroKing", comment="The king on his throne, facing right; registration point at the throne's foot.")
    gold = GOLD
    c.shape("Throne", [
        path("M-90 0 V-300 C-90 -350 -40 -380 0 -392 C40 -380 90 -350 90 -300 V0 Z", fill=BLOOD_DARK, stroke=OUTLINE, width=3),
        path("M-70 -20 V-290 C-70 -330 -30 -352 0 -362 C30 -352 70 -330 70 -290 V-20 Z", fill=shade(BLOOD, 0.8)),
        path(rrect(-110, -120, 220, 40, 8), fill=gold, stroke=OUTLINE, width=3),
        path(rrect(-104, -80, 208, 80, 6), fill=shade(gold, 0.85), stroke=OUTLINE, width=3),
        path(circle(0, -392, 14), fill=TORCH, stroke=OUTLINE, width=3),
    ])
    c.shape("Body", [
        # Cape and robe.
        path("M-40 -250 C-70 -190 -70 -110 -60 -86 H70 C74 -130 60 -200 30 -250 Z", fill=VETERAN, stroke=OUTLINE,
          width=3),
        path("M-14 -86 V-10 H16 L26 -86 Z M40 -86 V-10 H66 L70 -86 Z", fill=NIGHT[4], stroke=OUTLINE, width=3),
        path(rrect(-20, -16, 42, 18, 6) + " " + rrect(36, -16, 42, 18, 6), fill=NIGHT[1], stroke=OUTLINE, width=3),
        path("M-30 -240 C-30 -180 -20 -130 -10 -96 H60 C62 -150 50 -210 24 -244 Z", fill=KNIGHT, stroke=OUTLINE,
          width=3),
        path("M-30 -244 C-10 -258 14 -258 30 -246 L26 -226 C8 -236 -10 -236 -26 -226 Z", fill=BONE_LIGHT, stroke=OUTLINE,
          width=3),
        path(rrect(-24, -140, 84, 14, 5), fill=gold, stroke=OUTLINE, width=3),
        # A shadowed face with a long beard, crowned.
        path(circle(4, -280, 30), fill=NIGHT[3], stroke=OUTLINE, width=3),
        path("M-14 -270 C-8 -230 24 -200 40 -196 C38 -222 32 -254 30 -268 Z", fill=BONE_SHADE, stroke=OUTLINE, width=3),
        path(ellipse(20, -286, 5, 3), fill=TORCH),
        path("M-26 -300 L-26 -340 L-12 -318 L2 -346 L16 -318 L30 -340 L32 -300 Z", fill=gold, stroke=OUTLINE, width=3),
        path(circle(2, -320, 4), fill=BLOOD),
    ])
    return c


def king_arm():
    c = Clip("IntroKingArm", comment="The king's arm from the shoulder (origin), pointing along +x at rotation 0.")
    c.shape("Arm", [path("M-6 -14 C30 -16 60 -12 84 -8 V10 C60 12 30 14 -6 14 Z", fill=KNIGHT, stroke=OUTLINE,
                      width=3),
                    path(rrect(70, -12, 18, 24, 5), fill=GOLD, stroke=OUTLINE, width=3),
                    path("M88 -8 C100 -10 118 -8 124 -4 C118 0 104 0 96 0 L100 8 C96 12 90 12 88 8 Z", fill=STEEL,
                      stroke=OUTLINE, width=3)])
    return c


# ---- banners (the soldiers themselves are in intro_soldiers.py) --------------

def flag_clip(name, cloth, sigil):
    c = Clip(name, frames=40, comment="A banner on a pole, fluttering; origin at the hand on the pole.")
    c.shape("Pole", [path("M0 100 V-210", stroke=OUTLINE, width=14), path("M0 100 V-210", stroke=shade(RECRUIT, 0.9),
                                                                   width=7),
                     path(circle(0, -216, 9), fill=GOLD, stroke=OUTLINE, width=6)])
    cloth_d = "M0 -200 C-40 -208 -80 -190 -120 -200 C-112 -170 -126 -140 -118 -110 C-80 -100 -40 -116 0 -108 Z"
    f = c.shape("Cloth", [path(cloth_d, fill=cloth, stroke=OUTLINE, width=6),
                          path("M-60 -196 C-80 -190 -100 -196 -120 -200 C-112 -170 -126 -140 -118 -110 C-96 -104 -76 -106 "
                            "-60 -110 Z", fill=shade(cloth, 0.82)),
                          path(star(-58, -154, 20, 8, 4), fill=sigil, stroke=OUTLINE, width=4)],
                  scaleX=1, tween=True)
    f.key(10, scaleX=0.92, scaleY=1.03, tween=True).key(20, scaleX=1.02, scaleY=0.98, tween=True)
    f.key(30, scaleX=0.95, scaleY=1.02, tween=True).key(40, scaleX=1, scaleY=1)
    return c


# ---- small effects ----------------------------------------------------------

def tap_hint():
    c = Clip("IntroTapHint", frames=50, comment="The sign that a tap moves on: a bone-white chevron bobbing; loops.")
    ch = c.shape("Chevron", [path("M-14 -18 L10 0 L-14 18", stroke=OUTLINE, width=14),
                             path("M-14 -18 L10 0 L-14 18", stroke=BONE_LIGHT, width=7)], alpha=0.5, tween=True)
    ch.key(25, x=8, alpha=1, tween=True).key(50, x=0, alpha=0.5)
    return c


def magic_glow():
    c = Clip("IntroMagicGlow", frames=60, comment="A pulsing blue glow, centred; loops.")
    g = c.shape("Glow", [glow(0, 0, 160, MAGIC, 0.55)], scale=0.9, alpha=0.7, tween=True)
    g.key(30, scale=1.08, alpha=1, tween=True).key(60, scale=0.9, alpha=0.7)
    return c


def eye_glow():
    c = Clip("IntroEyeGlow", frames=40, comment="A skeleton's eye light, centred; loops.")
    c.shape("Halo", [glow(0, 0, 16, MAGIC, 0.9)], tween=True).key(20, scale=1.25, tween=True).key(40, scale=1)
    c.shape("Core", [path(circle(0, 0, 3.2), fill=BONE_LIGHT)])
    return c
