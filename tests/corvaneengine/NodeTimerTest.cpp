/*
 * Pins down when the timers behind Node's delay and interval run and how they end. Times are given
 * in seconds, become whole milliseconds, and are driven by step() on a clock the tests control. An
 * interval can be stopped from inside its callback or by the function interval() returns, and
 * timers of a removed or destroyed node end without calling back. The runtime's timer count shows
 * when a timer is really gone.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"

#include <functional>

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;
using enginetest::EngineTest;

namespace {

class NodeTimerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        node = std::make_shared<Node>();
    }
    std::shared_ptr<Node> node;
};

TEST_F(NodeTimerTest, DelayPeriodsRoundToWholeMillisecondsHalvesUp)
{
    struct Case {
        double seconds;
        int expectedMs;
    };
    // In milliseconds 0.5 becomes 1 and 1.5 becomes 2, while 0.4 becomes 0 and 2.4 becomes 2.
    const Case cases[] = {{0.0005, 1}, {0.0004, 0}, {0.0015, 2}, {0.0024, 2}, {0.25, 250}, {1.0, 1000}};
    for (const Case& c : cases) {
        int calls = 0;
        node->delay(c.seconds, [&] { ++calls; });
        // Each timer's first tick comes one period after the call, never in the frame of the call.
        if (c.expectedMs > 0) {
            step(c.expectedMs - 1);
            EXPECT_EQ(calls, 0) << c.seconds;
        }
        // Completes the period exactly. For the period of 0 it is simply the first pass after the
        // call.
        step(1);
        EXPECT_EQ(calls, 1) << c.seconds;
        step(5000);
        EXPECT_EQ(calls, 1) << c.seconds << ": a delay runs once";
    }
}

TEST_F(NodeTimerTest, ZeroDelayFromATimerRunsAtTheNextPassNotDuringIt)
{
    int calls = 0;
    // The inner delay is due at once but is created while timers are being run. It has to wait for
    // another pass, which step(0) gives without moving the clock.
    node->delay(0.01, [&] { node->delay(0, [&] { ++calls; }); });
    step(10);
    EXPECT_EQ(calls, 0);
    step(0);
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeTimerTest, DelayOfARemovedOrDroppedNodeIsNotCalled)
{
    int calls = 0;
    node->delay(0.1, [&] { ++calls; });
    node->remove();
    auto dropped = std::make_shared<Node>();
    dropped->delay(0.1, [&] { ++calls; });
    dropped.reset();
    // Passes the 100 ms of both delays, so each timer has come due and been discarded without a
    // call.
    step(200);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(runtime->timers().count(), 0u);
}

TEST_F(NodeTimerTest, IntervalStopsFromInsideAfterTheThirdCall)
{
    int calls = 0;
    node->interval(0.1, [&](const std::function<void()>& stop) {
        if (++calls == 3) {
            stop();
            stop(); // again: nothing
        }
    });
    // Ten periods leave room for seven more calls if stopping had failed.
    for (int i = 0; i < 10; ++i) {
        step(100);
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(runtime->timers().count(), 0u);
}

TEST_F(NodeTimerTest, IntervalStopsFromOutsideAndAtItsFirstTickAfterRemoval)
{
    int calls = 0;
    auto stop = node->interval(0.05, [&](const std::function<void()>&) { ++calls; });
    step(50);
    step(50);
    EXPECT_EQ(calls, 2);
    stop();
    // Stopping twice is allowed; the second call finds nothing to end.
    stop();
    step(50);
    EXPECT_EQ(calls, 2);

    int other = 0;
    node->interval(0.05, [&](const std::function<void()>&) { ++other; });
    step(50);
    node->remove();
    // Removing the node does not take the interval's timer away at once. It stays until its next
    // tick, which sees the removal and ends it without calling back, so other remains 1.
    EXPECT_EQ(runtime->timers().count(), 1u);
    step(50);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(runtime->timers().count(), 0u);
}

TEST_F(NodeTimerTest, StopFunctionOutlivingItsRuntimeDoesNothing)
{
    auto stop = node->interval(0.05, [](const std::function<void()>&) {});
    restart();
    // The timer belonged to the runtime before the restart, so the function must not reach into
    // it. There is no value to compare: getting past this call is the result.
    stop();
    SUCCEED();
}

} // namespace
