"""The two battle music loops, each 70-80 s of sections: an intro, the theme
and its variation, a bridge, a quieter break, the climax and a turn back to
the start. Bass, drums, chords, a melody and its answers; drums dry and the
melody in the reverb, kept soft enough that the fight's effects stay clear.

Writes assets/sounds/battle.music and battle2.music:
    python3 tools/artgen/battle_music.py
"""

import os

from musicwriter import Score, diatonic, layer

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds")

E_MINOR = [0, 2, 4, 6, 7, 9, 11]
D_MINOR = [0, 2, 4, 5, 7, 9, 10]


def drums(s, kick_gain=-5, snare_gain=-5, hat_gain=-15):
    """The kit both loops share, with a click on the kick so it carries on a phone."""
    s.instrument("kick", [
        layer(wave="sine", pitch=(125, 45, 0.09), adsr=(0.001, 0.2, 0, 0.04), distort=1.6),
        layer("beater", wave="noise", adsr=(0.001, 0.012, 0, 0.008), bandpass=(3200, 1.2), gain=-12)], gain=kick_gain)
    s.instrument("snare", [
        layer(wave="noise", adsr=(0.001, 0.13, 0, 0.05), bandpass=(1900, 0.9)),
        layer("body", wave="triangle", pitch=(230, 180, 0.05), adsr=(0.001, 0.07, 0, 0.03), gain=-5),
        layer("snap", wave="noise", adsr=(0.001, 0.04, 0, 0.02), highpass=(5000, 0.7), gain=-8)], gain=snare_gain)
    s.instrument("hat", [
        layer(wave="noise", adsr=(0.001, 0.03, 0, 0.02), highpass=(7500, 0.7))], gain=hat_gain)
    s.instrument("openHat", [
        layer(wave="noise", adsr=(0.002, 0.22, 0, 0.08), highpass=(6500, 0.7)),
        layer(wave="noise", adsr=(0.002, 0.15, 0, 0.05), bandpass=(9000, 3), gain=-6)], gain=hat_gain + 2)
    s.instrument("crash", [
        layer(wave="noise", adsr=(0.002, 1.6, 0, 0.4), highpass=(4200, 0.7)),
        layer(wave="noise", adsr=(0.002, 0.5, 0, 0.2), bandpass=(6800, 2), gain=-6)], gain=-15)
    s.instrument("tomHigh", [
        layer(wave="sine", pitch=(210, 130, 0.14), adsr=(0.001, 0.2, 0, 0.05)),
        layer(wave="triangle", pitch=(420, 260, 0.1), adsr=(0.001, 0.08, 0, 0.03), gain=-10)], gain=-6)
    s.instrument("tomLow", [
        layer(wave="sine", pitch=(140, 80, 0.16), adsr=(0.001, 0.26, 0, 0.06)),
        layer(wave="triangle", pitch=(280, 160, 0.12), adsr=(0.001, 0.1, 0, 0.03), gain=-10)], gain=-5)


