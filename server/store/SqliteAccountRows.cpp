/*
 * Keeps users and their access tokens in two tables, using statements prepared on a connection it
 * shares with its creator. Both user lookups pass through findUserWhere, so a row is turned into a
 * UserRecord in one place. Tokens are looked up by hash alone: findToken still returns an expired
 * one until deleteTokensExpiredBy has removed it.
 */
#include "server/store/SqliteAccountRows.hpp"

#include "server/store/RecordColumns.hpp"

namespace server {

std::optional<std::int64_t> SqliteAccountRows::insertUser(const UserRecord& user)
{
    // The unique key decides a race between two joins with one ID, not a prior lookup.
    auto st =
        db_.prepare("INSERT INTO users (username, username_key, password_hash, email, nickname, language, created_at) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (username_key) DO NOTHING");
    st.bind(1, user.username).bind(2, user.usernameKey).bind(3, user.passwordHash).bind(4, user.email);
    st.bind(5, user.nickname).bind(6, user.language).bind(7, user.createdAtMs);
    st.run();
    auto changes = db_.prepare("SELECT changes()");
    changes.step();
    // Zero means the username key was taken. This must be tested before lastInsertId, which after
    // a skipped insert would still give the id of some earlier one.
    if (changes.int64(0) == 0) {
        return std::nullopt;
    }
    return db_.lastInsertId();
}

// The condition is pasted into the SQL, so it must be fixed text with exactly one placeholder. A
// non-null key is bound there as text and id is then ignored; a null key binds id.
std::optional<UserRecord> SqliteAccountRows::findUserWhere(const std::string& condition, const std::string* key,
                                                           std::int64_t id)
{
    auto st = db_.prepare("SELECT " + columns::USER + " FROM users WHERE " + condition);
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

std::optional<UserRecord> SqliteAccountRows::findUser(std::int64_t id) { return findUserWhere("id = ?", nullptr, id); }

std::optional<UserRecord> SqliteAccountRows::findUserByUsernameKey(const std::string& usernameKey)
{
    return findUserWhere("username_key = ?", &usernameKey, 0);
}

void SqliteAccountRows::insertToken(const AccessTokenRecord& token)
{
    auto st = db_.prepare("INSERT INTO access_tokens (token_hash, user_id, client_id, expires_at) VALUES (?, ?, ?, ?)");
    st.bind(1, token.tokenHash).bind(2, token.userId).bind(3, token.clientId).bind(4, token.expiresAtMs);
    st.run();
}

std::optional<AccessTokenRecord> SqliteAccountRows::findToken(const std::string& tokenHash)
{
    auto st = db_.prepare("SELECT token_hash, user_id, client_id, expires_at FROM access_tokens WHERE token_hash = ?");
    st.bind(1, tokenHash);
    if (!st.step()) {
        return std::nullopt;
    }
    return AccessTokenRecord{st.text(0), st.int64(1), st.text(2), st.int64(3)};
}

void SqliteAccountRows::deleteTokensExpiredBy(std::int64_t nowMs)
{
    // The bound is inclusive: a token that expires at 1000 is deleted when nowMs is 1000.
    auto st = db_.prepare("DELETE FROM access_tokens WHERE expires_at <= ?");
    st.bind(1, nowMs);
    st.run();
}

} // namespace server
