"""Sound recipes of the skill page: picking a skill up, setting it into a slot
or letting it fall outside every slot.

Writes equipSlotDrag.sfx, equipSlotPut.sfx and equipSlotNotPut.sfx in assets/sounds/:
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


if __name__ == "__main__":
    equip_slot_drag()
    equip_slot_put()
    equip_slot_not_put()
