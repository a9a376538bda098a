#pragma once

#include <atomic>

#include "server/core/Clock.hpp"

namespace servertest {

// The server's clock under the test's hand; read from server threads, hence atomic.
class TestClock : public server::Clock {
public:
    std::int64_t nowMs() const override { return now_.load(); }
    void advance(std::int64_t ms) { now_ += ms; }

private:
    std::atomic<std::int64_t> now_ = 1'700'000'000'000;
};

} // namespace servertest
