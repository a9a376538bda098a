#pragma once

#include <optional>
#include <string>

namespace server {

// Asks the account network whose access token this is.
class TokenVerifier {
public:
    virtual ~TokenVerifier() = default;
    // The account-network user id of a valid, unexpired token; null otherwise
    // (also when the network cannot be asked).
    virtual std::optional<std::string> userIdForToken(const std::string& accessToken) = 0;
};

} // namespace server
