#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The progress of one skeleton towards one daily quest type, as the server
// credited it: everything recorded, and the part quest rewards used up.
struct QuestProgress {
    std::string questType;
    std::int64_t recorded = 0;
    std::int64_t used = 0;

    std::int64_t available() const { return recorded - used; }
};

// The quest aggregate: progress recorded where the server changes the
// numbers it counts, and the quest rewards paid from it.
class QuestRows {
public:
    virtual ~QuestRows() = default;

    // Adds amount (above 0) to what the skeleton did towards questType.
    virtual void addProgress(std::int64_t skeletonId, std::string_view questType, std::int64_t amount) = 0;
    // The skeleton's progress, one entry per type it ever did something towards.
    virtual std::vector<QuestProgress> progress(std::int64_t skeletonId) = 0;
    // Uses amount of questType's progress, from the used mark fromUsed on,
    // and adds rewardGold to the skeleton's gold and its total. False,
    // changing nothing, when that stretch was paid before or the progress
    // moved on or no longer covers amount.
    virtual bool payQuest(std::int64_t skeletonId, std::string_view questType, std::int64_t fromUsed,
                          std::int64_t amount, std::int64_t rewardGold, std::int64_t nowMs) = 0;
};

} // namespace server
