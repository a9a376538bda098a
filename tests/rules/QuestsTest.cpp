/*
 * Checks how quests are drawn and paid: a type that no slot holds yet, a target amount within that
 * type's range, and the gold for reaching it. The last test runs the payment backwards, from an
 * amount of gold to the quests that could have paid it.
 */
#include "rules/Quests.hpp"

#include "ScriptedRandom.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rules::Quests;

TEST(QuestsTest, TargetsAreDrawnInTheirRangesAndPayTheirRewards)
{
    struct Case {
        const char* type;
        int lowest;
        int highest;
        std::int64_t rewardOfLowest;
    };
    const Case cases[] = {
        {"ONE_GAME_GOLD", 1000, 1999, 1000},
        {"GOLD", 10000, 19999, 10000},
        {"DEATH", 10, 19, 10000},
        {"LEVEL", 10, 19, 10000},
        {"ATT", 10, 19, 10000},
        {"DEF", 10, 19, 10000},
        {"HP", 10, 19, 10000},
        {"KILL", 1000, 1999, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int range = c.highest - c.lowest + 1;
        // Draws of 0 and range - 1 must land on the two ends, which are both included: 1000 to
        // 1999 is a range of 1000.
        ScriptedRandom random({0, range - 1});
        EXPECT_EQ(Quests::getRandomQuestAmount(c.type, random), c.lowest);
        EXPECT_EQ(Quests::getRandomQuestAmount(c.type, random), c.highest);
        EXPECT_EQ(random.ranges, (std::vector<int>{range, range}));
        EXPECT_EQ(Quests::getQuestRewardGold(c.type, c.lowest), c.rewardOfLowest);
    }
    // The reward is the target times a rate for the type: 10 for KILL, 1000 for DEATH and 1 for
    // GOLD.
    EXPECT_EQ(Quests::getQuestRewardGold("KILL", 1500), 15000);
    EXPECT_EQ(Quests::getQuestRewardGold("DEATH", 12), 12000);
    EXPECT_EQ(Quests::getQuestRewardGold("GOLD", 12345), 12345);

    // An unknown type gives -1 and must not use up a draw, which would shift the results that
    // follow.
    ScriptedRandom unused;
    EXPECT_EQ(Quests::getRandomQuestAmount("SKILL", unused), -1);
    EXPECT_EQ(Quests::getRandomQuestAmount("", unused), -1);
    EXPECT_TRUE(unused.ranges.empty());
    EXPECT_EQ(Quests::getQuestRewardGold("gold", 100), -1);
}

TEST(QuestsTest, ADrawnTypeThatASlotHoldsIsDrawnAgain)
{
    // GOLD (1) and KILL (7) are held; the draws hit them before DEATH (2).
    const std::vector<std::string> current = {"GOLD", "KILL", ""};
    // A repeated draw covers the full 8 types again and is not narrowed to the free ones, so the
    // fourth draw is the first to succeed.
    ScriptedRandom random({1, 7, 1, 2});
    EXPECT_EQ(Quests::getRandomQuestType(current, random), "DEATH");
    EXPECT_EQ(random.ranges, (std::vector<int>{8, 8, 8, 8}));

    ScriptedRandom first({0});
    EXPECT_EQ(Quests::getRandomQuestType({}, first), "ONE_GAME_GOLD");

    std::vector<std::string> all;
    for (const rules::QuestType& row : Quests::TYPES) {
        all.emplace_back(row.type);
    }
    // With each type held, drawing again could not end, so the result has to be an empty name.
    ScriptedRandom none;
    EXPECT_EQ(Quests::getRandomQuestType(all, none), "");
}

} // namespace

TEST(QuestsTest, ARewardIsTracedBackToEveryQuestThatPaysIt)
{
    using rules::QuestTarget;
    struct Case {
        std::int64_t rewardGold;
        std::vector<QuestTarget> paying;
    };
    // The order of the expected quests counts in the comparison. 12000 is 12 at a rate of 1000 and
    // 1200 at a rate of 10, whereas 12345 divides by neither and leaves only GOLD.
    const Case cases[] = {
        {1000, {{"ONE_GAME_GOLD", 1000}}},
        {1999, {{"ONE_GAME_GOLD", 1999}}},
        {12345, {{"GOLD", 12345}}},
        {12340, {{"GOLD", 12340}, {"KILL", 1234}}},
        {12000, {{"GOLD", 12000}, {"DEATH", 12}, {"LEVEL", 12}, {"ATT", 12}, {"DEF", 12}, {"HP", 12}, {"KILL", 1200}}},
        {19990, {{"GOLD", 19990}, {"KILL", 1999}}},
        // Between and beyond the ranges, and amounts no target reaches.
        {999, {}},
        {2000, {}},
        {9999, {}},
        {20000, {}},
        {0, {}},
        {-12000, {}},
        {std::int64_t{1} << 40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewardGold);
        EXPECT_EQ(Quests::findPaying(c.rewardGold), c.paying);
    }
}
