#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/store/AccessTokenRecord.hpp"
#include "server/store/UserRecord.hpp"

namespace server {

// The account aggregate: users of the account network and their access tokens.
class AccountRows {
public:
    virtual ~AccountRows() = default;

    // Null when the username key is taken.
    virtual std::optional<std::int64_t> insertUser(const UserRecord& user) = 0;
    virtual std::optional<UserRecord> findUser(std::int64_t id) = 0;
    virtual std::optional<UserRecord> findUserByUsernameKey(const std::string& usernameKey) = 0;
    virtual void insertToken(const AccessTokenRecord& token) = 0;
    virtual std::optional<AccessTokenRecord> findToken(const std::string& tokenHash) = 0;
    virtual void deleteTokensExpiredBy(std::int64_t nowMs) = 0;
};

} // namespace server
