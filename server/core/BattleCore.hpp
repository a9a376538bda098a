#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/BattleRewards.hpp"
#include "rules/MemberRecord.hpp"
#include "rules/SkeletonRecord.hpp"
#include "server/core/GameServices.hpp"

namespace server {

// The battle area: a battle's result, credited within what the skeleton's
// battle can have reached, and the touch-end counts of macro detection. Each
// operation runs in one transaction.
class BattleCore {
public:
    explicit BattleCore(const GameServices& services) : services_(services) {}

    struct Saved {
        enum class Outcome { SAVED, CALLER_REFUSED, ALREADY_SAVED };
        Outcome outcome = Outcome::CALLER_REFUSED;
        rules::BattleRewards::Totals credited;
        rules::SkeletonRecord skeleton;           // the record after the battle, when saved
        std::vector<rules::MemberRecord> members; // in the order of hiring
    };
    // Credits the lower of each claimed total and its bound (rules::BattleRewards::bound,
    // counted from the skeleton's battle start) to skeleton id when secureKey
    // is its credential: level by the experience curve with its status
    // points, gold and totalGoldAmount, the kill, this week's kill and death
    // counters, and the experience of every mercenary; the next battle counts
    // from now. A clamp is logged. Nothing is written unless SAVED.
    Saved saveBattleResult(std::int64_t id, const std::string& secureKey, const rules::BattleRewards::Totals& claim);

    enum class MacroOutcome { SAVED, CALLER_REFUSED, LIMITED };
    // Keeps the count with its time, within the reports one skeleton may make per window.
    MacroOutcome saveMacroCheckTouchendCount(std::int64_t id, const std::string& secureKey, std::int64_t count);

    static constexpr const char* MACRO_KIND = "macro";

private:
    const GameServices& services_;
};

} // namespace server
