#pragma once

#include "server/store/PgAccountRows.hpp"
#include "server/store/PgGoalRows.hpp"
#include "server/store/PgGrowthRows.hpp"
#include "server/store/PgLimitRows.hpp"
#include "server/store/PgNewsRows.hpp"
#include "server/store/PgPurchaseRows.hpp"
#include "server/store/PgQuestRows.hpp"
#include "server/store/PgRankingRows.hpp"
#include "server/store/PgSkeletonRows.hpp"
#include "server/store/StoreSession.hpp"

namespace server {

// The store's aggregates on one PostgreSQL connection inside a transaction
// that PgStore opened.
class PgSession : public StoreSession {
public:
    // weekStartMs: the week the weekly kills count in, fixed for the transaction.
    PgSession(PgConnection& connection, std::int64_t weekStartMs)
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
    PgSkeletonRows skeletons_;
    PgAccountRows accounts_;
    PgNewsRows news_;
    PgLimitRows limits_;
    PgGoalRows goals_;
    PgPurchaseRows purchases_;
    PgGrowthRows growth_;
    PgQuestRows quests_;
    PgRankingRows rankings_;
};

} // namespace server
