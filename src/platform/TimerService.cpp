#include "TimerService.hpp"

#include "HandlerFaults.hpp"

#include <algorithm>
#include <vector>

namespace platform {

TimerService::TimerId TimerService::start(std::int64_t periodMs, std::function<void()> onTick,
                                          std::source_location origin)
{
    TimerId id = nextId_++;
    periodMs = std::max<std::int64_t>(periodMs, 0);
    timers_[id] = Timer{periodMs, clock_.nowMs() + periodMs, pass_,
                        std::make_shared<std::function<void()>>(std::move(onTick)), origin};
    return id;
}

void TimerService::stop(TimerId id) { timers_.erase(id); }

bool TimerService::isRunning(TimerId id) const { return timers_.count(id) != 0; }

void TimerService::runDue()
{
    ++pass_;
    std::int64_t now = clock_.nowMs();
    struct Due {
        std::int64_t dueMs;
        TimerId id;
    };
    std::vector<Due> due;
    for (const auto& [id, timer] : timers_) {
        if (timer.dueMs <= now && timer.pass != pass_) {
            due.push_back({timer.dueMs, id});
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Due& l, const Due& r) { return l.dueMs != r.dueMs ? l.dueMs < r.dueMs : l.id < r.id; });
    for (const Due& d : due) {
        auto it = timers_.find(d.id);
        if (it == timers_.end()) {
            continue; // stopped by an earlier callback
        }
        Timer& timer = it->second;
        if (timer.periodMs > 0) {
            std::int64_t missed = (now - timer.dueMs) / timer.periodMs;
            timer.dueMs += (missed + 1) * timer.periodMs;
        } else {
            timer.dueMs = now;
        }
        std::shared_ptr<std::function<void()>> onTick = timer.onTick;
        HandlerFaults::call([&] { (*onTick)(); },
                            [origin = timer.origin, periodMs = timer.periodMs] {
                                return "timer started at " + HandlerFaults::where(origin) + " (every " +
                                       std::to_string(periodMs) + " ms)";
                            });
    }
}

std::int64_t TimerService::nextDueMs() const
{
    std::int64_t earliest = -1;
    for (const auto& [id, timer] : timers_) {
        if (earliest < 0 || timer.dueMs < earliest) {
            earliest = timer.dueMs;
        }
    }
    return earliest;
}

} // namespace platform