def battle():
    # E minor at 140 bpm, 44 bars (75.4 s):
    #   intro 4 | A 8 | A' 8 | bridge 8 | break 4 | climax 8 | turn 4
    s = Score("battle", "Battle: a driving E minor at 140 bpm in sections, 44 bars (75 s).\n"
              "Intro 4, theme 8, theme varied 8, bridge 8, break 4, climax 8, turn 4.\n"
              "Written by tools/artgen/battle_music.py.",
              tempo=140, bars=44, seed=21, normalize=-6, reverb=(0.45, 0.2))
    drums(s)
    s.instrument("bass", [
        layer(wave="saw", adsr=(0.003, 0.15, 0.6, 0.06), lowpass=("x5", 1.2)),
        layer("sub", wave="square 0.5", ratio=0.5, adsr=(0.003, 0.2, 0.5, 0.06), lowpass="x3", gain=-9)],
        gain=-8, gate=0.7)
    s.instrument("lead", [
        layer(wave="square 0.3", vibrato=(5, 12), adsr=(0.01, 0.2, 0.6, 0.1), lowpass=("x5", 1)),
        layer(wave="saw", detune=6, adsr=(0.01, 0.2, 0.5, 0.1), lowpass="x4", gain=-8)], gain=-8, gate=0.85)
    s.instrument("pluck", [
        layer(wave="triangle", adsr=(0.002, 0.18, 0, 0.1)),
        layer(wave="square 0.25", adsr=(0.002, 0.06, 0, 0.04), lowpass=("x4", 1), gain=-10)], gain=-11)
    s.instrument("strings", [
        layer(wave="saw", detune=-9, adsr=(0.25, 0.5, 0.7, 0.45), lowpass=(1300, 0.7), pan=-0.45),
        layer(wave="saw", detune=9, adsr=(0.25, 0.5, 0.7, 0.45), lowpass=(1300, 0.7), pan=0.45)], gain=-14, gate=1)

    chords = {"Em": "E3+G3+B3", "C": "C3+E3+G3", "D": "D3+F#3+A3", "B": "B2+D#3+F#3", "Am": "A2+C3+E3",
              "G": "G2+B2+D3"}
    roots = {"Em": ("E2", "E3", "D3", "B2"), "C": ("C2", "C3", "B2", "G2"), "D": ("D2", "D3", "C3", "A2"),
             "B": ("B1", "B2", "A2", "F#2"), "Am": ("A1", "A2", "G2", "E2"), "G": ("G1", "G2", "F#2", "D2")}
    arps = {"Em": "E4 G4 B4 E5", "C": "C4 E4 G4 C5", "D": "D4 F#4 A4 D5", "B": "B3 D#4 F#4 B4",
            "Am": "A3 C4 E4 A4", "G": "G3 B3 D4 G4"}
    intro = ["Em", "Em", "C", "D"]
    theme = ["Em", "C", "D", "B", "Em", "C", "Am", "B"]
    theme2 = ["Em", "C", "D", "B", "Em", "C", "Am", "Em"]
    bridge = ["C", "D", "Em", "Em", "Am", "D", "G", "B"]
    brk = ["Am", "Em", "C", "B"]
    turn = ["C", "D", "B", "B"]

    def bass_drive(c):
        r, o, s7, f = roots[c]
        return "%s 1/8 %s 1/8 %s 1/8 %s 1/8 %s 1/8 %s 1/8 %s 1/8 %s 1/8" % (r, r, o, r, r, s7, r, f)

    def bass_gallop(c):
        r, o, _, f = roots[c]
        return "%s 1/8 %s 1/16 %s 1/16 %s 1/8 %s 1/16 %s 1/16 %s 1/8 %s 1/16 %s 1/16 %s 1/8 %s 1/8" % (
            r, r, r, o, r, r, r, r, r, f, o)

    def bass_half(c):
        r, o, _, f = roots[c]
        return "%s 1/4. %s 1/8 %s 1/4 %s 1/4" % (r, r, o, f)

    def bass_long(c):
        r = roots[c][0]
        return "%s 1/2. %s:0.7 1/4" % (r, r)

    def arp(c, vel=1.0):
        n = arps[c].split()
        seq = [n[0], n[1], n[2], n[3], n[2], n[1], n[2], n[1]]
        return " ".join("%s:%s 1/8" % (x, vel) for x in seq)

    s.pattern("bassIntro", [bass_half(c) for c in intro[:2]] + [bass_drive(c) for c in intro[2:]])
    s.pattern("bassTheme", [bass_drive(c) for c in theme])
    s.pattern("bassTheme2", [bass_drive(c) for c in theme2])
    s.pattern("bassBridge", [bass_half(c) for c in bridge])
    s.pattern("bassBreak", [bass_long(c) for c in brk])
    s.pattern("bassClimax", [bass_gallop(c) for c in theme2])
    s.pattern("bassTurn", [bass_drive("C"), bass_drive("D"), bass_half("B"),
                           "B1 1/8 B1 1/8 C#2 1/8 D2 1/8 D#2 1/8 F#2 1/8 A2 1/8 D#3 1/8"])
    s.track("bass", ["play bassIntro bassTheme bassTheme2 bassBridge bassBreak bassClimax bassTurn"], send=0.1)

    def pad(cs, vel=1.0):
        return [" ".join("%s:%s 1" % (chords[c], vel) for c in cs)]

    s.pattern("padIntro", pad(intro, 0.6))
    s.pattern("padTheme", pad(theme))
    s.pattern("padTheme2", pad(theme2))
    s.pattern("padBridge", pad(bridge))
    s.pattern("padBreak", pad(brk, 0.8))
    s.pattern("padTurn", pad(turn, 0.8))
    s.track("strings", ["play padIntro padTheme padTheme2:0.8 padBridge padBreak padTheme2 padTurn"])

    s.pattern("arpIntro", ["r 1", "r 1", arp("C", 0.6), arp("D", 0.8)])
    s.pattern("arpTheme2", [arp(c) for c in theme2])
    s.pattern("arpBreak", [arp(c) for c in brk])
    s.pattern("rest4", ["r 1 *4"])
    s.pattern("rest8", ["r 1 *8"])
    s.track("pluck", ["play arpIntro rest8 arpTheme2 rest8 arpBreak arpTheme2:0.7 rest4"], pan=-0.35, send=0.6)

    lead_theme = [
        "B4 1/8 E5 1/4 D5 1/8 E5 1/4 G5 1/4",
        "E5 1/4. D5 1/8 C5 1/4 G4 1/4",
        "A4 1/8 D5 1/4 C5 1/8 D5 1/4 F#5 1/4",
        "D#5 1/4. C5 1/8 B4 1/2",
        "B4 1/8 E5 1/4 F#5 1/8 G5 1/4 B5 1/4",
        "C6 1/4. B5 1/8 G5 1/4 E5 1/4",
        "A5 1/8 G5 1/8 F#5 1/8 E5 1/8 C5 1/4 A4 1/4",
        "B4 1/4 D#5 1/4 F#5 1/4 r 1/4"]
    lead_theme2 = [
        "B4 1/8 E5 1/8 E5 1/8 D5 1/8 E5 1/4 G5 1/4",
        "E5 1/4 G5 1/8 E5 1/8 D5 1/4 C5 1/4",
        "A4 1/8 D5 1/8 D5 1/8 C5 1/8 D5 1/4 A5 1/4",
        "F#5 1/4. D#5 1/8 B4 1/4 F#4 1/4",
        "G5 1/4. F#5 1/8 E5 1/4 B4 1/4",
        "C5 1/8 E5 1/8 G5 1/8 C6 1/8 B5 1/4 G5 1/4",
        "A5 1/4 G5 1/8 E5 1/8 F#5 1/4 D#5 1/4",
        "E5 1/2. r 1/4"]
    lead_bridge = [
        "G5 1/2 E5 1/4 C5 1/4",
        "F#5 1/2 D5 1/4 A4 1/4",
        "B4 1/4 E5 1/4 G5 1/4 B5 1/4",
        "A5 1/4. G5 1/8 F#5 1/4 E5 1/4",
        "C6 1/2 B5 1/8 A5 1/8 E5 1/4",
        "D6 1/2 C6 1/8 A5 1/8 F#5 1/4",
        "B5 1/4. A5 1/8 G5 1/4 D5 1/4",
        "D#5 1/4 F#5 1/4 B5 1/2"]
    lead_climax = [
        "E5 1/8 G5 1/4 F#5 1/8 G5 1/4 B5 1/4",
        "C6 1/4. B5 1/8 G5 1/4 E5 1/4",
        "D5 1/8 F#5 1/4 E5 1/8 F#5 1/4 A5 1/4",
        "B5 1/4. A5 1/8 F#5 1/4 D#5 1/4",
        "E5 1/8 G5 1/8 B5 1/8 E6 1/8 D6 1/4 B5 1/4",
        "C6 1/8 B5 1/8 A5 1/8 G5 1/8 E5 1/4 G5 1/4",
        "A5 1/4 C6 1/4 B5 1/4 D#5 1/4",
        "E5 1/2 r 1/2"]
    lead_turn = ["r 1", "r 1", "F#4 1/4 B4 1/4 D#5 1/4 F#5 1/4", "B5 1/2. r 1/4"]
    s.pattern("leadTheme", lead_theme)
    s.pattern("leadTheme2", lead_theme2)
    s.pattern("leadBridge", lead_bridge)
    s.pattern("leadClimax", lead_climax)
    s.pattern("leadTurn", lead_turn)
    s.track("lead", ["play rest4 leadTheme leadTheme2 leadBridge rest4 leadClimax leadTurn"],
            pan=0.15, echo=("3/16", 0.3, 0.18))
    # The climax's harmony a third below, and the bridge's answer an octave down.
    s.pattern("harmonyClimax", [diatonic(b, -2, E_MINOR) for b in lead_climax])
    s.pattern("answerBridge", ["r 1/2 E4 1/4 G4 1/4", "r 1/2 F#4 1/4 A4 1/4", "r 1/2 G4 1/4 B4 1/4", "r 1/2 A4 1/4 G4 1/4",
               "r 1/2 A4 1/4 C5 1/4", "r 1/2 A4 1/4 F#4 1/4", "r 1/2 G4 1/4 B4 1/4", "r 1/2 F#4 1/4 D#4 1/4"])
    s.track("lead", ["play rest4 rest8 rest8 answerBridge:0.7 rest4 harmonyClimax:0.75 rest4"],
            gain=-4, pan=-0.25, echo=("3/16", 0.3, 0.18))

    # Drums, one bar each; the lines below place them section by section.
    s.pattern("kickDrive", ["x 1/4 x 1/8 x:0.7 1/8 x 1/4 x 1/8 x:0.7 1/8"])
    s.pattern("kickHalf", ["x 1/4. x:0.7 1/8 r 1/2"])
    s.pattern("kickPulse", ["x 1/4 r 1/4 x:0.8 1/4 r 1/4"])
    s.pattern("kickGallop", ["x 1/4 x 1/8 x:0.7 1/8 x 1/8 x:0.7 1/8 x 1/8 x:0.7 1/8"])
    s.pattern("kickBreak", ["x:0.8 1/2 r 1/2"])
    s.track("kick", ["play kickPulse *4",
                     "play kickDrive *16",
                     "play kickHalf *8",
                     "play kickBreak *4",
                     "play kickGallop *8",
                     "play kickDrive *3",
                     "x 1/8 x 1/8 x 1/8 x 1/8 x 1/4 r 1/4"], send=0.1)
    s.pattern("snareBack", ["r 1/4 x 1/4 r 1/4 x 1/4"])
    s.pattern("snareHalf", ["r 1/2 x 1/2"])
    s.pattern("snareFill", ["r 1/4 x 1/4 r 1/8 x:0.6 1/16 x:0.7 1/16 x:0.8 1/16 x:0.9 1/16 x 1/16 x 1/16"])
    s.pattern("snareRoll", ["x:0.4 1/16 x:0.45 1/16 x:0.5 1/16 x:0.55 1/16 x:0.6 1/16 x:0.65 1/16 x:0.7 1/16 "
                            "x:0.75 1/16 x:0.8 1/16 x:0.85 1/16 x:0.9 1/16 x:0.95 1/16 x 1/16 x 1/16 x 1/16 x 1/16"])
    s.track("snare", ["r 1 *2", "play snareBack snareFill",
                      "play snareBack *7 snareFill snareBack *7 snareFill",
                      "play snareHalf *7 snareFill",
                      "r 1 *4",
                      "play snareBack *7 snareFill",
                      "play snareBack *2 snareFill snareRoll"], send=0.3)
    s.pattern("hat8", ["x 1/8 x:0.5 1/8 *4"])
    s.pattern("hat16", ["x 1/16 x:0.4 1/16 x:0.7 1/16 x:0.4 1/16 *4"])
    s.pattern("hat4", ["x 1/4 x:0.6 1/4 x 1/4 x:0.6 1/4"])
    s.track("hat", ["play hat4 *2 hat8 *2", "play hat8 *16", "play hat4 *8", "r 1 *2", "play hat4:0.6 *2",
                    "play hat16 *8", "play hat8 *4"], pan=0.3, send=0.2)
    s.track("openHat", ["r 1 *4", "r 1/2. x 1/4 *16", "r 1 *8", "r 1 *4", "r 1/4 x 1/4 r 1/4 x 1/4 *8",
                        "r 1 *4"], pan=0.35, send=0.2)
    s.track("crash", ["r 1 *4", "x 1", "r 1 *7", "x 1", "r 1 *7", "x 1", "r 1 *7", "r 1 *4",
                      "x 1", "r 1 *3", "x 1", "r 1 *3", "x 1", "r 1 *3"], pan=-0.2, send=0.5)
    s.track("tomHigh", ["r 1 *3", "r 1/2 x 1/8 x:0.8 1/8 r 1/4",
                        "r 1 *24",
                        "r 1/4 x:0.7 1/8 x:0.6 1/8 r 1/2", "r 1 *2", "r 1/2 x 1/8 x 1/8 x 1/8 x 1/8",
                        "r 1 *8", "r 1 *2", "x 1/8 x 1/8 x 1/8 x 1/8 r 1/2", "r 1"], pan=0.25, send=0.4)
    s.track("tomLow", ["r 1 *3", "r 1/2 r 1/4 x 1/8 x 1/8",
                       "r 1 *24",
                       "x 1/4. x:0.7 1/8 r 1/2", "x 1/4. x:0.7 1/8 r 1/2", "x 1/4. x:0.7 1/8 r 1/2",
                       "x 1/4 x 1/4 x 1/8 x 1/8 r 1/4",
                       "r 1 *8", "r 1 *2", "r 1/2 x 1/8 x 1/8 x 1/8 x 1/8", "r 1"], pan=-0.25, send=0.4)
    s.write(OUT)


