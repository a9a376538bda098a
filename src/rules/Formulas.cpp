/*
 * Computes damage, defence, HP, experience, prices and skill numbers from the arguments, with no
 * state kept here; the damage roll also draws from the Random it is handed. The stat functions
 * start from a linear level formula and add getSkinAdditionalNumber, which looks up each worn part
 * in SkinTables and, given an item list, asks getSkinItemLevel for the owned level. getLevelByExp
 * inverts getExpByLevel and calls it to correct its estimate, so a change to the experience curve
 * must be made in both.
 */
#include "rules/Formulas.hpp"

#include "rules/SkinTables.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rules {

namespace {

constexpr std::array<std::string_view, 4> PARTS = {"head", "body", "weapon", "shield"};

// Shared by the roll and the two range functions, so a change to the base moves all three
// together.
double baseDamage(double attackLevel)
{
    return Formulas::BASE_SKELETON_DAMAGE + Formulas::DAMAGE_PER_ATTACK_LEVEL * attackLevel;
}

std::int64_t costFor(std::int64_t step, std::int64_t levels) { return step * levels; }

} // namespace

double Formulas::getDamageByAttackLevel(double attackLevel, const std::optional<SkinSelection>& skin, SkinItems items,
                                        Random& random)
{
    const double b = baseDamage(attackLevel);
    // At attack level 10 the base is 40; a draw of 45 gives percent 15 and damage 46.
    const int percent = random.next(60) - 30;
    double damage = b + b * percent / 100;
    if (skin) {
        // Added after the roll, so the costume bonus is a flat amount that the random percent does
        // not scale.
        damage += getSkinAdditionalNumber("attack", *skin, items);
    }
    return damage;
}

double Formulas::getMinDamageByAttackLevel(double attackLevel)
{
    const double b = baseDamage(attackLevel);
    return b - b * 30 / 100;
}

double Formulas::getMaxDamageByAttackLevel(double attackLevel)
{
    const double b = baseDamage(attackLevel);
    return b + b * 30 / 100;
}

double Formulas::getDefenceByDefenceLevel(double defenceLevel, const std::optional<SkinSelection>& skin,
                                          SkinItems items)
{
    return defenceLevel + (skin ? getSkinAdditionalNumber("defence", *skin, items) : 0);
}

double Formulas::getHPByHPLevel(double hpLevel, const std::optional<SkinSelection>& skin, SkinItems items)
{
    return BASE_SKELETON_HP + HP_PER_HP_LEVEL * hpLevel + (skin ? getSkinAdditionalNumber("hp", *skin, items) : 0);
}

double Formulas::getSkinAdditionalNumber(std::string_view stat, const SkinSelection& skin, SkinItems items)
{
    // Must come before the loop: the result of get(stat) is dereferenced unchecked below, so only
    // these three names may reach it.
    if (stat != "attack" && stat != "defence" && stat != "hp") {
        return 0;
    }
    double total = 0;
    for (const std::string_view part : PARTS) {
        // Dereferenced unchecked, so indexOf has to know every name in PARTS.
        const int index = *skin.indexOf(part);
        const SkinInfo* info = SkinTables::find(part, index);
        if (info == nullptr) {
            continue;
        }
        if (items) {
            // An unowned worn item is level 0 here: base minus one step.
            total += static_cast<double>(info->bonusAtLevel(stat, getSkinItemLevel(*items, part, index)));
        } else {
            total += *info->get(stat);
        }
    }
    return total;
}

int Formulas::getSkinItemLevel(std::span<const SkinItemRecord> items, std::string_view part, int index)
{
    int level = 0;
    // No early exit: a later record for the same part and index overrides an earlier one.
    for (const SkinItemRecord& item : items) {
        if (item.type == part && item.key == index) {
            level = item.level;
        }
    }
    return level;
}

std::int64_t Formulas::getExpByLevel(int level)
{
    if (level < 1) {
        return 0;
    }
    const std::int64_t l = level;
    // 50 x L x (L - 1) overflows 64 bits only past about 4.29e8.
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    // Tests by division before multiplying, since the product itself could overflow. The l - 1 > 0
    // test comes first to keep level 1 from dividing by zero.
    if (l - 1 > 0 && l > MAX / 50 / (l - 1)) {
        return MAX;
    }
    return 50 * l * (l - 1);
}

int Formulas::getLevelByExp(std::int64_t exp)
{
    // Start near the root of 50 L (L - 1) = exp and settle on the exact level.
    int level = std::max(1, static_cast<int>(std::floor(0.5 + std::sqrt(std::max<double>(0, exp) / 50.0 + 0.25))));
    // The estimate goes through floating point and may land beside the exact level, so both loops
    // compare against the integer curve. For 299 experience the estimate is 2, and it stays 2
    // because level 3 begins at 300. Negative experience is estimated as 0 and ends at level 1.
    while (level > 1 && getExpByLevel(level) > exp) {
        --level;
    }
    // A saturated curve no longer tells levels apart; stop before it.
    constexpr std::int64_t SATURATED = std::numeric_limits<std::int64_t>::max();
    // The limit test comes first so that level + 1 cannot overflow an int.
    while (level < std::numeric_limits<int>::max() && getExpByLevel(level + 1) <= exp &&
           getExpByLevel(level + 1) != SATURATED) {
        ++level;
    }
    return level;
}

