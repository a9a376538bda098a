/*
 * Carries out what a player spends on the skeleton itself. The methods share one shape: a lambda
 * given to GrowthChange::run checks the caller's record, takes any price, writes through the
 * session's growth rows and answers the record after the change. Checks on the record come before
 * the debit, and the debit before the write. The level writes also pass the level that was read,
 * and a false answer from them refuses the change. Quest progress is recorded last, in the same
 * session.
 */
#include "server/core/GrowthCore.hpp"

#include <limits>

#include "rules/BattleRewards.hpp"
#include "rules/Formulas.hpp"
#include "server/core/QuestCore.hpp"
#include "server/core/SkeletonCore.hpp"
#include "server/core/TextRules.hpp"

namespace server {

namespace {

constexpr int MAX_INT = std::numeric_limits<int>::max();

int statusLevel(const rules::SkeletonRecord& record, GrowthRows::Status status)
{
    switch (status) {
    case GrowthRows::Status::ATTACK:
        return record.attackLevel;
    case GrowthRows::Status::DEFENCE:
        return record.defenceLevel;
    case GrowthRows::Status::HP:
        return record.hpLevel;
    }
    // A status outside the enum reads as already at the limit, so statusLevelUp refuses it before
    // a point is spent.
    return MAX_INT;
}

} // namespace

GrowthCore::Change GrowthCore::statusLevelUp(std::int64_t id, const std::string& secureKey, GrowthRows::Status status)
{
    return GrowthChange::run<rules::SkeletonRecord>(
        services_, "statusLevelUp", id, secureKey, [&](GrowthChange& change) {
            const rules::SkeletonRecord& record = change.caller.record;
            GrowthChange::require(record.levelPoint >= 1, "no status point");
            GrowthChange::require(statusLevel(record, status) < MAX_INT, "status level at its limit");
            GrowthChange::require(change.session.growth().spendStatusPoint(id, status, change.nowMs),
                                  "status point spent meanwhile");
            // Counted after the spend has succeeded, so a refused point does not move a quest.
            QuestCore::recordStatusPoint(change.session.quests(), id, status);
            return change.record();
        });
}

GrowthCore::Change GrowthCore::skeletonLevelUp(std::int64_t id, const std::string& secureKey)
{
    return GrowthChange::run<rules::SkeletonRecord>(
        services_, "skeletonLevelUp", id, secureKey, [&](GrowthChange& change) {
            const rules::SkeletonRecord& record = change.caller.record;
            constexpr int POINTS = rules::BattleRewards::STATUS_POINTS_PER_LEVEL;
            // Keeps both sums within int: level + 1 below, and the points added to levelPoint. The
            // bound is written as a subtraction because levelPoint + POINTS could itself overflow;
            // a levelPoint of exactly MAX_INT - POINTS still passes.
            GrowthChange::require(record.level >= 1 && record.level < MAX_INT && record.levelPoint <= MAX_INT - POINTS,
                                  "level at its limit");
            // Priced by the level reached, not the one held: a skeleton at level 7 pays
            // getGoldToLevel(8) and gets the threshold of level 8.
            change.debitGold(rules::Formulas::getGoldToLevel(record.level + 1));
            const std::int64_t threshold = rules::Formulas::getExpByLevel(record.level + 1);
            GrowthChange::require(change.session.growth().raiseLevel(id, record.level, POINTS, threshold, change.nowMs),
                                  "level changed meanwhile");
            QuestCore::recordLevelBought(change.session.quests(), id);
            return change.record();
        });
}

GrowthCore::Change GrowthCore::changeName(std::int64_t id, const std::string& secureKey, const std::string& typedName)
{
    const std::string name = TextRules::trim(typedName);
    // checkName answers with an objection, hence the negation. It runs on the trimmed name, the
    // same one that is stored, and before the transaction starts; the lambda only acts on its
    // result.
    const bool isUsable = !SkeletonCore(services_).checkName(name);
    return GrowthChange::run<rules::SkeletonRecord>(services_, "changeName", id, secureKey, [&](GrowthChange& change) {
        GrowthChange::require(isUsable, "name refused");
        change.debitCrystal(rules::Formulas::RENAME_CRYSTAL);
        change.session.growth().rename(id, name, change.nowMs);
        return change.record();
    });
}

GrowthCore::Change GrowthCore::skillLevelUp(std::int64_t id, const std::string& secureKey, const std::string& type,
                                            int key)
{
    return GrowthChange::run<rules::SkeletonRecord>(
        services_, "skillLevelUp", id, secureKey, [&](GrowthChange& change) {
            const rules::SkillLevels& levels = change.caller.record.skillLevels;
            // The type and key come from the request, so they must name a skill before the lock
            // and the level are looked up with them.
            GrowthChange::require(!rules::SkillLevels::fieldName(type, key).empty(), "no such skill");
            GrowthChange::require(!levels.checkIsLocked(type, key), "skill locked");
            const int level = levels.get(type, key);
            // The last level that can be raised is MAX_LEVEL - 1, which ends at MAX_LEVEL.
            GrowthChange::require(level >= 0 && level < rules::SkillLevels::MAX_LEVEL, "skill at its highest level");
            change.debitGold(rules::Formulas::getGoldToSkillLevel(level + 1));
            GrowthChange::require(change.session.growth().raiseSkillLevel(id, type, key, level, change.nowMs),
                                  "skill level changed meanwhile");
            return change.record();
        });
}

} // namespace server
