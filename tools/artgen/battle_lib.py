"""Path builders of the battle generators (battle_*.py): circles and rounded
corners drawn as arcs, bands, crescents, flames, and the outlined piece and
gauge every battle screen uses. Standard library only.
"""

import math

from clipwriter import Clip, n, path
from palette import OUTLINE

__all__ = ["rrect", "rect", "circle", "ellipse", "poly", "star", "ring", "arc_band", "crescent", "flame", "jagged",
           "rnd", "outlined", "gauge", "needle", "rays", "glow"]

def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z"
            % (n(x + r), n(y), n(x + w - r), n(r), n(r), n(x + w), n(y + r), n(y + h - r), n(r), n(r),
               n(x + w - r), n(y + h), n(x + r), n(r), n(r), n(x), n(y + h - r), n(y + r), n(r), n(r),
               n(x + r), n(y)))


def rect(x, y, w, h):
    return "M%s %s H%s V%s H%s Z" % (n(x), n(y), n(x + w), n(y + h), n(x))


def circle(cx, cy, r):
    return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % (
        n(cx - r), n(cy), n(r), n(r), n(cx + r), n(cy), n(r), n(r), n(cx - r), n(cy))


def ellipse(cx, cy, rx, ry):
    return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % (
        n(cx - rx), n(cy), n(rx), n(ry), n(cx + rx), n(cy), n(rx), n(ry), n(cx - rx), n(cy))


def poly(points, closed=True):
    s = "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in points)
    return s + (" Z" if closed else "")


def star(cx, cy, outer, inner, count, rotation=-90):
    pts = []
    for i in range(count * 2):
        a = math.radians(rotation + i * 180.0 / count)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def ring(cx, cy, r_out, r_in):
    """An annulus (use with evenodd)."""
    return circle(cx, cy, r_out) + " " + circle(cx, cy, r_in)


def arc_band(cx, cy, r_out, r_in, a0, a1, steps=24):
    """A band between two radii from angle a0 to a1 (degrees, clockwise from +x)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r_out * math.cos(a), cy + r_out * math.sin(a)))
    for i in range(steps, -1, -1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r_in * math.cos(a), cy + r_in * math.sin(a)))
    return poly(pts)


def crescent(cx, cy, r, thickness, a0, a1, steps=28):
    """A blade-like crescent: thick in the middle, pointed at both ends."""
    pts = []
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(a0 + (a1 - a0) * t)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    for i in range(steps, -1, -1):
        t = i / steps
        a = math.radians(a0 + (a1 - a0) * t)
        rr = r - thickness * math.sin(math.pi * t)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts)


def flame(cx, base, w, h, lean=0.0):
    """A flame tongue standing on (cx, base), tip leaning by lean * w."""
    tip = (cx + lean * w, base - h)
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        n(cx - w / 2), n(base),
        n(cx - w * 0.75), n(base - h * 0.45), n(cx - w * 0.1 + lean * w * 0.5), n(base - h * 0.6), n(tip[0]), n(tip[1]),
        n(cx + w * 0.2 + lean * w * 0.5), n(base - h * 0.55), n(cx + w * 0.8), n(base - h * 0.4), n(cx + w / 2), n(base),
        n(cx + w * 0.2), n(base + w * 0.25), n(cx - w * 0.2), n(base + w * 0.25), n(cx - w / 2), n(base)))


def jagged(points_x, y, amp, seed):
    """A zig-zag polyline through the xs around height y (deterministic)."""
    pts = []
    s = seed
    for x in points_x:
        s = (s * 1103515245 + 12345) & 0x7FFFFFFF
        pts.append((x, y + ((s % 1000) / 1000.0 - 0.5) * 2 * amp))
    return pts


def needle(length, width, back=None):
    """A spark streak pointing along +x from the origin: sharp ahead, short behind."""
    b = width if back is None else back
    return poly([(-b, 0), (0, -width / 2), (length, 0), (0, width / 2)])


def rays(count, r0, r1, spread, rotation=0, seed=None):
    """count thin wedges from radius r0 out to r1, each spread degrees wide at r0;
    with a seed their lengths vary between 0.55 and 1 of r1."""
    rand = rnd(seed) if seed is not None else (lambda: 1.0)
    parts = []
    for i in range(count):
        a = math.radians(rotation + i * 360.0 / count)
        h = math.radians(spread / 2)
        r = r1 * (0.55 + 0.45 * rand()) if seed is not None else r1
        parts.append(poly([(r0 * math.cos(a - h), r0 * math.sin(a - h)), (r * math.cos(a), r * math.sin(a)),
                           (r0 * math.cos(a + h), r0 * math.sin(a + h))]))
    return " ".join(parts)


def glow(r, color, alpha_hex="c0", cx=0, cy=0):
    """A soft disc fading from color at alpha_hex in its middle to nothing at its edge
    (scale the child for an oval)."""
    a = int(alpha_hex, 16)
    return path(circle(cx, cy, r), fill="radial(%s %s %s, 0 %s, 0.4 %s%02x, 1 %s00)" % (
        n(cx), n(cy), n(r), color + alpha_hex, color, int(a * 0.45), color))


def rnd(seed):
    """A tiny deterministic random generator."""
    state = [seed & 0x7FFFFFFF or 1]

    def next_value():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return (state[0] >> 8) / float(1 << 23)
    return next_value


def outlined(d, fill, width=3, evenodd=False):
    return path(d, fill=fill, stroke=OUTLINE, width=width, evenodd=evenodd)


def gauge(name, width, height, fill, back, comment=None, radius=None, outline=True):
    """A 100-frame gauge: frame n shows n percent, the fill growing from the left edge (x = 0)."""
    r = height / 2 if radius is None else radius
    c = Clip(name, 100, comment)
    c.shape(None, [outlined(rrect(0, -height / 2, width, height, r), back, 3) if outline
                   else path(rrect(0, -height / 2, width, height, r), fill=back)])
    fill_child = c.shape("Fill", [path(rrect(0, -height / 2 + 3, width, height - 6, max(1, r - 3)), fill=fill),
                                  path(rect(r * 0.6, -height / 2 + 5, width - r * 1.2, max(1, height * 0.16)),
                                       fill="#ffffff40")],
                         scaleX=0.01, tween=True)
    fill_child.key(100, scaleX=1)
    return c
