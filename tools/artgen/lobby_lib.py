"""Path builders of the title and lobby generators (lobby_*.py): skulls, bones
drawn as outlined glyph strokes, gems, candles and the small glows the two
screens share. Circles and corners come from battle_lib (arcs), so the lobby
buttons draw exactly like the battle's, and every piece of a bone winds the same
way, so bones fill whole where their parts overlap. Standard library only.
"""

import math

from battle_lib import arc_band, circle, ellipse, outlined, poly, rrect
from clipwriter import n, path, radial
from palette import (BONE, BONE_DARK, BONE_LIGHT, BONE_SHADE, GOLD, GOLD_DARK, MAGIC, MAGIC_DARK, OUTLINE, TORCH)


def bone_bar(x1, y1, x2, y2, w, knob):
    """A long bone from (x1, y1) to (x2, y2): a shaft of width w and two knobs at each end."""
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy) or 1
    ux, uy = dx / length, dy / length
    px, py = -uy, ux
    d = []
    for cx, cy in ((x1, y1), (x2, y2)):
        for s in (-1, 1):
            d.append(circle(cx + px * s * knob * 0.6, cy + py * s * knob * 0.6, knob))
    h = w / 2
    d.append(poly([(x1 + px * h, y1 + py * h), (x2 + px * h, y2 + py * h),
                   (x2 - px * h, y2 - py * h), (x1 - px * h, y1 - py * h)]))
    return " ".join(d)


def bone_arc(cx, cy, r, w, knob, a0, a1):
    """A bone bent along a circle from angle a0 to a1 (degrees, clockwise from +x), knobbed at both ends."""
    d = [arc_band(cx, cy, r + w / 2, r - w / 2, a0, a1, steps=max(8, int(abs(a1 - a0) / 8)))]
    for a in (a0, a1):
        t = math.radians(a)
        for s in (-1, 1):
            rr = r + s * knob * 0.6
            d.append(circle(cx + rr * math.cos(t), cy + rr * math.sin(t), knob))
    return " ".join(d)


class BoneStrokes:
    """Bones gathered into one outlined drawing: every outline first, then the shade, then the
    light side, so bones that cross merge without seams. The light comes from the upper left."""

    def __init__(self, width, knob, outline=3, lift=(-1.5, -2.0)):
        self.width, self.knob, self.outline, self.lift = width, knob, outline, lift
        self.full, self.light, self.glints = [], [], []

    def bar(self, x1, y1, x2, y2):
        w, k = self.width, self.knob
        lx, ly = self.lift
        self.full.append(bone_bar(x1, y1, x2, y2, w, k))
        self.light.append(bone_bar(x1 + lx, y1 + ly, x2 + lx, y2 + ly, w * 0.62, k * 0.72))
        # A glint along the lit edge of the shaft.
        dx, dy = x2 - x1, y2 - y1
        length = math.hypot(dx, dy) or 1
        px, py = -dy / length, dx / length
        if px + py > 0:
            px, py = -px, -py
        off = w * 0.2
        self.glints.append("M%s %s L%s %s" % (n(x1 + dx * 0.22 + px * off + lx), n(y1 + dy * 0.22 + py * off + ly),
                                              n(x1 + dx * 0.7 + px * off + lx), n(y1 + dy * 0.7 + py * off + ly)))
        return self

    def arc(self, cx, cy, r, a0, a1):
        w, k = self.width, self.knob
        lx, ly = self.lift
        self.full.append(bone_arc(cx, cy, r, w, k, a0, a1))
        self.light.append(bone_arc(cx + lx, cy + ly, r, w * 0.62, k * 0.72, a0, a1))
        return self

    def paths(self, shade=BONE_SHADE, light=BONE, glint=BONE_LIGHT, shadow=None):
        d_full, d_light = " ".join(self.full), " ".join(self.light)
        out = []
        if shadow:
            color, dx, dy = shadow
            out.append(path(offset(d_full, dx, dy), fill=color, stroke=color, width=self.outline * 2))
        out += [path(d_full, fill=OUTLINE, stroke=OUTLINE, width=self.outline * 2),
                path(d_full, fill=shade),
                path(d_light, fill=light)]
        if self.glints and glint:
            out.append(path(" ".join(self.glints), stroke=glint, width=max(1.5, self.width * 0.12)))
        return out


def offset(d, dx, dy):
    """Path data made only of absolute M/L/A/C/H/V/Z moved by (dx, dy)."""
    words = d.replace(",", " ").split()
    out, cmd, i, k = [], None, 0, 0
    arity = {"M": 2, "L": 2, "C": 6, "A": 7, "H": 1, "V": 1, "Z": 0}
    while i < len(words):
        w = words[i]
        if w[0].isalpha() and w[0] in arity:
            cmd, k = w[0], 0
            out.append(cmd)
            w = w[1:]
            if not w:
                i += 1
                continue
        v = float(w)
        if cmd in "MLC":
            v += dx if k % 2 == 0 else dy
        elif cmd == "A" and k % 7 in (5, 6):
            v += dx if k % 7 == 5 else dy
        elif cmd == "H":
            v += dx
        elif cmd == "V":
            v += dy
        out.append(n(v))
        k += 1
        i += 1
    return " ".join(out).replace("M ", "M").replace("L ", "L").replace("C ", "C").replace("A ", "A") \
        .replace("H ", "H").replace("V ", "V")


