#include "server/core/SignInLimiter.hpp"

namespace server {

bool SignInLimiter::checkIsLimited(StoreSession& session, const std::string& usernameKey, const std::string& address,
                                   std::int64_t nowMs) const
{
    const std::int64_t since = nowMs - settings_.failureWindowSeconds * 1000;
    return session.countSignInFailures(accountSubject(usernameKey), since) >= settings_.failuresPerAccount
        || session.countSignInFailures(addressSubject(address), since) >= settings_.failuresPerAddress;
}

void SignInLimiter::recordFailure(StoreSession& session, const std::string& usernameKey, const std::string& address,
                                  std::int64_t nowMs) const
{
    session.deleteSignInFailuresBefore(nowMs - settings_.failureWindowSeconds * 1000);
    session.insertSignInFailure(accountSubject(usernameKey), nowMs);
    session.insertSignInFailure(addressSubject(address), nowMs);
}

void SignInLimiter::recordSuccess(StoreSession& session, const std::string& usernameKey) const
{
    session.clearSignInFailures(accountSubject(usernameKey));
}

} // namespace server
