#include "platform/TimerService.hpp"
#include "platform/Clock.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::test {
namespace {

class TimerServiceTest : public ::testing::Test {
protected:
    ManualClock clock{1000};
    TimerService timers{clock};
    std::vector<std::string> log;
};

TEST_F(TimerServiceTest, FirstTickComesOnePeriodAfterStartThenRepeats)
{
    auto id = timers.start(100, [&] { log.push_back("t"); });
    EXPECT_EQ(timers.nextDueMs(), 1100);
    clock.advance(99);
    timers.runDue();
    EXPECT_TRUE(log.empty());
    clock.advance(1);
    timers.runDue();
    timers.runDue();
    EXPECT_EQ(log.size(), 1u) << "once per due tick";
    clock.advance(100);
    timers.runDue();
    EXPECT_EQ(log.size(), 2u);
    timers.stop(id);
    EXPECT_FALSE(timers.isRunning(id));
    clock.advance(100);
    timers.runDue();
    EXPECT_EQ(log.size(), 2u);
    timers.stop(id); // stopping twice is harmless
    EXPECT_EQ(timers.nextDueMs(), -1);
}

TEST_F(TimerServiceTest, DueTicksRunInOrderOfDueTimeThenOfStart)
{
    timers.start(30, [&] { log.push_back("thirty"); });
    timers.start(20, [&] { log.push_back("twenty"); });
    timers.start(30, [&] { log.push_back("thirty again"); });
    clock.advance(30);
    timers.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"twenty", "thirty", "thirty again"}));
}

TEST_F(TimerServiceTest, TimersStartedInAPassWaitAndTimersStoppedInAPassDoNotRun)
{
    TimerService::TimerId victim = 0;
    timers.start(10, [&] {
        log.push_back("first");
        timers.stop(victim);
        if (log.size() == 1) {
            timers.start(0, [&] { log.push_back("started in pass"); });
        }
    });
    victim = timers.start(10, [&] { log.push_back("victim"); });
    clock.advance(10);
    timers.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    timers.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "started in pass"})) << "a period-0 timer fires at the next pass";
    timers.runDue();
    EXPECT_EQ(log.back(), "started in pass") << "and once in every pass after";
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TimerServiceTest, AClockJumpingFarAheadGivesOneTickAndKeepsTheRhythm)
{
    int ticks = 0;
    timers.start(10, [&] { ++ticks; });
    clock.advance(1000);
    timers.runDue();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timers.nextDueMs(), 2010);
    timers.runDue();
    EXPECT_EQ(ticks, 1);
    clock.advance(10);
    timers.runDue();
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerServiceTest, ACallbackMayStopItsOwnTimer)
{
    TimerService::TimerId self = 0;
    self = timers.start(5, [&] {
        timers.stop(self);
        log.push_back("once");
    });
    clock.advance(20);
    timers.runDue();
    clock.advance(20);
    timers.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"once"}));
    EXPECT_EQ(timers.count(), 0u);
}

} // namespace
} // namespace platform::test
