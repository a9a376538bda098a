"""Sound recipes of the mercenary page: a tab turned, a level bought and a
mercenary hired (the level-up cue serves every growth page).

Writes tabClick.sfx, levelUpButton.sfx and mercenaryRecruited.sfx in assets/sounds/:
    python3 tools/artgen/menu_member_sounds.py
"""

from battle_sounds import layer, sfx


def tab_click():
    # A stone tab flipped over: a short dry knock with a little paper rustle,
    # quieter and lower than the button cues, so page turns stay in the background.
    layers = [layer("knock", wave="sine", pitch=(420, 240, 0.04), adsr=(0.001, 0.05, 0, 0.03), gain=-6),
              layer("tick", wave="noise", adsr=(0.001, 0.015, 0, 0.01), bandpass=(2400, 3), gain=-12),
              layer("rustle", wave="noise", adsr=(0.004, 0.05, 0, 0.03), start=0.01, highpass=(4000, 0.7),
                    gain=-20)]
    sfx("tabClick", "A page tab turned: a short dry knock with a paper rustle.", ["seed 1601", "normalize -8"],
        layers)


def level_up_button():
    # A level bought: a bone knock, then a quick rising arpeggio of bells (C, E,
    # G, C) with a sparkle on the last, short enough to repeat tap after tap.
    layers = [layer("knock", wave="triangle", pitch=(260, 130, 0.05), adsr=(0.001, 0.06, 0, 0.03), gain=-8)]
    for i, hz in enumerate((523.25, 659.25, 783.99, 1046.5)):
        layers.append(layer("bell%d" % (i + 1), wave="sine", pitch=hz, adsr=(0.002, 0.16 + 0.06 * i, 0, 0.12),
                            start=0.03 + 0.05 * i, gain=-6 - (3 - i)))
        layers.append(layer("bellTop%d" % (i + 1), wave="sine", pitch=hz * 2.76, adsr=(0.001, 0.05, 0, 0.04),
                            start=0.03 + 0.05 * i, gain=-19))
    layers.append(layer("sparkle", wave="noise", adsr=(0.01, 0.2, 0, 0.12), start=0.2, highpass=(6500, 0.7),
                        gain=-22))
    sfx("levelUpButton", "A level bought: a bone knock and a quick rising arpeggio of bells.",
        ["seed 1603", "normalize -5", "reverb 0.3 0.18"], layers)


def mercenary_recruited():
    # A mercenary joins: a sword drawn from its sheath, a soldier's heavy step
    # and a short rising horn call of three notes (D, F sharp, A), with a bone
    # rattle under it so it belongs to the skeletons' side.
    layers = [layer("draw", wave="noise", adsr=(0.01, 0.28, 0, 0.08), bandpass=(5200, 4), gain=-13, pan=0.3),
              layer("ring", wave="triangle", pitch=(2100, 2600, 0.3), adsr=(0.004, 0.3, 0, 0.25), gain=-18,
                    pan=0.3),
              layer("step", wave="sine", pitch=(110, 55, 0.1), adsr=(0.002, 0.12, 0, 0.05), start=0.3, gain=-4),
              layer("rattle", wave="noise", adsr=(0.002, 0.08, 0, 0.05), start=0.31, bandpass=(1400, 3),
                    gain=-14, pan=-0.3)]
    for i, (hz, start) in enumerate(((293.66, 0.42), (369.99, 0.56), (440.0, 0.7))):
        hold = 0.32 if i == 2 else 0.12
        layers.append(layer("horn%d" % (i + 1), wave="saw", pitch=hz, vibrato=(5, 4), adsr=(0.02, hold, 0.6, 0.2),
                            start=start, lowpass=(1800, 0.8), gain=-9))
        layers.append(layer("hornBody%d" % (i + 1), wave="square", pitch=hz / 2, adsr=(0.02, hold, 0.5, 0.2),
                            start=start, lowpass=(900, 0.7), gain=-16))
    sfx("mercenaryRecruited", "A mercenary hired: a sword drawn, a heavy step and a short rising horn call.",
        ["seed 1602", "normalize -4", "reverb 0.35 0.2"], layers)


if __name__ == "__main__":
    tab_click()
    level_up_button()
    mercenary_recruited()
