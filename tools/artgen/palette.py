"""The art guide's palette (assets/ART.md), the one place every generator
takes its colours from.

One name per colour, so a name means the same thing in every generator;
tints of these are allowed, new hues are not."""

OUTLINE = "#1a1410"                     # every outline

NIGHT = ["#0b090d", "#131017", "#1f1b24", "#2c2631", "#3a3342"]   # backgrounds, darkest to lightest
STONE, MORTAR = "#4a4152", "#5e5468"

BONE_LIGHT, BONE, BONE_SHADE, BONE_DARK = "#f4eedc", "#e8e0c8", "#c9bea2", "#9c9078"
TORCH, GOLD, GOLD_DARK = "#ffd36b", "#f2a93b", "#c8741e"     # torch light; gold and its shade
BLOOD, BLOOD_DARK = "#d8453a", "#9e2a22"                     # also danger and the enemies' hp
POISON, POISON_DARK = "#7fd66a", "#3f9a3a"                   # also healing
MAGIC, MAGIC_DARK, VIOLET = "#6ec8ff", "#3a7fd6", "#b58cff"  # skills, crystals
PINK, PINK_DARK = "#f59ac8", "#c2548e"                       # slime, sweets

# Human cloth by rank, recruit to captain.
RECRUIT, SOLDIER, VETERAN, RANGER, KNIGHT, CAPTAIN = "#7a6a58", "#4f6a8a", "#8a3a3a", "#3a5a3a", "#5a3a7a", "#c8a040"
CLOTH_BY_RANK = {"recruit": RECRUIT, "soldier": SOLDIER, "veteran": VETERAN,
                 "ranger": RANGER, "knight": KNIGHT, "captain": CAPTAIN}

STEEL_LIGHT, STEEL, STEEL_DARK = "#d6dbe0", "#a8b0b8", "#6c7680"

PAPER, PAPER_EDGE = "#efe4c8", "#c9b68c"
HEADER_BAND = NIGHT[4]                  # the dark band at the top of panels and dialogs

TEXT_ON_DARK, TEXT_ON_DARK_SECONDARY = "#f4eedc", "#b8ad96"
TEXT_ON_PAPER, TEXT_ON_PAPER_SECONDARY = "#3a2a1e", "#7a6450"

FONT = "나눔손글씨 펜"                   # the art's font in every language
