"""Sound recipes of the title and the lobby: the title music, the lobby music
and the revival button's cue.

Both loops are composed in sections (an opening, a theme, a second theme in
the relative major, a quiet development, the theme's return), each section
written bar by bar, so the loop develops instead of repeating one phrase.
Every bar is checked to fill its four beats before anything is written.

Writes assets/sounds/touchToStart.music, lobby.music and rebirthButton.sfx:
    python3 tools/artgen/lobby_sounds.py
"""

import os
from fractions import Fraction

from battle_sounds import OUT, layer, sfx

BAR = Fraction(1)  # a bar of four beats is one whole note


def length(bar):
    """The length of one bar's tokens in whole notes (notes, chords, rests and hits with their durations)."""
    words = bar.split()
    if len(words) % 2:
        raise ValueError("a note without its duration: %r" % bar)
    total = Fraction(0)
    for dur in words[1::2]:
        dotted = dur.endswith(".")
        value = Fraction(dur.rstrip("."))
        total += value * Fraction(3, 2) if dotted else value
    return total


def section(*bars):
    for b in bars:
        if length(b) != BAR:
            raise ValueError("bar %r lasts %s, not a bar" % (b, length(b)))
    return list(bars)


def octave(bar, shift):
    """The bar moved by whole octaves (notes and chords; durations and rests stay)."""
    words = bar.split()
    for i in range(0, len(words), 2):
        if words[i][0] in "ABCDEFG":
            words[i] = "+".join(note[:-1] + str(int(note[-1]) + shift) for note in words[i].split("+"))
    return " ".join(words)


def rests(count):
    return section(*["r 1"] * count)


def track(instrument, bars, total, gain=None, pan=None, echo=None):
    if len(bars) != total:
        raise ValueError("track %s has %d bars, the loop %d" % (instrument, len(bars), total))
    head = "track " + instrument
    if gain is not None:
        head += " gain %s" % gain
    if pan is not None:
        head += " pan %s" % pan
    if echo:
        head += " echo " + echo
    return head + "\n" + "\n".join("  " + b for b in bars)


def instrument(name, layers, gain=None, gate=None):
    lines = ["instrument " + name]
    if gain is not None:
        lines.append("  gain %s" % gain)
    if gate is not None:
        lines.append("  gate %s" % gate)
    for block in layers:
        lines += ["  " + line for line in block.split("\n")]
    return "\n".join(lines)


def music(name, comment, settings, instruments, tracks):
    text = "# %s\n" % comment + "\n".join(settings) + "\n\n" + "\n\n".join(instruments) + "\n\n" + \
        "\n\n".join(tracks) + "\n"
    with open(os.path.join(OUT, name + ".music"), "w") as f:
        f.write(text)


# ---- chords and patterns ----------------------------------------------------

CHORDS = {
    "Am": ("A2", "A3+C4+E4", ["A3", "E4", "A4", "C5"]),
    "F": ("F2", "F3+A3+C4", ["F3", "C4", "F4", "A4"]),
    "C": ("C3", "G3+C4+E4", ["C4", "G4", "C5", "E5"]),
    "G": ("G2", "G3+B3+D4", ["G3", "D4", "G4", "B4"]),
    "Dm": ("D2", "F3+A3+D4", ["D3", "A3", "D4", "F4"]),
    "E": ("E2", "G#3+B3+E4", ["E3", "B3", "E4", "G#4"]),
    "Em": ("E2", "G3+B3+E4", ["E3", "B3", "E4", "G4"]),
    "Gm": ("G2", "G3+Bb3+D4", ["G3", "D4", "G4", "Bb4"]),
    "Eb": ("Eb2", "G3+Bb3+Eb4", ["Eb3", "Bb3", "Eb4", "G4"]),
    "Cm": ("C3", "G3+C4+Eb4", ["C3", "G3", "C4", "Eb4"]),
    "D": ("D2", "F#3+A3+D4", ["D3", "A3", "D4", "F#4"]),
    "D7": ("D2", "F#3+A3+C4", ["D3", "A3", "C4", "F#4"]),
    "Bb": ("Bb1", "F3+Bb3+D4", ["Bb2", "F3", "Bb3", "D4"]),
    "Am7b5": ("A1", "G3+C4+Eb4", ["A2", "Eb3", "G3", "C4"]),
}


