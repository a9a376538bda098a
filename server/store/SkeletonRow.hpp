#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "rules/SkeletonRecord.hpp"

namespace server {

// The week of a session that has none (a store opened without a clock, as
// tools open one): every stored weekly count reads as it is and keeps its week.
inline constexpr std::int64_t ANY_WEEK = std::numeric_limits<std::int64_t>::min();

// A skeleton as stored: the record the game is sent, and what only the server
// keeps of the device it last called from.
struct SkeletonRow {
    rules::SkeletonRecord record;       // id assigned by the store; secureKey held as text
    std::optional<std::string> pushKey; // device push token, if the device has one
    std::string osName;
    std::string deviceLanguage; // the device's language at its last call
    std::int64_t createdAtMs = 0;
    // The earliest its next battle can have started: its last load or saved battle (its creation at first).
    std::int64_t battleStartedAtMs = 0;
    // The last count of touch ends the game reported for macro detection, and when (0: never).
    std::int64_t macroCheckTouchendCount = 0;
    std::int64_t macroCheckedAtMs = 0;
    // The start of the week thisWeekKillCount was counted in.
    std::int64_t killWeekStartMs = 0;

    // The credential as text; empty when the record holds none.
    std::string secureKey() const
    {
        return record.secureKey.is_string() ? record.secureKey.get<std::string>() : std::string();
    }
};

} // namespace server
