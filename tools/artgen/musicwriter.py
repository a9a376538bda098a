"""The writer of music loops (assets/sounds/RECIPES.md): settings, instruments
with their layers, patterns (one per section and part) and tracks that play
them in turn. Standard library only.

    s = Score("battle", "Battle: ...", tempo=140, bars=44, seed=21)
    s.instrument("kick", [layer(wave="sine", pitch=(120, 45, 0.09))], gain=-2)
    s.pattern("kickA", ["x 1/4 x 1/4 x 1/4 x 1/4"])
    s.track("kick", ["play kickA *8"], send=0.2)
    s.write(OUT)
"""

import os
import re

LAYER_KEYS = ["wave", "pitch", "detune", "vibrato", "jitter", "adsr", "hold", "start", "gain", "pan", "distort",
              "lowpass", "highpass", "bandpass", "vowel", "throat", "ratio"]


def fmt(v):
    return ("%.4f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def layer_text(label, indent, kw):
    """A layer block (effects' and instruments' alike); keys in the recipe's order."""
    lines = [indent + ("layer %s" % label if label else "layer")]
    for k in LAYER_KEYS:
        if k in kw:
            v = kw[k]
            if isinstance(v, (list, tuple)):
                v = " ".join(fmt(x) for x in v)
            lines.append("%s  %s %s" % (indent, k, fmt(v)))
    return "\n".join(lines)


def layer(label=None, **kw):
    """One instrument layer."""
    return layer_text(label, "  ", kw)


NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
NATURALS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'F#4' -> 66; 'Bb3' -> 58."""
    semis = NATURALS[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semis


def note(m):
    return "%s%d" % (NOTE_NAMES[m % 12], m // 12 - 1)


def diatonic(line, steps, scale):
    """A note line moved by scale steps (a harmony a third below is -2); the
    scale is pitch classes, a note outside it moves from the one below it."""
    out = []
    words = line.split()
    for i in range(0, len(words), 2):
        pitch, dur = words[i], words[i + 1]
        vel = ""
        if ":" in pitch:
            pitch, vel = pitch.split(":")
            vel = ":" + vel
        if pitch in ("r", "x"):
            out += [pitch + vel, dur]
            continue
        m = midi(pitch)
        octave, pc = divmod(m, 12)
        degree = max(i for i, s in enumerate(scale) if s <= pc) if pc >= scale[0] else -1
        if degree < 0:
            octave -= 1
            degree = len(scale) - 1
        degree += steps
        octave += degree // len(scale)
        out += [note(12 * octave + scale[degree % len(scale)]) + vel, dur]
    return " ".join(out)


def beats(text):
    """A duration ("1/8", "1/4.", "1") in beats."""
    dotted = text.endswith(".")
    body = text.rstrip(".")
    a, _, b = body.partition("/")
    whole = float(a) / float(b) if b else float(a)
    return whole * 4 * (1.5 if dotted else 1)


def length(lines, patterns):
    """Beats of a track's or pattern's lines, with the patterns it plays."""
    total = 0.0
    for line in lines:
        words = line.split()
        if words[0] == "play":
            last = 0.0
            for w in words[1:]:
                if w.startswith("*"):
                    total += last * (int(w[1:]) - 1)
                else:
                    last = patterns[re.match(r"[^+:-]+", w).group(0)]
                    total += last
            continue
        repeat = 1
        if words[-1].startswith("*"):
            repeat = int(words[-1][1:])
            words = words[:-1]
        total += repeat * sum(beats(d) for d in words[1::2])
    return total


class Score:
    def __init__(self, name, comment, tempo, bars, seed, normalize, reverb=None, echo=None):
        self.name = name
        self.head = ["# " + line for line in comment.split("\n")]
        self.head += ["tempo %s" % fmt(tempo), "bars %d" % bars, "seed %d" % seed, "normalize %s" % fmt(normalize)]
        if reverb:
            self.head.append("reverb %s %s" % tuple(fmt(v) for v in reverb))
        if echo:
            self.head.append("echo %s %s %s" % tuple(fmt(v) for v in echo))
        self.blocks = []
        self.bars = bars
        self.patterns = {}

    def instrument(self, name, layers, gain=None, gate=None):
        lines = ["instrument " + name]
        if gain is not None:
            lines.append("  gain %s" % fmt(gain))
        if gate is not None:
            lines.append("  gate %s" % fmt(gate))
        self.blocks.append("\n".join(lines + layers))

    def pattern(self, name, lines, comment=None):
        self.patterns[name] = length(lines, self.patterns)
        head = ["# " + comment] if comment else []
        self.blocks.append("\n".join(head + ["pattern " + name] + ["  " + l for l in lines]))

    def track(self, instrument, lines, gain=None, pan=None, echo=None, send=None):
        got = length(lines, self.patterns)
        if abs(got - 4 * self.bars) > 1e-9:
            raise ValueError("%s: a %s track lasts %g beats, not the loop's %d" % (self.name, instrument, got,
                                                                                   4 * self.bars))
        words = ["track", instrument]
        if gain is not None:
            words += ["gain", fmt(gain)]
        if pan is not None:
            words += ["pan", fmt(pan)]
        if echo is not None:
            words += ["echo"] + [fmt(v) for v in echo]
        if send is not None:
            words += ["send", fmt(send)]
        self.blocks.append("\n".join([" ".join(words)] + ["  " + l for l in lines]))

    def write(self, folder):
        with open(os.path.join(folder, self.name + ".music"), "w") as f:
            f.write("\n".join(self.head) + "\n\n" + "\n\n".join(self.blocks) + "\n")
