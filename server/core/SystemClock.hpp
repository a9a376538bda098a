/*
 * Declares the Clock that reads the operating system's time and holds no state.
 */
#pragma once

#include "server/core/Clock.hpp"

namespace server {

class SystemClock : public Clock {
public:
    std::int64_t nowMs() const override;
};

} // namespace server
