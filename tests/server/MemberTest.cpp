#include "GrowthFixture.hpp"

#include "rules/Formulas.hpp"
#include "rules/MemberOffers.hpp"

namespace servertest {
namespace {

using nlohmann::json;

class MemberTest : public GrowthFixture {
protected:
    // Level 7, factors 2, 3 and 4, skins 5, 10, 0 and 20: 70 + 240 + 35 = 345 crystals.
    static rules::MemberRecord offer()
    {
        rules::MemberRecord m;
        m.name = "Finn Pike";
        m.nameLanguage = "en";
        m.level = 7;
        m.attackLevelPerLevel = 2;
        m.defenceLevelPerLevel = 3;
        m.hpLevelPerLevel = 4;
        m.skin = {5, 10, 0, 20};
        m.skillType = "Buff";
        m.skillKey = 6;
        return m;
    }

    json buy(const Player& player, const std::string& offerText)
    {
        return call("/buyMember", player, {{"memberDataJson", offerText}});
    }
    json buy(const Player& player, const rules::MemberRecord& m) { return buy(player, m.toJson().dump()); }

    static rules::MemberRecord memberOf(const json& answer) { return parsed<rules::MemberRecord>(answer); }
};

TEST_F(MemberTest, AnOfferIsHiredIntoAFreeSlotAtTheExperienceOfItsLevel)
{
    ASSERT_EQ(rules::MemberOffers::calculateMemberPrice(offer()), 345);
    const Player poor = seed([](rules::SkeletonRecord& r) { r.crystal = 344; });
    const json poorBefore = snapshot(poor);
    EXPECT_TRUE(buy(poor, offer()).is_null()) << "an overdraft";
    EXPECT_EQ(snapshot(poor), poorBefore);

    const Player player = seed([](rules::SkeletonRecord& r) { r.crystal = 345 + 400; });
    const rules::MemberRecord hired = memberOf(buy(player, offer()));
    EXPECT_GT(hired.id, 0);
    EXPECT_EQ(hired.skeletonId, player.id);
    EXPECT_EQ(hired.exp, rules::Formulas::getExpByLevel(7));
    EXPECT_EQ(hired.level, 7);
    EXPECT_EQ(hired.name, "Finn Pike");
    EXPECT_EQ(hired.skin, offer().skin);
    EXPECT_EQ(hired.skillType, "Buff");
    EXPECT_EQ(members(player), std::vector<rules::MemberRecord>{hired});
    EXPECT_EQ(stored(player).crystal, 400);
    EXPECT_EQ(stored(player).buyMemberCount, 1);

    // The one slot is taken: refused whatever the crystals.
    const json full = snapshot(player);
    rules::MemberRecord cheap = offer();
    cheap.level = 1;
    cheap.attackLevelPerLevel = cheap.defenceLevelPerLevel = cheap.hpLevelPerLevel = 1;
    cheap.skin = {};
    EXPECT_TRUE(buy(player, cheap).is_null());
    EXPECT_EQ(snapshot(player), full);

    // A bought slot (100 crystals for the second) takes it.
    EXPECT_EQ(call("/buyMemberSlot", player)["memberSlotCount"], 2);
    const rules::MemberRecord second = memberOf(buy(player, cheap));
    EXPECT_EQ(second.exp, 0);
    EXPECT_EQ(members(player).size(), 2u);
    EXPECT_EQ(stored(player).crystal, 400 - 100 - 20);
}

TEST_F(MemberTest, OffersOutsideTheGeneratorsLimitsAreRefused)
{
    const Player player = seed([](rules::SkeletonRecord& r) {
        r.crystal = 100'000;
        r.memberSlotCount = 5;
    });
    const Player other = seed();
    const json before = snapshot(player);
    using Change = std::function<void(rules::MemberRecord&)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"level 0", [](auto& m) { m.level = 0; }},
        {"level 11", [](auto& m) { m.level = 11; }},
        {"factor 0", [](auto& m) { m.attackLevelPerLevel = 0; }},
        {"factor 6", [](auto& m) { m.hpLevelPerLevel = 6; }},
        {"negative factors", [](auto& m) { m.defenceLevelPerLevel = m.hpLevelPerLevel = -5; }},
        {"head 23", [](auto& m) { m.skin.head = 23; }},
        {"weapon 22", [](auto& m) { m.skin.weapon = 22; }},
        {"shield -1", [](auto& m) { m.skin.shield = -1; }},
        {"passive 1", [&](auto& m) { m.skillType = "Passive", m.skillKey = 1; }},
        {"passive 6", [](auto& m) { m.skillType = "Passive", m.skillKey = 6; }},
        {"active 0", [](auto& m) { m.skillType = "Active", m.skillKey = 0; }},
        {"buff 7", [](auto& m) { m.skillKey = 7; }},
        {"skill type", [](auto& m) { m.skillType = "Magic"; }},
        {"experience", [](auto& m) { m.exp = 1'000'000; }},
        {"kills", [](auto& m) { m.killCount = 3; }},
        {"an id", [](auto& m) { m.id = 4; }},
        {"an owner", [&](auto& m) { m.skeletonId = other.id; }},
        {"empty name", [](auto& m) { m.name = ""; }},
        {"blank name", [](auto& m) { m.name = "   "; }},
        {"padded name", [](auto& m) { m.name = " Finn"; }},
        {"control in name", [](auto& m) { m.name = "Finn\nPike"; }},
        {"override in name", [](auto& m) { m.name = "Finn\xE2\x80\xAE"; }},
        {"long name", [](auto& m) { m.name = std::string(33, 'n'); }},
        {"name language", [](auto& m) { m.nameLanguage = "fr"; }},
    };
    for (const auto& [what, change] : changes) {
        rules::MemberRecord m = offer();
        change(m);
        EXPECT_TRUE(buy(player, m).is_null()) << what;
    }
    json missing = offer().toJson();
    missing.erase("skin");
    json fractional = offer().toJson();
    fractional["level"] = 7.5;
    json huge = offer().toJson();
    huge["level"] = 1e30;
    for (const std::string& text : {missing.dump(), fractional.dump(), huge.dump(), std::string("[1]"),
                                    std::string("{"), std::string("null"), std::string(3000, ' ')}) {
        EXPECT_TRUE(buy(player, text).is_null()) << text.substr(0, 60);
    }
    EXPECT_TRUE(call("/buyMember", player).is_null());
    EXPECT_EQ(snapshot(player), before);

