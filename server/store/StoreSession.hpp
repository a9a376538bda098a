#pragma once

#include "server/store/AccountRows.hpp"
#include "server/store/GoalRows.hpp"
#include "server/store/GrowthRows.hpp"
#include "server/store/LimitRows.hpp"
#include "server/store/NewsRows.hpp"
#include "server/store/PurchaseRows.hpp"
#include "server/store/QuestRows.hpp"
#include "server/store/RankingRows.hpp"
#include "server/store/SkeletonRows.hpp"

namespace server {

// The operations of one transaction, by aggregate. Every method throws
// StoreError when the database fails; an absent row is an empty result.
class StoreSession {
public:
    virtual ~StoreSession() = default;

    virtual SkeletonRows& skeletons() = 0;
    virtual AccountRows& accounts() = 0;
    virtual NewsRows& news() = 0;
    virtual LimitRows& limits() = 0;
    virtual GoalRows& goals() = 0;
    virtual PurchaseRows& purchases() = 0;
    virtual GrowthRows& growth() = 0;
    virtual QuestRows& quests() = 0;
    virtual RankingRows& rankings() = 0;
};

} // namespace server
