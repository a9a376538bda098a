#include "PlatformFixture.hpp"

#include "platform/SystemService.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::test {
namespace {

class RuntimeTest : public RuntimeFixture {};

TEST_F(RuntimeTest, IsCurrentWhileItLives)
{
    EXPECT_TRUE(Runtime::exists());
    EXPECT_EQ(&Runtime::current(), &runtime);
}

TEST_F(RuntimeTest, ATickRunsTimersThenInputThenClipsThenFrameListenersThenRendering)
{
    std::vector<std::string> log;
    runtime.timers().start(10, [&] { log.push_back("timer"); });
    runtime.stage().addEventListener(EventType::MOUSE_DOWN, [&](InputEvent&) { log.push_back("pointer"); });
    runtime.stage().addEventListener(EventType::KEY_DOWN, [&](InputEvent&) { log.push_back("key"); });
    auto loop = addToStage("Loop");
    loop->setFrameScript(1, [&] { log.push_back("clip"); }); // entered as the clip starts
    runtime.addFrameListener([&] { log.push_back("frame " + std::to_string(renderer.frames)); });

    // Arrival order holds between input and posted work.
    runtime.pointerDown(1, 1);
    runtime.post([&] { log.push_back("posted"); });
    runtime.keyDown('A');
    clock.advance(16);
    runtime.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "pointer", "posted", "key", "clip", "frame 0"}));
    EXPECT_EQ(renderer.frames, 1);
}

TEST_F(RuntimeTest, WorkQueuedWhileTheQueueRunsWaitsForTheNextTick)
{
    std::vector<int> log;
    runtime.post([&] {
        log.push_back(1);
        runtime.post([&] { log.push_back(2); });
    });
    step();
    EXPECT_EQ(log, (std::vector<int>{1}));
    step();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST_F(RuntimeTest, FrameListenersSeeAddsAndRemovalsDuringTheWalk)
{
    std::vector<std::string> log;
    Runtime::ListenerId second = 0;
    bool isFirstWalk = true;
    runtime.addFrameListener([&] {
        log.push_back("first");
        if (isFirstWalk) {
            isFirstWalk = false;
            runtime.removeListener(second);
            runtime.addFrameListener([&] { log.push_back("added"); });
        }
    });
    second = runtime.addFrameListener([&] { log.push_back("second"); });
    Runtime::ListenerId self = 0;
    self = runtime.addFrameListener([&] {
        log.push_back("self-removing");
        runtime.removeListener(self);
    });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self-removing", "added"}));
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST_F(RuntimeTest, EveryActivationChangeIsDeliveredInOrder)
{
    std::vector<bool> heard;
    runtime.addActivationListener([&](bool isActive) { heard.push_back(isActive); });
    runtime.setActive(false);
    runtime.setActive(false);
    runtime.setActive(true);
    EXPECT_TRUE(heard.empty());
    step();
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(runtime.isActive());
}

TEST_F(RuntimeTest, DesktopExitAsksTheRuntimeToQuit)
{
    DesktopSystemService desktop;
    desktop.exit(3);
    EXPECT_TRUE(runtime.isQuitRequested);
    EXPECT_EQ(runtime.quitStatus, 3);
}

} // namespace
} // namespace platform::test
