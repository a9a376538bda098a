/*
 * Resolves an access token to its user in three steps: check the form, look up the SHA-256 digest
 * among the accounts, compare the expiry with the time. The static userIdFor does this inside a
 * transaction its caller already holds; userIdForToken opens a read on the store, supplies the
 * clock's time and returns the id as decimal text.
 */
#include "server/core/StoreTokenVerifier.hpp"

#include "server/core/SecretCompare.hpp"

namespace server {

bool StoreTokenVerifier::checkIsWellFormed(const std::string& accessToken)
{
    if (accessToken.size() != 64) {
        return false;
    }
    for (char c : accessToken) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> StoreTokenVerifier::userIdFor(StoreSession& session, const std::string& accessToken,
                                                          std::int64_t nowMs)
{
    if (!checkIsWellFormed(accessToken)) {
        return std::nullopt;
    }
    // Looked up by digest: a stolen copy of the table holds no usable token.
    const auto token = session.accounts().findToken(SecretCompare::sha256Hex(accessToken));
    // The expiry moment itself is too late: with expiresAtMs 1000, nowMs 999 passes and 1000 does
    // not.
    if (!token || token->expiresAtMs <= nowMs) {
        return std::nullopt;
    }
    return token->userId;
}

std::optional<std::string> StoreTokenVerifier::userIdForToken(const std::string& accessToken)
{
    std::optional<std::int64_t> userId;
    store_.read([&](StoreSession& session) { userId = userIdFor(session, accessToken, clock_.nowMs()); });
    if (!userId) {
        return std::nullopt;
    }
    return std::to_string(*userId);
}

} // namespace server
