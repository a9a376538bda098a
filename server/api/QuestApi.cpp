/*
 * Pays a daily quest reward in three steps: read the caller and the claimed gold, let QuestCore
 * judge the claim, then turn its outcome into a refusal or the claim's record. The gold in the
 * request is only a claim, so nothing is logged as paid before the core has agreed to it.
 */
#include "server/api/QuestApi.hpp"

#include "server/api/CallerFields.hpp"
#include "server/api/GameCall.hpp"
#include "server/core/QuestCore.hpp"

namespace server {

namespace {

// Far above any reward of the table; only keeps the number whole.
constexpr std::int64_t MAX_REWARD_GOLD = 1'000'000'000;

} // namespace

void QuestApi::clearQuest(GameCall& call)
{
    const auto caller = CallerFields::read(call);
    if (!caller) {
        return;
    }
    const auto rewardGold = call.fields().wholeNumber("rewardGold", MAX_REWARD_GOLD);
    if (!rewardGold) {
        call.refuse("quest reward missing or malformed");
        return;
    }
    const auto claim = QuestCore(call.services()).clearQuest(caller->id, caller->secureKey, *rewardGold);
    using Outcome = QuestCore::Claim::Outcome;
    // Only PAID leaves the switch. The other outcomes refuse the call and return, so the log entry
    // and the answer below can take the quest and the record as those of a payment.
    switch (claim.outcome) {
    case Outcome::CALLER_REFUSED:
        call.refuseCaller(caller->id);
        return;
    case Outcome::NO_SUCH_REWARD:
        call.refuse("no quest pays that reward");
        return;
    case Outcome::NOT_BACKED:
        call.refuse("quest reward beyond the recorded progress");
        return;
    case Outcome::PAID:
        break;
    }
    call.services().logger.info("quest.paid", {{"skeletonId", caller->id},
                                               {"questType", std::string(claim.quest.type)},
                                               {"amount", claim.quest.amount},
                                               {"gold", *rewardGold}});
    call.answer(claim.record.toJson());
}

} // namespace server
