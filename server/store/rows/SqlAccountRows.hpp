/*
 * Gives both databases one implementation of the account operations, with the connection type
 * fixed at compile time and callers able to work through the AccountRows interface.
 */
#pragma once

#include "server/store/AccountRows.hpp"
#include "server/store/PgConnection.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/rows/SqlStatement.hpp"

namespace server {

// AccountRows on one connection of either store, inside the transaction its store opened.
template <SqlConnection Connection>
class SqlAccountRows : public AccountRows {
public:
    explicit SqlAccountRows(Connection& connection) : db_(connection) {}

    std::optional<std::int64_t> insertUser(const UserRecord& user) override;
    std::optional<UserRecord> findUser(std::int64_t id) override;
    std::optional<UserRecord> findUserByUsernameKey(const std::string& usernameKey) override;
    void insertToken(const AccessTokenRecord& token) override;
    std::optional<AccessTokenRecord> findToken(const std::string& tokenHash) override;
    void deleteTokensExpiredBy(std::int64_t nowMs) override;

private:
    // Serves both public lookups; condition becomes part of the SQL text, so never pass user input
    // in it.
    std::optional<UserRecord> findUserWhere(const std::string& condition, const std::string* key, std::int64_t id);

    // Borrowed, not owned: the connection must outlive this object.
    Connection& db_;
};

// The member bodies are compiled in the source file; another connection type needs a line both
// here and there.
extern template class SqlAccountRows<SqliteConnection>;
extern template class SqlAccountRows<PgConnection>;

} // namespace server