def pads(chords):
    return [CHORDS[c][1] + " 1" for c in chords]


def arps(chords, up_and_down=True):
    """Eighth-note broken chords, up and back down."""
    out = []
    for c in chords:
        a = CHORDS[c][2]
        seq = a + (a[::-1] if up_and_down else a)
        out.append(" ".join("%s 1/8" % note for note in seq))
    return section(*out)


def bass_pulse(chords, pattern):
    """pattern: a bar whose notes are R (the chord's root) and U (the root an octave up)."""
    out = []
    for c in chords:
        root = CHORDS[c][0]
        words = pattern.split()
        for i in range(0, len(words), 2):
            note, _, velocity = words[i].partition(":")
            if note in ("R", "U"):
                words[i] = (root if note == "R" else octave(root + " 1", 1).split()[0]) + (":" + velocity if velocity else "")
        out.append(" ".join(words))
    return section(*out)


# ---- the title ----------------------------------------------------------------

def title_music():
    intro = ["Am", "F", "Dm", "E"]
    theme = ["Am", "F", "C", "G", "Am", "F", "Dm", "E"]
    second = ["F", "G", "Em", "Am", "F", "G", "E", "E"]
    coda = ["Am", "F", "Dm", "E"]
    form = intro + theme + second + coda
    total = len(form)

    instruments = [
        instrument("pad", [layer(None, wave="saw", detune=-8, adsr=(0.7, 0.8, 0.75, 0.9), lowpass=(900, 0.7), pan=-0.5),
                           layer(None, wave="saw", detune=8, adsr=(0.7, 0.8, 0.75, 0.9), lowpass=(900, 0.7), pan=0.5),
                           layer(None, wave="triangle", ratio=0.5, adsr=(0.5, 0.6, 0.6, 0.8), gain=-6)],
                   gain=-19, gate=1),
        instrument("bass", [layer(None, wave="triangle", adsr=(0.005, 0.4, 0.6, 0.15)),
                            layer(None, wave="saw", adsr=(0.005, 0.3, 0.3, 0.12), lowpass=("x3", 0.8), gain=-11)],
                   gain=-4, gate=0.8),
        instrument("horn", [layer(None, wave="square 0.4", vibrato=(5, 10), adsr=(0.06, 0.3, 0.7, 0.25),
                                  lowpass=("x3", 0.9)),
                            layer(None, wave="saw", detune=5, adsr=(0.08, 0.3, 0.6, 0.25), lowpass=("x2",), gain=-8)],
                   gain=-12, gate=0.92),
        instrument("strings", [layer(None, wave="saw", detune=-6, vibrato=(5.5, 14), adsr=(0.14, 0.4, 0.8, 0.4),
                                     lowpass=(2400, 0.8), pan=-0.3),
                               layer(None, wave="saw", detune=6, vibrato=(5, 14), adsr=(0.14, 0.4, 0.8, 0.4),
                                     lowpass=(2400, 0.8), pan=0.3)],
                   gain=-15, gate=0.95),
        instrument("bell", [layer(None, wave="sine", vibrato=(5, 6), adsr=(0.005, 0.9, 0.2, 0.6)),
                            layer(None, wave="sine", ratio=3, adsr=(0.002, 0.3, 0, 0.2), gain=-15),
                            layer(None, wave="triangle", ratio=0.5, adsr=(0.02, 0.6, 0.2, 0.5), gain=-14)],
                   gain=-9, gate=0.7),
        instrument("harp", [layer(None, wave="square 0.3", adsr=(0.002, 0.35, 0, 0.2), lowpass=("x4", 1.1)),
                            layer(None, wave="sine", ratio=2, adsr=(0.002, 0.15, 0, 0.1), gain=-12)],
                   gain=-16),
        instrument("boom", [layer(None, wave="sine", pitch=(90, 38, 0.35), adsr=(0.002, 0.7, 0, 0.2)),
                            layer(None, wave="noise", adsr=(0.002, 0.08, 0, 0.05), lowpass=400, gain=-12)],
                   gain=-3),
        instrument("tom", [layer(None, wave="sine", pitch=(150, 85, 0.18), adsr=(0.001, 0.28, 0, 0.06)),
                           layer(None, wave="noise", adsr=(0.001, 0.03, 0, 0.02), bandpass=(900, 1), gain=-14)],
                   gain=-8),
        instrument("swell", [layer(None, wave="noise", adsr=(1.4, 0.1, 0.6, 0.5), highpass=(4500, 0.7))],
                   gain=-28, gate=1),
        instrument("heart", [layer(None, wave="sine", pitch=(70, 45, 0.12), adsr=(0.002, 0.2, 0, 0.05))], gain=-8),
    ]

    horn = (rests(4) + section(
        "A3 1/4 E4 1/4 A4 3/8 B4 1/8", "C5 1/4 B4 1/8 A4 1/8 F4 1/2", "G4 1/4 C5 1/4 E5 3/8 D5 1/8",
        "D5 1/2 B4 1/4 G4 1/4", "A4 1/4 C5 1/4 E5 3/8 D5 1/8", "C5 1/4 A4 1/8 C5 1/8 F5 1/2",
        "E5 1/4 D5 1/8 C5 1/8 D5 1/4 A4 1/4", "G#4 3/4 r 1/4")
        # Under the second theme the horn holds long notes beneath the strings.
        + section("C4 1/2 F4 1/2", "D4 1/2 G4 1/2", "E4 1", "E4 1/2 C4 1/2", "A3 1/2 C4 1/2", "B3 1/2 D4 1/2",
                  "B3 1", "G#3 1")
        + rests(4))
    strings = (rests(12) + section(
        "A5 1/2 G5 1/4 F5 1/4", "G5 1/2 D5 1/4 B4 1/4", "E5 3/8 F5 1/8 G5 1/4 B5 1/4", "A5 1/2 E5 1/2",
        "F5 1/4 A5 1/4 C6 3/8 B5 1/8", "B5 1/4 A5 1/8 G5 1/8 D5 1/2", "E5 1/4 G#5 1/4 B5 1/4 D6 1/4",
        "C6 1/4 B5 1/4 G#5 1/2")
        + section("E4+A4 1", "F4+A4 1", "F4+A4 1", "E4+G#4 1"))
    bell = (section("A4 1/2 r 1/2", "r 1/2 C5 1/2", "r 1/2 A4 1/2", "B4 1/2 G#4 1/2")
            + section(*["A5 1/4 r 3/4", "r 1", "r 1", "r 1"] * 2)
            + section(*["r 1"] * 3 + ["r 1/2 E6 1/2"] + ["r 1"] * 3 + ["r 1/2 B5 1/2"])
            + section("A4 1/2 E5 1/2", "C5 1/2 A4 1/2", "F4 1/2 D5 1/2", "B4 1/2 G#4 1/2"))
    harp = rests(12) + arps(second) + arps(coda)
    bass = (section("A1 1", "F1 1", "D2 1", "E2 1")
            + bass_pulse(theme, "R 1/8 R:0.6 1/8 R:0.8 1/8 R:0.6 1/8 R 1/8 R:0.6 1/8 U:0.8 1/8 R:0.6 1/8")
            + bass_pulse(second, "R 3/8 R:0.7 1/8 U 1/4 R 1/4")
            + section("A1 1", "F1 1", "D2 1", "E2 1/2 E1 1/2"))
    boom = (rests(4) + section(*["x 1/2 r 1/2", "r 1"] * 4)
            + section(*["x 1/2 r 1/4 x:0.6 1/4", "x:0.8 1/2 r 1/2"] * 4) + rests(4))
    tom = (rests(4) + section(*["r 1/2 x 1/4 x:0.6 1/8 x:0.8 1/8"] * 8)
           + section(*["x 1/4 x:0.6 1/8 x:0.6 1/8 x 1/4 x:0.7 1/8 x:0.9 1/8"] * 7
                     + ["x 1/8 x 1/8 x 1/8 x 1/8 x 1/8 x 1/8 x 1/8 x 1/8"]) + rests(4))
    swell = rests(11) + ["x 1"] + rests(7) + ["x 1"] + rests(4)
    heart = section(*["x 1/8 x:0.6 1/8 r 3/4"] * 4) + rests(16) + section(*["x 1/8 x:0.6 1/8 r 3/4"] * 4)

    tracks = [track("pad", pads(form), total),
              track("bass", bass, total),
              track("horn", horn, total, pan=-0.1, echo="3/8 0.25 0.18"),
              track("strings", strings, total, pan=0.1),
              track("bell", bell, total, pan=0.2, echo="3/8 0.35 0.3"),
              track("harp", harp, total, pan=-0.25, echo="3/16 0.3 0.2"),
              track("boom", boom, total),
              track("tom", tom, total, pan=0.15),
              track("swell", swell, total),
              track("heart", heart, total)]
    music("touchToStart", "Title: A minor at 84 bpm, 24 bars (68.6 s): a tolling opening, the horn's theme,\n"
          "# the strings' second theme over toms, a quiet bell coda that leads back to the start.",
          ["tempo 84", "bars %d" % total, "seed 31", "normalize -3", "reverb 0.65 0.24"], instruments, tracks)


