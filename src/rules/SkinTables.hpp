#pragma once

#include "rules/SkinInfo.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace rules {

namespace skintables_detail {
// A row whose per-level steps equal its level-1 bonuses.
constexpr SkinInfo goldSkin(std::string_view name, int gold, int attack, int defence, int hp, int goldPerLevel)
{
    return {.englishName = name,
            .gold = gold,
            .crystal = {},
            .attack = attack,
            .defence = defence,
            .hp = hp,
            .attackPerLevel = attack,
            .defencePerLevel = defence,
            .hpPerLevel = hp,
            .goldPerLevel = goldPerLevel};
}
constexpr SkinInfo crystalSkin(std::string_view name, int crystal, int attack, int defence, int hp, int goldPerLevel)
{
    return {.englishName = name,
            .gold = {},
            .crystal = crystal,
            .attack = attack,
            .defence = defence,
            .hp = hp,
            .attackPerLevel = attack,
            .defencePerLevel = defence,
            .hpPerLevel = hp,
            .goldPerLevel = goldPerLevel};
}
} // namespace skintables_detail

// The four costume tables. A row's position from 0 is the skin index that skin
// selections and skin item records hold; the art shows index i at frame i + 1
// and the name key is "SKIN_NAME_" + upper-case slot + "_" + (i + 1).
class SkinTables {
    static constexpr auto gold = skintables_detail::goldSkin;
    static constexpr auto crystal = skintables_detail::crystalSkin;

public:
    SkinTables() = delete;

    // Indexes 0 to 11 are priced in gold, the rest in crystals.
    static constexpr std::array<SkinInfo, 23> HEAD_SKIN_INFOS = {{
        gold("Default Face", 0, 0, 1, 1, 500),
        gold("Blue Flame", 3000, 3, 0, 1, 1000),
        gold("Knight's Helm", 5000, 0, 5, 2, 1500),
        gold("Viking Helm", 10000, 2, 2, 2, 2500),
        gold("Hood", 15000, 6, -1, -1, 4000),
        gold("Horn Helm", 20000, 3, 3, 3, 5000),
        // The per-level steps differ from the level-1 bonuses here.
        {.englishName = "Red Eagle Helm",
         .gold = 15000,
         .crystal = {},
         .attack = 4,
         .defence = 3,
         .hp = 0,
         .attackPerLevel = 3,
         .defencePerLevel = 3,
         .hpPerLevel = 3,
         .goldPerLevel = 4000},
        gold("Spider's Hair", 20000, 5, -2, 5, 5000),
        gold("Scorpion Helm", 60000, 5, 5, 5, 15000),
        gold("Bandage", 20000, -3, 0, 10, 5000),
        gold("Guard's Helm", 40000, 4, 4, 4, 10000),
        gold("King's Crown", 100000, 3, 10, 10, 15000),
        crystal("Dragon Helm", 45, 10, 5, 3, 15000),
        crystal("Olvardo", 120, 20, 10, -2, 25000),
        crystal("Farmkin", 100, 5, 8, 10, 17000),
        crystal("Red Eagle Chief", 55, 10, 8, 0, 20000),
        crystal("Black Eagle Chief", 45, 8, 8, 3, 20000),
        crystal("Goblin", 80, 5, 5, 5, 12000),
        crystal("Mirmik's box", 55, 0, 20, 0, 20000),
        crystal("Pink Slime", 60, 0, 0, 20, 20000),
        crystal("Hat with amulet", 45, 8, -2, 8, 12000),
        crystal("Realred Headset", 35, 7, 2, 2, 10000),
        crystal("Wooden Skeleton", 200, 5, 10, 20, 30000),
    }};

    // Indexes 0 to 11 are priced in gold, the rest in crystals.
    static constexpr std::array<SkinInfo, 23> BODY_SKIN_INFOS = {{
        gold("Default Body", 0, 0, 0, 1, 250),
        gold("Apprentice", 3000, 0, 2, 2, 1000),
        gold("Ripped Clothes", 3000, 1, 0, 2, 1000),
        gold("Rags", 3000, 3, 0, 0, 1000),
        gold("Bat's Suit", 5000, 3, 1, 2, 1500),
        gold("Dark Knight", 8000, 3, 3, 3, 2000),
        gold("Red Eagle's Fur", 10000, 5, 0, 5, 2500),
        gold("Spider's Bark", 10000, 2, 10, -1, 2500),
        gold("Scorpion", 15000, 6, 6, 3, 4000),
        gold("Torn Bandage", 15000, 0, -2, 15, 4000),
        gold("Guard's Armour", 20000, 0, 7, 7, 5000),
        gold("King's Clothes", 60000, 3, 6, 6, 10000),
        crystal("Dragon Armour", 25, 5, 12, 5, 15000),
        crystal("Olvardo's armor", 35, 8, 15, 8, 20000),
        crystal("Farmkin's rag", 25, 6, -1, 0, 2000),
        crystal("Chief's Cloack", 45, -1, 8, 8, 8000),
        crystal("Chief's clothes", 35, 0, 7, 7, 8000),
        crystal("Goblin's rag", 15, 6, 0, -1, 2000),
        crystal("Treasure Hunter", 45, 0, 15, 0, 10000),
        crystal("Spilled Pink Slime", 45, 0, 0, 15, 10000),
        crystal("Black Suit", 35, 5, 3, 5, 8000),
        crystal("Red Hood", 50, 5, 5, 5, 10000),
        crystal("Wooden Bones Body", 100, 5, 10, 20, 20000),
    }};

