#pragma once

#include <cstdint>

namespace server {

// The server's only source of time. main uses SystemClock; tests move a manual clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch; stored in the database, so it must be wall time.
    virtual std::int64_t nowMs() const = 0;
};

} // namespace server
