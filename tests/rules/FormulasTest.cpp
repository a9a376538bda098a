/*
 * Checks the number rules of Formulas against fixed figures. Where a rule draws a number,
 * ScriptedRandom supplies it from a list and records the range asked for in ranges, so a test can
 * check both the result and the request; a seeded rules::Random then shows the spread of real
 * draws. The costume, skill and cool-down tests run tables of cases, with SCOPED_TRACE naming the
 * case in a failure. Much of the rest probes edges: level 0, indexes outside the tables, unknown
 * names and values near the 32-bit and 64-bit limits.
 */
#include "rules/Formulas.hpp"

#include "ScriptedRandom.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using rules::Formulas;
using rules::SkinItemRecord;
using rules::SkinSelection;

TEST(FormulasTest, DamageRollRunsFromMinusThirtyToPlusTwentyNinePercent)
{
    // The base damage is 10 plus 3 per attack level, and the draw less 30 is the percentage added.
    // At level 0 a draw of 0 gives 10 - 3 = 7 and a draw of 59 gives 10 + 2.9 = 12.9; at level 10
    // a draw of 30 leaves the base of 40.
    ScriptedRandom lowest({0});
    EXPECT_DOUBLE_EQ(Formulas::getDamageByAttackLevel(0, std::nullopt, std::nullopt, lowest), 7.0);
    EXPECT_EQ(lowest.ranges, std::vector<int>{60});
    ScriptedRandom highest({59});
    EXPECT_DOUBLE_EQ(Formulas::getDamageByAttackLevel(0, std::nullopt, std::nullopt, highest), 12.9);
    ScriptedRandom middle({30});
    EXPECT_DOUBLE_EQ(Formulas::getDamageByAttackLevel(10, std::nullopt, std::nullopt, middle), 40.0);

    // The shown range is wider at the top than any roll.
    EXPECT_DOUBLE_EQ(Formulas::getMinDamageByAttackLevel(0), 7.0);
    EXPECT_DOUBLE_EQ(Formulas::getMaxDamageByAttackLevel(0), 13.0);
    EXPECT_DOUBLE_EQ(Formulas::getMaxDamageByAttackLevel(10), 52.0);

    // With 60 possible draws, 3000 rolls all but surely reach both ends, and the fixed seed makes
    // the outcome repeatable. The base at level 5 is 25, so the ends are 17.5 and 32.25.
    rules::Random random(99);
    double low = 1e9;
    double high = -1e9;
    for (int i = 0; i < 3000; ++i) {
        const double damage = Formulas::getDamageByAttackLevel(5, std::nullopt, std::nullopt, random);
        low = std::min(low, damage);
        high = std::max(high, damage);
    }
    EXPECT_DOUBLE_EQ(low, 0.7 * 25);
    EXPECT_DOUBLE_EQ(high, 25 + 25 * 29 / 100.0);
}