# ---- the lobby ---------------------------------------------------------------

def lobby_music():
    intro = ["Gm", "Eb", "Cm", "D"]
    theme = ["Gm", "Gm", "Eb", "D", "Gm", "Bb", "Cm", "D"]
    second = ["Bb", "F", "Gm", "Eb", "Bb", "F", "Cm", "D"]
    bridge = ["Eb", "Cm", "Am7b5", "D7"]
    reprise = ["Gm", "Gm", "Eb", "D", "Gm", "Bb", "Cm", "D7"]
    form = intro + theme + second + bridge + reprise
    total = len(form)

    instruments = [
        instrument("pad", [layer(None, wave="saw", detune=-7, adsr=(0.4, 0.6, 0.7, 0.6), lowpass=(1000, 0.7), pan=-0.4),
                           layer(None, wave="saw", detune=7, adsr=(0.4, 0.6, 0.7, 0.6), lowpass=(1000, 0.7), pan=0.4)],
                   gain=-21, gate=1),
        instrument("bass", [layer(None, wave="triangle", adsr=(0.003, 0.25, 0.35, 0.08)),
                            layer(None, wave="saw", adsr=(0.003, 0.15, 0.2, 0.06), lowpass=("x4", 1), gain=-12)],
                   gain=-3, gate=0.6),
        # A xylophone of bones: a wooden knock with a high partial.
        instrument("bones", [layer(None, wave="sine", adsr=(0.001, 0.22, 0, 0.12)),
                             layer(None, wave="sine", ratio=4, adsr=(0.001, 0.05, 0, 0.03), gain=-10),
                             layer(None, wave="triangle", ratio=2, adsr=(0.001, 0.08, 0, 0.05), gain=-14)],
                   gain=-8),
        instrument("flute", [layer(None, wave="triangle", vibrato=(5, 12), adsr=(0.06, 0.2, 0.75, 0.18)),
                             layer(None, wave="noise", adsr=(0.03, 0.08, 0.12, 0.1), bandpass=("x1", 6), gain=-22),
                             layer(None, wave="sine", ratio=2, adsr=(0.06, 0.2, 0.4, 0.18), gain=-14)],
                   gain=-10, gate=0.88),
        instrument("pluck", [layer(None, wave="square 0.3", adsr=(0.002, 0.2, 0, 0.1), lowpass=("x4", 1.2)),
                             layer(None, wave="sine", ratio=2, adsr=(0.002, 0.08, 0, 0.05), gain=-12)],
                   gain=-17),
        instrument("bell", [layer(None, wave="sine", vibrato=(5, 6), adsr=(0.005, 0.7, 0.2, 0.5)),
                            layer(None, wave="sine", ratio=3, adsr=(0.002, 0.25, 0, 0.15), gain=-14)],
                   gain=-11, gate=0.7),
        instrument("kick", [layer(None, wave="sine", pitch=(120, 45, 0.1), adsr=(0.001, 0.22, 0, 0.05)),
                            layer(None, wave="noise", adsr=(0.001, 0.01, 0, 0.008), lowpass=1500, gain=-16)],
                   gain=-5),
        instrument("knock", [layer(None, wave="triangle", pitch=(820, 560, 0.03), adsr=(0.001, 0.05, 0, 0.03)),
                             layer(None, wave="noise", adsr=(0.001, 0.02, 0, 0.02), bandpass=(2600, 3), gain=-8)],
                   gain=-14),
        instrument("shaker", [layer(None, wave="noise", adsr=(0.004, 0.04, 0, 0.02), highpass=(6500, 0.7))], gain=-26),
    ]

    theme_bones = section(
        "G4 1/8 Bb4 1/8 D5 1/4 C5 1/8 Bb4 1/8 A4 1/4", "Bb4 3/8 A4 1/8 G4 1/4 D4 1/4",
        "Eb5 1/8 D5 1/8 C5 1/4 Bb4 1/8 C5 1/8 G4 1/4", "F#4 3/8 G4 1/8 A4 1/2",
        "G4 1/8 Bb4 1/8 D5 1/4 G5 1/4 F5 1/8 D5 1/8", "F5 3/8 D5 1/8 Bb4 1/4 F4 1/4",
        "Eb5 1/8 D5 1/8 C5 1/4 A4 1/8 Bb4 1/8 C5 1/4", "Bb4 1/4 A4 1/8 F#4 1/8 G4 1/2")
    second_flute = section(
        "D5 1/4 F5 1/4 Bb5 3/8 A5 1/8", "A5 1/4 G5 1/8 F5 1/8 C5 1/2", "D5 1/4 G5 1/4 F5 1/8 D5 1/8 Bb4 1/4",
        "G4 3/8 Bb4 1/8 Eb5 1/2", "F5 1/4 Bb5 1/4 D6 3/8 C6 1/8", "C6 1/4 A5 1/8 F5 1/8 A5 1/2",
        "G5 1/4 Eb5 1/4 C5 1/4 Eb5 1/4", "D5 3/4 r 1/4")
    # The theme's return on the flute, its second half turned a new way, ending on the dominant.
    reprise_flute = section(
        "G5 1/8 Bb5 1/8 D6 1/4 C6 1/8 Bb5 1/8 A5 1/4", "Bb5 3/8 A5 1/8 G5 1/4 D5 1/4",
        "Eb6 1/8 D6 1/8 C6 1/4 Bb5 1/8 C6 1/8 G5 1/4", "F#5 3/8 G5 1/8 A5 1/2",
        "D6 1/4 Bb5 1/8 G5 1/8 D5 1/4 G5 1/4", "F5 1/8 G5 1/8 F5 1/8 D5 1/8 Bb4 1/2",
        "C5 1/8 Eb5 1/8 G5 1/4 F#5 1/8 G5 1/8 A5 1/4", "A5 1/4 C6 1/4 D6 1/4 F#5 1/4")
    flute = rests(12) + second_flute + rests(4) + reprise_flute
    bones = (arps(intro) + theme_bones + arps(second, up_and_down=False) + rests(4)
             + section(*[octave(b, -1) for b in theme_bones]))
    bell = (rests(24) + section("G5 1/2 F5 1/4 Eb5 1/4", "D5 1/2 C5 1/4 Eb5 1/4", "C5 1/2 Bb4 1/4 A4 1/4",
                                "F#4 1/2 A4 1/4 C5 1/4") + rests(4))
    pluck = rests(4) + arps(theme) + rests(8) + arps(bridge) + arps(reprise, up_and_down=False)
    walk = "R 1/4 r 1/8 R:0.7 1/8 U 1/4 R:0.8 1/4"
    bass = (bass_pulse(intro, "R 1/2 U:0.7 1/4 R:0.8 1/4") + bass_pulse(theme, walk)
            + bass_pulse(second, "R 1/4 U:0.7 1/4 R:0.9 1/4 U:0.7 1/4")
            + bass_pulse(bridge, "R 1")
            # The return drives on: the bass bounces in octaves under it.
            + bass_pulse(reprise, "R 1/8 R:0.6 1/8 U 1/8 R:0.7 1/8 R 1/8 U:0.7 1/8 R:0.8 1/8 U:0.6 1/8"))
    groove = "x 1/4 r 1/4 x 1/8 x:0.5 1/8 r 1/4"
    kick = (rests(4) + section(*[groove] * 16) + section(*["x 1/2 r 1/2"] * 4)
            + section(*["x 1/4 x:0.6 1/4 x 1/4 x:0.6 1/8 x:0.8 1/8"] * 8))
    knock = (rests(4) + section(*["r 1/4 x 1/4 r 1/4 x 1/4"] * 8)
             + section(*["r 1/4 x 1/4 r 1/8 x:0.6 1/8 x 1/4"] * 8) + rests(4)
             + section(*["x:0.5 1/8 x:0.4 1/8 x 1/4 x:0.5 1/8 x:0.4 1/8 x 1/8 x:0.6 1/8"] * 8))
    shaker = (section(*["r 1"] * 2 + ["x:0.4 1/8 x:0.8 1/8 " * 4] * 2)
              + section(*["x:0.4 1/8 x:0.8 1/8 " * 4] * 16)
              + section(*["x:0.5 1/4 " * 4] * 4)
              + section(*["x:0.4 1/8 x:0.8 1/8 " * 4] * 8))
    shaker = [" ".join(b.split()) for b in shaker]

    tracks = [track("pad", pads(form), total),
              track("bass", bass, total),
              track("bones", bones, total, pan=0.15, echo="3/16 0.25 0.16"),
              track("flute", flute, total, pan=-0.1, echo="3/8 0.3 0.22"),
              track("pluck", pluck, total, pan=-0.3),
              track("bell", bell, total, pan=0.25, echo="3/8 0.4 0.3"),
              track("kick", kick, total),
              track("knock", knock, total, pan=0.2),
              track("shaker", shaker, total, pan=-0.2)]
    music("lobby", "Lobby: G minor at 100 bpm, 32 bars (76.8 s): plucked opening, the theme on bone\n"
          "# xylophone, a second theme on the flute in B flat, a bell bridge, the theme's return on the flute.",
          ["tempo 100", "bars %d" % total, "seed 47", "normalize -3", "reverb 0.45 0.18"], instruments, tracks)


