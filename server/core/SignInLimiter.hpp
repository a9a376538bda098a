#pragma once

#include <cstdint>
#include <string>

#include "server/core/ServerSettings.hpp"
#include "server/store/StoreSession.hpp"

namespace server {

// Counts failed sign-ins per account and per address in a sliding window; the
// counters live in the database so that every server process sees them.
class SignInLimiter {
public:
    explicit SignInLimiter(const ServerSettings& settings) : settings_(settings) {}

    // Too many failures of this account or from this address within the window.
    bool checkIsLimited(StoreSession& session, const std::string& usernameKey, const std::string& address,
                        std::int64_t nowMs) const;
    void recordFailure(StoreSession& session, const std::string& usernameKey, const std::string& address,
                       std::int64_t nowMs) const;
    // A right password clears the account's failures (not the address's).
    void recordSuccess(StoreSession& session, const std::string& usernameKey) const;

    static constexpr const char* ACCOUNT_KIND = "account";
    static constexpr const char* ADDRESS_KIND = "address";
    static std::string accountSubject(const std::string& usernameKey)
    {
        return std::string(ACCOUNT_KIND) + ":" + usernameKey.substr(0, 128);
    }
    static std::string addressSubject(const std::string& address) { return std::string(ADDRESS_KIND) + ":" + address; }

private:
    const ServerSettings& settings_;
};

} // namespace server
