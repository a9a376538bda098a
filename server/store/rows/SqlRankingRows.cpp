/*
 * Reads leaderboards and the place of a single skeleton, with SQL text built by rankingsql. The
 * weekly board is the special case in both methods: skeletons without kills this week are handled
 * by queries of their own, and the week is bound only if it is not ANY_WEEK.
 */
#include "server/store/rows/SqlRankingRows.hpp"

#include "server/store/RankingSql.hpp"
#include "server/store/rows/SqlDialect.hpp"

namespace server {

template <SqlConnection Connection>
std::vector<rules::SkeletonRecord> SqlRankingRows<Connection>::top(Kind kind, int limit)
{
    std::vector<rules::SkeletonRecord> rows;
    auto st = prepare(db_, rankingsql::top(kind, weekStartMs_));
    st.bind(1, std::int64_t{limit});
    if (kind == Kind::WEEKLY_KILL && weekStartMs_ != ANY_WEEK) {
        st.bind(2, weekStartMs_);
    }
    while (st.step()) {
        rows.push_back(rankingsql::readPublic(st, weekStartMs_));
    }
    // Skeletons with no weekly kills fill up a short board: with limit 10 and 7 rows found, the
    // second query is asked for 3.
    if (kind == Kind::WEEKLY_KILL && static_cast<int>(rows.size()) < limit) {
        auto zeros = prepare(db_, rankingsql::weeklyZeros(weekStartMs_));
        zeros.bind(1, std::int64_t{limit} - static_cast<std::int64_t>(rows.size()));
        if (weekStartMs_ != ANY_WEEK) {
            zeros.bind(2, weekStartMs_);
        }
        while (zeros.step()) {
            rows.push_back(rankingsql::readPublic(zeros, weekStartMs_));
        }
    }
    return rows;
}

// The rank is one more than the number of skeletons ahead, so three ahead give 4. An unknown id
// gives nullopt.
template <SqlConnection Connection>
std::optional<std::int64_t> SqlRankingRows<Connection>::rankOf(Kind kind, std::int64_t skeletonId)
{
    auto own = prepare(db_, rankingsql::STANDING);
    own.bind(1, skeletonId);
    if (!own.step()) {
        return std::nullopt;
    }
    const std::int64_t level = own.int64(0);
    const std::int64_t exp = own.int64(1);
    // A kill count stored under another week is stale and counts as 0, unless any week is
    // accepted.
    const std::int64_t weekly = own.int64(5) == weekStartMs_ || weekStartMs_ == ANY_WEEK ? own.int64(4) : 0;
    std::int64_t value = 0;
    // Equal values are separated by level; on the level board, where level is the value itself,
    // exp takes that part.
    std::int64_t tie = level;
    switch (kind) {
    case Kind::WEEKLY_KILL:
        value = weekly;
        break;
    case Kind::LEVEL:
        value = level;
        tie = exp;
        break;
    case Kind::KILL:
        value = own.int64(2);
        break;
    case Kind::DEATH:
        value = own.int64(3);
        break;
    }
    if (kind == Kind::WEEKLY_KILL && value == 0) {
        auto st = prepare(db_, rankingsql::aheadOfWeeklyZero(weekStartMs_));
        st.bind(1, level).bind(2, skeletonId);
        if (weekStartMs_ != ANY_WEEK) {
            st.bind(3, weekStartMs_);
        }
        st.step();
        return 1 + st.int64(0);
    }
    auto st = prepare(db_, rankingsql::ahead(kind, weekStartMs_));
    st.bind(1, value).bind(2, tie).bind(3, skeletonId);
    if (kind == Kind::WEEKLY_KILL && weekStartMs_ != ANY_WEEK) {
        st.bind(4, weekStartMs_);
    }
    st.step();
    return 1 + st.int64(0);
}

template class SqlRankingRows<SqliteConnection>;
template class SqlRankingRows<PgConnection>;

} // namespace server
