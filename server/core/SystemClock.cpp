/*
 * Gives wall-clock time in whole milliseconds, so it can jump when the system time is adjusted.
 */
#include "server/core/SystemClock.hpp"

#include <chrono>

namespace server {

std::int64_t SystemClock::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace server
