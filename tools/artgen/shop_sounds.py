"""Sound recipe of the crystal shop: the cue of a purchase credited.

Writes assets/sounds/itemPurchased.sfx:
    python3 tools/artgen/shop_sounds.py
"""

from battle_sounds import layer, sfx


def item_purchased():
    # Crystals poured into a chest: a lid's soft thud, glassy clinks that fall
    # in pitch and spread left and right, then a bright E major chord of bells
    # with a shimmer over it. Brighter than the reward jingle and with no melody,
    # so the two never sound alike when a purchase unlocks an achievement.
    clinks = [(2637.0, 0.06, -0.5), (3136.0, 0.1, 0.4), (2349.3, 0.14, -0.2), (2793.8, 0.18, 0.55),
              (1975.5, 0.23, -0.45), (2489.0, 0.27, 0.15), (1760.0, 0.32, 0.35)]
    layers = [layer("thud", wave="sine", pitch=(150, 70, 0.12), adsr=(0.002, 0.14, 0, 0.05), gain=-5),
              layer("wood", wave="noise", adsr=(0.001, 0.04, 0, 0.03), bandpass=(700, 2), gain=-12)]
    for i, (hz, start, pan) in enumerate(clinks):
        layers.append(layer("clink%d" % (i + 1), wave="sine", pitch=hz, adsr=(0.001, 0.09, 0, 0.06), start=start,
                            gain=-7 - (i % 3), pan=pan))
        layers.append(layer("glass%d" % (i + 1), wave="triangle", pitch=hz * 2.76, adsr=(0.001, 0.03, 0, 0.02),
                            start=start, gain=-17, pan=pan))
    for i, (hz, pan) in enumerate(((659.25, -0.3), (830.61, 0.0), (987.77, 0.3), (1318.5, 0.1))):
        layers.append(layer("bell%d" % (i + 1), wave="sine", pitch=hz, vibrato=(5, 5), adsr=(0.004, 0.7, 0, 0.4),
                            start=0.38 + 0.02 * i, gain=-5 - i, pan=pan))
        layers.append(layer("bellTop%d" % (i + 1), wave="sine", pitch=hz * 3, adsr=(0.002, 0.25, 0, 0.15),
                            start=0.38 + 0.02 * i, gain=-18, pan=pan))
    layers.append(layer("shimmer", wave="noise", adsr=(0.08, 0.5, 0, 0.3), start=0.36, highpass=(7000, 0.7),
                        gain=-20))
    sfx("itemPurchased", "Crystals bought: a chest's thud, falling glassy clinks, then a bright chord of bells.",
        ["seed 1501", "normalize -4", "reverb 0.4 0.22"], layers)


if __name__ == "__main__":
    item_purchased()
