"""Path builders and colour tints of the ui_* and intro_* generators: circles
and rounded corners drawn as cubic curves, smooth curves through points,
bones. Standard library only.
"""

import math

from clipwriter import n


def shade(color, f):
    """A tint of a palette colour: f > 1 lighter, f < 1 darker (kept within 20 %)."""
    c = color.lstrip("#")
    alpha = c[6:8] if len(c) == 8 else ""
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    if f >= 1:
        rgb = [round(v + (255 - v) * (f - 1)) for v in rgb]
    else:
        rgb = [round(v * f) for v in rgb]
    return "#" + "".join("%02x" % max(0, min(255, v)) for v in rgb) + alpha


def alpha(color, a):
    """The colour with an alpha 0..1 appended."""
    return color[:7] + "%02x" % max(0, min(255, round(a * 255)))


# ---- path data -------------------------------------------------------------

def rect(x, y, w, h):
    return "M%s %s H%s V%s H%s Z" % (n(x), n(y), n(x + w), n(y + h), n(x))


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    k = r * 0.5523
    return ("M%s %s H%s C%s %s %s %s %s %s V%s C%s %s %s %s %s %s H%s C%s %s %s %s %s %s V%s "
            "C%s %s %s %s %s %s Z") % tuple(n(v) for v in (
                x + r, y, x + w - r,
                x + w - r + k, y, x + w, y + r - k, x + w, y + r,
                y + h - r,
                x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h,
                x + r,
                x + r - k, y + h, x, y + h - r + k, x, y + h - r,
                y + r,
                x, y + r - k, x + r - k, y, x + r, y))


def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    k = 0.5523
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"
            % tuple(n(v) for v in (
                cx + rx, cy,
                cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry,
                cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy,
                cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry,
                cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy)))


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def poly(points, closed=True):
    d = "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in points)
    return d + (" Z" if closed else "")


def polyline(points):
    return poly(points, closed=False)


def smooth(points, closed=True, t=0.25):
    """A smooth closed (or open) curve through points (Catmull-Rom as cubics)."""
    pts = list(points)
    m = len(pts)
    out = "M%s %s" % (n(pts[0][0]), n(pts[0][1]))
    last = m if closed else m - 1
    for i in range(last):
        p0 = pts[(i - 1) % m] if closed or i > 0 else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        p3 = pts[(i + 2) % m] if closed or i + 2 < m else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        out += " C%s %s %s %s %s %s" % tuple(n(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    return out + (" Z" if closed else "")


def star(cx, cy, r1, r2, points=4, rot=0):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot) + math.pi * i / points - math.pi / 2
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def bone(x1, y1, x2, y2, w, knob):
    """A long bone from (x1, y1) to (x2, y2): a shaft of width w with two knobs at each end."""
    dx, dy = x2 - x1, y2 - y1
    L = math.hypot(dx, dy) or 1
    ux, uy = dx / L, dy / L
    px, py = -uy, ux
    d = []
    for (cx, cy) in ((x1, y1), (x2, y2)):
        for s in (-1, 1):
            d.append(circle(cx + px * s * knob * 0.55, cy + py * s * knob * 0.55, knob))
    h = w / 2
    d.append(poly([(x1 + px * h, y1 + py * h), (x2 + px * h, y2 + py * h),
                   (x2 - px * h, y2 - py * h), (x1 - px * h, y1 - py * h)]))
    return " ".join(d)


def rot(x, y, deg):
    """(x, y) turned clockwise on screen (y down) by deg."""
    a = math.radians(deg)
    return (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a))
