#pragma once

#include "server/store/RankingRows.hpp"
#include "server/store/SqliteConnection.hpp"

namespace server {

// RankingRows on one SQLite connection, inside the transaction SqliteStore opened; the
// week is the session's.
class SqliteRankingRows : public RankingRows {
public:
    SqliteRankingRows(SqliteConnection& connection, std::int64_t weekStartMs)
        : db_(connection), weekStartMs_(weekStartMs)
    {}

    std::vector<rules::SkeletonRecord> top(Kind kind, int limit) override;
    std::optional<std::int64_t> rankOf(Kind kind, std::int64_t skeletonId) override;

private:
    SqliteConnection& db_;
    std::int64_t weekStartMs_;
};

} // namespace server
