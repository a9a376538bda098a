#pragma once

#include "Clock.hpp"

namespace platform {

// The calendar time, in milliseconds since the Unix epoch; it may step when
// the system's time is set. For time stamps that leave the process, never
// for measuring intervals (that is WallClock's job).
class UnixClock : public Clock {
public:
    std::int64_t nowMs() const override;
};

} // namespace platform
