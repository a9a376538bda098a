"""Sound recipe of the rankings and achievements panel: the cue of a title
saved (its tabs click with the costume page's tabClick).

Writes assets/sounds/titleSaved.sfx:
    python3 tools/artgen/rank_sounds.py
"""

from battle_sounds import layer, sfx


def title_saved():
    # A title engraved: a chisel's two taps, then a rising pair of low bells,
    # calmer than the achievement jingle (a title is chosen, not won).
    layers = [layer("tap1", wave="noise", adsr=(0.001, 0.03, 0, 0.02), bandpass=(2500, 4), gain=-9),
              layer("tap2", wave="noise", adsr=(0.001, 0.03, 0, 0.02), bandpass=(2800, 4), start=0.09, gain=-9)]
    for i, (hz, start) in enumerate(((523.25, 0.18), (783.99, 0.3))):
        layers.append(layer("bell%d" % (i + 1), wave="sine", pitch=hz, vibrato=(5, 4), adsr=(0.004, 0.55, 0, 0.35),
                            start=start, gain=-5 - i))
        layers.append(layer("bellTop%d" % (i + 1), wave="sine", pitch=hz * 2.4, adsr=(0.002, 0.2, 0, 0.12),
                            start=start, gain=-17))
    sfx("titleSaved", "A title saved: two chisel taps, then a rising pair of low bells.",
        ["seed 1702", "normalize -5", "reverb 0.3 0.2"], layers)


if __name__ == "__main__":
    title_saved()
