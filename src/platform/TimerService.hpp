#pragma once

#include "Clock.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <source_location>
#include <vector>

namespace platform {

// Repeating millisecond timers driven by the loop's clock. A timer's first
// tick comes one period after it starts, never within the pass that started it
// (a period of 0 ticks once in every later pass). A timer runs at most once
// per pass: when the clock has jumped over several periods it ticks once and
// its next tick is the first one of its rhythm after now, so a stalled loop
// does not cause a burst of ticks. A callback that throws is logged with
// where its timer was started (HandlerFaults), and the pass goes on.
class TimerService {
public:
    using TimerId = std::uint64_t;
    explicit TimerService(const Clock& clock) : clock_(clock) {}

    TimerId start(std::int64_t periodMs, std::function<void()> onTick,
                  std::source_location origin = std::source_location::current());
    void stop(TimerId id); // unknown or stopped ids are ignored
    bool isRunning(TimerId id) const;
    // Runs every due tick in order of due time (ties in order of start);
    // timers started during the pass wait for a later pass; a timer stopped by
    // an earlier callback of the pass does not run.
    void runDue();
    std::size_t count() const { return timers_.size(); }
    // The due time of the earliest timer, or -1.
    std::int64_t nextDueMs() const;

private:
    struct Timer {
        std::int64_t periodMs;
        std::int64_t dueMs;
        std::uint64_t pass;                            // the pass in which it was started
        std::shared_ptr<std::function<void()>> onTick; // shared: a callback may stop its own timer
        std::source_location origin;                   // the code that started it
    };
    const Clock& clock_;
    std::map<TimerId, Timer> timers_;
    TimerId nextId_ = 1;
    std::uint64_t pass_ = 0;
};

} // namespace platform