def skull(cx, cy, s, fill=BONE, shade=BONE_SHADE, eyes=OUTLINE, glow=None, width=3):
    """A skull facing front, about 100 s wide and 112 s tall, centred on (cx, cy)."""
    def p(x, y):
        return "%s %s" % (n(cx + x * s), n(cy + y * s))
    head = ("M" + p(-50, -6) + " C" + p(-50, -70) + " " + p(50, -70) + " " + p(50, -6) +
            " C" + p(50, 16) + " " + p(40, 26) + " " + p(30, 32) + " L" + p(30, 54) + " L" + p(-30, 54) +
            " L" + p(-30, 32) + " C" + p(-40, 26) + " " + p(-50, 16) + " " + p(-50, -6) + " Z")
    cheek = ("M" + p(50, -6) + " C" + p(50, 16) + " " + p(40, 26) + " " + p(30, 32) + " L" + p(30, 54) +
             " L" + p(12, 54) + " L" + p(12, 38) + " C" + p(30, 26) + " " + p(42, 8) + " " + p(40, -24) +
             " C" + p(46, -18) + " " + p(50, -12) + " " + p(50, -6) + " Z")
    out = [path(head, fill=fill, stroke=OUTLINE, width=width), path(cheek, fill=shade),
           path(ellipse(cx - 14 * s, cy - 40 * s, 16 * s, 8 * s), fill=BONE_LIGHT + "a0"),
           path(ellipse(cx - 20 * s, cy - 2 * s, 14 * s, 16 * s) + " " + ellipse(cx + 20 * s, cy - 2 * s, 14 * s, 16 * s),
                fill=eyes),
           path(poly([(cx, cy + 16 * s), (cx - 7 * s, cy + 28 * s), (cx + 7 * s, cy + 28 * s)]), fill=eyes),
           path("M%s %s H%s M%s %s V%s M%s %s V%s M%s %s V%s" % (
               n(cx - 30 * s), n(cy + 40 * s), n(cx + 30 * s), n(cx - 15 * s), n(cy + 36 * s), n(cy + 54 * s),
               n(cx), n(cy + 36 * s), n(cy + 54 * s), n(cx + 15 * s), n(cy + 36 * s), n(cy + 54 * s)),
               stroke=OUTLINE, width=max(1.5, width * 0.8))]
    if glow:
        out.append(path(circle(cx - 20 * s, cy - 2 * s, 5 * s) + " " + circle(cx + 20 * s, cy - 2 * s, 5 * s), fill=glow))
    return out


def gem(x, y, s, fill=MAGIC, dark=MAGIC_DARK, light="#d8f0ff"):
    """A cut crystal standing on its point, like the reward popup's."""
    return [outlined(poly([(x, y - 30 * s), (x + 20 * s, y - 8 * s), (x, y + 28 * s), (x - 20 * s, y - 8 * s)]), fill),
            path(poly([(x, y - 30 * s), (x + 20 * s, y - 8 * s), (x, y - 2 * s)]), fill=light),
            path(poly([(x, y - 2 * s), (x + 20 * s, y - 8 * s), (x, y + 28 * s)]), fill=dark),
            path("M%s %s H%s" % (n(x - 20 * s), n(y - 8 * s), n(x + 20 * s)), stroke=OUTLINE, width=2)]


def halo(cx, cy, r, color, a0="60"):
    """A soft round glow: the colour at the centre fading out."""
    return path(circle(cx, cy, r), fill=radial(cx, cy, r, (0, color + a0), (1, color + "00")))


def candle(x, base, h, w=16, wax=BONE_SHADE):
    """A candle's wax with a drip and a wick; its flame is a separate clip."""
    top = base - h
    body = ("M%s %s V%s C%s %s %s %s %s %s V%s Z" % (n(x - w / 2), n(base), n(top + 3), n(x - w / 2), n(top - 2),
                                                     n(x + w / 2), n(top - 2), n(x + w / 2), n(top + 3), n(base)))
    drip = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(x - w / 2), n(top + 4), n(x - w / 2 - 2), n(top + h * 0.35), n(x - w / 2 + 5), n(top + h * 0.35),
        n(x - w / 2 + 5), n(top + 8), n(x - w / 2 + 5), n(top + 4), n(x - w / 2 + 3), n(top + 2), n(x - w / 2), n(top + 4))
    return [outlined(body, wax),
            path(rrect(x + w / 2 - 5, top + 4, 3, h - 6, 1.5), fill=BONE_DARK),
            path(drip, fill=BONE),
            path("M%s %s V%s" % (n(x), n(top), n(top - 5)), stroke=OUTLINE, width=2)]


def flame_tongue(h):
    """A candle flame standing on the origin (h tall), torch colours inside out."""
    def tongue(fw, fh):
        return ("M0 0 C%s %s %s %s 0 %s C%s %s %s %s 0 0 Z" % (n(-fw), n(-fh * 0.2), n(-fw * 0.5), n(-fh * 0.7),
                                                               n(-fh), n(fw * 0.5), n(-fh * 0.7), n(fw), n(-fh * 0.2)))
    return [halo(0, -h * 0.5, h * 1.6, TORCH, "38"),
            path(tongue(h * 0.36, h), fill=GOLD_DARK),
            path(tongue(h * 0.26, h * 0.8), fill=GOLD),
            path(tongue(h * 0.14, h * 0.5), fill=TORCH)]
