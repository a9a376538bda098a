"""Small writer for clip sources: clips, children, keyframes and path helpers.

Shared by the ui_* and intro_* generators. Standard library only.
"""

import math

# Palette of the art guide.
OUTLINE = "#1a1410"
NIGHT = ["#0b090d", "#131017", "#1f1b24", "#2c2631", "#3a3342"]
STONE = ["#4a4152", "#5e5468"]
BONE = ["#f4eedc", "#e8e0c8", "#c9bea2", "#9c9078"]
TORCH = ["#ffd36b", "#f2a93b", "#c8741e"]
BLOOD = ["#d8453a", "#9e2a22"]
POISON = ["#7fd66a", "#3f9a3a"]
MAGIC = ["#6ec8ff", "#3a7fd6", "#b58cff"]
CLOTH = {"recruit": "#7a6a58", "soldier": "#4f6a8a", "veteran": "#8a3a3a",
         "ranger": "#3a5a3a", "knight": "#5a3a7a", "captain": "#c8a040"}
STEEL = ["#d6dbe0", "#a8b0b8", "#6c7680"]
PAPER = "#efe4c8"
PAPER_EDGE = "#c9b68c"
TEXT_DARK = "#3a2a1e"
TEXT_DARK2 = "#7a6450"
TEXT_LIGHT = "#f4eedc"
TEXT_LIGHT2 = "#b8ad96"
FONT = "나눔손글씨 펜"


def n(v):
    """A number as short decimal text."""
    if isinstance(v, int):
        return str(v)
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0").rstrip(".")


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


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


def linear(x1, y1, x2, y2, *stops):
    return "linear(%s %s %s %s, %s)" % (n(x1), n(y1), n(x2), n(y2),
                                        ", ".join("%s %s" % (n(o), c) for o, c in stops))


def radial(cx, cy, r, *stops):
    return "radial(%s %s %s, %s)" % (n(cx), n(cy), n(r), ", ".join("%s %s" % (n(o), c) for o, c in stops))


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


def P(d, fill=None, stroke=None, width=None, evenodd=False):
    """One path line."""
    s = "path " + quote(d)
    if fill:
        s += " fill=" + fill
    if stroke:
        s += " stroke=" + stroke
        if width is not None:
            s += " width=" + n(width)
    if evenodd:
        s += " evenodd"
    return s


# ---- clips -----------------------------------------------------------------

TRANSFORM_KEYS = ("x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "mul", "add")


def transform_words(tf):
    out = []
    for k in TRANSFORM_KEYS:
        if k in tf and tf[k] is not None:
            v = tf[k]
            if k in ("mul", "add"):
                out.append("%s=%s" % (k, ",".join(n(c) for c in v)))
            else:
                out.append("%s=%s" % (k, n(v)))
    if tf.get("tween"):
        out.append("tween")
    if tf.get("show") is not None:
        out.append("show=%d" % tf["show"])
    return out


class Child:
    def __init__(self, kind, name, attrs, tf, paths=None):
        self.kind, self.name, self.attrs, self.tf = kind, name, attrs, tf
        self.paths = paths or []
        self.keys = []

    def key(self, frame, **tf):
        self.keys.append((frame, tf))
        return self

    def lines(self):
        words = [self.kind]
        if self.name:
            words.append(self.name)
        words += self.attrs
        words += transform_words(self.tf)
        out = ["  " + " ".join(words)]
        for p in self.paths:
            out.append("    " + p)
        for frame, tf in self.keys:
            out.append("  " + " ".join(["key", str(frame)] + transform_words(tf)))
        return out


class Clip:
    def __init__(self, name, frames=1, comment=None):
        self.name, self.frames, self.comment = name, frames, comment
        self.labels = []
        self.children = []

    def label(self, name, frame):
        self.labels.append((name, frame))

    @staticmethod
    def _span(span):
        if span is None:
            return []
        a, b = span
        return ["span=%d" % a if a == b else "span=%d-%d" % (a, b)]

    def shape(self, name=None, paths=(), span=None, use=None, **tf):
        attrs = (["use=" + use] if use else []) + self._span(span)
        c = Child("shape", name, attrs, tf, list(paths) if not use else [])
        self.children.append(c)
        return c

    def clip(self, name, use, span=None, **tf):
        c = Child("clip", name, ["use=" + use] + self._span(span), tf)
        self.children.append(c)
        return c

    def text(self, name, text="", span=None, size=24, color="#ffffff", align="left", bounds=(0, 0, 100, 30),
             font=FONT, flags=(), leading=None, **tf):
        attrs = self._span(span) + ["text=" + quote(text), "font=" + quote(font), "size=" + n(size),
                                    "color=" + color, "align=" + align,
                                    "bounds=" + ",".join(n(v) for v in bounds)]
        if leading is not None:
            attrs.append("leading=" + n(leading))
        attrs += list(flags)
        c = Child("text", name, attrs, tf)
        self.children.append(c)
        return c

    def lines(self):
        out = []
        if self.comment:
            out += ["# " + line for line in self.comment.split("\n")]
        out.append("clip %s frames=%d" % (self.name, self.frames) if self.frames != 1 else "clip " + self.name)
        for name, frame in self.labels:
            out.append("  label %s %d" % (name, frame))
        for c in self.children:
            out += c.lines()
        out.append("end")
        return out


class SharedShape:
    def __init__(self, sid, paths):
        self.sid, self.paths = sid, paths

    def lines(self):
        return ["shape " + self.sid] + ["  " + p for p in self.paths] + ["end"]


def write(path, header, items):
    lines = ["# " + line for line in header.split("\n")] + [""]
    for it in items:
        lines += it.lines()
        lines.append("")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def rot(x, y, deg):
    """(x, y) turned clockwise on screen (y down) by deg."""
    a = math.radians(deg)
    return (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a))