    // Offers the generator draws are hired at their price.
    rules::Random random(7);
    const std::vector<rules::NameEntry> names = {{"민수", "ko"}, {"Finn Pike", "en"}};
    for (int i = 0; i < 5; ++i) {
        const rules::MemberRecord drawn = rules::MemberOffers::createRandomMemberData(names, random);
        const std::int64_t crystal = stored(player).crystal;
        EXPECT_EQ(memberOf(buy(player, drawn)).name, drawn.name);
        EXPECT_EQ(stored(player).crystal, crystal - rules::MemberOffers::calculateMemberPrice(drawn));
    }
}

TEST_F(MemberTest, OnlyTheCallersMercenariesAreLevelledOrFired)
{
    const Player player = seed([](rules::SkeletonRecord& r) {
        r.gold = 1000;
        r.memberSlotCount = 2;
    });
    const Player other = seed([](rules::SkeletonRecord& r) { r.gold = 1000; });
    rules::MemberRecord five = offer();
    five.level = 5;
    five.exp = rules::Formulas::getExpByLevel(5) + 10;
    const std::int64_t mine = hire(player, five);
    const std::int64_t theirs = hire(other, offer());
    const json before = snapshot(player);
    const json otherBefore = snapshot(other);
    for (const char* path : {"/memberLevelUp", "/removeMember"}) {
        EXPECT_TRUE(call(path, player, {{"memberId", std::to_string(theirs)}}).is_null()) << path;
        EXPECT_TRUE(call(path, player, {{"memberId", std::to_string(theirs + 100)}}).is_null()) << path;
        EXPECT_TRUE(call(path, player, {{"memberId", "0"}}).is_null()) << path;
        EXPECT_TRUE(call(path, player).is_null()) << path;
    }
    EXPECT_EQ(snapshot(player), before);
    EXPECT_EQ(snapshot(other), otherBefore);

    // Level 5 to 6 costs 500 gold and starts level 6 at its threshold.
    const rules::MemberRecord levelled = memberOf(call("/memberLevelUp", player, {{"memberId", std::to_string(mine)}}));
    EXPECT_EQ(levelled.id, mine);
    EXPECT_EQ(levelled.level, 6);
    EXPECT_EQ(levelled.exp, rules::Formulas::getExpByLevel(6));
    EXPECT_EQ(stored(player).gold, 500);
    // The next one costs 600: an overdraft.
    const json levelledOnce = snapshot(player);
    EXPECT_TRUE(call("/memberLevelUp", player, {{"memberId", std::to_string(mine)}}).is_null());
    EXPECT_EQ(snapshot(player), levelledOnce);

    const json fired = call("/removeMember", player, {{"memberId", std::to_string(mine)}});
    ASSERT_TRUE(fired.is_object()) << fired.dump();
    EXPECT_EQ(fired["removeMemberCount"], 1);
    EXPECT_EQ(fired["gold"], 500);
    EXPECT_TRUE(members(player).empty());
    EXPECT_EQ(fired, stored(player).toJson());
    EXPECT_TRUE(call("/removeMember", player, {{"memberId", std::to_string(mine)}}).is_null()) << "fired already";
    EXPECT_EQ(members(other).size(), 1u);
}

TEST_F(MemberTest, SlotsAndNewOffersCostTheRulesCrystals)
{
    const Player player = seed([](rules::SkeletonRecord& r) { r.crystal = 100 + 400 + 9; });
    EXPECT_EQ(call("/buyMemberSlot", player)["memberSlotCount"], 2);
    const json two = call("/buyMemberSlot", player, {{"crystal", "1"}});
    EXPECT_EQ(two["memberSlotCount"], 3);
    EXPECT_EQ(two["crystal"], 9);
    // The third costs 900, new offers 10: both overdrafts.
    const json before = snapshot(player);
    EXPECT_TRUE(call("/buyMemberSlot", player).is_null());
    EXPECT_TRUE(call("/refreshMemberList", player).is_null());
    EXPECT_EQ(snapshot(player), before);

    const Player rich = seed([](rules::SkeletonRecord& r) { r.crystal = 25; });
    const auto refreshed = parsed<rules::SkeletonRecord>(call("/refreshMemberList", rich));
    EXPECT_EQ(refreshed.crystal, 15);
    EXPECT_EQ(refreshed, stored(rich));
    EXPECT_EQ(call("/refreshMemberList", rich)["crystal"], 5);
}

} // namespace
} // namespace servertest
