#pragma once

#include <cstdint>

#include "server/core/Clock.hpp"
#include "server/core/TokenVerifier.hpp"
#include "server/store/Store.hpp"

namespace server {

// Checks tokens in the database the account network writes to: used when
// both roles share one database.
class StoreTokenVerifier : public TokenVerifier {
public:
    StoreTokenVerifier(Store& store, const Clock& clock) : store_(store), clock_(clock) {}
    std::optional<std::string> userIdForToken(const std::string& accessToken) override;

    // The user of a valid, unexpired token within an open transaction.
    static std::optional<std::int64_t> userIdFor(StoreSession& session, const std::string& accessToken,
                                                 std::int64_t nowMs);
    // The form of our tokens: 64 lower-case hexadecimal digits.
    static bool checkIsWellFormed(const std::string& accessToken);

private:
    Store& store_;
    const Clock& clock_;
};

} // namespace server
