/*
 * Reads the steady clock, so system time changes never move it backwards.
 */
#include "Clock.hpp"

#include <chrono>

namespace platform {

std::int64_t WallClock::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace platform