// The level is widened before the subtraction, so the arithmetic is 64-bit throughout. Level 5
// gives 250 x 4 = 1000; level 1 gives 0.
std::int64_t Formulas::getGoldToLevel(int level) { return costFor(250, std::int64_t{level} - 1); }

std::int64_t Formulas::getGoldToMemberLevel(int level) { return costFor(100, std::int64_t{level} - 1); }

std::int64_t Formulas::getGoldToSkillLevel(int level) { return costFor(250, level); }

double Formulas::getSkillNumber(std::string_view type, int key, double level)
{
    // Raises levels below 1 to 1, so an unlearned skill at level 0 still yields its level 1
    // number; a caller has to check for itself whether the skill is learned.
    const double l = std::max(level, 1.0);
    if (type == "Active") {
        switch (key) {
        case 1:
        case 5:
            return 4 + l;
        case 2:
            return 50 + 10 * l;
        case 3:
            return 0;
        case 4:
        case 6:
            return 100 + 10 * l;
        default:
            return 0;
        }
    }
    if (type == "Buff") {
        switch (key) {
        case 1:
            return l;
        case 2:
            return 20 * l;
        case 3:
            return 10 * l;
        case 4:
            return 5 * l;
        case 5:
            return 3 * l;
        case 6:
            return 10 * l;
        default:
            return 0;
        }
    }
    if (type == "Passive") {
        switch (key) {
        case 1:
        case 2:
            return 5 * l;
        case 3:
        case 4:
            return 10 * l;
        case 5:
            return l;
        case 6:
            // The one number that falls as the level rises: 5.25 at level 1, 0.5 at level 20.
            return 5.5 - l / 4;
        default:
            return 0;
        }
    }
    return 0;
}

int Formulas::getSkillCoolTime(std::string_view type, int key, double level)
{
    const double l = std::max(level, 1.0);
    if (type == "Active") {
        double seconds = 0;
        switch (key) {
        case 1:
        case 3:
        case 5:
            // Half seconds round up: level 3 gives 8.5, so 9 seconds.
            seconds = std::ceil(10 - l / 2);
            break;
        case 2:
            seconds = 10;
            break;
        case 4:
        case 6:
            seconds = 5;
            break;
        default:
            seconds = 0;
            break;
        }
        // Level 20 of keys 1, 3 and 5 computes to 0 and is lifted to 1 here, as is the 0 of an
        // unknown key.
        return seconds < 1 ? 1 : static_cast<int>(seconds);
    }
    if (type == "Buff") {
        return 10;
    }
    return 0;
}

// Level 4 gives 4 seconds. The division is in floating point, so levels in between add thirds of a
// second.
double Formulas::getBuffDuration(double level) { return 3 + (level - 1) / 3; }

int Formulas::getMemberSkillLevel(int memberLevel) { return SkillLevels::clampLevel(memberLevel); }

std::int64_t Formulas::getRewardWithBonus(std::int64_t amount, double percent)
{
    // Whole percents (the passives give those) are counted in integers, exact for any amount.
    if (percent == std::floor(percent) && std::abs(percent) <= 1e6) {
        const std::int64_t product = amount * static_cast<std::int64_t>(percent);
        // Division truncates toward zero, which is the ceiling for a negative product.
        return amount + (product > 0 ? (product + 99) / 100 : product / 100);
    }
    // Fractional percents go through double, which holds whole numbers exactly only up to 2^53.
    return amount + static_cast<std::int64_t>(std::ceil(static_cast<double>(amount) * percent / 100));
}

std::int64_t Formulas::getCrystalToMemberSlot(int memberSlotCount)
{
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    // Widened before abs, because the lowest int has no positive counterpart in 32 bits.
    const std::int64_t n = std::abs(std::int64_t{memberSlotCount});
    // The n > 0 test guards the division. Three slots give 3 x 3 x 100 = 900.
    if (n > 0 && n > MAX / 100 / n) {
        return MAX;
    }
    return n * n * 100;
}

std::int64_t Formulas::getCrystalToSubAccount(int linkedCount) { return std::int64_t{linkedCount} * linkedCount * 100; }

std::optional<std::int64_t> Formulas::getGoldToItemLevel(std::string_view part, int index, int level)
{
    // An unknown part or index gives an empty result, which callers must keep apart from a price
    // of 0.
    const SkinInfo* info = SkinTables::find(part, index);
    if (info == nullptr) {
        return std::nullopt;
    }
    return info->levelUpGold(level);
}

} // namespace rules
