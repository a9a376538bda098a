/*
 * Answers the two ranking reads, both of which pass the same per-address limiter before any field
 * is looked at. A malformed request therefore goes through the limiter just as a good one does.
 */
#include "server/api/RankingApi.hpp"

#include "server/api/GameCall.hpp"
#include "server/core/RankingCore.hpp"
#include "server/core/ReadLimiter.hpp"

namespace server {

namespace {

// Whether the caller's address may read now; refuses the call when not.
bool admit(GameCall& call)
{
    const GameServices& services = call.services();
    // A null reads means no limit is configured, and the short circuit then admits the call
    // without touching the limiter.
    if (services.reads == nullptr || services.reads->admit(call.clientAddress(), services.clock.nowMs())) {
        return true;
    }
    call.refuseLimited("ranking.limited", services.settings.rankingReadWindowSeconds);
    return false;
}

} // namespace

void RankingApi::loadMyRanking(GameCall& call)
{
    if (!admit(call)) {
        return;
    }
    const auto id = call.fields().positiveId("skeletonId");
    if (!id) {
        call.refuse("skeleton id missing or malformed");
        return;
    }
    const auto ranks = RankingCore(call.services()).loadMyRanking(*id);
    if (!ranks) {
        call.refuse("skeleton unknown");
        return;
    }
    call.answer(*ranks);
}

void RankingApi::loadRanking(GameCall& call)
{
    if (!admit(call)) {
        return;
    }
    const auto type = call.fields().text("type", FieldReader::MAX_SHORT_TEXT_BYTES);
    // A missing type and an unknown one both end as an empty kind, and so as the same empty list.
    const auto kind = type ? RankingCore::kindOf(*type) : std::nullopt;
    if (!kind) {
        call.answer(nlohmann::json::array());
        return;
    }
    call.answer(RankingCore(call.services()).loadRanking(*kind));
}

} // namespace server
