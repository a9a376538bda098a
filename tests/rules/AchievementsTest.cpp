/*
 * Pins the achievement table and the functions that read it. Steps are looked up by id, a measure
 * taken from the record or from the item and member lists decides which steps are reached, and the
 * record's own list of ids decides which are done. Reached and done are therefore separate
 * questions, tested apart.
 */
#include "rules/Achievements.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using rules::Achievement;
using rules::Achievements;

// Keeps the order of the steps, so comparing the result also checks the order in which they were
// found.
std::vector<std::string> idsOf(const std::vector<Achievement>& steps)
{
    std::vector<std::string> ids;
    for (const Achievement& step : steps) {
        ids.push_back(step.id());
    }
    return ids;
}

TEST(AchievementsTest, TheTableHoldsTwelveTypesOfStepsWithDistinctIdsThatFindThemBack)
{
    const std::map<std::string, int> expectedCounts = {{"GOLD", 9},         {"KILL", 6},          {"DEATH", 7},
                                                       {"LEVEL", 4},        {"ATT", 4},           {"DEF", 4},
                                                       {"HP", 4},           {"ITEM_COUNT", 5},    {"BUY_MEMBER", 5},
                                                       {"MEMBER_COUNT", 4}, {"REMOVE_MEMBER", 5}, {"BUY_CRYSTAL", 6}};
    std::map<std::string, int> counts;
    std::set<std::string> ids;
    for (const Achievement& step : Achievements::LIST) {
        ++counts[std::string(step.type)];
        // insert reports false in second when the id is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(ids.insert(step.id()).second) << step.id();
        const std::optional<Achievement> found = Achievements::findById(step.id());
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(found) << step.id();
        EXPECT_EQ(found->amount, step.amount);
        EXPECT_EQ(found->crystal, step.crystal);
    }
    // Comparing whole maps also fails on a type that is missing or not expected.
    EXPECT_EQ(counts, expectedCounts);

    // An id is the type in lower case followed by a step number counted from 1, and the title key
    // carries the same number.
    const Achievement itemCount3 = *Achievements::findById("item_count3");
    EXPECT_EQ(itemCount3.amount, 20);
    EXPECT_EQ(itemCount3.crystal, 30);
    EXPECT_EQ(itemCount3.titleType(), "item_count");
    EXPECT_EQ(itemCount3.titleKey(), "ACHIEVEMENT_ITEM_COUNT_TITLE_3_NAME");
    EXPECT_EQ(Achievements::findById("buy_crystal6")->crystal, 1000);
    EXPECT_EQ(Achievements::findById("gold9")->amount, 1000000000);
    // Numbers outside the steps, upper case, an empty id, a missing number and trailing characters
    // all find nothing; gold has nine steps, so gold10 is just past the end.
    for (const char* unknown : {"gold0", "gold10", "GOLD1", "", "item_count", "att1x"}) {
        EXPECT_FALSE(Achievements::findById(unknown)) << unknown;
    }
}

TEST(AchievementsTest, ReachedStepsAreThoseOfTheTypeAtOrBelowTheMeasure)
{
    struct Case {
        const char* type;
        std::int64_t measure;
        std::vector<std::string> ids;
    };
    // The limit is inclusive: 9999 gold reaches nothing, 10000 reaches gold1. A type that is
    // unknown or in the wrong case gives an empty list however large the measure.
    const Case cases[] = {
        {"GOLD", 9999, {}},
        {"GOLD", 10000, {"gold1"}},
        {"GOLD", 1000000, {"gold1", "gold2", "gold3"}},
        {"ATT", 100, {"att1", "att2"}},
        {"LEVEL", 5, {}},
        {"MEMBER_COUNT", 7, {"member_count1", "member_count2", "member_count3", "member_count4"}},
        {"SKILL", 1000000, {}},
        {"gold", 1000000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.measure));
        EXPECT_EQ(idsOf(Achievements::findReached(c.type, c.measure)), c.ids);
    }
}

TEST(AchievementsTest, EachTypeIsMeasuredOnItsOwnFieldOrList)
{
    // Each field gets a value of its own, so reading the wrong one shows up. The list sizes, 3 and
    // 2, differ from them all.
    rules::SkeletonRecord record;
    record.totalGoldAmount = 11;
    record.killCount = 12;
    record.deathCount = 13;
    record.level = 14;
    record.attackLevel = 15;
    record.defenceLevel = 16;
    record.hpLevel = 17;
    record.buyMemberCount = 18;
    record.removeMemberCount = 19;
    record.totalCrystalAmount = 20;
    const std::vector<rules::SkinItemRecord> items(3);
    const std::vector<rules::MemberRecord> members(2);
    const std::map<std::string, std::int64_t> expected = {
        {"GOLD", 11},          {"KILL", 12},       {"DEATH", 13},     {"LEVEL", 14},      {"ATT", 15},
        {"DEF", 16},           {"HP", 17},         {"ITEM_COUNT", 3}, {"BUY_MEMBER", 18}, {"MEMBER_COUNT", 2},
        {"REMOVE_MEMBER", 19}, {"BUY_CRYSTAL", 20}};
    for (std::string_view type : Achievements::TYPES) {
        SCOPED_TRACE(std::string(type));
        EXPECT_EQ(Achievements::measureOf(type, record, items, members), expected.at(std::string(type)));
    }
    EXPECT_FALSE(Achievements::measureOf("SKILL", record, items, members));

    // A count of 2 meets the second purchase step but not the third, and three items fall short of
    // the first item step.
    record.buyMemberCount = 2;
    EXPECT_TRUE(Achievements::checkIsReached(*Achievements::findById("buy_member2"), record, items, members));
    EXPECT_FALSE(Achievements::checkIsReached(*Achievements::findById("buy_member3"), record, items, members));
    EXPECT_FALSE(Achievements::checkIsReached(*Achievements::findById("item_count1"), record, items, members));

    // Done goes by the exact id in the record: having buy_member2 does not imply buy_member1,
    // whatever the count is.
    record.doneAchievements = {"gold1", "buy_member2"};
    EXPECT_TRUE(Achievements::checkIsDone(record, "buy_member2"));
    EXPECT_FALSE(Achievements::checkIsDone(record, "buy_member1"));
}

} // namespace
