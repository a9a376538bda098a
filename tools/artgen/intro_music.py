"""The intro cartoon's music loop: 28 bars of D minor at 96 bpm (70 s) that
follow the story's mood: a hushed ostinato under the bell tune, the tune
developing, a march as the soldiers come, and a thinning that leads back to
the start. Soft enough that the scene sounds lie on top of it.

Writes assets/sounds/introMusic.music:
    python3 tools/artgen/intro_music.py
"""

import os

from musicwriter import Score, layer

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds")


def intro_music():
    # hush 8 | tune 8 | march 8 | thin 4
    s = Score("introMusic", "Intro: D minor at 96 bpm in sections, 28 bars (70 s).\n"
              "A hushed ostinato with the bell tune 8, the tune developing 8, a march 8, thinning 4.\n"
              "Written by tools/artgen/intro_music.py.",
              tempo=96, bars=28, seed=5, normalize=-6, reverb=(0.6, 0.22))
    s.instrument("bass", [
        layer(wave="triangle", adsr=(0.004, 0.35, 0.55, 0.12)),
        layer(wave="saw", adsr=(0.004, 0.25, 0.3, 0.1), lowpass=("x4", 0.8), gain=-8)], gain=-6, gate=0.85)
    s.instrument("pad", [
        layer(wave="saw", detune=-7, adsr=(0.5, 0.6, 0.7, 0.7), lowpass=(900, 0.7), pan=-0.5),
        layer(wave="saw", detune=7, adsr=(0.5, 0.6, 0.7, 0.7), lowpass=(900, 0.7), pan=0.5)], gain=-15, gate=1)
    s.instrument("pluck", [
        layer(wave="square 0.3", adsr=(0.002, 0.22, 0, 0.12), lowpass=("x4", 1.2)),
        layer(wave="sine", ratio=2, adsr=(0.002, 0.08, 0, 0.05), gain=-12)], gain=-14)
    s.instrument("bell", [
        layer(wave="sine", vibrato=(5, 8), adsr=(0.006, 0.6, 0.25, 0.3)),
        layer(wave="sine", ratio=3, adsr=(0.002, 0.25, 0, 0.15), gain=-12),
        layer(wave="triangle", ratio=0.5, adsr=(0.02, 0.4, 0.2, 0.3), gain=-16)], gain=-7, gate=0.7)
    s.instrument("horn", [
        layer(wave="saw", vibrato=(5, 6), adsr=(0.06, 0.3, 0.7, 0.25), lowpass=("x3", 0.9)),
        layer(wave="saw", detune=-8, adsr=(0.06, 0.3, 0.7, 0.25), lowpass="x2", gain=-5)], gain=-9, gate=0.9)
    s.instrument("kick", [
        layer(wave="sine", pitch=(140, 44, 0.12), adsr=(0.001, 0.28, 0, 0.08)),
        layer(wave="noise", adsr=(0.001, 0.012, 0, 0.008), lowpass=1500, gain=-14)], gain=-5)
    s.instrument("click", [
        layer(wave="noise", adsr=(0.001, 0.05, 0, 0.03), bandpass=(1700, 2.5)),
        layer(wave="triangle", pitch=(420, 260, 0.04), adsr=(0.001, 0.05, 0, 0.03), gain=-6)], gain=-16)
    s.instrument("snare", [
        layer(wave="noise", adsr=(0.001, 0.1, 0, 0.05), bandpass=(1500, 1)),
        layer(wave="triangle", pitch=(200, 170, 0.05), adsr=(0.001, 0.06, 0, 0.03), gain=-6)], gain=-13)
    s.instrument("hat", [
        layer(wave="noise", adsr=(0.001, 0.025, 0, 0.015), highpass=(7000, 0.7))], gain=-25)
    s.instrument("timpani", [
        layer(wave="sine", pitch=(98, 72, 0.3), adsr=(0.002, 0.7, 0, 0.3)),
        layer(wave="triangle", pitch=(196, 150, 0.2), adsr=(0.002, 0.2, 0, 0.1), gain=-12)], gain=-6)

    chords = {"Dm": "D3+F3+A3", "Bb": "Bb2+D3+F3", "Gm": "G2+Bb2+D3", "A": "A2+C#3+E3", "F": "F3+A3+C4",
              "C": "C3+E3+G3"}
    ost = {"Dm": "D4 A4 F4 A4 D5 A4 F4 A4", "Bb": "Bb3 F4 D4 F4 Bb4 F4 D4 F4", "Gm": "G3 D4 Bb3 D4 G4 D4 Bb3 D4",
           "A": "A3 E4 C#4 E4 A4 E4 C#4 E4", "F": "F3 C4 A3 C4 F4 C4 A3 C4", "C": "C4 G4 E4 G4 C5 G4 E4 G4"}
    bass = {"Dm": "D2 3/8 D2:0.7 1/8 D2 1/4 A1 1/4", "Bb": "Bb1 3/8 Bb1:0.7 1/8 Bb1 1/4 F1 1/4",
            "Gm": "G1 3/8 G1:0.7 1/8 G1 1/4 D2 1/4", "A": "A1 3/8 A1:0.7 1/8 E2 1/4 C#2 1/4",
            "F": "F1 3/8 F1:0.7 1/8 F1 1/4 C2 1/4", "C": "C2 3/8 C2:0.7 1/8 C2 1/4 G1 1/4"}
    march_bass = {"Gm": "G1 1/4 G1:0.6 1/8 G1:0.6 1/8 D2 1/4 G1 1/4", "Dm": "D2 1/4 D2:0.6 1/8 D2:0.6 1/8 A1 1/4 D2 1/4",
                  "Bb": "Bb1 1/4 Bb1:0.6 1/8 Bb1:0.6 1/8 F2 1/4 Bb1 1/4",
                  "A": "A1 1/4 A1:0.6 1/8 A1:0.6 1/8 E2 1/4 C#2 1/4"}
    hush = ["Dm", "Bb", "Gm", "A"] * 2
    tune = ["Dm", "Bb", "Gm", "A", "F", "C", "Bb", "A"]
    march = ["Gm", "Dm", "Bb", "A"] * 2
    thin = ["Dm", "Bb", "Gm", "A"]

    def pluck(c, vel=1.0):
        return " ".join("%s:%s 1/8" % (n, vel) for n in ost[c].split())

    s.pattern("padHush", [" ".join("%s:0.8 1" % chords[c] for c in hush)])
    s.pattern("padTune", [" ".join("%s 1" % chords[c] for c in tune)])
    s.pattern("padMarch", [" ".join("%s 1" % chords[c] for c in march)])
    s.pattern("padThin", [" ".join("%s:0.7 1" % chords[c] for c in thin)])
    s.track("pad", ["play padHush padTune padMarch padThin"])

    s.pattern("bassHush", ["r 1 *2"] + [bass[c] for c in hush[2:]])
    s.pattern("bassTune", [bass[c] for c in tune])
    s.pattern("bassMarch", [march_bass[c] for c in march])
    s.pattern("bassThin", ["D2 1", "Bb1 1", "G1 1", "A1 1/2 r 1/2"])
    s.track("bass", ["play bassHush bassTune bassMarch bassThin"], send=0.3)

    s.pattern("pluckHush", [pluck(c, 0.7 if i < 4 else 1.0) for i, c in enumerate(hush)])
    s.pattern("pluckTune", [pluck(c) for c in tune])
    s.pattern("pluckThin", [pluck(c, 0.6) for c in thin])
    s.pattern("rest8", ["r 1 *8"])
    s.pattern("rest4", ["r 1 *4"])
    s.track("pluck", ["play pluckHush pluckTune rest8 pluckThin"], pan=0.2, send=0.8)

    theme = [
        "r 1/4 A4 1/8 D5 1/8 F5 1/4 E5 1/8 D5 1/8",
        "F5 3/8 E5 1/8 D5 1/4 C5 1/4",
        "D5 3/8 Bb4 1/8 G4 1/4 A4 1/8 Bb4 1/8",
        "A4 3/8 G4 1/8 A4 1/4 C#5 1/4"]
    developed = [
        "r 1/4 D5 1/8 F5 1/8 A5 1/4 G5 1/8 F5 1/8",
        "F5 3/8 D5 1/8 Bb4 1/4 D5 1/4",
        "G5 3/8 F5 1/8 D5 1/4 Bb4 1/4",
        "A4 1/2 C#5 1/4 E5 1/4",
        "F5 1/4 A5 1/4 C6 3/8 A5 1/8",
        "G5 3/8 E5 1/8 C5 1/4 E5 1/4",
        "D5 3/8 F5 1/8 Bb5 1/4 A5 1/8 G5 1/8",
        "A5 1/2. r 1/4"]
    answer = ["r 1", "r 1/2 D5 1/4 A4 1/4", "r 1", "r 1/2 E5 1/4 C#5 1/4",
              "r 1", "r 1/2 D5 1/4 A4 1/4", "r 1/2 Bb4 1/4 D5 1/4", "A4 1/2 r 1/2"]
    last = ["r 1", "r 1", "D5:0.7 3/8 Bb4:0.7 1/8 G4:0.7 1/2", "A4:0.6 1"]
    s.pattern("bellFirst", ["r 1 *4"] + theme)
    s.pattern("bellTune", developed)
    s.pattern("bellAnswer", answer)
    s.pattern("bellLast", last)
    s.track("bell", ["play bellFirst bellTune bellAnswer:0.7 bellLast"], pan=-0.15, echo=("3/16", 0.35, 0.28))

    horn = [
        "G3 1/4. A3 1/8 Bb3 1/4 D4 1/4",
        "A3 1/2 F3 1/4 D3 1/4",
        "Bb3 1/4. C4 1/8 D4 1/4 F4 1/4",
        "E4 1/2 C#4 1/4 A3 1/4",
        "G3 1/8 A3 1/8 Bb3 1/8 C4 1/8 D4 1/4 G4 1/4",
        "F4 1/4. E4 1/8 D4 1/2",
        "D4 1/4 F4 1/4 Bb4 1/4 A4 1/4",
        "A4 1/2. r 1/4"]
    s.pattern("hornMarch", horn)
    s.track("horn", ["play rest8 rest8 hornMarch rest4"], pan=0.1, echo=("3/8", 0.2, 0.12))

    s.pattern("kickSoft", ["x:0.7 1/4 r 1/4 x:0.5 1/8 x:0.4 1/8 r 1/4"])
    s.pattern("kickBeat", ["x 1/4 r 1/4 x 1/8 x:0.6 1/8 r 1/4"])
    s.pattern("kickMarch", ["x:0.8 1/4 x:0.5 1/4 x:0.8 1/4 x:0.5 1/4"])
    s.track("kick", ["r 1 *2", "play kickSoft *6", "play kickBeat *8", "play kickMarch *8", "x:0.6 1/2 r 1/2 *2",
                     "r 1 *2"], send=0.2)
    s.pattern("clickBack", ["r 1/4 x 1/4 r 1/4 x 1/4"])
    s.track("click", ["r 1 *4", "play clickBack *12", "r 1 *8", "play clickBack:0.6 *4"], pan=0.1, send=0.5)
    s.pattern("snareMarch", ["r 1/4 x 1/4 r 1/4 x:0.8 1/8 x:0.5 1/8"])
    s.pattern("snareRoll", ["r 1/2 x:0.4 1/16 x:0.5 1/16 x:0.6 1/16 x:0.7 1/16 x:0.8 1/16 x:0.9 1/16 x 1/16 x 1/16"])
    s.track("snare", ["r 1 *15", "play snareRoll snareMarch *7 snareRoll", "r 1 *4"], pan=-0.1, send=0.5)
    s.pattern("hat8", ["x:0.4 1/8 x:0.8 1/8 *4"])
    s.track("hat", ["r 1 *8", "play hat8 *16", "r 1 *4"], pan=-0.2, send=0.4)
    s.track("timpani", ["r 1 *15", "r 1/2 x:0.6 1/8 x:0.7 1/8 x:0.8 1/8 x 1/8",
                        "x 1/2 r 1/2", "r 1 *3", "x 1/2 r 1/2", "r 1 *2", "r 1/2 x 1/8 x 1/8 x 1/4",
                        "x:0.7 1", "r 1 *3"], send=0.6)
    s.write(OUT)


if __name__ == "__main__":
    intro_music()
