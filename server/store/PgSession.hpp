/*
 * Bundles the row classes for one transaction, so that a unit of work reaches every aggregate
 * through one object and one connection. PgStore builds a new session after each BEGIN, passes it
 * to the work and then commits, so a repeated attempt starts with a new session and a newly read
 * week. The accessors only hand out references to members and run no SQL themselves.
 */
#pragma once

#include "server/store/StoreSession.hpp"
#include "server/store/rows/SqlAccountRows.hpp"
#include "server/store/rows/SqlGoalRows.hpp"
#include "server/store/rows/SqlGrowthRows.hpp"
#include "server/store/rows/SqlLimitRows.hpp"
#include "server/store/rows/SqlNewsRows.hpp"
#include "server/store/rows/SqlPurchaseRows.hpp"
#include "server/store/rows/SqlQuestRows.hpp"
#include "server/store/rows/SqlRankingRows.hpp"
#include "server/store/rows/SqlSkeletonRows.hpp"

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

    // The reference points into this session and dies with it, so work must not keep it after it
    // returns.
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
    // Takes the same week as rankings_, so that both judge weekly kills against one week.
    SqlSkeletonRows<PgConnection> skeletons_;
    SqlAccountRows<PgConnection> accounts_;
    SqlNewsRows<PgConnection> news_;
    SqlLimitRows<PgConnection> limits_;
    SqlGoalRows<PgConnection> goals_;
    SqlPurchaseRows<PgConnection> purchases_;
    SqlGrowthRows<PgConnection> growth_;
    SqlQuestRows<PgConnection> quests_;
    SqlRankingRows<PgConnection> rankings_;
};

} // namespace server
