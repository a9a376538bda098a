#pragma once

#include "rules/Achievements.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

// The claims of reached achievement steps with the game server, behind
// Marrowick::unlockAchievement. Each step goes in its own /clearAchievement,
// side by side with the others and each with its own loading figure; a step
// already being claimed for the same skeleton is not sent again. A granted
// step shows its reward popup, whose OK claims the BUY_CRYSTAL steps the
// record then reaches.
//
// Answers may arrive in any order. Each one is the whole record as the game
// server held it after that grant, so a record in memory that already lists
// the step came from a later server state and stays; otherwise the answer
// replaces it, keeping the levelPoint in memory.
class AchievementClaims {
public:
    AchievementClaims() = delete;

    // The game-server operation of one claim.
    static constexpr const char* PATH = "/clearAchievement";

    // Claims every step of type that measure reaches and that the record in
    // memory neither lists as rewarded nor is claiming now; nothing without a record.
    static void claimReached(std::string_view type, std::int64_t measure);
    // Whether a claim of the achievement for that skeleton waits for its answer.
    static bool checkIsInFlight(std::int64_t skeletonId, const std::string& achievementId);
    // Forgets the claims that wait (a fresh start of the game's state).
    static void reset();

    // What the answer of a claim did to playerSkeletonData.
    enum class Outcome {
        // The answer replaced the record (with the levelPoint in memory).
        APPLIED,
        // The record in memory already listed the step, so it is the newer one and stayed.
        KEPT_NEWER,
        // Another skeleton (or none) is signed in now: its record stayed.
        OTHER_SKELETON,
        // Not a skeleton record of that skeleton listing the step (JSON null
        // included): a refusal, nothing changed.
        REFUSED,
    };
    // Applies the answer text of a claim of achievementId sent for skeletonId. Never throws.
    static Outcome applyAnswer(std::string_view answerText, std::int64_t skeletonId, const std::string& achievementId);

private:
    static void claim_(const rules::Achievement& step, std::int64_t skeletonId);

    // (skeleton id, achievement id) of the claims that wait for their answers.
    static inline std::set<std::pair<std::int64_t, std::string>> inFlight_;
};
