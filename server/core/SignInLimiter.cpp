/*
 * Stores each failed sign-in as a timed entry under two subjects, the account and the address, and
 * limits a sign-in as soon as either one reaches its maximum.
 */
#include "server/core/SignInLimiter.hpp"

namespace server {

bool SignInLimiter::checkIsLimited(StoreSession& session, const std::string& usernameKey, const std::string& address,
                                   std::int64_t nowMs) const
{
    // The setting is in seconds and the entries in milliseconds: 900 seconds reach back 900000 ms.
    const std::int64_t since = nowMs - settings_.failureWindowSeconds * 1000;
    // With a maximum of 5, five failures on record already limit the sixth try.
    return session.limits().count(accountSubject(usernameKey), since) >= settings_.failuresPerAccount ||
           session.limits().count(addressSubject(address), since) >= settings_.failuresPerAddress;
}

void SignInLimiter::recordFailure(StoreSession& session, const std::string& usernameKey, const std::string& address,
                                  std::int64_t nowMs) const
{
    const std::int64_t before = nowMs - settings_.failureWindowSeconds * 1000;
    // Clears by kind, so expired entries of other accounts and addresses go too.
    session.limits().deleteBefore(ACCOUNT_KIND, before);
    session.limits().deleteBefore(ADDRESS_KIND, before);
    session.limits().insert(accountSubject(usernameKey), nowMs);
    session.limits().insert(addressSubject(address), nowMs);
}

void SignInLimiter::recordSuccess(StoreSession& session, const std::string& usernameKey) const
{
    session.limits().clear(accountSubject(usernameKey));
}

} // namespace server
