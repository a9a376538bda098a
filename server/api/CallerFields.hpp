#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

class GameCall;

// The proof of the caller that most game-server operations carry.
struct CallerFields {
    std::int64_t id = 0;
    std::string secureKey;

    // The call's "skeletonId" and "secureKey"; none, with the call refused, when either is missing or malformed.
    static std::optional<CallerFields> read(GameCall& call);
};

} // namespace server
