#include "server/api/GoalsApi.hpp"

#include "server/api/GameCall.hpp"
#include "server/core/GoalsCore.hpp"

namespace server {

void GoalsApi::clearAchievement(GameCall& call)
{
    const FieldReader& reader = call.fields();
    const auto id = reader.positiveId("skeletonId");
    const auto secureKey = reader.text("secureKey", FieldReader::MAX_SECURE_KEY_BYTES);
    if (!id || !secureKey) {
        call.refuseCaller(id.value_or(0));
        return;
    }
    const auto achievementId = reader.text("achievementId", FieldReader::MAX_SHORT_TEXT_BYTES);
    if (!achievementId) {
        call.refuse("achievement id missing or malformed");
        return;
    }
    const auto claim = GoalsCore(call.services()).clearAchievement(*id, *secureKey, *achievementId);
    using Outcome = GoalsCore::Claim::Outcome;
    switch (claim.outcome) {
    case Outcome::CALLER_REFUSED:
        call.refuseCaller(*id);
        return;
    case Outcome::UNKNOWN:
        call.refuse("achievement unknown");
        return;
    case Outcome::NOT_REACHED:
        call.refuse("achievement not reached");
        return;
    case Outcome::ALREADY_DONE:
        call.refuse("achievement rewarded before");
        return;
    case Outcome::GRANTED:
        break;
    }
    call.services().logger.info("achievement.granted",
                                {{"skeletonId", *id}, {"achievementId", *achievementId}, {"crystal", claim.crystal}});
    call.answer(claim.record.toJson());
}

} // namespace server
