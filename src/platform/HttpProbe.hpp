#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A blocking GET for the program's own start, before the loop runs (whether a
// local server answers); never for the game's requests.
class HttpProbe {
public:
    HttpProbe() = delete;

    // The HTTP status of url's answer, or 0 when none came within timeoutMs (nothing listens,
    // no connection, a time-out).
    static int getStatus(const std::string& url, std::int64_t timeoutMs);
};

} // namespace platform
