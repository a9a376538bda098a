/*
 * Reads and writes the users and access_tokens tables with one SQL text per operation, which
 * prepare() adapts to the database of the connection type. Both user lookups share one SELECT, so
 * its column list and row reader are used in a single place. Nothing here opens or commits a
 * transaction: what is written lasts only if the surrounding one commits.
 */
#include "server/store/rows/SqlAccountRows.hpp"

#include "server/store/RecordColumns.hpp"
#include "server/store/rows/SqlDialect.hpp"

namespace server {

template <SqlConnection Connection>
std::optional<std::int64_t> SqlAccountRows<Connection>::insertUser(const UserRecord& user)
{
    // The unique key decides a race between two joins with one ID, not a prior lookup.
    auto st = prepare(db_, "INSERT INTO users (username, username_key, password_hash, email, nickname, language, "
                           "created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (username_key) DO NOTHING "
                           "RETURNING id");
    // The id in the record is not bound, because the database assigns it and RETURNING hands it
    // back. The username key is stored exactly as given, so it must already be lower case here.
    st.bind(1, user.username).bind(2, user.usernameKey).bind(3, user.passwordHash).bind(4, user.email);
    st.bind(5, user.nickname).bind(6, user.language).bind(7, user.createdAtMs);
    // No row means the conflict clause skipped the insert: with key "anna" stored, a join as
    // "Anna" under the same key gets nullopt, not a StoreError.
    if (!st.step()) {
        return std::nullopt;
    }
    return st.int64(0);
}

// The condition is pasted into the SQL, so it must be fixed text with ?1 as its only parameter. A
// non-null key is bound there and id is ignored; with a null key, id is bound.
template <SqlConnection Connection>
std::optional<UserRecord> SqlAccountRows<Connection>::findUserWhere(const std::string& condition,
                                                                    const std::string* key, std::int64_t id)
{
    auto st = prepare(db_, "SELECT " + columns::USER + " FROM users WHERE " + condition);
    if (key != nullptr) {
        st.bind(1, std::string_view(*key));
    } else {
        st.bind(1, id);
    }
    if (!st.step()) {
        return std::nullopt;
    }
    return columns::readUser(st);
}

template <SqlConnection Connection>
std::optional<UserRecord> SqlAccountRows<Connection>::findUser(std::int64_t id)
{
    return findUserWhere("id = ?1", nullptr, id);
}

template <SqlConnection Connection>
std::optional<UserRecord> SqlAccountRows<Connection>::findUserByUsernameKey(const std::string& usernameKey)
{
    return findUserWhere("username_key = ?1", &usernameKey, 0);
}

template <SqlConnection Connection>
void SqlAccountRows<Connection>::insertToken(const AccessTokenRecord& token)
{
    auto st =
        prepare(db_, "INSERT INTO access_tokens (token_hash, user_id, client_id, expires_at) VALUES (?1, ?2, ?3, ?4)");
    st.bind(1, token.tokenHash).bind(2, token.userId).bind(3, token.clientId).bind(4, token.expiresAtMs);
    st.run();
}

template <SqlConnection Connection>
std::optional<AccessTokenRecord> SqlAccountRows<Connection>::findToken(const std::string& tokenHash)
{
    auto st =
        prepare(db_, "SELECT token_hash, user_id, client_id, expires_at FROM access_tokens WHERE token_hash = ?1");
    st.bind(1, tokenHash);
    if (!st.step()) {
        return std::nullopt;
    }
    // Expiry plays no part in the lookup: a token past its time is still returned until it is
    // deleted, with expiresAtMs for comparison.
    return AccessTokenRecord{st.text(0), st.int64(1), st.text(2), st.int64(3)};
}

template <SqlConnection Connection>
void SqlAccountRows<Connection>::deleteTokensExpiredBy(std::int64_t nowMs)
{
    // The bound is inclusive: at nowMs 5000 a token expiring at 5000 goes and one expiring at 5001
    // stays.
    auto st = prepare(db_, "DELETE FROM access_tokens WHERE expires_at <= ?1");
    st.bind(1, nowMs);
    st.run();
}

template class SqlAccountRows<SqliteConnection>;
template class SqlAccountRows<PgConnection>;

} // namespace server
