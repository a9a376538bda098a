#pragma once

#include <cstdint>
#include <string>

namespace server {

// An issued access token; only its SHA-256 digest is stored.
struct AccessTokenRecord {
    std::string tokenHash;
    std::int64_t userId = 0;
    std::string clientId;
    std::int64_t expiresAtMs = 0;
};

} // namespace server
