"""The player's costume: 23 heads, 23 bodies, 22 weapons (index 11 the bow)
and 21 shields, in the order of the costume tables. Heads sit on the neck
point, bodies on the pelvis, weapons on the grip (blade up), shields on
their centre. Each part's drawings are in its own module."""

from char_skins_player_heads import HEADS
from char_skins_player_bodies import BODIES, LIMB_STYLES
from char_skins_player_weapons import WEAPONS
from char_skins_player_shields import SHIELDS

SKINS = {"Head": HEADS, "Body": BODIES, "Weapon": WEAPONS, "Shield": SHIELDS}
assert [len(SKINS[k]) for k in ("Head", "Body", "Weapon", "Shield")] == [23, 23, 22, 21]
# The limb style of each body, in body order ("Bone" for the bare bones).
BODY_LIMBS = [LIMB_STYLES.get(body, "Bone") for body in BODIES]