TEST(FormulasTest, CostumeBonusWithAndWithoutItems)
{
    // Red Eagle Helm (head 6), Scorpion (body 8), the bow (weapon 11), Old Shield (shield 0).
    const SkinSelection skin{6, 8, 11, 0};
    struct Case {
        std::string name;
        std::optional<std::vector<SkinItemRecord>> items;
        double attack, defence, hp;
    };
    // The sums are written in the order head, body, weapon, shield. A part adds its base plus one
    // step per level above 1: the head's attack is 4 with a step of 3, so level 3 gives 4 + 2 * 3
    // = 10. A worn part missing from the list counts as level 0, hence 4 - 3 = 1 for the empty
    // list.
    const std::vector<Case> cases = {
        // No list: every worn part at its base value.
        {"no list", std::nullopt, 4 + 6 - 10 + 0, 3 + 6 + 0 + 1, 0 + 3 + 0 + 0},
        // Empty list: each worn part counts base minus one step.
        {"empty list", std::vector<SkinItemRecord>{}, (4 - 3) + 0 + (-10 - 1) + 0, 0 + 0 + 0 + 0, (0 - 3) + 0 + 0 + 0},
        // All owned at level 1: base values again.
        {"all level 1",
         std::vector<SkinItemRecord>{{"head", 6, 1}, {"body", 8, 1}, {"weapon", 11, 1}, {"shield", 0, 1}}, 0, 10, 3},
        // Levels 3, 2, 11, 4; an item that is owned but not worn adds nothing.
        {"levelled",
         std::vector<SkinItemRecord>{
             {"head", 6, 3}, {"body", 8, 2}, {"weapon", 11, 11}, {"shield", 0, 4}, {"head", 11, 20}},
         10 + 12 + 0 + 0, 9 + 12 + 0 + 4, 6 + 6 + 0 + 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Formulas::SkinItems items;
        // Leaving items unset means "no list", which differs from a list with no entries. The span
        // only views the vector inside cases, which outlives its use here.
        if (c.items) {
            items = std::span<const SkinItemRecord>(*c.items);
        }
        EXPECT_DOUBLE_EQ(Formulas::getSkinAdditionalNumber("attack", skin, items), c.attack);
        EXPECT_DOUBLE_EQ(Formulas::getSkinAdditionalNumber("defence", skin, items), c.defence);
        EXPECT_DOUBLE_EQ(Formulas::getSkinAdditionalNumber("hp", skin, items), c.hp);
        EXPECT_DOUBLE_EQ(Formulas::getDefenceByDefenceLevel(7, skin, items), 7 + c.defence);
        EXPECT_DOUBLE_EQ(Formulas::getHPByHPLevel(2, skin, items), 70 + c.hp);
        // A draw of 30 is a roll of 0 %, so the base of 10 and the costume's attack simply add up,
        // however the roll would scale them.
        ScriptedRandom middle({30});
        EXPECT_DOUBLE_EQ(Formulas::getDamageByAttackLevel(0, skin, items, middle), 10 + c.attack);
    }
    EXPECT_DOUBLE_EQ(Formulas::getSkinAdditionalNumber("speed", skin), 0);
}

TEST(FormulasTest, NoSkinSelectionMeansNoCostumeAtAll)
{
    const std::vector<SkinItemRecord> items = {{"head", 0, 5}};
    EXPECT_DOUBLE_EQ(Formulas::getDefenceByDefenceLevel(3), 3);
    // Owned items count only through a selection: the level 5 head in the list changes nothing
    // here.
    EXPECT_DOUBLE_EQ(Formulas::getDefenceByDefenceLevel(3, std::nullopt, items), 3);
    EXPECT_DOUBLE_EQ(Formulas::getHPByHPLevel(0), 50);
    EXPECT_DOUBLE_EQ(Formulas::getHPByHPLevel(4.5), 95);
    // A selection outside the tables adds nothing for that part.
    EXPECT_DOUBLE_EQ(Formulas::getSkinAdditionalNumber("defence", SkinSelection{0, 0, 99, -1}), 1);
}

TEST(FormulasTest, DuplicateItemRecordsTheLastOneCounts)
{
    // A record matches on part and index together, so the head with index 3 must not be mistaken
    // for the shield with index 3. Of the two shield records the later one wins, although its
    // level is lower.
    const std::vector<SkinItemRecord> items = {{"shield", 3, 5}, {"head", 3, 9}, {"shield", 3, 2}};
    EXPECT_EQ(Formulas::getSkinItemLevel(items, "shield", 3), 2);
    EXPECT_EQ(Formulas::getSkinItemLevel(items, "head", 3), 9);
    // An item without a record has level 0, the same level that puts a worn but unowned part one
    // step below its base.
    EXPECT_EQ(Formulas::getSkinItemLevel(items, "body", 3), 0);
    // Crude Shield (shield 3): defence 4 per level at level 2; the other parts at index 0 unowned.
    const SkinSelection skin{0, 0, 0, 3};
    EXPECT_DOUBLE_EQ(Formulas::getSkinAdditionalNumber("defence", skin, items), 0 + 0 + 0 + 8);
}

TEST(FormulasTest, ExperienceCurveStaysExactPastThirtyTwoBits)
{
    // The figures follow 50 * level * (level - 1): level 10 needs 50 * 10 * 9 = 4500. Level 6554
    // is the last whose total fits 32 bits, so the product has to be formed in 64 bits.
    EXPECT_EQ(Formulas::getExpByLevel(1), 0);
    EXPECT_EQ(Formulas::getExpByLevel(2), 100);
    EXPECT_EQ(Formulas::getExpByLevel(3), 300);
    EXPECT_EQ(Formulas::getExpByLevel(10), 4500);
    EXPECT_EQ(Formulas::getExpByLevel(0), 0);
    EXPECT_EQ(Formulas::getExpByLevel(6554), 2147418100);
    EXPECT_EQ(Formulas::getExpByLevel(6555), std::int64_t{2148073500});
    EXPECT_GT(Formulas::getExpByLevel(6555), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Formulas::getExpByLevel(100000), std::int64_t{499995000000});
    // For this level the product would pass the 64-bit range, so the result stops at the largest
    // value instead of wrapping round.
    EXPECT_EQ(Formulas::getExpByLevel(std::numeric_limits<int>::max()), std::numeric_limits<std::int64_t>::max());

    // Both edges of a level are checked, since a rounding slip in the inverse would show there
    // first. Level 3 starts at 300 and level 4 at 600, so 300 and 599 must both give 3.
    for (const int level : {1, 2, 3, 10, 6554, 6555, 123456}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Formulas::getLevelByExp(Formulas::getExpByLevel(level)), level);
        EXPECT_EQ(Formulas::getLevelByExp(Formulas::getExpByLevel(level + 1) - 1), level);
    }
    EXPECT_EQ(Formulas::getLevelByExp(-5), 1);
    // The inverse must answer with the last level whose threshold is still a real one. One level
    // higher the curve is already held at the maximum, and the thresholds no longer tell levels
    // apart.
    const int top = Formulas::getLevelByExp(std::numeric_limits<std::int64_t>::max());
    EXPECT_LT(Formulas::getExpByLevel(top), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Formulas::getExpByLevel(top + 1), std::numeric_limits<std::int64_t>::max());
}

