#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/SkeletonRecord.hpp"

namespace server {

// The four rankings, read from their indexes. Each orders by its value, then
// level (experience for the level ranking), then id ascending; the weekly
// kills of an earlier week count as 0.
class RankingRows {
public:
    enum class Kind { WEEKLY_KILL, LEVEL, KILL, DEATH };

    virtual ~RankingRows() = default;

    // The first limit skeletons, best first, with their id and public fields only.
    virtual std::vector<rules::SkeletonRecord> top(Kind kind, int limit) = 0;
    // 1 + the number of skeletons ahead of skeletonId; none for an unknown skeleton.
    virtual std::optional<std::int64_t> rankOf(Kind kind, std::int64_t skeletonId) = 0;
};

} // namespace server
