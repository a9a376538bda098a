#pragma once

#include <cstdint>
#include <string>

namespace server {

// An account of the account network.
struct UserRecord {
    std::int64_t id = 0;
    std::string username;     // as the user typed it at join
    std::string usernameKey;  // lower case; unique
    std::string passwordHash; // Argon2id, PHC string
    std::string email;
    std::string nickname;
    std::string language;
    std::int64_t createdAtMs = 0;
};

} // namespace server
