/*
 * Declares the SQLite form of the account tables, where an empty optional stands for a username
 * key already taken on insert and for no matching row on lookup.
 */
#pragma once

#include "server/store/AccountRows.hpp"
#include "server/store/SqliteConnection.hpp"

namespace server {

// AccountRows on one SQLite connection, inside the transaction SqliteStore opened.
class SqliteAccountRows : public AccountRows {
public:
    explicit SqliteAccountRows(SqliteConnection& connection) : db_(connection) {}

    std::optional<std::int64_t> insertUser(const UserRecord& user) override;
    std::optional<UserRecord> findUser(std::int64_t id) override;
    std::optional<UserRecord> findUserByUsernameKey(const std::string& usernameKey) override;
    void insertToken(const AccessTokenRecord& token) override;
    std::optional<AccessTokenRecord> findToken(const std::string& tokenHash) override;
    void deleteTokensExpiredBy(std::int64_t nowMs) override;

private:
    std::optional<UserRecord> findUserWhere(const std::string& condition, const std::string* key, std::int64_t id);

    // Borrowed, not owned: the connection must outlive this object, and writes made through it
    // belong to whatever transaction is open on it.
    SqliteConnection& db_;
};

} // namespace server
