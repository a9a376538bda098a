#include "rules/BattleRewards.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using rules::BattleRewards;
using Totals = rules::BattleRewards::Totals;

// The battle's own way of counting levels: a run of five spawns, then a rise by the enemy count.
std::vector<std::int64_t> levelsAsTheBattleCounts(int startLevel, int spawns)
{
    std::vector<std::int64_t> levels;
    std::int64_t level = startLevel;
    int inRun = 0;
    for (int enemyCount = 1; enemyCount <= spawns; ++enemyCount) {
        levels.push_back(level);
        if (++inRun == BattleRewards::SPAWNS_PER_LEVEL) {
            inRun = 0;
            level += BattleRewards::getEnemyLevelRise(enemyCount);
        }
    }
    return levels;
}

// The experience and gold of spawns first..last (from 1), without bonus.
Totals rewardsOf(int startLevel, int first, int last)
{
    Totals totals;
    for (int n = first; n <= last; ++n) {
        const auto level = BattleRewards::getSpawnLevel(startLevel, n);
        totals.rewardExp += BattleRewards::getEnemyExp(level, BattleRewards::checkIsBigEnemy(n));
        totals.rewardGold += BattleRewards::getEnemyGold(level, BattleRewards::checkIsBigEnemy(n));
    }
    return totals;
}

rules::SkeletonRecord skeletonAt(int level)
{
    rules::SkeletonRecord skeleton;
    skeleton.level = level;
    return skeleton;
}

