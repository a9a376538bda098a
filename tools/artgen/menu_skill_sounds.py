"""Sound recipes of the skill page: picking a skill up, setting it into a slot
or letting it fall outside every slot, and the two cues the growth pages
share, a level bought and a refused tap.

Writes equipSlotDrag.sfx, equipSlotPut.sfx, equipSlotNotPut.sfx,
levelUpButton.sfx and negativeButton.sfx in assets/sounds/:
    python3 tools/artgen/menu_skill_sounds.py
"""

from battle_sounds import layer, sfx


def equip_slot_drag():
    # A bone lifted from a stone shelf: a light scrape that rises, a small click.
    sfx("equipSlotDrag", "A skill picked up: a short rising scrape and a dry click.",
        ["seed 1601", "normalize -9", "reverb 0.2 0.1"],
        [layer("scrape", wave="noise", pitch=(900, 2400, 0.08), adsr=(0.005, 0.07, 0, 0.02), bandpass=("x1", 2.5),
               gain=-6),
         layer("click", wave="triangle", pitch=(1400, 900, 0.02), adsr=(0.001, 0.025, 0, 0.01), start=0.05,
               gain=-5)])


def equip_slot_put():
    # The bone seated in its socket: a stony knock, then a bright two-note chime of magic.
    sfx("equipSlotPut", "A skill set into a slot: a stone knock and a rising two-note chime.",
        ["seed 1602", "normalize -6", "reverb 0.3 0.2"],
        [layer("knock", wave="triangle", pitch=(240, 140, 0.06), adsr=(0.001, 0.08, 0, 0.03), lowpass=1600,
               gain=-3),
         layer("grit", wave="noise", adsr=(0.001, 0.03, 0, 0.02), bandpass=(1800, 2), gain=-12),
         layer("chime1", wave="sine", pitch=783.99, adsr=(0.003, 0.16, 0, 0.08), start=0.05, gain=-8),
         layer("chime2", wave="sine", pitch=1174.66, adsr=(0.003, 0.24, 0, 0.12), start=0.12, gain=-8),
         layer("sparkle", wave="sine", pitch=2349.3, adsr=(0.002, 0.1, 0, 0.06), start=0.12, gain=-20)])


def equip_slot_not_put():
    # The bone dropped back: a falling whoosh and a dull, low clack.
    sfx("equipSlotNotPut", "A skill let fall outside the slots: a falling whoosh and a dull clack.",
        ["seed 1603", "normalize -9", "reverb 0.2 0.1"],
        [layer("whoosh", wave="noise", pitch=(1800, 500, 0.12), adsr=(0.01, 0.1, 0, 0.03), bandpass=("x1", 1.6),
               gain=-8),
         layer("clack", wave="triangle", pitch=(200, 120, 0.05), adsr=(0.001, 0.06, 0, 0.02), start=0.1,
               lowpass=900, gain=-4)])


def level_up_button():
    # A level bought: coins, then a rising bone-xylophone run and a held gold chord.
    layers = [layer("coins", wave="noise", adsr=(0.001, 0.05, 0, 0.03), bandpass=(5200, 4), gain=-14)]
    for i, hz in enumerate((523.25, 659.25, 783.99, 1046.5)):
        layers.append(layer("run%d" % (i + 1), wave="triangle", pitch=hz, adsr=(0.002, 0.09, 0, 0.05),
                            start=0.03 + 0.06 * i, gain=-6, pan=-0.3 + 0.2 * i))
    for i, hz in enumerate((1046.5, 1318.5, 1567.98)):
        layers.append(layer("chord%d" % (i + 1), wave="sine", pitch=hz, vibrato=(5, 4), adsr=(0.004, 0.45, 0, 0.25),
                            start=0.27, gain=-9 - i))
    sfx("levelUpButton", "A level bought: coins, a rising bony run and a held bright chord.",
        ["seed 1604", "normalize -5", "reverb 0.35 0.2"], layers)


def negative_button():
    # A refusal: two short low bumps falling a fourth.
    sfx("negativeButton", "A refused tap: two short, low, falling bumps.",
        ["seed 1605", "normalize -8", "reverb 0.15 0.08"],
        [layer("bump1", wave="square 0.3", pitch=220, adsr=(0.002, 0.06, 0, 0.03), lowpass=1200, gain=-6),
         layer("bump2", wave="square 0.3", pitch=164.81, adsr=(0.002, 0.09, 0, 0.04), start=0.09, lowpass=1000,
               gain=-6)])


if __name__ == "__main__":
    equip_slot_drag()
    equip_slot_put()
    equip_slot_not_put()
    level_up_button()
    negative_button()
