#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/core/GameServices.hpp"
#include "server/store/RankingRows.hpp"

namespace server {

// The rankings: read-only, and shown to anyone, so every row is built from
// the public fields only.
class RankingCore {
public:
    explicit RankingCore(const GameServices& services) : services_(services) {}

    // The ranking a request's type names ("weeklykill", "lv", "kill", "death"); none otherwise.
    static std::optional<RankingRows::Kind> kindOf(std::string_view type);

    // The first rankingLength rows, best first.
    nlohmann::json loadRanking(RankingRows::Kind kind);
    // The skeleton's four ranks (myWeeklyKillRank, myLevelRank, myKillRank,
    // myDeathRank), each 1 + the players ahead; none for an unknown skeleton.
    std::optional<nlohmann::json> loadMyRanking(std::int64_t id);

private:
    const GameServices& services_;
};

} // namespace server
