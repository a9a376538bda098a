"""The art guide's palette and the layering every drawing uses: a flat shade
away from the upper-left light, an optional radial highlight, and the dark
outline drawn last so fills never eat into it."""

from char_geom import Path

INK = "#1a1410"
OUTLINE = 6      # 3 px at the characters' shown scale of 0.5
DETAIL = 4       # inner lines

BONE_LIGHT, BONE, BONE_SHADE, BONE_DARK = "#f4eedc", "#e8e0c8", "#c9bea2", "#9c9078"
NIGHT = ["#0b090d", "#131017", "#1f1b24", "#2c2631", "#3a3342"]
STONE, MORTAR = "#4a4152", "#5e5468"
TORCH, GOLD, GOLD_DARK = "#ffd36b", "#f2a93b", "#c8741e"
BLOOD, BLOOD_DARK = "#d8453a", "#9e2a22"
POISON, POISON_DARK = "#7fd66a", "#3f9a3a"
MAGIC, MAGIC_DARK, VIOLET = "#6ec8ff", "#3a7fd6", "#b58cff"
RECRUIT, SOLDIER, VETERAN, RANGER, KNIGHT, CAPTAIN = "#7a6a58", "#4f6a8a", "#8a3a3a", "#3a5a3a", "#5a3a7a", "#c8a040"
STEEL_LIGHT, STEEL, STEEL_DARK = "#d6dbe0", "#a8b0b8", "#6c7680"
PAPER, PAPER_EDGE = "#efe4c8", "#c9b68c"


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
SLIME, SLIME_SHADE, SLIME_LIGHT = tint(BLOOD, 0.2), BLOOD, BONE_LIGHT


class Layer:
    def __init__(self, path, fill=None, stroke=None, width=None, evenodd=False):
        self.path, self.fill, self.stroke, self.width, self.evenodd = path, fill, stroke, width, evenodd

    def line(self):
        words = ['path "%s"' % self.path.svg()]
        if self.fill:
            words.append("fill=" + self.fill)
        if self.stroke:
            words.append("stroke=" + self.stroke)
            words.append("width=%g" % self.width)
        if self.evenodd:
            words.append("evenodd")
        return " ".join(words)

    def mapped(self, fn):
        return Layer(fn(self.path), self.fill, self.stroke, self.width, self.evenodd)


def fill(path, color, evenodd=False):
    return [Layer(path, fill=color, evenodd=evenodd)]


def ink(path, width=OUTLINE, color=INK):
    return [Layer(path, stroke=color, width=width)]


def inset(path, k=0.86, shift=0.05):
    x0, y0, x1, y1 = path.bbox()
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    w, h = x1 - x0, y1 - y0
    return path.scale(k, k, cx, cy).move(-w * shift, -h * shift)


def highlight(path, color, size=0.2):
    from char_geom import ellipse
    x0, y0, x1, y1 = path.bbox()
    w, h = x1 - x0, y1 - y0
    r = min(w, h) * size
    cx, cy = x0 + w * 0.32, y0 + h * 0.3
    paint = "radial(%.1f %.1f %.1f, 0 %sc0, 1 %s00)" % (cx, cy, r, color, color)
    return [Layer(ellipse(cx, cy, r), fill=paint)]


def piece(path, base, shade=None, hl=False, details=(), shade_path=None, k=0.86, shift=0.05,
          outline=OUTLINE, evenodd=False):
    """One outlined piece: shade, lit body, highlight, details, outline."""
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
    for d in details:
        if isinstance(d, Layer):
            layers.append(d)
        else:
            layers += d
    if outline:
        layers += ink(path, outline)
    return layers


def detail(path, width=DETAIL, color=INK):
    return ink(path, width, color)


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
