#pragma once

#include <cstdint>
#include <string>

#include "rules/SkeletonRecord.hpp"
#include "server/core/GameServices.hpp"

namespace server {

// The goals area: achievement rewards. What a claim is worth and whether it
// is reached come from the shared achievement table and the server's own
// records, never from the request.
class GoalsCore {
public:
    explicit GoalsCore(const GameServices& services) : services_(services) {}

    struct Claim {
        enum class Outcome { GRANTED, CALLER_REFUSED, UNKNOWN, NOT_REACHED, ALREADY_DONE };
        Outcome outcome = Outcome::UNKNOWN;
        int crystal = 0;              // granted, when GRANTED
        rules::SkeletonRecord record; // the record after the grant, when GRANTED
    };
    // Rewards achievement achievementId to skeleton id when secureKey is its
    // credential, the step is reached by the skeleton's own measure and it
    // was not rewarded before. Checked and granted in one transaction; of
    // concurrent claims of one step, from any server process, one is granted.
    Claim clearAchievement(std::int64_t id, const std::string& secureKey, const std::string& achievementId);

    struct Titled {
        enum class Outcome { SAVED, CALLER_REFUSED, UNKNOWN, NOT_REACHED };
        Outcome outcome = Outcome::UNKNOWN;
        rules::SkeletonRecord record; // the record with its new title, when SAVED
    };
    // Makes achievement achievementId the title skeleton id shows, when
    // secureKey is its credential and the step is reached by the skeleton's
    // own measure or was rewarded before (a measure can fall: a fired
    // mercenary leaves the count).
    Titled saveTitle(std::int64_t id, const std::string& secureKey, const std::string& achievementId);

private:
    const GameServices& services_;
};

} // namespace server
