#pragma once

#include "server/store/PgConnection.hpp"
#include "server/store/RankingRows.hpp"

namespace server {

// RankingRows on one PostgreSQL connection, inside the transaction PgStore opened; the
// week is the session's.
class PgRankingRows : public RankingRows {
public:
    PgRankingRows(PgConnection& connection, std::int64_t weekStartMs) : db_(connection), weekStartMs_(weekStartMs) {}

    std::vector<rules::SkeletonRecord> top(Kind kind, int limit) override;
    std::optional<std::int64_t> rankOf(Kind kind, std::int64_t skeletonId) override;

private:
    PgConnection& db_;
    std::int64_t weekStartMs_;
};

} // namespace server
