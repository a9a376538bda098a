#pragma once

#include <cstdint>
#include <string>

namespace server {

// The goals aggregate: the rewards of achievements, each at most once per
// skeleton and achievement.
class GoalRows {
public:
    virtual ~GoalRows() = default;

    // Keys the reward of achievementId to the skeleton and adds crystal to its
    // record, listing the id among its done achievements. False, changing
    // nothing, when the skeleton was rewarded for that id before.
    virtual bool grantAchievement(std::int64_t skeletonId, const std::string& achievementId, int crystal,
                                  std::int64_t nowMs) = 0;
    // The title the skeleton shows: an achievement's type in lower case and its index.
    virtual void setTitle(std::int64_t skeletonId, const std::string& titleType, int titleKey, std::int64_t nowMs) = 0;
};

} // namespace server
