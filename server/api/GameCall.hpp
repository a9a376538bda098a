#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "protocol/FormFields.hpp"
#include "server/api/FieldReader.hpp"
#include "server/core/GameServices.hpp"

namespace server {

// One request to a game-server operation, its fields already opened, and
// the ways a handler answers it.
class GameCall {
public:
    GameCall(const GameServices& services, const httplib::Request& request, const protocol::FormFields& fields,
             httplib::Response& response)
        : services_(services), request_(request), reader_(fields), response_(response)
    {}

    const GameServices& services() const { return services_; }
    const FieldReader& fields() const { return reader_; }
    const std::string& path() const { return request_.path; }
    // The caller's address, for rate limits and the log.
    std::string clientAddress() const;

    // The caller's claimed identity, not yet checked against the store.
    struct Caller {
        std::int64_t id = 0;
        std::string secureKey;
    };
    // "skeletonId" and "secureKey"; none, with the call refused, when either is missing or malformed.
    std::optional<Caller> readCaller();

    void answer(const nlohmann::json& value, int status = 200);
    // JSON null; the reason goes to the log only.
    void refuse(const std::string& reason);
    // JSON null to a caller whose skeleton id and secure key do not hold.
    void refuseCaller(std::int64_t skeletonId);
    // JSON null with status 429 to an address over a rate limit.
    void refuseLimited(const char* event, std::int64_t retryAfterSeconds);

private:
    const GameServices& services_;
    const httplib::Request& request_;
    FieldReader reader_;
    httplib::Response& response_;
};

} // namespace server
