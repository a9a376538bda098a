#include "server/store/SqliteRankingRows.hpp"

#include "server/store/RankingSql.hpp"

namespace server {

std::vector<rules::SkeletonRecord> SqliteRankingRows::top(Kind kind, int limit)
{
    return rankingsql::runTop(db_, '?', kind, limit, weekStartMs_);
}

std::optional<std::int64_t> SqliteRankingRows::rankOf(Kind kind, std::int64_t skeletonId)
{
    return rankingsql::runRankOf(db_, '?', kind, skeletonId, weekStartMs_);
}

} // namespace server
