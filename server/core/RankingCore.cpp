/*
 * Answers ranking requests from the store: kindOf turns a request's type into a ranking kind,
 * loadRanking lists that kind's top rows and loadMyRanking gathers one skeleton's four places.
 * Both loads run inside a store read callback and hand their result out through a captured local.
 */
#include "server/core/RankingCore.hpp"

namespace server {

std::optional<RankingRows::Kind> RankingCore::kindOf(std::string_view type)
{
    using enum RankingRows::Kind;
    if (type == "weeklykill") return WEEKLY_KILL;
    if (type == "lv") return LEVEL;
    if (type == "kill") return KILL;
    if (type == "death") return DEATH;
    return std::nullopt;
}

nlohmann::json RankingCore::loadRanking(RankingRows::Kind kind)
{
    nlohmann::json rows = nlohmann::json::array();
    services_.store.read([&](StoreSession& session) {
        // Starting afresh inside the callback keeps a repeated run from appending the rows twice.
        rows = nlohmann::json::array();
        for (const auto& record : session.rankings().top(kind, services_.settings.rankingLength)) {
            rows.push_back(record.toPublicJson());
        }
    });
    return rows;
}

std::optional<nlohmann::json> RankingCore::loadMyRanking(std::int64_t id)
{
    using enum RankingRows::Kind;
    std::optional<nlohmann::json> ranks;
    services_.store.read([&](StoreSession& session) {
        ranks.reset();
        RankingRows& rankings = session.rankings();
        const auto weekly = rankings.rankOf(WEEKLY_KILL, id);
        // No weekly rank means an unknown skeleton, and the other ranks are not asked for.
        if (!weekly) {
            return;
        }
        ranks = nlohmann::json{{"myWeeklyKillRank", *weekly},
                               {"myLevelRank", rankings.rankOf(LEVEL, id).value_or(0)},
                               {"myKillRank", rankings.rankOf(KILL, id).value_or(0)},
                               {"myDeathRank", rankings.rankOf(DEATH, id).value_or(0)}};
    });
    return ranks;
}

} // namespace server
