/*
 * Keeps the quest progress and pays rewards out of it. The record functions add to a player's
 * progress by quest type, inside the session of the change that earned it. clearQuest is told only
 * an amount of gold: it looks up the quests that pay that amount, lets chooseBacking pick one the
 * progress covers, and pays it in one store write. The outcome in the claim tells which step
 * stopped it.
 */
#include "server/core/QuestCore.hpp"

#include <algorithm>

#include "server/core/CallerCheck.hpp"

namespace server {

namespace {

// The type's progress; none recorded reads as nothing done.
QuestProgress progressOf(const std::vector<QuestProgress>& progress, std::string_view questType)
{
    const auto it = std::find_if(progress.begin(), progress.end(),
                                 [&](const QuestProgress& row) { return row.questType == questType; });
    return it != progress.end() ? *it : QuestProgress{std::string(questType)};
}

} // namespace

// Of the quests the progress can cover, picks the one that leaves the most behind, measured in
// gold. Say one needs 10 of 12 at 5 gold each and leaves 10, and another needs 3 of 9 at 2 gold
// each and leaves 12: the second is chosen. On a tie the earlier one in paying stays. Null when
// none is covered.
std::optional<rules::QuestTarget> QuestCore::chooseBacking(const std::vector<rules::QuestTarget>& paying,
                                                           const std::vector<QuestProgress>& progress)
{
    std::optional<rules::QuestTarget> best;
    // Below any possible remainder, so a quest that uses up its progress exactly, leaving 0, can
    // still be chosen.
    std::int64_t bestLeft = -1;
    for (const rules::QuestTarget& quest : paying) {
        const std::int64_t available = progressOf(progress, quest.type).available();
        if (available < quest.amount) {
            continue;
        }
        const std::int64_t left = (available - quest.amount) * rules::Quests::find(quest.type)->rewardGoldPerAmount;
        if (left > bestLeft) {
            best = quest;
            bestLeft = left;
        }
    }
    return best;
}

QuestCore::Claim QuestCore::clearQuest(std::int64_t id, const std::string& secureKey, std::int64_t rewardGold)
{
    using Outcome = Claim::Outcome;
    Claim claim;
    const std::vector<rules::QuestTarget> paying = rules::Quests::findPaying(rewardGold);
    const std::int64_t now = services_.clock.nowMs();
    services_.store.write([&](StoreSession& session) {
        // Starts afresh whenever the lambda runs, so nothing from an earlier run could remain in
        // the answer.
        claim = Claim{};
        // Comes first, so a refused caller does not learn whether the reward exists.
        if (!CallerCheck::verify(session, id, secureKey)) {
            claim.outcome = Outcome::CALLER_REFUSED;
            return;
        }
        if (paying.empty()) {
            claim.outcome = Outcome::NO_SUCH_REWARD;
            return;
        }
        const std::vector<QuestProgress> progress = session.quests().progress(id);
        const auto quest = chooseBacking(paying, progress);
        // The used amount goes along as it was read, from the same progress the choice was made
        // on. A payment that fails counts as not backed, just like no choice at all.
        if (!quest || !session.quests().payQuest(id, quest->type, progressOf(progress, quest->type).used, quest->amount,
                                                 rewardGold, now)) {
            claim.outcome = Outcome::NOT_BACKED;
            return;
        }
        claim.outcome = Outcome::PAID;
        claim.quest = *quest;
        // Read after the payment, so the record answered is the one that follows it.
        claim.record = session.skeletons().find(id)->record;
    });
    return claim;
}

void QuestCore::recordBattle(QuestRows& rows, std::int64_t id, const rules::BattleRewards::Totals& credited,
                             int levelsGained)
{
    // The same gold counts toward two quest types, and each keeps its own progress.
    rows.addProgress(id, "ONE_GAME_GOLD", credited.rewardGold);
    rows.addProgress(id, "GOLD", credited.rewardGold);
    rows.addProgress(id, "DEATH", credited.deathCount);
    rows.addProgress(id, "KILL", credited.killCount);
    rows.addProgress(id, "LEVEL", levelsGained);
}

void QuestCore::recordStatusPoint(QuestRows& rows, std::int64_t id, GrowthRows::Status status)
{
    switch (status) {
    case GrowthRows::Status::ATTACK:
        rows.addProgress(id, "ATT", 1);
        return;
    case GrowthRows::Status::DEFENCE:
        rows.addProgress(id, "DEF", 1);
        return;
    case GrowthRows::Status::HP:
        rows.addProgress(id, "HP", 1);
        return;
    }
}

// Adds to the same type as the levels gained in battle, so bought and earned levels count
// together.
void QuestCore::recordLevelBought(QuestRows& rows, std::int64_t id) { rows.addProgress(id, "LEVEL", 1); }

} // namespace server