TEST(BattleRewardsTest, SpawnScheduleRisesByOneTenAndAHundred)
{
    const struct {
        std::int64_t n;
        std::int64_t level;
    } cases[] = {{1, 5},    {5, 5},     {6, 6},     {96, 24},   {100, 24},
                 {101, 34}, {196, 224}, {200, 224}, {201, 324}, {206, 424}};
    for (const auto& c : cases) {
        EXPECT_EQ(BattleRewards::getSpawnLevel(5, c.n), c.level) << c.n;
    }
    const auto counted = levelsAsTheBattleCounts(3, 1000);
    for (int n = 1; n <= 1000; ++n) {
        ASSERT_EQ(BattleRewards::getSpawnLevel(3, n), counted[static_cast<std::size_t>(n - 1)]) << n;
    }

    EXPECT_EQ(BattleRewards::getStartEnemyLevel(1), 1);
    EXPECT_EQ(BattleRewards::getStartEnemyLevel(3), 1);
    EXPECT_EQ(BattleRewards::getStartEnemyLevel(10), 8);

    for (int n : {9, 18, 27}) {
        EXPECT_TRUE(BattleRewards::checkIsArcher(n)) << n;
    }
    EXPECT_TRUE(BattleRewards::checkIsBigEnemy(30));
    EXPECT_TRUE(BattleRewards::checkIsBigEnemy(90));
    EXPECT_FALSE(BattleRewards::checkIsArcher(90));
    EXPECT_FALSE(BattleRewards::checkIsBigEnemy(29));

    EXPECT_EQ(BattleRewards::getEnemyExp(1, false), 11);
    EXPECT_EQ(BattleRewards::getEnemyGold(1, false), 22);
    EXPECT_EQ(BattleRewards::getEnemyExp(1, true), 55);
    EXPECT_EQ(BattleRewards::getEnemyGold(1, true), 110);

    EXPECT_EQ(BattleRewards::getEnemyCap(true, "Android"), 6);
    EXPECT_EQ(BattleRewards::getEnemyCap(false, "Android"), 8);
    EXPECT_EQ(BattleRewards::getEnemyCap(false, "Linux"), 10);
    EXPECT_EQ(BattleRewards::getMaxSpawnCount(0, 10), 10);
    EXPECT_EQ(BattleRewards::getMaxSpawnCount(59'999, 10), 39);
    EXPECT_EQ(BattleRewards::getMaxSpawnCount(-5'000, 8), 8); // a clock that went back gives no spawns
}

TEST(BattleRewardsTest, TotalsWithinTheScheduleAreCreditedAsClaimed)
{
    const rules::SkeletonRecord level1 = skeletonAt(1);
    // Twelve kills at level 1, 1, 1, 1, 1, 2, ... 3: the battle's own sums.
    const Totals twelve{12, 1, 5 * 11 + 5 * 12 + 2 * 13, 5 * 22 + 5 * 24 + 2 * 26};
    EXPECT_EQ(BattleRewards::bound(twelve, level1, 60'000, 10), twelve);

    // 29 kills that skipped the first spawn and took the big 30th: more than
    // the first 29 spawns give, and still a battle the schedule allows.
    const Totals skipped = rewardsOf(1, 2, 30);
    const Totals bigKill{29, 1, skipped.rewardExp, skipped.rewardGold};
    ASSERT_GT(bigKill.rewardExp, rewardsOf(1, 1, 29).rewardExp);
    EXPECT_EQ(BattleRewards::bound(bigKill, level1, 600'000, 10), bigKill);

    // Passive 1 at level 2 (10 %): a level-1 kill gives 11 + ceil(1.1) = 13; Passive 2 at 4 (20 %): 22 + 5.
    // (A cap of 4 at once keeps the one kill among the level-1 spawns.)
    rules::SkeletonRecord bonus = level1;
    bonus.skillLevels.passive1 = 2;
    bonus.skillLevels.passive2 = 4;
    EXPECT_EQ(BattleRewards::bound({1, 1, 13, 27}, bonus, 0, 4), Totals({1, 1, 13, 27}));
    EXPECT_EQ(BattleRewards::bound({1, 1, 14, 28}, bonus, 0, 4), Totals({1, 1, 13, 27}));
    // Without the passives the same kill gives no more than its own rewards.
    EXPECT_EQ(BattleRewards::bound({1, 1, 13, 27}, level1, 0, 4), Totals({1, 1, 11, 22}));
    // With the cap of 10 the one kill may be of the 6th spawn, at level 2.
    EXPECT_EQ(BattleRewards::bound({1, 1, 99, 99}, level1, 0, 10), Totals({1, 1, 12, 24}));
}

TEST(BattleRewardsTest, ClaimsBeyondTheScheduleAreCutToIt)
{
    const rules::SkeletonRecord level5 = skeletonAt(5); // enemies from level 3
    const std::int64_t big = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        rules::SkeletonRecord skeleton;
        Totals claim;
        std::int64_t elapsedMs;
        Totals credited;
    };
    rules::SkeletonRecord reviving = level5;
    reviving.skillLevels.passive5 = 2;
    const Totals firstFifteen = rewardsOf(3, 1, 15);
    const Totals lastTen = rewardsOf(3, 11, 20);
    const Case cases[] = {
        // 10 s: five spawns and the cap, so at most 15 kills, and all of the first 15 spawns' rewards.
        {"far beyond",
         level5,
         {100'000, 40, 9'000'000, 9'000'000},
         10'000,
         {15, 1, firstFifteen.rewardExp, firstFifteen.rewardGold}},
        {"the largest claims",
         level5,
         {big, big, big, big},
         10'000,
         {15, 1, firstFifteen.rewardExp, firstFifteen.rewardGold}},
        {"beyond the 32-bit totals",
         level5,
         {std::numeric_limits<std::int64_t>::max(), 1, -5, -5},
         10'000,
         {15, 1, 0, 0}},
        // Ten kills of 20 possible spawns: the best ten, that is the last ten.
        {"ten kills of twenty spawns",
         level5,
         {10, 1, big, big},
         20'000,
         {10, 1, lastTen.rewardExp, lastTen.rewardGold}},
        {"no kill, no reward", level5, {0, 1, 500, 500}, 60'000, {0, 1, 0, 0}},
        {"no death counts as the final one", level5, {0, 0, 0, 0}, 60'000, {0, 1, 0, 0}},
        {"deaths up to the revivals", reviving, {0, 3, 0, 0}, 60'000, {0, 3, 0, 0}},
        {"deaths beyond the revivals", reviving, {0, 9, 0, 0}, 60'000, {0, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleRewards::bound(c.claim, c.skeleton, c.elapsedMs, 10), c.credited) << c.name;
    }

    // A stamp years old with the largest claims still ends within its bound.
    const Totals stale = BattleRewards::bound({big, 1, big, big}, level5, std::int64_t{1} << 42, 10);
    EXPECT_EQ(stale.killCount, big);
    EXPECT_EQ(stale.rewardExp, big);
    EXPECT_EQ(stale.rewardGold, big);
}

} // namespace
