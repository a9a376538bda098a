/*
 * Resolves an access token to a user id with one form POST, and keeps two failures apart. It
 * throws when the account network gave no verdict (no response, or a status of 500 and above), and
 * returns nullopt when an answer came but names no user.
 */
#include "server/api/HttpTokenVerifier.hpp"

#include <stdexcept>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "protocol/FormEncoding.hpp"

namespace server {

std::optional<std::string> HttpTokenVerifier::userIdForToken(const std::string& accessToken)
{
    httplib::Client client(baseUrl_);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(5, 0);
    const auto body = protocol::FormEncoding::encode({{"access_token", accessToken}});
    const auto res = client.Post("/oauth/me", body, "application/x-www-form-urlencoded");
    if (!res) {
        logger_.error("tokenCheck.unreachable", {{"error", httplib::to_string(res.error())}});
        throw std::runtime_error("account network unreachable");
    }
    if (res->status >= 500) {
        throw std::runtime_error("account network failed with status " + std::to_string(res->status));
    }
    if (res->status != 200) {
        return std::nullopt;
    }
    // With exceptions off, a malformed body becomes a discarded value, which is not an object and
    // so ends as nullopt.
    const auto json = nlohmann::json::parse(res->body, nullptr, false);
    if (!json.is_object() || !json.contains("id")) {
        return std::nullopt;
    }
    const auto& id = json["id"];
    if (id.is_string()) {
        return id.get<std::string>();
    }
    // A numeric id becomes its decimal text, so 42 and "42" name the same user.
    if (id.is_number_integer()) {
        return std::to_string(id.get<std::int64_t>());
    }
    return std::nullopt;
}

} // namespace server
