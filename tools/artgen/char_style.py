"""The layering every character drawing uses: a flat shade away from the
upper-left light, an optional radial highlight, and the dark outline drawn
last so fills never eat into it. The colours are the palette's; the materials
below are tints of them."""

from char_geom import Path, curve, ellipse, rim_crescents
from clipwriter import path as path_line
from palette import BONE_LIGHT, BONE_SHADE, GOLD_DARK, OUTLINE, PINK, PINK_DARK, RECRUIT, TORCH

__all__ = ["OUTLINE_WIDTH", "DETAIL_WIDTH", "tint", "shade_of", "WOOD", "WOOD_SHADE", "LEATHER", "LEATHER_SHADE",
           "FACE", "FACE_SHADE", "SLIME", "SLIME_SHADE", "SLIME_LIGHT", "Layer", "fill", "ink", "inset", "highlight",
           "piece", "detail", "wood_grain", "bounds", "transform", "rim", "luminance", "slime"]

OUTLINE_WIDTH = 6    # 3 px at the characters' shown scale of 0.5
DETAIL_WIDTH = 4     # inner lines


def tint(color, f):
    """Lighter (f > 0) or darker (f < 0) by up to 20 % of the way to white or black."""
    f = max(-0.2, min(0.2, f))
    r, g, b = int(color[1:3], 16), int(color[3:5], 16), int(color[5:7], 16)
    if f >= 0:
        r, g, b = (c + (255 - c) * f for c in (r, g, b))
    else:
        r, g, b = (c * (1 + f) for c in (r, g, b))
    return "#%02x%02x%02x" % (round(r), round(g), round(b))


def shade_of(color):
    return tint(color, -0.2)


# Derived materials, all tints of palette colours.
WOOD, WOOD_SHADE = tint(GOLD_DARK, -0.2), tint(RECRUIT, -0.2)
LEATHER, LEATHER_SHADE = RECRUIT, tint(RECRUIT, -0.2)
FACE, FACE_SHADE = BONE_SHADE, tint(BONE_SHADE, -0.15)
SLIME, SLIME_SHADE, SLIME_LIGHT = PINK, PINK_DARK, BONE_LIGHT


# The rim light: the torches stand behind the fighters, so every piece gets a
# thin lit edge on its upper back side, just inside the outline. It is what
# keeps a dark costume apart from the dark floor at the shown size.
RIM_LIGHT = (-0.6, -0.8)     # toward the light, figure facing right
RIM_WIDTH = 5.0              # units at the widest, under 3 px shown
RIM_INNER = OUTLINE_WIDTH / 2 - 0.6


def luminance(color):
    r, g, b = (int(color[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def rim_color(base):
    """Warm torch light on dark and middle colours; light pieces take a bone glint."""
    if luminance(base[:7]) > 0.62:
        return BONE_LIGHT + "e0"
    return TORCH + "b0"


def rim(path, color, width=RIM_WIDTH):
    return [Layer(p, fill=color) for p in rim_crescents(path, RIM_LIGHT, RIM_INNER, width)]


class Layer:
    def __init__(self, path, fill=None, stroke=None, width=None, evenodd=False):
        self.path, self.fill, self.stroke, self.width, self.evenodd = path, fill, stroke, width, evenodd

    def line(self):
        return path_line(self.path.svg(), self.fill, self.stroke, self.width, self.evenodd)

    def mapped(self, fn):
        return Layer(fn(self.path), self.fill, self.stroke, self.width, self.evenodd)


def fill(path, color, evenodd=False):
    return [Layer(path, fill=color, evenodd=evenodd)]


def ink(path, width=OUTLINE_WIDTH, color=OUTLINE):
    return [Layer(path, stroke=color, width=width)]


def inset(path, k=0.86, shift=0.05):
    x0, y0, x1, y1 = path.bbox()
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    w, h = x1 - x0, y1 - y0
    return path.scale(k, k, cx, cy).move(-w * shift, -h * shift)


def highlight(path, color, size=0.2):
    x0, y0, x1, y1 = path.bbox()
    w, h = x1 - x0, y1 - y0
    r = min(w, h) * size
    cx, cy = x0 + w * 0.32, y0 + h * 0.3
    paint = "radial(%.1f %.1f %.1f, 0 %sc0, 1 %s00)" % (cx, cy, r, color, color)
    return [Layer(ellipse(cx, cy, r), fill=paint)]


def piece(path, base, shade=None, hl=False, details=(), shade_path=None, k=0.86, shift=0.05,
          outline=OUTLINE_WIDTH, evenodd=False, lit=True):
    """One outlined piece: shade, lit body, highlight, rim light, details, outline."""
    if shade is None:
        shade = shade_of(base)
    layers = []
    if shade_path is not None:
        layers += fill(path, base, evenodd)
        layers += fill(shade_path, shade)
    elif shade is False or shade == base:
        layers += fill(path, base, evenodd)
    else:
        layers += fill(path, shade, evenodd)
        layers += fill(inset(path, k, shift), base, evenodd)
    if hl:
        layers += highlight(path, tint(base, 0.2) if hl is True else hl)
    if lit and outline >= OUTLINE_WIDTH - 1 and not evenodd:
        x0, y0, x1, y1 = path.bbox()
        if min(x1 - x0, y1 - y0) >= 9:
            layers += rim(path, lit if isinstance(lit, str) else rim_color(base))
    for d in details:
        if isinstance(d, Layer):
            layers.append(d)
        else:
            layers += d
    if outline:
        layers += ink(path, outline)
    return layers


def slime(path, alpha="c0", bubbles=()):
    """Pink goo: see-through body, a lighter core, glints and bubbles, a pink
    inner edge inside the dark outline."""
    L = fill(path, SLIME + alpha) + fill(inset(path, 0.72, 0.06), tint(SLIME, 0.2) + "60")
    L += highlight(path, SLIME_LIGHT, 0.22)
    for x, y, r in bubbles:
        L += fill(ellipse(x, y, r), SLIME_LIGHT + "b0") + ink(ellipse(x, y, r), 2, SLIME_SHADE)
    L += rim(path, SLIME_LIGHT + "d0")
    L += ink(path, OUTLINE_WIDTH)
    L += [Layer(inset(path, 0.93, 0.0), stroke=SLIME_SHADE + "c0", width=2.5)]
    return L


def detail(path, width=DETAIL_WIDTH, color=OUTLINE):
    return ink(path, width, color)


def wood_grain(path_pts):
    return [l for p in path_pts for l in detail(curve(p), 3, WOOD_SHADE)]


def bounds(layers):
    x0 = y0 = 1e9
    x1 = y1 = -1e9
    for l in layers:
        a, b, c, d = l.path.bbox()
        hw = (l.width or 0) / 2 if l.stroke else 0
        x0, y0, x1, y1 = min(x0, a - hw), min(y0, b - hw), max(x1, c + hw), max(y1, d + hw)
    return x0, y0, x1, y1


def transform(layers, fn):
    return [l.mapped(fn) for l in layers]