def battle2():
    # D minor at 160 bpm, 48 bars (72 s):
    #   intro 4 | A 8 | A' 8 | bridge 8 | break 8 | climax 8 | turn 4
    s = Score("battle2", "Battle 2: a galloping D minor at 160 bpm in sections, 48 bars (72 s).\n"
              "Intro 4, theme 8, theme varied 8, bridge 8, break 8, climax 8, turn 4.\n"
              "Written by tools/artgen/battle_music.py.",
              tempo=160, bars=48, seed=22, normalize=-6, reverb=(0.5, 0.22))
    drums(s, kick_gain=-6, snare_gain=-7, hat_gain=-17)
    s.instrument("gallop", [
        layer(wave="triangle", adsr=(0.002, 0.12, 0.4, 0.05)),
        layer(wave="saw", adsr=(0.002, 0.08, 0.3, 0.05), lowpass=("x5", 1), gain=-7)], gain=-8, gate=0.6)
    s.instrument("brass", [
        layer(wave="saw", vibrato=(5, 8), adsr=(0.04, 0.3, 0.7, 0.15), lowpass=("x3", 1.4)),
        layer(wave="saw", detune=-10, adsr=(0.04, 0.3, 0.7, 0.15), lowpass="x2", gain=-4)], gain=-9, gate=0.9)
    s.instrument("horns", [
        layer(wave="saw", adsr=(0.06, 0.4, 0.6, 0.3), lowpass=(1100, 0.8), pan=-0.3),
        layer(wave="saw", detune=8, adsr=(0.06, 0.4, 0.6, 0.3), lowpass=(1100, 0.8), pan=0.3)], gain=-14, gate=0.95)
    s.instrument("bell", [
        layer(wave="sine", adsr=(0.003, 0.6, 0, 0.3)),
        layer(wave="sine", ratio=3.01, adsr=(0.003, 0.2, 0, 0.1), gain=-10),
        layer(wave="sine", ratio=5.4, adsr=(0.002, 0.08, 0, 0.05), gain=-20)], gain=-10, gate=0.5)

    chords = {"Dm": "D3+F3+A3", "Bb": "A#2+D3+F3", "F": "F3+A3+C4", "A": "A2+C#3+E3", "Gm": "G2+A#2+D3",
              "C": "C3+E3+G3"}
    roots = {"Dm": ("D2", "D3"), "Bb": ("A#1", "A#2"), "F": ("F2", "F3"), "A": ("A1", "A2"), "Gm": ("G1", "G2"),
             "C": ("C2", "C3")}
    intro = ["Dm", "Dm", "Bb", "A"]
    theme = ["Dm", "Bb", "F", "A", "Dm", "Bb", "Gm", "A"]
    bridge = ["Gm", "C", "F", "Dm", "Bb", "C", "A", "A"]
    brk = ["Dm", "C", "Bb", "A", "Dm", "C", "Bb", "A"]
    turn = ["Bb", "C", "A", "A"]

    def gallop(c, vel=1.0):
        r, o = roots[c]
        one = "%s:%s 1/8 %s:%s 1/16 %s:%s 1/16 %s:%s 1/8 %s:%s 1/16 %s:%s 1/16" % (
            r, vel, r, vel * 0.7, r, vel * 0.8, o, vel, r, vel * 0.7, r, vel * 0.8)
        return one + " " + one

    def long(c):
        r, o = roots[c]
        return "%s 1/2 %s:0.7 1/4 %s:0.6 1/4" % (r, o, r)

    s.pattern("gallopIntro", [long("Dm"), gallop("Dm", 0.8), gallop("Bb", 0.9), gallop("A")])
    s.pattern("gallopTheme", [gallop(c) for c in theme])
    s.pattern("gallopBridge", [gallop(c) for c in bridge[:6]] + [long("A"), gallop("A")])
    s.pattern("gallopBreak", [long(c) for c in brk])
    s.pattern("gallopTurn", [gallop(c) for c in turn])
    s.track("gallop", ["play gallopIntro gallopTheme gallopTheme gallopBridge gallopBreak gallopTheme gallopTurn"],
            send=0.1)

    def pad(cs, vel=1.0, beats="1"):
        return [" ".join("%s:%s %s" % (chords[c], vel, beats) for c in cs)]

    def stabs(cs, vel=1.0):
        return [" ".join("%s:%s 1/4. %s:%s 1/8 r 1/4 %s:%s 1/4" % (chords[c], vel, chords[c], vel * 0.7,
                                                                    chords[c], vel * 0.8) for c in cs)]

    s.pattern("hornsIntro", pad(intro, 0.7))
    s.pattern("hornsTheme", stabs(theme))
    s.pattern("hornsBridge", pad(bridge))
    s.pattern("hornsBreak", pad(brk, 0.7))
    s.pattern("hornsTurn", stabs(turn, 1.0))
    s.track("horns", ["play hornsIntro hornsTheme hornsTheme:0.8 hornsBridge hornsBreak hornsTheme hornsTurn"])

    theme_a = [
        "D4 1/4 A4 1/4. G4 1/8 F4 1/4",
        "F4 1/8 G4 1/8 A4 1/4 A#4 1/4 D5 1/4",
        "C5 1/4. A4 1/8 F4 1/4 C5 1/4",
        "C#5 1/2 E5 1/4 A4 1/4",
        "D5 1/4 F5 1/4. E5 1/8 D5 1/4",
        "D5 1/8 C5 1/8 A#4 1/4 F4 1/4 A#4 1/4",
        "G4 1/4 A#4 1/4 D5 1/4 G5 1/4",
        "E5 1/4. C#5 1/8 A4 1/2"]
    theme_b = [
        "D4 1/4 A4 1/4. G4 1/8 A4 1/4",
        "A#4 1/4. A4 1/8 G4 1/4 F4 1/4",
        "A4 1/4. C5 1/8 F5 1/4 E5 1/8 D5 1/8",
        "C#5 1/2. r 1/4",
        "F5 1/4 E5 1/8 F5 1/8 A5 1/4 F5 1/4",
        "G5 1/4. F5 1/8 D5 1/4 A#4 1/4",
        "G4 1/8 A4 1/8 A#4 1/8 C5 1/8 D5 1/4 E5 1/4",
        "C#5 1/4 E5 1/4 A5 1/2"]
    bridge_line = [
        "A#4 1/2 D5 1/4 G5 1/4",
        "G5 1/4. F5 1/8 E5 1/4 C5 1/4",
        "A4 1/2 C5 1/4 F5 1/4",
        "F5 1/4. E5 1/8 D5 1/2",
        "D5 1/4 F5 1/4 A#5 1/4 A5 1/8 G5 1/8",
        "G5 1/4. E5 1/8 C5 1/4 E5 1/4",
        "C#5 1/4 E5 1/4 G5 1/4 E5 1/4",
        "A5 1/2. r 1/4"]
    climax = [
        "D5 1/4 A5 1/4. G5 1/8 F5 1/4",
        "F5 1/8 G5 1/8 A5 1/4 A#5 1/4 D6 1/4",
        "C6 1/4. A5 1/8 F5 1/4 C6 1/4",
        "C#6 1/2 E6 1/4 A5 1/4",
        "D5 1/8 E5 1/8 F5 1/8 G5 1/8 A5 1/4 D6 1/4",
        "C6 1/4. A#5 1/8 A5 1/4 F5 1/4",
        "G5 1/4 A#5 1/4 A5 1/4 G5 1/4",
        "A5 1/4. E5 1/8 C#5 1/2"]
    break_bells = [
        "A5 1/4. F5 1/8 D5 1/2",
        "E5 1/4. G5 1/8 C5 1/2",
        "D5 1/4. F5 1/8 A#4 1/4 D5 1/4",
        "C#5 1",
        "F5 1/4 A5 1/4 D6 1/2",
        "C6 1/4 G5 1/4 E5 1/2",
        "F5 1/4 D5 1/4 A#4 1/4 D5 1/4",
        "E5 1/2 C#5 1/2"]
    s.pattern("rest4", ["r 1 *4"])
    s.pattern("rest8", ["r 1 *8"])
    s.pattern("brassA", theme_a)
    s.pattern("brassB", theme_b)
    s.pattern("brassBridge", bridge_line)
    s.pattern("brassClimax", [diatonic(b, -7, D_MINOR) for b in climax])
    s.track("brass", ["play rest4 brassA brassB brassBridge rest8 brassClimax rest4"], pan=0.1,
            echo=("3/16", 0.25, 0.15))
    # Bells answer the varied theme in its rests, lead the break and double the climax.
    s.pattern("bellAnswer", ["r 1", "r 1", "r 1", "r 1/2 A5 1/8 C#6 1/8 E6 1/4",
                             "r 1", "r 1", "r 1", "r 1/2 E6 1/8 C#6 1/8 A5 1/4"])
    s.pattern("bellBreak", break_bells)
    s.pattern("bellClimax", climax)
    s.track("bell", ["play rest4 rest8 bellAnswer rest8 bellBreak bellClimax:0.6 rest4"], pan=0.4,
            echo=("3/8", 0.35, 0.25))
    s.pattern("hornLine", [diatonic(b, -2, D_MINOR) for b in climax])
    s.track("brass", ["play rest4 rest8 rest8 rest8 rest8 hornLine:0.7 rest4"], gain=-5, pan=-0.3)

    s.pattern("kickBeat", ["x 1/4 r 1/4 x 1/8 x:0.6 1/8 r 1/4"])
    s.pattern("kickDrive", ["x 1/4 x:0.6 1/8 x:0.7 1/8 x 1/4 x:0.6 1/8 x:0.7 1/8"])
    s.pattern("kickHeart", ["x 1/8 x:0.6 1/8 r 3/4"])
    s.track("kick", ["play kickHeart kickBeat *3", "play kickBeat *16", "play kickDrive *8", "play kickHeart *8",
                     "play kickDrive *8", "play kickBeat *2", "x 1/8 x 1/8 x 1/8 x 1/8 x 1/8 x 1/8 x 1/4",
                     "x 1/4 r 1/4 x 1/4 r 1/4"], send=0.1)
    s.pattern("clapBack", ["r 1/4 x 1/4 r 1/4 x 1/4"])
    s.pattern("clapFill", ["r 1/4 x 1/4 x:0.6 1/16 x:0.7 1/16 x:0.8 1/16 x:0.9 1/16 x 1/8 x 1/8"])
    s.track("snare", ["r 1 *2",
                      "play clapBack clapFill",
                      "play clapBack *7 clapFill clapBack *7 clapFill clapBack *7 clapFill",
                      "r 1/2 x:0.5 1/2 *8",
                      "play clapBack *7 clapFill",
                      "play clapBack clapFill clapBack clapFill"], send=0.3)
    s.pattern("shaker", ["x 1/16 x:0.4 1/16 x:0.6 1/16 x:0.4 1/16 *4"])
    s.track("hat", ["play shaker *4", "play shaker *24", "r 1 *4", "play shaker:0.6 *4", "play shaker *12"],
            pan=-0.35, send=0.2)
    s.track("openHat", ["r 1 *12", "r 1/4 x:0.8 1/4 r 1/4 x 1/4 *8", "r 1/2 x 1/2 *8", "r 1 *8",
                        "r 1/4 x:0.8 1/4 r 1/4 x 1/4 *8", "r 1 *4"], pan=0.35, send=0.2)
    s.track("crash", ["r 1 *4", "x 1", "r 1 *7", "x 1", "r 1 *7", "x 1", "r 1 *7", "x:0.6 1", "r 1 *7",
                      "x 1", "r 1 *3", "x 1", "r 1 *3", "r 1 *4"], pan=0.2, send=0.5)
    s.track("tomLow", ["x 1/4 r 1/4 x:0.7 1/4 r 1/4", "r 1 *3",
                       "r 1 *24",
                       "x 1/4 r 1/4 x:0.7 1/4 r 1/4 *7", "r 1/2 x 1/8 x 1/8 x 1/8 x 1/8",
                       "r 1 *8", "r 1 *2", "x 1/8 x 1/8 x 1/8 x 1/8 r 1/2", "x 1/8 x 1/8 x 1/8 x 1/8 r 1/2"],
            pan=-0.25, send=0.4)
    s.track("tomHigh", ["r 1 *3", "r 1/2 x 1/8 x 1/8 x 1/8 x 1/8",
                        "r 1 *24",
                        "r 1 *7", "x 1/8 x 1/8 x 1/8 x 1/8 r 1/2",
                        "r 1 *8", "r 1 *2", "r 1/2 x 1/8 x 1/8 x 1/8 x 1/8", "r 1/2 x 1/8 x 1/8 x 1/8 x 1/8"],
            pan=0.25, send=0.4)
    s.write(OUT)


if __name__ == "__main__":
    battle()
    battle2()
