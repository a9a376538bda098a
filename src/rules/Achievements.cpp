/*
 * Looks up steps in the constant achievement table and compares them with a player's measures. A
 * type name selects one measure from the record or from the size of a list, and a step is reached
 * when that measure is at or above its amount. Ids are built from type and index on demand, not
 * stored. The table's layout is proved at compile time, and the functions only read what they are
 * given.
 */
#include "rules/Achievements.hpp"

#include <algorithm>
#include <cctype>

namespace rules {

namespace {

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Within each type the indexes run 1, 2, 3... in table order, and the types come in the order of TYPES.
constexpr bool checkIsTableInOrder()
{
    std::size_t typeAt = 0;
    int expected = 1;
    for (const Achievement& step : Achievements::LIST) {
        if (step.type != Achievements::TYPES[typeAt]) {
            // A change of type may only go to the next entry of TYPES. A skipped type, or one that
            // comes back later, fails here.
            if (typeAt + 1 >= Achievements::TYPES.size() || step.type != Achievements::TYPES[typeAt + 1]) {
                return false;
            }
            ++typeAt;
            expected = 1;
        }
        // The index is compared before expected moves on, so a gap or a repeated index stops the
        // build.
        if (step.index != expected++ || step.amount <= 0 || step.crystal <= 0) {
            return false;
        }
    }
    // Also fails when the table ends before the last type has had a step.
    return typeAt + 1 == Achievements::TYPES.size();
}
static_assert(checkIsTableInOrder(), "the achievement table is grouped by type in order, indexed from 1");

} // namespace

std::string Achievement::id() const { return titleType() + std::to_string(index); }

std::string Achievement::titleType() const { return lowerCase(type); }

std::string Achievement::titleKey() const
{
    // Keeps the type in upper case, unlike the id: "ACHIEVEMENT_GOLD_TITLE_1_NAME" belongs to
    // "gold1".
    return "ACHIEVEMENT_" + std::string(type) + "_TITLE_" + std::to_string(index) + "_NAME";
}

std::optional<Achievement> Achievements::findById(std::string_view id)
{
    for (const Achievement& step : LIST) {
        // The comparison is exact, so "GOLD1" finds nothing.
        if (step.id() == id) {
            return step;
        }
    }
    return std::nullopt;
}

// Gives all the steps reached, not just the highest, and includes those already rewarded: GOLD at
// 150000 yields steps 1 and 2.
std::vector<Achievement> Achievements::findReached(std::string_view type, std::int64_t measure)
{
    std::vector<Achievement> reached;
    for (const Achievement& step : LIST) {
        if (step.type == type && step.amount <= measure) {
            reached.push_back(step);
        }
    }
    return reached;
}

// A type added to the table needs a branch here as well; without one it has no measure and
// checkIsReached stays false for its steps.
std::optional<std::int64_t> Achievements::measureOf(std::string_view type, const SkeletonRecord& record,
                                                    std::span<const SkinItemRecord> skinItems,
                                                    std::span<const MemberRecord> members)
{
    if (type == "GOLD") return record.totalGoldAmount;
    if (type == "KILL") return record.killCount;
    if (type == "DEATH") return record.deathCount;
    if (type == "LEVEL") return record.level;
    if (type == "ATT") return record.attackLevel;
    if (type == "DEF") return record.defenceLevel;
    if (type == "HP") return record.hpLevel;
    if (type == "ITEM_COUNT") return static_cast<std::int64_t>(skinItems.size());
    if (type == "BUY_MEMBER") return record.buyMemberCount;
    if (type == "MEMBER_COUNT") return static_cast<std::int64_t>(members.size());
    if (type == "REMOVE_MEMBER") return record.removeMemberCount;
    if (type == "BUY_CRYSTAL") return record.totalCrystalAmount;
    return std::nullopt;
}

bool Achievements::checkIsReached(const Achievement& step, const SkeletonRecord& record,
                                  std::span<const SkinItemRecord> skinItems, std::span<const MemberRecord> members)
{
    const std::optional<std::int64_t> measure = measureOf(step.type, record, skinItems, members);
    // A missing measure counts as not reached, which differs from a measure of 0 only in how it
    // comes about, as every amount is positive.
    return measure && *measure >= step.amount;
}

// Expects the id in the form that Achievement::id builds, since the match is exact.
bool Achievements::checkIsDone(const SkeletonRecord& record, std::string_view id)
{
    return std::find(record.doneAchievements.begin(), record.doneAchievements.end(), id) !=
           record.doneAchievements.end();
}

} // namespace rules
