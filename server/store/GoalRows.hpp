#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

// An event code as an operator defined it: what it gives, when and how often.
struct EventCodeRow {
    std::string code;
    std::int64_t gold = 0;
    std::int64_t crystal = 0;
    std::optional<std::int64_t> startsAtMs; // none: from its creation on
    std::optional<std::int64_t> endsAtMs;   // none: never ends; else the first moment it no longer counts
    std::optional<std::int64_t> useLimit;   // none: any number of skeletons
    std::int64_t useCount = 0;
    std::int64_t createdAtMs = 0;
};

// The goals aggregate: the rewards of achievements, each at most once per
// skeleton and achievement, and the event codes with their uses, each at most
// once per skeleton and code.
class GoalRows {
public:
    virtual ~GoalRows() = default;

    // Keys the reward of achievementId to the skeleton and adds crystal to its
    // record, listing the id among its done achievements. False, changing
    // nothing, when the skeleton was rewarded for that id before.
    virtual bool grantAchievement(std::int64_t skeletonId, const std::string& achievementId, int crystal,
                                  std::int64_t nowMs) = 0;

    // False, changing nothing, when the code exists already.
    virtual bool insertEventCode(const EventCodeRow& row) = 0;
    // The code exactly as given (case counts).
    virtual std::optional<EventCodeRow> findEventCode(const std::string& code) = 0;
    // Keys one use of the code to the skeleton, counts it against the code's
    // limit and adds the code's gift to the record. The outcome says which
    // condition held it back, changing nothing.
    enum class CodeUse { USED, ALREADY_USED, EXHAUSTED };
    virtual CodeUse useEventCode(std::int64_t skeletonId, const std::string& code, std::int64_t nowMs) = 0;
    // The title the skeleton shows: an achievement's type in lower case and its index.
    virtual void setTitle(std::int64_t skeletonId, const std::string& titleType, int titleKey, std::int64_t nowMs) = 0;
};

} // namespace server
