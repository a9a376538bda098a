#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "server/store/StoreSession.hpp"

namespace server {

// Proves the caller of a game-server operation: the skeleton's id with its
// secure key, compared in constant time.
class CallerCheck {
public:
    // The caller's row when secureKey is the credential of skeleton id; null otherwise.
    static std::optional<SkeletonRow> verify(StoreSession& session, std::int64_t id, std::string_view secureKey);
};

} // namespace server
