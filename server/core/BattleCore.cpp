/*
 * Takes the totals a device claims for a battle and turns them into stored progress, and keeps
 * touch-end counts within a limit. Both operations do their work inside one store write, where the
 * caller is proven before anything else is looked at. For a battle, the claim is first bounded,
 * credit then works out the new record from the bounded totals, and those same totals go on to the
 * quests and the mercenaries. Outcomes live outside the write's lambda, so an early return still
 * reports why it stopped.
 */
#include "server/core/BattleCore.hpp"

#include <algorithm>

#include "rules/Formulas.hpp"
#include "server/core/CallerCheck.hpp"
#include "server/core/QuestCore.hpp"

namespace server {

namespace {

nlohmann::json totalsJson(const rules::BattleRewards::Totals& totals)
{
    return {{"killCount", totals.killCount},
            {"deathCount", totals.deathCount},
            {"rewardExp", totals.rewardExp},
            {"rewardGold", totals.rewardGold}};
}

// Experience on the curve, with the level it reaches; a level above the curve (bought) stays.
int levelAfter(int level, std::int64_t exp) { return std::max(level, rules::Formulas::getLevelByExp(exp)); }

// The record after a battle: the level its experience reaches, with the
// status points of the levels gained, the gold and its total, the counters.
rules::SkeletonRecord credit(rules::SkeletonRecord record, const rules::BattleRewards::Totals& credited)
{
    // Experience goes in first because the level is derived from it, and the points need the old
    // level, so record.level is replaced only after they are added.
    record.exp += credited.rewardExp;
    const int level = levelAfter(record.level, record.exp);
    // Going from level 4 to level 6 adds twice STATUS_POINTS_PER_LEVEL. levelAfter does not go
    // below the level it is given, so the difference is 0 at the least and no points are taken
    // back.
    record.levelPoint += rules::BattleRewards::STATUS_POINTS_PER_LEVEL * (level - record.level);
    record.level = level;
    record.gold += credited.rewardGold;
    record.totalGoldAmount += credited.rewardGold;
    record.killCount += credited.killCount;
    record.thisWeekKillCount += credited.killCount;
    record.deathCount += credited.deathCount;
    return record;
}

} // namespace

BattleCore::Saved BattleCore::saveBattleResult(std::int64_t id, const std::string& secureKey,
                                               const rules::BattleRewards::Totals& claim)
{
    using Outcome = Saved::Outcome;
    Saved saved;
    std::int64_t elapsedMs = 0;
    services_.store.write([&](StoreSession& session) {
        const auto row = CallerCheck::verify(session, id, secureKey);
        if (!row) {
            saved.outcome = Outcome::CALLER_REFUSED;
            return;
        }
        const std::int64_t now = services_.clock.nowMs();
        elapsedMs = now - row->battleStartedAtMs;
        // The highest cap of the skeleton's system: lite mode is the device's secret.
        const int enemyCap = rules::BattleRewards::getEnemyCap(false, row->osName);
        saved.credited = rules::BattleRewards::bound(claim, row->record, elapsedMs, enemyCap);
        saved.skeleton = credit(row->record, saved.credited);
        // The battle start read above goes along with the new one. A false answer must end the
        // work here, before the quests and mercenaries, or a repeated result would credit them
        // again.
        if (!session.skeletons().saveBattle(saved.skeleton, row->battleStartedAtMs, now)) {
            saved.outcome = Outcome::ALREADY_SAVED;
            return;
        }
        // credit worked on a copy, so row->record still holds the level before the battle and the
        // difference is the levels gained.
        QuestCore::recordBattle(session.quests(), id, saved.credited, saved.skeleton.level - row->record.level);
        saved.members = session.skeletons().members(id);
        // Each mercenary gets the full experience, not a share: with 100 credited, three
        // mercenaries gain 100 each.
        for (auto& member : saved.members) {
            member.exp += saved.credited.rewardExp;
            member.level = levelAfter(member.level, member.exp);
            session.skeletons().updateMemberExp(id, member.id, member.exp, member.level);
        }
        saved.outcome = Outcome::SAVED;
    });
    // A refused or repeated result also differs from the claim, so the outcome is tested too.
    // Logging waits until the write has returned.
    if (saved.outcome == Outcome::SAVED && saved.credited != claim) {
        services_.logger.limited(Logger::Level::WARN, "battle.clamped",
                                 {{"skeletonId", id},
                                  {"elapsedMs", elapsedMs},
                                  {"claimed", totalsJson(claim)},
                                  {"credited", totalsJson(saved.credited)}});
    }
    return saved;
}

BattleCore::MacroOutcome BattleCore::saveMacroCheckTouchendCount(std::int64_t id, const std::string& secureKey,
                                                                 std::int64_t count)
{
    const ServerSettings& settings = services_.settings;
    const std::int64_t now = services_.clock.nowMs();
    const std::int64_t windowStart = now - settings.macroReportWindowSeconds * 1000;
    // Skeleton 42 counts under "macro:42", apart from the others, while the cleanup below is given
    // the kind without an id.
    const std::string subject = std::string(MACRO_KIND) + ":" + std::to_string(id);
    MacroOutcome outcome = MacroOutcome::SAVED;
    services_.store.write([&](StoreSession& session) {
        outcome = MacroOutcome::SAVED;
        if (!CallerCheck::verify(session, id, secureKey)) {
            outcome = MacroOutcome::CALLER_REFUSED;
            return;
        }
        // With a limit of 5, the fifth report finds 4 and passes, and the sixth finds 5 and is
        // refused. A refused report is not inserted, so it does not prolong the wait.
        if (session.limits().count(subject, windowStart) >= settings.macroReportsPerWindow) {
            outcome = MacroOutcome::LIMITED;
            return;
        }
        session.limits().deleteBefore(MACRO_KIND, windowStart);
        session.limits().insert(subject, now);
        session.skeletons().saveMacroCheck(id, count, now);
    });
    return outcome;
}

} // namespace server
