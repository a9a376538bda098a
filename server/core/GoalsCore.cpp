/*
 * Rewards achievements and sets them as titles. Both operations look the step up in the shared
 * table first, then prove the caller inside one write, weigh the step against the stored record,
 * costume items and mercenaries, and read the record back after the change.
 */
#include "server/core/GoalsCore.hpp"

#include "rules/Achievements.hpp"
#include "server/core/CallerCheck.hpp"

namespace server {

GoalsCore::Claim GoalsCore::clearAchievement(std::int64_t id, const std::string& secureKey,
                                             const std::string& achievementId)
{
    using Outcome = Claim::Outcome;
    Claim claim;
    const auto step = rules::Achievements::findById(achievementId);
    const std::int64_t now = services_.clock.nowMs();
    services_.store.write([&](StoreSession& session) {
        const auto caller = CallerCheck::verify(session, id, secureKey);
        if (!caller) {
            claim.outcome = Outcome::CALLER_REFUSED;
            return;
        }
        // An unknown achievement is reported only to a proven caller; with a wrong key the answer
        // is CALLER_REFUSED whichever id was sent.
        if (!step) {
            claim.outcome = Outcome::UNKNOWN;
            return;
        }
        const auto skinItems = session.skeletons().skinItems(id);
        const auto members = session.skeletons().members(id);
        // Tested before the earlier reward, so a step that was rewarded but whose measure has
        // since fallen answers NOT_REACHED, not ALREADY_DONE.
        if (!rules::Achievements::checkIsReached(*step, caller->record, skinItems, members)) {
            claim.outcome = Outcome::NOT_REACHED;
            return;
        }
        // A step the record already shows as done skips the grant. Otherwise the grant's own
        // answer decides, which covers a claim the record read above does not show.
        if (rules::Achievements::checkIsDone(caller->record, achievementId) ||
            !session.goals().grantAchievement(id, achievementId, step->crystal, now)) {
            claim.outcome = Outcome::ALREADY_DONE;
            return;
        }
        claim.outcome = Outcome::GRANTED;
        claim.crystal = step->crystal;
        claim.record = session.skeletons().find(id)->record;
    });
    return claim;
}

GoalsCore::Titled GoalsCore::saveTitle(std::int64_t id, const std::string& secureKey, const std::string& achievementId)
{
    using Outcome = Titled::Outcome;
    Titled titled;
    const auto step = rules::Achievements::findById(achievementId);
    const std::int64_t now = services_.clock.nowMs();
    services_.store.write([&](StoreSession& session) {
        const auto caller = CallerCheck::verify(session, id, secureKey);
        if (!caller) {
            titled.outcome = Outcome::CALLER_REFUSED;
            return;
        }
        if (!step) {
            titled.outcome = Outcome::UNKNOWN;
            return;
        }
        // Here an earlier reward is enough by itself, unlike in clearAchievement. Testing it first
        // also spares reading the items and mercenaries.
        if (!rules::Achievements::checkIsDone(caller->record, achievementId) &&
            !rules::Achievements::checkIsReached(*step, caller->record, session.skeletons().skinItems(id),
                                                 session.skeletons().members(id))) {
            titled.outcome = Outcome::NOT_REACHED;
            return;
        }
        // The title is stored as the step's type and index, not as the achievement id.
        session.goals().setTitle(id, step->titleType(), step->index, now);
        titled.outcome = Outcome::SAVED;
        titled.record = session.skeletons().find(id)->record;
    });
    return titled;
}

} // namespace server
