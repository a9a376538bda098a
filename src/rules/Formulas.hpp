#pragma once

#include "rules/Random.hpp"
#include "rules/SkillLevels.hpp"
#include "rules/SkinItemRecord.hpp"
#include "rules/SkinSelection.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace rules {

// The game's rule functions: damage, defence, HP, costume bonus, experience,
// level costs, skill numbers and cool-downs, and the prices computed from
// records. Levels are taken as they are (no function rounds its inputs).
// Gold and crystal amounts and experience are 64-bit; they agree with 32-bit
// arithmetic wherever that does not overflow.
class Formulas {
public:
    Formulas() = delete;

    // HP of a skeleton at HP level 0, before costume.
    static constexpr double BASE_SKELETON_HP = 50;
    // Damage of a skeleton at attack level 0, before the roll and costume.
    static constexpr double BASE_SKELETON_DAMAGE = 10;
    static constexpr double DAMAGE_PER_ATTACK_LEVEL = 3;
    static constexpr double HP_PER_HP_LEVEL = 10;

    // An owned item list, or none (mercenaries pass none: worn parts count at base value).
    using SkinItems = std::optional<std::span<const SkinItemRecord>>;

    // One damage roll: b + b x p / 100 with b = 10 + 3 x attackLevel and p from
    // -30 to +29 (one draw of random.next(60)), plus the "attack" costume bonus
    // when a skin selection is given.
    static double getDamageByAttackLevel(double attackLevel, const std::optional<SkinSelection>& skin = std::nullopt,
                                         SkinItems items = std::nullopt, Random& random = Random::shared());
    // Bottom (0.7 b) and top (1.3 b) of the damage range shown, without costume.
    static double getMinDamageByAttackLevel(double attackLevel);
    static double getMaxDamageByAttackLevel(double attackLevel);
    // defenceLevel plus the "defence" costume bonus when a skin selection is given.
    static double getDefenceByDefenceLevel(double defenceLevel, const std::optional<SkinSelection>& skin = std::nullopt,
                                           SkinItems items = std::nullopt);
    // 50 + 10 x hpLevel plus the "hp" costume bonus when a skin selection is given.
    static double getHPByHPLevel(double hpLevel, const std::optional<SkinSelection>& skin = std::nullopt,
                                 SkinItems items = std::nullopt);
    // Costume bonus of a stat ("attack", "defence", "hp") over the four worn
    // parts: each part's base value, plus with an item list its per-level step
    // x (owned level - 1), so a worn item not in the list counts base minus one
    // step. Indexes outside a table and other stat names add 0.
    static double getSkinAdditionalNumber(std::string_view stat, const SkinSelection& skin,
                                          SkinItems items = std::nullopt);
    // Owned level of an item (the last matching record counts); 0 when not owned.
    static int getSkinItemLevel(std::span<const SkinItemRecord> items, std::string_view part, int index);

    // Cumulative experience at which a level begins: 50 x L x (L - 1); 0 below
    // level 1. Saturates at the 64-bit maximum for levels beyond any game.
    static std::int64_t getExpByLevel(int level);
    // The level that cumulative experience reaches (at least 1).
    static int getLevelByExp(std::int64_t exp);
    // 250 x (L - 1): getGoldToLevel(level + 1) is the price of the next skeleton level.
    static std::int64_t getGoldToLevel(int level);
    // 100 x (L - 1): raising a mercenary from level L costs getGoldToMemberLevel(L + 1).
    static std::int64_t getGoldToMemberLevel(int level);
    // 250 x L: raising a skill from level L costs getGoldToSkillLevel(L + 1).
    static std::int64_t getGoldToSkillLevel(int level);

    // Effect number of a skill ("Active", "Buff", "Passive", key 1..6) at a
    // level (below 1 counts as 1); 0 for another type or key.
    static double getSkillNumber(std::string_view type, int key, double level);
    // Cool-down in seconds: Active ceil(10 - L / 2) for keys 1, 3, 5, 10 for
    // key 2, 5 for keys 4 and 6, at least 1 (1 for another key); Buff 10;
    // Passive and other types 0. A level below 1 counts as 1.
    static int getSkillCoolTime(std::string_view type, int key, double level);
    // Seconds a buff lasts: 3 + (level - 1) / 3, the level as handed (0 is not raised).
    static double getBuffDuration(double level);
    // The skill level a mercenary uses: its level, held within 0..20.
    static int getMemberSkillLevel(int memberLevel);

    // A battle reward with a bonus percent (Passives 1 and 2): amount + ceil(amount x percent / 100).
    static std::int64_t getRewardWithBonus(std::int64_t amount, double percent);

    // Crystals for one more mercenary slot: memberSlotCount^2 x 100, saturating
    // at the 64-bit maximum for counts no purse reaches.
    static std::int64_t getCrystalToMemberSlot(int memberSlotCount);
    // Crystals for one more linked skeleton: n^2 x 100, n = skeletons already linked.
    static std::int64_t getCrystalToSubAccount(int linkedCount);
    // Crystals for four new mercenary offers.
    static constexpr int MEMBER_REFRESH_CRYSTAL = 10;
    // Crystals for renaming the skeleton.
    static constexpr int RENAME_CRYSTAL = 10;
    // Gold to raise an owned item of a part and index from level L to L + 1
    // ("goldPerLevel" x L); empty for an unknown part or index.
    static std::optional<std::int64_t> getGoldToItemLevel(std::string_view part, int index, int level);
};

} // namespace rules
