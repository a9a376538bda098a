"""Sound recipe of the mercenary page: a mercenary hired (its tabs and level-ups
sound with the costume page's tabClick and the status page's levelUpButton).

Writes mercenaryRecruited.sfx in assets/sounds/:
    python3 tools/artgen/menu_member_sounds.py
"""

from battle_sounds import layer, sfx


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
    mercenary_recruited()
