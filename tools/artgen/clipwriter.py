"""The one writer of clip sources (assets/FORMAT.md): numbers, path lines,
gradients, clips with their children and keyframes, shared shapes and the
files that hold them. Every generator writes through it; standard library only.
"""

def n(v):
    """A number as short decimal text: at most two decimals, no trailing zeros."""
    if isinstance(v, int):
        return str(v)
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0").rstrip(".")


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def path(d, fill=None, stroke=None, width=None, evenodd=False):
    """One path line of a shape."""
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


def linear(x1, y1, x2, y2, *stops):
    return "linear(%s %s %s %s, %s)" % (n(x1), n(y1), n(x2), n(y2),
                                        ", ".join("%s %s" % (n(o), c) for o, c in stops))


def radial(cx, cy, r, *stops):
    return "radial(%s %s %s, %s)" % (n(cx), n(cy), n(r), ", ".join("%s %s" % (n(o), c) for o, c in stops))


TRANSFORM_KEYS = ("x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "mul", "add")


def transform_words(tf):
    """Text values go out as given; number lists (mul, add) are joined by commas."""
    out = []
    for k in TRANSFORM_KEYS:
        v = tf.get(k)
        if v is None:
            continue
        if isinstance(v, str):
            out.append("%s=%s" % (k, v))
        elif isinstance(v, (tuple, list)):
            out.append("%s=%s" % (k, ",".join(n(c) for c in v)))
        else:
            out.append("%s=%s" % (k, n(v)))
    if tf.get("tween"):
        out.append("tween")
    if tf.get("show") is not None:
        out.append("show=%d" % tf["show"])
    return out


def span_word(span, long_form):
    if isinstance(span, str):
        return "span=" + span
    a, b = span
    return "span=%d" % a if a == b and not long_form else "span=%d-%d" % (a, b)


def blend_words(blend):
    return ["blend=" + blend] if blend and blend != "normal" else []


class Child:
    """One child of a clip with its art and its keyframes."""

    def __init__(self, kind, name, head, span, tail, tf, paths=()):
        self.kind, self.name, self.head, self.span, self.tail, self.tf = kind, name, head, span, tail, tf
        self.paths = list(paths)
        self.keyframes = []

    def key(self, frame, **tf):
        self.keyframes.append((frame, tf))
        return self

    def keys(self, frames_and_transforms):
        for frame, tf in frames_and_transforms:
            self.key(frame, **tf)
        return self

    def lines(self, long_form=False):
        words = [self.kind]
        if self.name:
            words.append(self.name)
        words += self.head
        if self.span is not None:
            words.append(span_word(self.span, long_form))
        words += self.tail
        words += transform_words(self.tf)
        out = ["  " + " ".join(words)]
        out += ["    " + p for p in self.paths]
        for frame, tf in self.keyframes:
            out.append("  " + " ".join(["key", str(frame)] + transform_words(tf)))
        return out


class Label:
    def __init__(self, name, frame):
        self.name, self.frame = name, frame

    def lines(self, long_form=False):
        return ["  label %s %d" % (self.name, self.frame)]


class Clip:
    """A clip; children and labels are written in the order they are added."""

    def __init__(self, name, frames=1, comment=None):
        self.name, self.frames, self.comment = name, frames, comment
        self.body = []

    @property
    def children(self):
        return [item for item in self.body if isinstance(item, Child)]

    def _add(self, item):
        self.body.append(item)
        return item

    def label(self, name, frame):
        self._add(Label(name, frame))

    def shape(self, name=None, paths=(), use=None, span=None, blend=None, **tf):
        """blend="add": the shape adds its colour to what lies beneath (glows, sparks)."""
        return self._add(Child("shape", name, ["use=" + use] if use else [], span, blend_words(blend), tf,
                               () if use else paths))

    def clip(self, name, use, span=None, blend=None, **tf):
        return self._add(Child("clip", name, ["use=" + use], span, blend_words(blend), tf))

    def text(self, name, text="", size=24, color="#ffffff", align="left", bounds=(0, 0, 100, 30), span=None,
             font=None, leading=None, flags=(), outline=None, outline_width=None, **tf):
        """flags: words such as "bold", "multiline", "wrap", "input"; without font the player's own is used.
        outline: the colour of a line around the glyphs, outline_width pixels wide (3 when not given)."""
        tail = ["text=" + quote(text)]
        if font:
            tail.append("font=" + quote(font))
        tail += ["size=" + n(size), "color=" + color, "align=" + align, "bounds=" + ",".join(n(v) for v in bounds)]
        if leading is not None:
            tail.append("leading=" + n(leading))
        if outline:
            tail.append("outline=" + outline)
            if outline_width is not None:
                tail.append("outlineWidth=" + n(outline_width))
        tail += list(flags)
        return self._add(Child("text", name, [], span, tail, tf))

    def lines(self, long_form=False):
        out = []
        if self.comment:
            out += ["# " + line for line in self.comment.split("\n")]
        if self.frames != 1 or long_form:
            out.append("clip %s frames=%d" % (self.name, self.frames))
        else:
            out.append("clip " + self.name)
        for item in self.body:
            out += item.lines(long_form)
        out.append("end")
        return out


class SharedShape:
    """A shape defined once at the top level and placed by use= wherever it is needed."""

    def __init__(self, sid, paths):
        self.sid, self.paths = sid, paths

    def lines(self, long_form=False):
        return ["shape " + self.sid] + ["  " + p for p in self.paths] + ["end"]


def generated_by(script):
    return "Generated by tools/artgen/%s; edit the generator, not this file." % script


def save(path_name, text):
    with open(path_name, "w", encoding="utf-8") as f:
        f.write(text)


def write(path_name, header, items, long_form=False):
    """A clip source: the header as comment lines, then the items, a blank line after each.

    long_form spells out what the format lets go unsaid (frames=1, a one-frame
    span as A-A); the battle files have always been written that way."""
    lines = ["# " + line for line in header.split("\n")] + [""]
    for it in items:
        lines += it.lines(long_form)
        lines.append("")
    save(path_name, "\n".join(lines))
