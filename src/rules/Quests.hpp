#pragma once

#include "rules/Random.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

// One kind of daily quest: how its random target is drawn and what it pays.
struct QuestType {
    std::string_view type;
    // Targets run from minAmount to minAmount + amountRange - 1, each equally likely.
    int minAmount = 0;
    int amountRange = 0;
    // The reward in gold is the target times this.
    int rewardGoldPerAmount = 0;
};

// A quest of the table: one type with one of its targets.
struct QuestTarget {
    std::string_view type;
    int amount = 0;
    bool operator==(const QuestTarget&) const = default;
};

// The daily quest table, the same for the game (which draws and shows the
// quests and claims their rewards) and the game server (which decides what a
// claimed reward may be).
class Quests {
public:
    Quests() = delete;

    // Quest slots of a day; their types are always distinct.
    static constexpr int SLOT_COUNT = 3;

    // The eight types, in table order. "ONE_GAME_GOLD" and "GOLD" both count
    // every battle's gold and differ only in the size of their targets.
    static constexpr std::array<QuestType, 8> TYPES = {{
        {"ONE_GAME_GOLD", 1000, 1000, 1},
        {"GOLD", 10000, 10000, 1},
        {"DEATH", 10, 10, 1000},
        {"LEVEL", 10, 10, 1000},
        {"ATT", 10, 10, 1000},
        {"DEF", 10, 10, 1000},
        {"HP", 10, 10, 1000},
        {"KILL", 1000, 1000, 10},
    }};

    // The type's row; null for a text outside the table.
    static const QuestType* find(std::string_view type);
    // A random target for the type (one draw); -1 for a text outside the table.
    static int getRandomQuestAmount(std::string_view type, Random& random = Random::shared());
    // The reward gold of a quest of type with that target; -1 for a text outside the table.
    static std::int64_t getQuestRewardGold(std::string_view type, std::int64_t amount);
    // Every quest (type, target in its range) whose reward is exactly rewardGold, in table order; at
    // most one per type, since a type's reward grows with its target.
    static std::vector<QuestTarget> findPaying(std::int64_t rewardGold);
    // A type that none of currentTypes holds: one of the eight drawn with equal
    // chance, and drawn again while it matches one of them. Empty (a type
    // outside the table) when currentTypes leaves no type free.
    static std::string getRandomQuestType(std::span<const std::string> currentTypes, Random& random = Random::shared());
};

} // namespace rules