    // Indexes 0 to 9 are priced in gold, the rest in crystals.
    static constexpr std::array<SkinInfo, 22> WEAPON_SKIN_INFOS = {{
        gold("Cracked Sword", 0, 1, 0, 0, 250),
        gold("Old Faded Axe", 3000, 2, 0, 0, 1000),
        gold("Old Crude Sword", 4000, 3, 0, 0, 1700),
        gold("Kitchen Knife", 5000, 4, 0, 0, 1500),
        gold("Blue Sword", 7000, 6, 0, 0, 2000),
        gold("Rusty Cleaver", 8000, 5, 0, 3, 2000),
        gold("Knight's Sword", 12000, 6, 6, 0, 3000),
        gold("King's Sword", 15000, 3, 6, 5, 3500),
        gold("Flame Sword", 30000, 15, 0, -2, 13000),
        gold("Frozen Fish", 20000, 1, 0, 0, 500),
        crystal("Dragon Sword", 45, 20, 0, 0, 15000),
        // The bow: it shoots arrows, and its attack penalty shrinks by 1 a level.
        {.englishName = "Wooden Bow",
         .gold = {},
         .crystal = 100,
         .attack = -10,
         .defence = 0,
         .hp = 0,
         .attackPerLevel = 1,
         .defencePerLevel = 0,
         .hpPerLevel = 0,
         .goldPerLevel = 5000},
        crystal("Olvardo's Sword", 150, 50, 0, 0, 40000),
        crystal("Farmkin's trident", 100, 40, 0, 0, 30000),
        crystal("Ghostly Cane", 80, 10, 10, 5, 15000),
        crystal("Skull Cane", 90, 10, 5, 10, 15000),
        crystal("Goblin's Club", 100, 25, 0, 5, 20000),
        crystal("Golden Sword", 200, 15, 15, 15, 45000),
        crystal("Pink Slime Sword", 150, 10, 0, 20, 20000),
        crystal("Coffin Sword", 150, 10, 10, 10, 20000),
        crystal("Baseball Bat", 55, 12, 8, 0, 15000),
        crystal("Wooden Arm Bone", 120, 5, 10, 15, 20000),
    }};

    // Indexes 0 to 9 are priced in gold, the rest in crystals.
    static constexpr std::array<SkinInfo, 21> SHIELD_SKIN_INFOS = {{
        gold("Old Shield", 0, 0, 1, 0, 250),
        gold("Round Shield", 3000, 0, 3, 0, 1000),
        gold("Wooden Shield", 3000, 0, 2, 1, 1000),
        gold("Crude Shield", 5000, 1, 4, 0, 1500),
        gold("Skeleton's head", 6000, 3, 3, 0, 2000),
        gold("Bloody Devil", 8000, 8, 5, -2, 2500),
        gold("Knight's Shield", 15000, 2, 8, 2, 4000),
        gold("Pumpkinhead", 17000, 3, 2, 8, 4500),
        gold("Huge Shield", 20000, 8, 10, 0, 5000),
        gold("Bivold's Eyeball", 15000, 10, -2, 2, 4000),
        crystal("Dragon Shield", 35, 5, 25, 0, 15000),
        crystal("Olvardo's Shield", 55, 10, 25, 0, 17000),
        crystal("Straw Shield", 25, 0, 5, 12, 5000),
        crystal("Cursed Shield", 35, 8, 15, 5, 15000),
        crystal("Skull Shield", 45, 10, 5, 15, 15000),
        crystal("Goblin's Shield", 15, 5, 10, 0, 5000),
        crystal("Golden Shield", 65, 5, 20, 15, 20000),
        crystal("Pink Slime Shield", 80, 5, 5, 25, 20000),
        crystal("Coffin Shield", 70, 0, 25, 10, 20000),
        crystal("Broken Radio", 55, 10, 15, 0, 10000),
        crystal("Wooden Hip Bone", 90, 5, 20, 20, 25000),
    }};

    // Weapon index that is the bow: its wearer shoots arrows instead of striking.
    static constexpr int BOW_WEAPON_INDEX = 11;

    // The table of a slot ("head", "body", "weapon" or "shield"); empty for any other name.
    static std::span<const SkinInfo> getSkinInfos(std::string_view slot);
    // The row of a slot at a skin index; null for an unknown slot or an index outside the table.
    static const SkinInfo* find(std::string_view slot, int index);
    // The message key of a skin's name, e.g. "SKIN_NAME_WEAPON_12" for weapon index 11.
    static std::string nameKey(std::string_view slot, int index);
};

} // namespace rules
