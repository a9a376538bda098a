#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/BattleRewards.hpp"
#include "rules/Quests.hpp"
#include "rules/SkeletonRecord.hpp"
#include "server/core/GameServices.hpp"
#include "server/store/GrowthRows.hpp"
#include "server/store/QuestRows.hpp"

namespace server {

// The quest area. The daily quests live on the device, so a claimed reward
// is bounded by what the server itself credited: a reward no quest of the
// table pays is refused, and a paid one uses up, for one quest type and
// target that pays it, that much of the progress recorded for the type
// since it was last used. The two gold quests each count every battle's
// gold, so one battle's gold backs both.
class QuestCore {
public:
    explicit QuestCore(const GameServices& services) : services_(services) {}

    struct Claim {
        enum class Outcome { PAID, CALLER_REFUSED, NO_SUCH_REWARD, NOT_BACKED };
        Outcome outcome = Outcome::NOT_BACKED;
        rules::QuestTarget quest;     // the quest the reward was paid for, when PAID
        rules::SkeletonRecord record; // the record after the payment, when PAID
    };
    // Pays rewardGold to skeleton id when secureKey is its credential and its
    // recorded progress backs a quest that pays exactly that; checked, used
    // and paid in one transaction, each stretch of progress once.
    Claim clearQuest(std::int64_t id, const std::string& secureKey, std::int64_t rewardGold);

    // Of the quests that pay one reward, the one whose type's progress covers
    // its target with the most left over, counted in gold; the first in table
    // order among equals. What is left over backs the device's other quests,
    // which the server cannot see, so the largest remainder is the safest to
    // take. Empty when none is covered.
    static std::optional<rules::QuestTarget> chooseBacking(const std::vector<rules::QuestTarget>& paying,
                                                           const std::vector<QuestProgress>& progress);

    // Record progress inside the transaction that credits it.
    static void recordBattle(QuestRows& rows, std::int64_t id, const rules::BattleRewards::Totals& credited,
                             int levelsGained);
    static void recordStatusPoint(QuestRows& rows, std::int64_t id, GrowthRows::Status status);
    static void recordLevelBought(QuestRows& rows, std::int64_t id);

private:
    const GameServices& services_;
};

} // namespace server
