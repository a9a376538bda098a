/*
 * Drives the buying, levelling and wearing of costume items through the game's operations and
 * checks both the answers and the stored state. Tests seed a player with a known purse, then
 * compare snapshots taken around refused requests, so a refusal that charged or changed anything
 * fails. Accepted requests are checked for their exact effect on gold, crystals and the item list.
 * State carries over between the steps of a test, so the order of requests is part of its
 * arithmetic.
 */
#include "GrowthFixture.hpp"

#include "rules/SkinTables.hpp"

namespace servertest {
namespace {

using nlohmann::json;

class CostumeTest : public GrowthFixture {
protected:
    // Index and prices are strings so that malformed values can be sent as they are. The text
    // "null" marks the currency that is not used.
    json buy(const Player& player, const std::string& part, const std::string& index, const std::string& gold,
             const std::string& crystal)
    {
        return call("/buyItem", player, {{"type", part}, {"key", index}, {"gold", gold}, {"crystal", crystal}});
    }

    // goldPerLevel is the table's step, not the amount charged: the charge is the step times the
    // current level, so 250 at level 2 costs 500.
    json levelUp(const Player& player, const std::string& part, const std::string& index,
                 const std::string& goldPerLevel)
    {
        return call("/itemLevelUp", player, {{"type", part}, {"key", index}, {"goldPerLevel", goldPerLevel}});
    }

