#pragma once

#include <string>

#include "server/core/Logger.hpp"
#include "server/core/TokenVerifier.hpp"

namespace server {

// Checks a token by asking the account network's profile endpoint, as the
// game does after sign-in; for deployments whose roles keep separate databases.
class HttpTokenVerifier : public TokenVerifier {
public:
    // baseUrl: the account network's scheme, host and port, e.g. "https://account.example".
    HttpTokenVerifier(std::string baseUrl, Logger& logger) : baseUrl_(std::move(baseUrl)), logger_(logger) {}
    std::optional<std::string> userIdForToken(const std::string& accessToken) override;

private:
    std::string baseUrl_;
    Logger& logger_;
};

} // namespace server
