#pragma once

#include "rules/SkeletonRecord.hpp"

#include <cstdint>
#include <limits>
#include <string_view>

namespace rules {

// The battle's spawn schedule and kill rewards, the same for the battle (which
// spawns and counts) and the game server (which bounds the totals a battle
// claims by what the schedule can have given).
class BattleRewards {
public:
    BattleRewards() = delete;

    // One spawn per interval while fewer enemies than the cap live.
    static constexpr std::int64_t SPAWN_INTERVAL_MS = 2000;
    // Living enemies at most: lite mode, Android, any other system.
    static constexpr int LITE_MODE_ENEMY_CAP = 6;
    static constexpr int ANDROID_ENEMY_CAP = 8;
    static constexpr int ENEMY_CAP = 10;
    // Spawns in a row at one enemy level before it rises.
    static constexpr int SPAWNS_PER_LEVEL = 5;
    // Every 30th enemy is big, every 9th (that is not big) an archer.
    static constexpr int BIG_ENEMY_EVERY = 30;
    static constexpr int ARCHER_EVERY = 9;
    // A big enemy's HP, experience and gold, times an enemy's of its level.
    static constexpr int BIG_ENEMY_FACTOR = 5;
    // An enemy of level L gives 10 + L experience and 20 + 2 L gold.
    static constexpr int ENEMY_BASE_EXP = 10;
    static constexpr int ENEMY_EXP_PER_LEVEL = 1;
    static constexpr int ENEMY_BASE_GOLD = 20;
    static constexpr int ENEMY_GOLD_PER_LEVEL = 2;
    // Status points a skeleton gains with each level it reaches.
    static constexpr int STATUS_POINTS_PER_LEVEL = 3;
    // The battle counts its totals (and the touch ends of macro detection) in 32-bit ints.
    static constexpr std::int64_t MAX_TOTAL = std::numeric_limits<std::int32_t>::max();

    static int getEnemyCap(bool isLiteMode, std::string_view osName);
    // The level of a battle's first enemies: the skeleton's level - 2, at least 1.
    static int getStartEnemyLevel(int skeletonLevel);
    // What the enemy level rises by after a run of spawns ends with the
    // enemyCount-th enemy: 1, then 10 from the 100th, 100 from the 200th.
    static int getEnemyLevelRise(std::int64_t enemyCount);
    // The level of the n-th enemy (from 1) of a battle whose first enemies are at startLevel.
    static std::int64_t getSpawnLevel(int startLevel, std::int64_t n);
    static bool checkIsBigEnemy(std::int64_t n);
    static bool checkIsArcher(std::int64_t n);
    // What one kill of an enemy of a level gives, before the passives' bonus.
    static std::int64_t getEnemyExp(std::int64_t level, bool isBig);
    static std::int64_t getEnemyGold(std::int64_t level, bool isBig);
    // Revivals within a battle at a level of Passive 5 (0: not learned).
    static int getRevivalCount(int passive5Level);

    // The most enemies a battle can have made within elapsedMs of its start:
    // one per interval, and the cap on top as slack for clocks that do not
    // quite agree (the device's, and those of several server processes).
    static std::int64_t getMaxSpawnCount(std::int64_t elapsedMs, int enemyCap);

    // A battle's totals as the battle sends them.
    struct Totals {
        std::int64_t killCount = 0;
        std::int64_t deathCount = 0;
        std::int64_t rewardExp = 0;
        std::int64_t rewardGold = 0;

        bool operator==(const Totals&) const = default;
    };

    // What a battle's claimed totals are credited: each the lower of the claim
    // and what the skeleton's battle can have reached elapsedMs after it could
    // have started. Deaths run from 1 (the final one) to 1 + the revivals of
    // its Passive 5. Kills are at most getMaxSpawnCount. Experience and gold
    // are at most what the best of those kills can give: no more than the cap
    // stay alive, so k kills lie among the first k + cap spawns; each counts
    // with the bonus of Passives 1 and 2 at the skeleton's levels (equipped or
    // not: the server does not know the slots). Claims beyond the battle's
    // 32-bit totals count as the largest.
    static Totals bound(const Totals& claim, const SkeletonRecord& skeleton, std::int64_t elapsedMs, int enemyCap);
};

} // namespace rules