TEST(FormulasTest, GoldCostsOfLevels)
{
    EXPECT_EQ(Formulas::getGoldToLevel(2), 250);
    EXPECT_EQ(Formulas::getGoldToLevel(1), 0);
    EXPECT_EQ(Formulas::getGoldToMemberLevel(4), 300);
    EXPECT_EQ(Formulas::getGoldToSkillLevel(1), 250);
    EXPECT_EQ(Formulas::getGoldToSkillLevel(20), 5000);
    // The price is 250 per level above 1, about 537 thousand million here, so a 32-bit product
    // would overflow.
    EXPECT_EQ(Formulas::getGoldToLevel(std::numeric_limits<int>::max()),
              std::int64_t{250} * (std::numeric_limits<int>::max() - 1));
    EXPECT_EQ(Formulas::getGoldToItemLevel("shield", 0, 4), 1000);
    // Shield indexes end at 20. An index outside the table gives no price at all, which a caller
    // can tell apart from a price of 0.
    EXPECT_EQ(Formulas::getGoldToItemLevel("shield", 21, 4), std::nullopt);
}

TEST(FormulasTest, SkillNumbersAtTheLevelsThatMatter)
{
    struct Case {
        std::string type;
        int key;
        double at0, at1, at17, at19, at20;
    };
    // Level 0 gives the same number as level 1 in each row, and the steps count from level 1:
    // Active 2 at level 17 is 60 + 16 * 10 = 220. Passive 6 is the row that falls, by 0.25 a
    // level, from 5.25 to 0.5 at level 20.
    const std::vector<Case> cases = {
        {"Active", 1, 5, 5, 21, 23, 24},       {"Active", 2, 60, 60, 220, 240, 250},
        {"Active", 3, 0, 0, 0, 0, 0},          {"Active", 4, 110, 110, 270, 290, 300},
        {"Active", 5, 5, 5, 21, 23, 24},       {"Active", 6, 110, 110, 270, 290, 300},
        {"Buff", 1, 1, 1, 17, 19, 20},         {"Buff", 2, 20, 20, 340, 380, 400},
        {"Buff", 3, 10, 10, 170, 190, 200},    {"Buff", 4, 5, 5, 85, 95, 100},
        {"Buff", 5, 3, 3, 51, 57, 60},         {"Buff", 6, 10, 10, 170, 190, 200},
        {"Passive", 1, 5, 5, 85, 95, 100},     {"Passive", 2, 5, 5, 85, 95, 100},
        {"Passive", 3, 10, 10, 170, 190, 200}, {"Passive", 4, 10, 10, 170, 190, 200},
        {"Passive", 5, 1, 1, 17, 19, 20},      {"Passive", 6, 5.25, 5.25, 1.25, 0.75, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.key));
        EXPECT_DOUBLE_EQ(Formulas::getSkillNumber(c.type, c.key, 0), c.at0);
        EXPECT_DOUBLE_EQ(Formulas::getSkillNumber(c.type, c.key, 1), c.at1);
        EXPECT_DOUBLE_EQ(Formulas::getSkillNumber(c.type, c.key, 17), c.at17);
        EXPECT_DOUBLE_EQ(Formulas::getSkillNumber(c.type, c.key, 19), c.at19);
        EXPECT_DOUBLE_EQ(Formulas::getSkillNumber(c.type, c.key, 20), c.at20);
    }
}

