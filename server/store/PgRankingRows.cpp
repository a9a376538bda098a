/*
 * Both rankings calls pass the same stored week to shared query code, with '$' as PostgreSQL's
 * parameter mark.
 */
#include "server/store/PgRankingRows.hpp"

#include "server/store/RankingSql.hpp"

namespace server {

std::vector<rules::SkeletonRecord> PgRankingRows::top(Kind kind, int limit)
{
    return rankingsql::runTop(db_, '$', kind, limit, weekStartMs_);
}

std::optional<std::int64_t> PgRankingRows::rankOf(Kind kind, std::int64_t skeletonId)
{
    return rankingsql::runRankOf(db_, '$', kind, skeletonId, weekStartMs_);
}

} // namespace server
