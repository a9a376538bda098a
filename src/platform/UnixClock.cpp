#include "UnixClock.hpp"

#include <chrono>

namespace platform {

std::int64_t UnixClock::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace platform
