#pragma once

#include "rules/MemberRecord.hpp"
#include "rules/SkeletonRecord.hpp"
#include "rules/SkinItemRecord.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

// One step of the achievement table.
struct Achievement {
    // The achievement type in upper case ("GOLD", "ITEM_COUNT", ...).
    std::string_view type;
    // 1-based position among the steps of its type; also the number of its title.
    int index = 0;
    // The target: the step is reached when the type's measure is at or above it.
    std::int64_t amount = 0;
    // Crystals granted when the step is rewarded.
    int crystal = 0;

    // The type in lower case followed by the index ("gold1", "item_count3"): the
    // achievement id that doneAchievements holds and the claim names.
    std::string id() const;
    // The type in lower case, as a record's titleType holds it.
    std::string titleType() const;
    // The message key of the step's title: "ACHIEVEMENT_" + type + "_TITLE_" + index + "_NAME".
    std::string titleKey() const;
};

// The achievement table and the measures the steps are compared with, the
// same for the game (which claims reached steps) and the game server (which
// decides whether a claimed step is reached and not yet rewarded, and grants
// the table's crystals, never the claimed ones).
class Achievements {
public:
    Achievements() = delete;

    // The twelve types, in table order.
    static constexpr std::array<std::string_view, 12> TYPES = {
        "GOLD", "KILL",       "DEATH",      "LEVEL",        "ATT",           "DEF",
        "HP",   "ITEM_COUNT", "BUY_MEMBER", "MEMBER_COUNT", "REMOVE_MEMBER", "BUY_CRYSTAL"};

    // Every step, type by type in the order of TYPES, each type's steps by index.
    static constexpr std::array<Achievement, 63> LIST = {{
        {"GOLD", 1, 10000, 10},
        {"GOLD", 2, 100000, 20},
        {"GOLD", 3, 1000000, 30},
        {"GOLD", 4, 5000000, 40},
        {"GOLD", 5, 10000000, 50},
        {"GOLD", 6, 50000000, 60},
        {"GOLD", 7, 100000000, 70},
        {"GOLD", 8, 500000000, 80},
        {"GOLD", 9, 1000000000, 100},
        {"KILL", 1, 100, 10},
        {"KILL", 2, 1000, 20},
        {"KILL", 3, 10000, 30},
        {"KILL", 4, 100000, 40},
        {"KILL", 5, 1000000, 60},
        {"KILL", 6, 10000000, 100},
        {"DEATH", 1, 100, 10},
        {"DEATH", 2, 1000, 20},
        {"DEATH", 3, 10000, 30},
        {"DEATH", 4, 100000, 50},
        {"DEATH", 5, 1000000, 100},
        {"DEATH", 6, 10000000, 500},
        {"DEATH", 7, 100000000, 1000},
        {"LEVEL", 1, 10, 10},
        {"LEVEL", 2, 100, 100},
        {"LEVEL", 3, 1000, 500},
        {"LEVEL", 4, 10000, 1000},
        {"ATT", 1, 10, 10},
        {"ATT", 2, 100, 100},
        {"ATT", 3, 1000, 500},
        {"ATT", 4, 10000, 1000},
        {"DEF", 1, 10, 10},
        {"DEF", 2, 100, 100},
        {"DEF", 3, 1000, 500},
        {"DEF", 4, 10000, 1000},
        {"HP", 1, 10, 10},
        {"HP", 2, 100, 100},
        {"HP", 3, 1000, 500},
        {"HP", 4, 10000, 1000},
        {"ITEM_COUNT", 1, 5, 10},
        {"ITEM_COUNT", 2, 10, 20},
        {"ITEM_COUNT", 3, 20, 30},
        {"ITEM_COUNT", 4, 30, 50},
        {"ITEM_COUNT", 5, 40, 100},
        {"BUY_MEMBER", 1, 1, 10},
        {"BUY_MEMBER", 2, 2, 20},
        {"BUY_MEMBER", 3, 3, 30},
        {"BUY_MEMBER", 4, 4, 50},
        {"BUY_MEMBER", 5, 5, 100},
        {"MEMBER_COUNT", 1, 1, 10},
        {"MEMBER_COUNT", 2, 2, 20},
        {"MEMBER_COUNT", 3, 3, 30},
        {"MEMBER_COUNT", 4, 4, 50},
        {"REMOVE_MEMBER", 1, 1, 10},
        {"REMOVE_MEMBER", 2, 2, 20},
        {"REMOVE_MEMBER", 3, 3, 30},
        {"REMOVE_MEMBER", 4, 4, 50},
        {"REMOVE_MEMBER", 5, 5, 100},
        {"BUY_CRYSTAL", 1, 1000, 100},
        {"BUY_CRYSTAL", 2, 2000, 200},
        {"BUY_CRYSTAL", 3, 3000, 300},
        {"BUY_CRYSTAL", 4, 4000, 400},
        {"BUY_CRYSTAL", 5, 5000, 500},
        {"BUY_CRYSTAL", 6, 10000, 1000},
    }};

    // The step with that id ("gold1", ...); none for an id outside the table.
    static std::optional<Achievement> findById(std::string_view id);
    // The steps of type whose target is at or below measure, by index; none for a type outside the table.
    static std::vector<Achievement> findReached(std::string_view type, std::int64_t measure);

    // The measure of type for a player: the record's field (totalGoldAmount,
    // killCount, deathCount, level, attackLevel, defenceLevel, hpLevel,
    // buyMemberCount, removeMemberCount, totalCrystalAmount), or the number of
    // owned costume items (ITEM_COUNT) or of hired mercenaries (MEMBER_COUNT).
    // None for a type outside the table.
    static std::optional<std::int64_t> measureOf(std::string_view type, const SkeletonRecord& record,
                                                 std::span<const SkinItemRecord> skinItems,
                                                 std::span<const MemberRecord> members);
    // Whether the player's measure of the step's type is at or above its target.
    static bool checkIsReached(const Achievement& step, const SkeletonRecord& record,
                               std::span<const SkinItemRecord> skinItems, std::span<const MemberRecord> members);
    // Whether the record lists the id among its rewarded achievements.
    static bool checkIsDone(const SkeletonRecord& record, std::string_view id);
};

} // namespace rules
