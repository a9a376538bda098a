/*
 * Puts the user and token operations of AccountRows onto PostgreSQL, keeping no state of its own
 * beyond a reference to the connection, so its work joins whatever transaction is open there.
 */
#pragma once

#include "server/store/AccountRows.hpp"
#include "server/store/PgConnection.hpp"

namespace server {

// AccountRows on one PostgreSQL connection, inside the transaction PgStore opened.
class PgAccountRows : public AccountRows {
public:
    explicit PgAccountRows(PgConnection& connection) : db_(connection) {}

    std::optional<std::int64_t> insertUser(const UserRecord& user) override;
    std::optional<UserRecord> findUser(std::int64_t id) override;
    std::optional<UserRecord> findUserByUsernameKey(const std::string& usernameKey) override;
    void insertToken(const AccessTokenRecord& token) override;
    std::optional<AccessTokenRecord> findToken(const std::string& tokenHash) override;
    void deleteTokensExpiredBy(std::int64_t nowMs) override;

private:
    std::optional<UserRecord> findUserWhere(const std::string& condition, const std::string* key, std::int64_t id);

    // Borrowed, not owned: the connection must outlive this object, and the one-thread-at-a-time
    // rule of PgConnection applies here too.
    PgConnection& db_;
};

} // namespace server