TEST(FormulasTest, SkillCoolDownsAtTheLevelsThatMatter)
{
    struct Case {
        std::string type;
        int key;
        int at0, at1, at17, at19, at20;
    };
    // The falling rows fit 10 less half the level, rounded down, and not below 1: level 17 gives
    // 10 - 8 = 2, and level 20 would reach 0 but is held at 1. The other rows ignore the level.
    const std::vector<Case> cases = {
        {"Active", 1, 10, 10, 2, 1, 1},  {"Active", 2, 10, 10, 10, 10, 10}, {"Active", 3, 10, 10, 2, 1, 1},
        {"Active", 4, 5, 5, 5, 5, 5},    {"Active", 5, 10, 10, 2, 1, 1},    {"Active", 6, 5, 5, 5, 5, 5},
        {"Buff", 1, 10, 10, 10, 10, 10}, {"Buff", 6, 10, 10, 10, 10, 10},   {"Passive", 1, 0, 0, 0, 0, 0},
        {"Passive", 6, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.key));
        EXPECT_EQ(Formulas::getSkillCoolTime(c.type, c.key, 0), c.at0);
        EXPECT_EQ(Formulas::getSkillCoolTime(c.type, c.key, 1), c.at1);
        EXPECT_EQ(Formulas::getSkillCoolTime(c.type, c.key, 17), c.at17);
        EXPECT_EQ(Formulas::getSkillCoolTime(c.type, c.key, 19), c.at19);
        EXPECT_EQ(Formulas::getSkillCoolTime(c.type, c.key, 20), c.at20);
    }
    EXPECT_EQ(Formulas::getSkillCoolTime("Active", 1, 18), 1);
    EXPECT_EQ(Formulas::getSkillCoolTime("Active", 1, 2), 9);
    // An absurdly high level still ends at the lower bound of 1.
    EXPECT_EQ(Formulas::getSkillCoolTime("Active", 1, 1e12), 1);
}

