#pragma once

#include <atomic>
#include <cstdint>

#include "server/core/Clock.hpp"

namespace loopbacktest {

// The server's clock under the test's hand; read from the server's worker threads, hence atomic.
class ManualServerClock : public server::Clock {
public:
    std::int64_t nowMs() const override { return now_.load(); }
    void advance(std::int64_t ms) { now_ += ms; }

private:
    std::atomic<std::int64_t> now_ = 1'700'000'000'000;
};

} // namespace loopbacktest