    json wear(const Player& player, int head, int body, int weapon, int shield)
    {
        return call("/saveSkin", player,
                    {{"headItemKey", std::to_string(head)},
                     {"bodyItemKey", std::to_string(body)},
                     {"weaponItemKey", std::to_string(weapon)},
                     {"shieldItemKey", std::to_string(shield)}});
    }
};

class CappedCostumeTest : public CostumeTest {
protected:
    // A cap of 3 is reached from level 1 with just two level-ups.
    void adjust(server::ServerSettings& settings) override { settings.costumeLevelCap = 3; }
};

TEST_F(CostumeTest, AnItemIsBoughtOnceAtTheTablesPriceInItsCurrency)
{
    // The purse covers head 1 and body 12 but neither 100000 gold nor 120 crystals, so the two
    // overdraft rows name a price the player cannot pay.
    const Player player = seed([](rules::SkeletonRecord& r) {
        r.gold = 8000;
        r.crystal = 30;
    });
    const json before = snapshot(player);
    // Head 1 costs 3000 gold; body 12 costs 25 crystals.
    const std::vector<std::vector<std::string>> refused = {
        {"head", "1", "2999", "null"},    // a forged price
        {"head", "1", "1", "null"},       //
        {"head", "1", "3000", "0"},       // a price in both currencies
        {"head", "1", "null", "3000"},    // the other currency
        {"head", "1", "null", "null"},    // no price
        {"head", "1", "-3000", "null"},   //
        {"head", "1", "3000.0", "null"},  //
        {"head", "1", "abc", "null"},     //
        {"body", "12", "null", "24"},     //
        {"body", "12", "25", "null"},     //
        {"hat", "1", "3000", "null"},     // no such part
        {"Head", "1", "3000", "null"},    //
        {"head", "23", "3000", "null"},   // no such index
        {"weapon", "22", "null", "120"},  //
        {"head", "-1", "3000", "null"},   //
        {"head", "0", "0", "null"},       // owned from the start: a duplicate
        {"head", "11", "100000", "null"}, // an overdraft
        {"head", "13", "null", "120"},    //
    };
    for (const auto& r : refused) {
        EXPECT_TRUE(buy(player, r[0], r[1], r[2], r[3]).is_null()) << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
    }
    EXPECT_TRUE(call("/buyItem", player, {{"type", "head"}, {"key", "1"}}).is_null()) << "prices absent";
    // One comparison covers all the refusals above: if it fails, any of them may have changed the
    // player.
    EXPECT_EQ(snapshot(player), before);

    const json head = buy(player, "head", "1", "3000", "null");
    EXPECT_EQ(head, json({{"type", "head"}, {"key", 1}, {"level", 1}}));
    const json body = buy(player, "body", "12", "null", "25");
    EXPECT_EQ(body, json({{"type", "body"}, {"key", 12}, {"level", 1}}));
    const json after = snapshot(player);
    // 8000 - 3000 gold and 30 - 25 crystals. The four starting items come first in the list, so
    // the purchases sit at indexes 4 and 5.
    EXPECT_EQ(after["record"]["gold"], 5000);
    EXPECT_EQ(after["record"]["crystal"], 5);
    EXPECT_EQ(after["items"].size(), 6u);
    EXPECT_EQ(after["items"][4], head) << "in the order of purchase";
    EXPECT_EQ(after["items"][5], body);

    // Bought twice: refused, nothing charged.
    EXPECT_TRUE(buy(player, "head", "1", "3000", "null").is_null());
    EXPECT_EQ(snapshot(player), after);
    // One line for each of the two purchases; neither the refusals nor the repeated purchase may
    // add one.
    EXPECT_EQ(logLinesWith("growth.changed").size(), 2u);
}

TEST_F(CostumeTest, AnOwnedItemRisesOneLevelAtATimeForTheTablesGold)
{
    // 1000 gold pays for 250 and then 500, leaving 250, which is short of the 750 for a third
    // step.
    const Player player = seed([](rules::SkeletonRecord& r) { r.gold = 1000; });
    const json before = snapshot(player);
    // Shield 0 steps 250 gold a level; head 1 is not owned.
    EXPECT_TRUE(levelUp(player, "shield", "0", "1").is_null()) << "a forged step";
    EXPECT_TRUE(levelUp(player, "shield", "0", "0").is_null());
    EXPECT_TRUE(levelUp(player, "shield", "0", "null").is_null());
    EXPECT_TRUE(levelUp(player, "head", "1", "1000").is_null()) << "not owned";
    EXPECT_TRUE(levelUp(player, "shield", "21", "250").is_null());
    EXPECT_TRUE(levelUp(player, "cape", "0", "250").is_null());
    EXPECT_EQ(snapshot(player), before);

    EXPECT_EQ(levelUp(player, "shield", "0", "250"), json({{"level", 2}}));
    EXPECT_EQ(levelUp(player, "shield", "0", "250"), json({{"level", 3}})) << "level 2 to 3 costs 500";
    const json after = snapshot(player);
    EXPECT_EQ(after["record"]["gold"], 250);
    EXPECT_EQ(after["items"][3], json({{"type", "shield"}, {"key", 0}, {"level", 3}}));
    // Level 3 to 4 costs 750: an overdraft.
    EXPECT_TRUE(levelUp(player, "shield", "0", "250").is_null());
    EXPECT_EQ(snapshot(player), after);
}

TEST_F(CappedCostumeTest, TheServersCapEndsTheLevels)
{
    // Enough gold that only the cap can end the climb: after 250 and 500 there are 99,250 left,
    // far above the next 750.
    const Player player = seed([](rules::SkeletonRecord& r) { r.gold = 100'000; });
    EXPECT_EQ(levelUp(player, "weapon", "0", "250"), json({{"level", 2}}));
    EXPECT_EQ(levelUp(player, "weapon", "0", "250"), json({{"level", 3}}));
    const json capped = snapshot(player);
    EXPECT_TRUE(levelUp(player, "weapon", "0", "250").is_null());
    EXPECT_EQ(snapshot(player), capped);
}

TEST_F(CostumeTest, OnlyOwnedItemsAreWorn)
{
    const Player player = seed([](rules::SkeletonRecord& r) { r.gold = 10'000; });
    const json before = snapshot(player);
    EXPECT_TRUE(wear(player, 1, 0, 0, 0).is_null()) << "head 1 not owned";
    EXPECT_TRUE(wear(player, 0, 0, 0, 21).is_null()) << "no such shield";
    // The shield is left out altogether, so a partial selection must be refused instead of keeping
    // the old shield.
    EXPECT_TRUE(
        call("/saveSkin", player, {{"headItemKey", "0"}, {"bodyItemKey", "0"}, {"weaponItemKey", "0"}}).is_null());
    EXPECT_EQ(snapshot(player), before);

    ASSERT_TRUE(buy(player, "weapon", "3", "5000", "null").is_object());
    // The answer to an accepted selection is the whole record. It must equal the stored one, with
    // the 5000 gold paid for weapon 3 already taken off.
    const auto worn = parsed<rules::SkeletonRecord>(wear(player, 0, 0, 3, 0));
    EXPECT_EQ(worn.skin, (rules::SkinSelection{0, 0, 3, 0}));
    EXPECT_EQ(worn.gold, 5000);
    EXPECT_EQ(worn, stored(player));
}

} // namespace
} // namespace servertest