TEST(FormulasTest, KeysOutsideOneToSixAndUnknownTypes)
{
    for (const int key : {0, 7, -1}) {
        SCOPED_TRACE(key);
        for (const char* type : {"Active", "Buff", "Passive"}) {
            EXPECT_DOUBLE_EQ(Formulas::getSkillNumber(type, key, 10), 0) << type;
        }
        // With an unknown key the skill number is 0, but the cool-down still depends on the type:
        // 1 for Active, 10 for Buff and 0 for Passive.
        EXPECT_EQ(Formulas::getSkillCoolTime("Active", key, 10), 1);
        EXPECT_EQ(Formulas::getSkillCoolTime("Buff", key, 10), 10);
        EXPECT_EQ(Formulas::getSkillCoolTime("Passive", key, 10), 0);
    }
    // Type names are matched exactly, so a lower-case "active" counts as unknown.
    EXPECT_DOUBLE_EQ(Formulas::getSkillNumber("active", 1, 10), 0);
    EXPECT_EQ(Formulas::getSkillCoolTime("Ultimate", 1, 10), 0);
}

TEST(FormulasTest, BuffDurationRewardsAndPrices)
{
    // The figures fit (level + 8) / 3: level 4 gives 12 / 3 = 4 and level 20 gives 28 / 3, about
    // 9.333.
    EXPECT_DOUBLE_EQ(Formulas::getBuffDuration(1), 3);
    EXPECT_DOUBLE_EQ(Formulas::getBuffDuration(4), 4);
    EXPECT_NEAR(Formulas::getBuffDuration(20), 9.333, 1e-3);
    EXPECT_NEAR(Formulas::getBuffDuration(0), 2.667, 1e-3);
    EXPECT_EQ(Formulas::getMemberSkillLevel(7), 7);
    EXPECT_EQ(Formulas::getMemberSkillLevel(35), 20);
    EXPECT_EQ(Formulas::getMemberSkillLevel(-3), 0);
    // A corrupt level held to the table keeps the fireball's period above 0.
    for (const int corrupt : {21, 23, 1000, -5}) {
        // Unclamped, the falling line of Passive 6 would reach 0 at level 22 and go negative from
        // 23. The clamp stops it at level 20, whose 0.5 is the bound checked below.
        const int level = rules::SkillLevels::clampLevel(corrupt);
        EXPECT_GE(level, 0);
        EXPECT_LE(level, 20);
        EXPECT_GE(Formulas::getSkillNumber("Passive", 6, level), 0.5) << corrupt;
    }

    EXPECT_EQ(Formulas::getRewardWithBonus(11, 0), 11);
    EXPECT_EQ(Formulas::getRewardWithBonus(11, 5), 12); // 11 + ceil(0.55)
    EXPECT_EQ(Formulas::getRewardWithBonus(22, 100), 44);
    // In doubles 100 * 0.07 comes out slightly above 7 and would be rounded up to 8. The expected
    // 107 rules out that way of working out the bonus.
    EXPECT_EQ(Formulas::getRewardWithBonus(100, 7), 107);
    EXPECT_EQ(Formulas::getRewardWithBonus(-11, 10), -12); // -11 + ceil(-1.1)
    // Past 2^53 a double no longer holds every whole number.
    EXPECT_EQ(Formulas::getRewardWithBonus(9007199254740993, 100), 18014398509481986);

    EXPECT_EQ(Formulas::getCrystalToMemberSlot(1), 100);
    EXPECT_EQ(Formulas::getCrystalToMemberSlot(3), 900);
    // The price is 100 times the square of the slot number. This is the last slot whose price fits
    // 64 bits; the next one is held at the maximum.
    EXPECT_EQ(Formulas::getCrystalToMemberSlot(303'700'049), 9'223'371'976'260'240'100);
    EXPECT_EQ(Formulas::getCrystalToMemberSlot(303'700'050), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Formulas::getCrystalToSubAccount(2), 400);
    EXPECT_EQ(Formulas::MEMBER_REFRESH_CRYSTAL, 10);
    EXPECT_EQ(Formulas::RENAME_CRYSTAL, 10);
}

} // namespace
