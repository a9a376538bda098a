#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rules/SkeletonRecord.hpp"
#include "server/core/GameServices.hpp"
#include "server/store/GoalRows.hpp"

namespace server {

// Event codes: an operator defines a code with its gift, an optional window
// of validity and an optional limit on the skeletons that may use it; each
// skeleton uses a code at most once, whichever server process takes the use.
// Tries per skeleton are limited, so that codes cannot be guessed by the
// thousand.
class EventCodeCore {
public:
    explicit EventCodeCore(Store& store, const Clock& clock) : store_(store), clock_(clock) {}

    // Longer codes are never defined, and a longer try names none.
    static constexpr std::size_t MAX_CODE_BYTES = 64;

    // The code as typed, without the blanks around it; its case is kept.
    static std::string trimmed(const std::string& typed);

    enum class Definition { ADDED, EXISTS, INVALID };
    // row.code is trimmed first; an empty or too long code, a negative gift,
    // an empty window or a limit below 1 is INVALID.
    Definition define(EventCodeRow row);

    struct Use {
        enum class Outcome { USED, CALLER_REFUSED, LIMITED, NOT_EXISTS, OUT_OF_WINDOW, ALREADY_USED, EXHAUSTED };
        Outcome outcome = Outcome::NOT_EXISTS;
        EventCodeRow code;            // the code used, when USED
        rules::SkeletonRecord record; // the record after the gift, when USED
    };
    // Uses the typed code for skeleton id when secureKey is its credential.
    // Checked and granted in one transaction.
    Use use(std::int64_t id, const std::string& secureKey, const std::string& typed, const ServerSettings& settings);

    static constexpr const char* TRY_KIND = "eventCode";

private:
    Store& store_;
    const Clock& clock_;
};

} // namespace server
