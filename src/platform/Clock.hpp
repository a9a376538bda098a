#pragma once

#include <cstdint>

namespace platform {

// The only source of time. The program's entry point uses WallClock; tests
// use ManualClock and move it on explicitly.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0; // milliseconds since an arbitrary start
};

class WallClock : public Clock {
public:
    std::int64_t nowMs() const override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 1000) : now_(startMs) {}
    std::int64_t nowMs() const override { return now_; }
    void advance(std::int64_t ms) { now_ += ms; }
    void set(std::int64_t ms) { now_ = ms; }

private:
    std::int64_t now_;
};

} // namespace platform
