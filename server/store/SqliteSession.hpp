#pragma once

#include "server/store/SqliteAccountRows.hpp"
#include "server/store/SqliteGoalRows.hpp"
#include "server/store/SqliteGrowthRows.hpp"
#include "server/store/SqliteLimitRows.hpp"
#include "server/store/SqliteNewsRows.hpp"
#include "server/store/SqlitePurchaseRows.hpp"
#include "server/store/SqliteQuestRows.hpp"
#include "server/store/SqliteRankingRows.hpp"
#include "server/store/SqliteSkeletonRows.hpp"
#include "server/store/StoreSession.hpp"

namespace server {

// The store's aggregates on one SQLite connection inside a transaction that
// SqliteStore opened.
class SqliteSession : public StoreSession {
public:
    // weekStartMs: the week the weekly kills count in, fixed for the transaction.
    SqliteSession(SqliteConnection& connection, std::int64_t weekStartMs)
        : skeletons_(connection, weekStartMs),
          accounts_(connection),
          news_(connection),
          limits_(connection),
          goals_(connection),
          purchases_(connection),
          growth_(connection),
          quests_(connection),
          rankings_(connection, weekStartMs)
    {}

    SkeletonRows& skeletons() override { return skeletons_; }
    AccountRows& accounts() override { return accounts_; }
    NewsRows& news() override { return news_; }
    LimitRows& limits() override { return limits_; }
    GoalRows& goals() override { return goals_; }
    PurchaseRows& purchases() override { return purchases_; }
    GrowthRows& growth() override { return growth_; }
    QuestRows& quests() override { return quests_; }
    RankingRows& rankings() override { return rankings_; }

private:
    SqliteSkeletonRows skeletons_;
    SqliteAccountRows accounts_;
    SqliteNewsRows news_;
    SqliteLimitRows limits_;
    SqliteGoalRows goals_;
    SqlitePurchaseRows purchases_;
    SqliteGrowthRows growth_;
    SqliteQuestRows quests_;
    SqliteRankingRows rankings_;
};

} // namespace server
