#pragma once

#include <string>

#include <httplib.h>

namespace server {

// Who sent a request, for rate limits and the log.
class ClientAddress {
public:
    // The peer's address; behind a trusted proxy, the last address that
    // proxy appended to X-Forwarded-For.
    static std::string of(const httplib::Request& req, bool isForwardedForTrusted);
};

} // namespace server
