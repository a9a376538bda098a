/*
 * Checks how offers of members for hire are drawn, limited and priced. createRandomMemberData
 * turns a fixed sequence of draws into a MemberRecord, and createMemberItemDataSet makes a set of
 * four. findLimitBreach is the judge of the many seeded draws, and a later test checks that judge
 * itself by spoiling a valid offer in one respect at a time. The order of draws is part of the
 * contract, because it decides which offer a seed produces.
 */
#include "rules/MemberOffers.hpp"

#include "ScriptedRandom.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using rules::MemberOffers;
using rules::MemberRecord;
using rules::NameEntry;

TEST(MemberOffersTest, DrawsInTheFixedOrderWithTheFixedRanges)
{
    const std::vector<NameEntry> names = {{"Alda", "en"}, {"민수", "ko"}, {"ハル", "ja"}};
    // Buff, third name, level 10, factors 1 3 5, skins at each table's top, key 6.
    ScriptedRandom buff({1, 2, 9, 0, 2, 4, 22, 22, 21, 20, 5});
    // Eleven draws are made: type, name, level, three factors, four skin parts and key. Level,
    // factors and key are shifted to start above 0, so a draw of 9 means level 10, while skin
    // draws are used as indexes directly. The name range of 3 is the size of the pool passed in.
    const MemberRecord offer = MemberOffers::createRandomMemberData(names, buff);
    EXPECT_EQ(buff.ranges, (std::vector<int>{3, 3, 10, 5, 5, 5, 23, 23, 22, 21, 6}));
    EXPECT_EQ(offer.skillType, "Buff");
    EXPECT_EQ(offer.name, "ハル");
    EXPECT_EQ(offer.nameLanguage, "ja");
    EXPECT_EQ(offer.level, 10);
    EXPECT_EQ(offer.attackLevelPerLevel, 1);
    EXPECT_EQ(offer.defenceLevelPerLevel, 3);
    EXPECT_EQ(offer.hpLevelPerLevel, 5);
    EXPECT_EQ(offer.skin, (rules::SkinSelection{22, 22, 21, 20}));
    EXPECT_EQ(offer.skillKey, 6);
    // An offer belongs to nobody yet: -1 marks the missing owner and id, and findLimitBreach
    // rejects an offer that carries other values.
    EXPECT_EQ(offer.skeletonId, -1);
    EXPECT_EQ(offer.id, -1);
    EXPECT_EQ(offer.exp, 0);
    EXPECT_EQ(offer.killCount, 0);

    ScriptedRandom active({0});
    EXPECT_EQ(MemberOffers::createRandomMemberData(names, active).skillKey, 1);
    EXPECT_EQ(active.ranges.back(), 6);

    // The key comes last because its range depends on the type drawn first. Passive has only four
    // keys, starting at 2, so a draw of 3 gives key 5.
    ScriptedRandom passive({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
    const MemberRecord passiveOffer = MemberOffers::createRandomMemberData(names, passive);
    EXPECT_EQ(passiveOffer.skillType, "Passive");
    EXPECT_EQ(passiveOffer.skillKey, 5);
    EXPECT_EQ(passive.ranges.back(), 4);
}

TEST(MemberOffersTest, ManySeededDrawsStayWithinAndFillEveryLimit)
{
    // The rarest single value has a chance of 1 in 23, so 4000 offers should hit it about 174
    // times. The fixed seed keeps the result the same on each run.
    rules::Random random(20240601);
    const std::vector<NameEntry> names = {{"A", "en"}, {"B", "ko"}};
    std::map<std::string, std::set<int>> keysByType;
    std::set<int> levels, factors, heads, bodies, weapons, shields;
    std::set<std::string> drawnNames;
    for (int i = 0; i < 4000; ++i) {
        const MemberRecord offer = MemberOffers::createRandomMemberData(names, random);
        // Stops at the first breach and prints that offer, rather than repeating the failure for
        // thousands of draws.
        ASSERT_EQ(MemberOffers::findLimitBreach(offer), std::nullopt) << offer.toJson().dump();
        keysByType[offer.skillType].insert(offer.skillKey);
        levels.insert(offer.level);
        factors.insert({offer.attackLevelPerLevel, offer.defenceLevelPerLevel, offer.hpLevelPerLevel});
        heads.insert(offer.skin.head);
        bodies.insert(offer.skin.body);
        weapons.insert(offer.skin.weapon);
        shields.insert(offer.skin.shield);
        drawnNames.insert(offer.name);
    }
    EXPECT_EQ(keysByType["Active"], (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(keysByType["Buff"], (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(keysByType["Passive"], (std::set<int>{2, 3, 4, 5}));
    // Looking up a missing type above would have added it as an empty set and failed there. The
    // size therefore shows that no fourth type was drawn.
    EXPECT_EQ(keysByType.size(), 3u);
    EXPECT_EQ(levels.size(), 10u);
    EXPECT_EQ(*levels.begin(), 1);
    EXPECT_EQ(*levels.rbegin(), 10);
    EXPECT_EQ(factors, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(heads.size(), 23u);
    EXPECT_EQ(*heads.rbegin(), 22);
    EXPECT_EQ(bodies.size(), 23u);
    EXPECT_EQ(weapons.size(), 22u);
    EXPECT_EQ(*weapons.rbegin(), 21);
    EXPECT_EQ(shields.size(), 21u);
    EXPECT_EQ(*shields.rbegin(), 20);
    EXPECT_EQ(drawnNames, (std::set<std::string>{"A", "B"}));
}

TEST(MemberOffersTest, SameSeedSameOffersAndDefaultNamePool)
{
    // Two generators with the same seed are needed; a single one would carry on its sequence and
    // give the second set other offers.
    rules::Random a(5);
    rules::Random b(5);
    const std::vector<MemberRecord> first = MemberOffers::createMemberItemDataSet({}, a);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first, MemberOffers::createMemberItemDataSet({}, b));
    for (const MemberRecord& offer : first) {
        EXPECT_EQ(offer.name, "Soldier");
        EXPECT_EQ(offer.nameLanguage, "en");
    }
}

TEST(MemberOffersTest, LimitBreachesAreFound)
{
    // Without a script the draws still give a valid offer. The ASSERT below matters, because a
    // base offer already in breach would let each case pass for the wrong reason.
    ScriptedRandom random;
    const MemberRecord valid = MemberOffers::createRandomMemberData({}, random);
    ASSERT_TRUE(MemberOffers::checkIsWithinLimits(valid));
    struct Case {
        std::string name;
        void (*change)(MemberRecord&);
    };
    // Most cases sit one step outside a limit, such as levels 0 and 11 around the range 1 to 10.
    const std::vector<Case> cases = {
        {"hired id", [](MemberRecord& m) { m.id = 12; }},
        {"owner", [](MemberRecord& m) { m.skeletonId = 3; }},
        {"experience", [](MemberRecord& m) { m.exp = 1; }},
        {"kills", [](MemberRecord& m) { m.killCount = 1; }},
        {"level 0", [](MemberRecord& m) { m.level = 0; }},
        {"level 11", [](MemberRecord& m) { m.level = 11; }},
        {"factor 6", [](MemberRecord& m) { m.hpLevelPerLevel = 6; }},
        {"factor 0", [](MemberRecord& m) { m.attackLevelPerLevel = 0; }},
        {"head 23", [](MemberRecord& m) { m.skin.head = 23; }},
        {"weapon 22", [](MemberRecord& m) { m.skin.weapon = 22; }},
        {"shield 21", [](MemberRecord& m) { m.skin.shield = 21; }},
        {"no name", [](MemberRecord& m) { m.name.clear(); }},
        {"active key 0",
         [](MemberRecord& m) {
             m.skillType = "Active";
             m.skillKey = 0;
         }},
        {"buff key 7",
         [](MemberRecord& m) {
             m.skillType = "Buff";
             m.skillKey = 7;
         }},
        {"passive key 1",
         [](MemberRecord& m) {
             // Key 1 is allowed for Active and Buff, so the check has to judge the key together
             // with the type.
             m.skillType = "Passive";
             m.skillKey = 1;
         }},
        {"passive key 6",
         [](MemberRecord& m) {
             m.skillType = "Passive";
             m.skillKey = 6;
         }},
        {"unknown type", [](MemberRecord& m) { m.skillType = "Magic"; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so that one change cannot hide behind the previous
        // one.
        MemberRecord offer = valid;
        c.change(offer);
        EXPECT_NE(MemberOffers::findLimitBreach(offer), std::nullopt) << c.name;
    }
}

TEST(MemberOffersTest, PriceOfAnOffer)
{
    MemberRecord offer;
    offer.level = 7;
    offer.attackLevelPerLevel = 2;
    offer.defenceLevelPerLevel = 3;
    offer.hpLevelPerLevel = 4;
    offer.skin = {22, 1, 11, 20};
    // 70 is ten times the level, 240 fits ten times the product of the factors 2 * 3 * 4, and 54
    // is the sum of the skin indexes 22 + 1 + 11 + 20.
    EXPECT_EQ(MemberOffers::calculateMemberPrice(offer), 70 + 240 + 54);
}

} // namespace
