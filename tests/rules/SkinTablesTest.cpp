/*
 * Checks the fixed tables of skins for the four slots. The first test walks all rows for size,
 * currency and order, the second finds the rows whose growth per level differs from their base
 * values, and the others read chosen rows by field name, price and text key. Changing a table's
 * data or row order means changing the numbers here too.
 */
#include "rules/SkinTables.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using rules::SkinInfo;
using rules::SkinTables;

struct TableCase {
    std::string slot;
    std::size_t size;
    // Also the index of the first row priced in crystal: 12 for the head table, whose crystal rows
    // are 12 to 22.
    std::size_t goldPricedCount;
};

const TableCase TABLES[] = {{"head", 23, 12}, {"body", 23, 12}, {"weapon", 22, 10}, {"shield", 21, 10}};

TEST(SkinTablesTest, SizesPricingOrderAndCurrencies)
{
    for (const TableCase& table : TABLES) {
        SCOPED_TRACE(table.slot);
        const auto rows = SkinTables::getSkinInfos(table.slot);
        // Stops the test on a wrong size, before row 0 is read below.
        ASSERT_EQ(rows.size(), table.size);
        EXPECT_EQ(rows[0].get("gold"), 0);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            const SkinInfo& row = rows[i];
            // Exactly one currency, and gold rows come first.
            EXPECT_NE(row.gold.has_value(), row.crystal.has_value());
            EXPECT_EQ(row.checkIsGoldPriced(), i < table.goldPricedCount);
            EXPECT_FALSE(row.englishName.empty());
            EXPECT_GT(row.goldPerLevel, 0);
        }
    }
    EXPECT_TRUE(SkinTables::getSkinInfos("cape").empty());
    // The shield table has 21 rows, so 20 is its last index and 21 is one past the end.
    EXPECT_EQ(SkinTables::find("shield", 21), nullptr);
    EXPECT_EQ(SkinTables::find("head", -1), nullptr);
}

TEST(SkinTablesTest, PerLevelStepsEqualBaseExceptHeadSixAndTheBow)
{
    int exceptions = 0;
    for (const TableCase& table : TABLES) {
        const auto rows = SkinTables::getSkinInfos(table.slot);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SkinInfo& row = rows[i];
            const bool isSame =
                row.attack == row.attackPerLevel && row.defence == row.defencePerLevel && row.hp == row.hpPerLevel;
            if (!isSame) {
                ++exceptions;
                EXPECT_TRUE((table.slot == "head" && i == 6) || (table.slot == "weapon" && i == 11))
                    << table.slot << " " << i;
            }
        }
    }
    // The loop only rejects unexpected rows. The count makes sure that both expected exceptions
    // are really there.
    EXPECT_EQ(exceptions, 2);

    const SkinInfo& redEagle = SkinTables::HEAD_SKIN_INFOS[6];
    // Level 1 gives the base value and each further level adds one step: attack goes from 4 to 4 +
    // 2 * 3 = 10 at level 3, and hp from 0 to 6.
    EXPECT_EQ(redEagle.bonusAtLevel("attack", 1), 4);
    EXPECT_EQ(redEagle.bonusAtLevel("hp", 1), 0);
    EXPECT_EQ(redEagle.bonusAtLevel("attack", 3), 10);
    EXPECT_EQ(redEagle.bonusAtLevel("hp", 3), 6);
    EXPECT_EQ(redEagle.bonusAtLevel("defence", 3), 9);

    const SkinInfo& bow = SkinTables::WEAPON_SKIN_INFOS[SkinTables::BOW_WEAPON_INDEX];
    EXPECT_EQ(bow.englishName, "Wooden Bow");
    EXPECT_EQ(bow.bonusAtLevel("attack", 1), -10);
    // Ten steps of 1 bring the bow's penalty of -10 up to 0.
    EXPECT_EQ(bow.bonusAtLevel("attack", 11), 0);
    EXPECT_EQ(bow.bonusAtLevel("speed", 5), 0);
}

TEST(SkinTablesTest, RowsReadAsStringMaps)
{
    const SkinInfo& crown = SkinTables::HEAD_SKIN_INFOS[11];
    EXPECT_EQ(crown.englishName, "King's Crown");
    // A gold-priced row leaves the crystal key out instead of writing null, and the English name
    // is not part of the map.
    EXPECT_EQ(crown.toJson(), (nlohmann::json{{"attack", 3},
                                              {"defence", 10},
                                              {"hp", 10},
                                              {"gold", 100000},
                                              {"attackPerLevel", 3},
                                              {"defencePerLevel", 10},
                                              {"hpPerLevel", 10},
                                              {"goldPerLevel", 15000}}));
    const SkinInfo& hipBone = SkinTables::SHIELD_SKIN_INFOS[20];
    EXPECT_EQ(hipBone.get("crystal"), 90);
    // A currency that is not used reads as no value, which differs from the price 0 of a free
    // first row.
    EXPECT_EQ(hipBone.get("gold"), std::nullopt);
    EXPECT_EQ(hipBone.price(), 90);
    // A skin bought with crystal still has its level-up cost in gold.
    EXPECT_EQ(hipBone.get("goldPerLevel"), 25000);
    EXPECT_EQ(hipBone.get("colour"), std::nullopt);
    // Negative values are trade-offs kept as they are.
    EXPECT_EQ(SkinTables::BODY_SKIN_INFOS[9].get("defence"), -2);
    EXPECT_EQ(SkinTables::WEAPON_SKIN_INFOS[18].get("hp"), 20);
}

TEST(SkinTablesTest, LevelUpPriceAndNameKeys)
{
    EXPECT_EQ(SkinTables::SHIELD_SKIN_INFOS[0].levelUpGold(4), 1000);
    EXPECT_EQ(SkinTables::HEAD_SKIN_INFOS[22].levelUpGold(1), 30000);
    // Indexes count from 0 but the text keys from 1, so row 11 has the key ending in 12.
    EXPECT_EQ(SkinTables::nameKey("weapon", 11), "SKIN_NAME_WEAPON_12");
    EXPECT_EQ(SkinTables::nameKey("head", 0), "SKIN_NAME_HEAD_1");
}

} // namespace
