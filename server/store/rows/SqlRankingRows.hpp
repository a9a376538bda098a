#pragma once

#include "server/store/PgConnection.hpp"
#include "server/store/RankingRows.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/rows/SqlStatement.hpp"

namespace server {

// RankingRows on one connection of either store, inside the transaction its store opened; the
// week is the session's.
template <SqlConnection Connection>
class SqlRankingRows : public RankingRows {
public:
    SqlRankingRows(Connection& connection, std::int64_t weekStartMs) : db_(connection), weekStartMs_(weekStartMs) {}

    std::vector<rules::SkeletonRecord> top(Kind kind, int limit) override;
    std::optional<std::int64_t> rankOf(Kind kind, std::int64_t skeletonId) override;

private:
    Connection& db_;
    std::int64_t weekStartMs_;
};

extern template class SqlRankingRows<SqliteConnection>;
extern template class SqlRankingRows<PgConnection>;

} // namespace server
