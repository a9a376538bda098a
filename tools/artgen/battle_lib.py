"""Small helpers for writing clip sources: path builders and a clip writer.

Used by the battle generators (battle_*.py); standard library only.
"""

import math

# Palette of the art guide.
OUTLINE = "#1a1410"
NIGHT = ["#0b090d", "#131017", "#1f1b24", "#2c2631", "#3a3342"]
STONE = "#4a4152"
MORTAR = "#5e5468"
BONE = ["#f4eedc", "#e8e0c8", "#c9bea2", "#9c9078"]
GOLD = ["#ffd36b", "#f2a93b", "#c8741e"]
BLOOD = ["#d8453a", "#9e2a22"]
POISON = ["#7fd66a", "#3f9a3a"]
MAGIC = ["#6ec8ff", "#3a7fd6", "#b58cff"]
STEEL = ["#d6dbe0", "#a8b0b8", "#6c7680"]
PAPER = "#efe4c8"
PAPER_EDGE = "#c9b68c"
TEXT_DARK_BG = "#f4eedc"
TEXT_DARK_BG2 = "#b8ad96"
TEXT_PAPER = "#3a2a1e"
TEXT_PAPER2 = "#7a6450"
HEADER = "#3a3342"


def n(v):
    """A number as the format wants it: short, no trailing zeros."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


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


def rnd(seed):
    """A tiny deterministic random generator."""
    state = [seed & 0x7FFFFFFF or 1]

    def next_value():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return (state[0] >> 8) / float(1 << 23)
    return next_value


def path(d, fill=None, stroke=None, width=None, evenodd=False):
    parts = ['path "%s"' % d]
    if fill:
        parts.append("fill=%s" % fill)
    if stroke:
        parts.append("stroke=%s" % stroke)
        if width is not None:
            parts.append("width=%s" % n(width))
    if evenodd:
        parts.append("evenodd")
    return " ".join(parts)


def outlined(d, fill, width=3, evenodd=False):
    return path(d, fill=fill, stroke=OUTLINE, width=width, evenodd=evenodd)


def radial(cx, cy, r, *stops):
    return "radial(%s %s %s, %s)" % (n(cx), n(cy), n(r), ", ".join("%s %s" % (n(o), c) for o, c in stops))


def linear(x1, y1, x2, y2, *stops):
    return "linear(%s %s %s %s, %s)" % (n(x1), n(y1), n(x2), n(y2),
                                       ", ".join("%s %s" % (n(o), c) for o, c in stops))


TRANSFORM_KEYS = ("x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "mul", "add")


def transform(tr):
    out = []
    for k in TRANSFORM_KEYS:
        if k in tr and tr[k] is not None:
            v = tr[k]
            out.append("%s=%s" % (k, v if isinstance(v, str) else n(v)))
    if tr.get("tween"):
        out.append("tween")
    if tr.get("show") is not None:
        out.append("show=%d" % tr["show"])
    return out


class Child:
    """One child of a clip: its line, its art and its keyframes, kept together."""

    def __init__(self, clip, lines):
        self.clip = clip
        self.lines = lines

    def key(self, frame, **tr):
        self.lines.append("  key %d %s" % (frame, " ".join(transform(tr))))
        return self

    def keys(self, frames_and_transforms):
        for f, tr in frames_and_transforms:
            self.key(f, **tr)
        return self


class Clip:
    def __init__(self, name, frames=1, comment=None):
        self.name = name
        self.frames = frames
        self.comment = comment
        self.body = []

    def label(self, name, frame):
        self.body.append(["  label %s %d" % (name, frame)])

    def note(self, text):
        self.body.append(["  # " + text])

    def _head(self, kind, name, span, extra, tr):
        words = ["  " + kind]
        if name:
            words.append(name)
        words += extra
        if span:
            words.append("span=%s" % (span if isinstance(span, str) else "%d-%d" % span))
        words += transform(tr)
        return " ".join(words)

    def shape(self, name=None, paths=(), use=None, span=None, **tr):
        extra = ["use=%s" % use] if use else []
        lines = [self._head("shape", name, span, extra, tr)]
        if not use:
            lines += ["    " + p for p in paths]
        self.body.append(lines)
        return Child(self, lines)

    def clip(self, name, use, span=None, **tr):
        lines = [self._head("clip", name, span, ["use=%s" % use], tr)]
        self.body.append(lines)
        return Child(self, lines)

    def text(self, name, text="", size=24, color="#ffffff", align="left", bounds=(0, 0, 100, 30), bold=False,
             span=None, font=None, multiline=False, wrap=False, **tr):
        extra = ['text="%s"' % text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n"),
                 "size=%s" % n(size), "color=%s" % color, "align=%s" % align,
                 "bounds=%s" % ",".join(n(b) for b in bounds)]
        if font:
            extra.append('font="%s"' % font)
        if bold:
            extra.append("bold")
        if multiline:
            extra.append("multiline")
        if wrap:
            extra.append("wrap")
        lines = [self._head("text", name, span, extra, tr)]
        self.body.append(lines)
        return Child(self, lines)

    def render(self):
        out = []
        if self.comment:
            out += ["# " + line for line in self.comment.split("\n")]
        out.append("clip %s frames=%d" % (self.name, self.frames))
        for block in self.body:
            out += block
        out.append("end")
        return "\n".join(out) + "\n"


def write(path_name, header, clips):
    with open(path_name, "w", encoding="utf-8") as f:
        f.write("# Generated by tools/artgen/%s; edit the generator, not this file.\n" % header)
        f.write("\n")
        f.write("\n".join(c.render() for c in clips))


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
