#pragma once

#include <optional>
#include <string>

namespace server {

// Asks the account network whose access token this is.
class TokenVerifier {
public:
    virtual ~TokenVerifier() = default;
    // The account-network user id of a valid, unexpired token; null otherwise.
    // Throws when the network cannot tell (unreachable, or failing itself):
    // that is a fault of ours, never the caller's refusal.
    virtual std::optional<std::string> userIdForToken(const std::string& accessToken) = 0;
};

} // namespace server
