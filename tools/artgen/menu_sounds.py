"""Sound recipe of the growth panels: the cue of a level or a status point
bought (status, skeleton level, costume level, skill level, mercenary level).

Writes assets/sounds/levelUpButton.sfx:
    python3 tools/artgen/menu_sounds.py
"""

from battle_sounds import layer, sfx


def level_up_button():
    # Bone on bone: a hollow knock as the button lands, then a quick rising
    # run of four marimba-like notes (C major arpeggio) that ends on a bright
    # bell with a short sparkle. Short enough to repeat at every tap, and
    # without the reward jingle's melody or the purchase's chord.
    layers = [layer("knock", wave="triangle", pitch=(240, 120, 0.05), adsr=(0.001, 0.06, 0, 0.03), gain=-6),
              layer("rattle", wave="noise", adsr=(0.001, 0.03, 0, 0.02), bandpass=(2600, 3), gain=-16)]
    for i, (hz, pan) in enumerate(((523.25, -0.3), (659.25, -0.1), (783.99, 0.1), (1046.5, 0.3))):
        start = 0.03 + 0.055 * i
        layers.append(layer("note%d" % (i + 1), wave="sine", pitch=hz, adsr=(0.002, 0.12, 0, 0.06), start=start,
                            gain=-6 - 0.5 * i, pan=pan))
        layers.append(layer("wood%d" % (i + 1), wave="triangle", pitch=hz * 4, adsr=(0.001, 0.025, 0, 0.015),
                            start=start, gain=-18, pan=pan))
    layers.append(layer("bell", wave="sine", pitch=2093.0, vibrato=(6, 4), adsr=(0.002, 0.35, 0, 0.2), start=0.25,
                        gain=-9))
    layers.append(layer("bellTop", wave="sine", pitch=6279.0, adsr=(0.001, 0.12, 0, 0.08), start=0.25, gain=-20))
    layers.append(layer("sparkle", wave="noise", adsr=(0.02, 0.2, 0, 0.12), start=0.24, highpass=(7500, 0.7),
                        gain=-22))
    sfx("levelUpButton", "A level bought: a bony knock, a quick rising four-note run, then a bright bell.",
        ["seed 1601", "normalize -5", "reverb 0.3 0.18"], layers)


if __name__ == "__main__":
    level_up_button()