def rebirth():
    arpeggio = [("G4", 392.0), ("B4", 493.88), ("D5", 587.33), ("G5", 783.99)]
    layers = [layer("whoosh", wave="noise", pitch=(300, 2400, 0.55), adsr=(0.25, 0.3, 0, 0.15), bandpass=("x1", 1.6),
                    gain=-6)]
    for i, (_, hz) in enumerate(arpeggio):
        layers.append(layer("note%d" % (i + 1), wave="sine", pitch=hz, adsr=(0.004, 0.35, 0, 0.2), start=0.06 * i,
                            gain=-4 - i, pan=-0.3 + 0.2 * i))
    layers += [layer("chord", wave="triangle", pitch=783.99, vibrato=(6, 10), adsr=(0.01, 0.9, 0, 0.4), start=0.3,
                     gain=-6),
               layer("chordFifth", wave="sine", pitch=1174.66, adsr=(0.01, 0.8, 0, 0.4), start=0.31, gain=-10),
               layer("boom", wave="sine", pitch=(110, 50, 0.3), adsr=(0.002, 0.35, 0, 0.1), start=0.3, gain=-3),
               layer("rattle", wave="noise", adsr=(0.001, 0.06, 0, 0.04), start=0.3, bandpass=(3200, 3), gain=-7),
               layer("rattle2", wave="noise", adsr=(0.001, 0.05, 0, 0.03), start=0.38, bandpass=(2600, 3), gain=-10,
                     pan=0.4)]
    sfx("rebirthButton", "Revive: a whoosh rising through a G major arpeggio into a bright chord, bones snapping to.",
        ["seed 1201", "normalize -4", "reverb 0.5 0.22"], layers)


if __name__ == "__main__":
    title_music()
    lobby_music()
    rebirth()
