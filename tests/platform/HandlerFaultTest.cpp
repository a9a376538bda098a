#include "PlatformFixture.hpp"

#include "platform/Clip.hpp"
#include "platform/HandlerFaults.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/MemoryHttpService.hpp"
#include "platform/MemoryNativeExtension.hpp"

#include "support/HandlerFaultCapture.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::test {
namespace {

// What a game handler reading an answer it did not expect throws.
void readMissingNumber()
{
    const nlohmann::json answer = nlohmann::json::parse(R"({"gold":null})");
    [[maybe_unused]] const int gold = answer.at("gold").get<int>();
}

class HandlerFaultTest : public RuntimeFixture {
protected:
    void SetUp() override
    {
        previousSink_ =
            log::setSink([this](log::Level level, const std::string& component, const std::string& message) {
                if (level == log::Level::ERROR) {
                    errors.push_back(component + ": " + message);
                }
            });
    }
    void TearDown() override { log::setSink(previousSink_); }

    // "platform/HandlerFaultTest.cpp:<line>", as origins name this file.
    static std::string here(int line) { return "platform/HandlerFaultTest.cpp:" + std::to_string(line); }

    testsupport::HandlerFaultCapture capture;
    std::vector<std::string> errors;

private:
    log::Sink previousSink_;
};

TEST_F(HandlerFaultTest, ATimerThatThrowsIsLoggedWithItsOriginAndTheLoopGoesOn)
{
    int faultyTicks = 0;
    int healthyTicks = 0;
    int frames = 0;
    const int line = __LINE__ + 1;
    runtime.timers().start(10, [&] {
        ++faultyTicks;
        readMissingNumber();
    });
    runtime.timers().start(10, [&] { ++healthyTicks; });
    runtime.addFrameListener([&] { ++frames; });

    step(3);
    EXPECT_EQ(faultyTicks, 3) << "the timer keeps its rhythm";
    EXPECT_EQ(healthyTicks, 3) << "the timer after it in the pass still runs";
    EXPECT_EQ(frames, 3) << "the rest of every tick runs";
    EXPECT_EQ(renderer.frames, 3);
    ASSERT_EQ(capture.faults.size(), 3u);
    EXPECT_EQ(capture.faults[0].origin, "timer started at " + here(line) + " (every 10 ms)");
    EXPECT_NE(capture.faults[0].cause.find("type must be number"), std::string::npos) << capture.faults[0].cause;
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0],
              "handler: timer started at " + here(line) + " (every 10 ms) threw: " + capture.faults[0].cause);
}

TEST_F(HandlerFaultTest, EveryKindOfHandlerTheLoopCallsIsCaughtAndNamed)
{
    MemoryHttpService http;
    MemoryNativeExtension native;
    MemoryAudioService audio;
    const auto silence = audio.addSilence("blip", 5);
    std::vector<Runtime::ListenerId> frameListeners; // taken away after their case
    std::vector<std::shared_ptr<Clip>> clips;        // likewise

    struct Case {
        std::string what;
        // Sets up a faulty handler and a healthy one of the same kind; calls healthy from the healthy one.
        std::function<void(const std::function<void()>& healthy)> arrange;
        std::string origin;
    };
    int line = 0;
    const std::vector<Case> cases = {
        {"frame script",
         [&](const std::function<void()>& healthy) {
             clips = {addToStage("Loop"), addToStage("Loop")};
             clips[0]->setFrameScript(1, [] { throw std::runtime_error("broken"); });
             clips[1]->setFrameScript(1, healthy);
         },
         "frame script of clip Loop at frame 1"},
        {"frame listener",
         [&](const std::function<void()>& healthy) {
             line = __LINE__ + 1;
             frameListeners.push_back(runtime.addFrameListener([] { throw std::runtime_error("broken"); }));
             frameListeners.push_back(runtime.addFrameListener(healthy));
         },
         "frame listener added at "},
        {"activation listener",
         [&](const std::function<void()>& healthy) {
             line = __LINE__ + 1;
             runtime.addActivationListener([](bool) { throw std::runtime_error("broken"); });
             runtime.addActivationListener([healthy](bool) { healthy(); });
             runtime.setActive(false);
         },
         "activation listener added at "},
        {"input listener",
         [&](const std::function<void()>& healthy) {
             runtime.stage().addEventListener(EventType::MOUSE_DOWN,
                                              [](InputEvent&) { throw std::runtime_error("broken"); });
             runtime.stage().addEventListener(EventType::MOUSE_DOWN, [healthy](InputEvent&) { healthy(); });
             runtime.pointerDown(5, 5);
         },
         "MOUSE_DOWN listener on \"stage\""},
        {"posted work",
         [&](const std::function<void()>& healthy) {
             line = __LINE__ + 1;
             runtime.post([] { throw std::runtime_error("broken"); });
             runtime.post(healthy);
         },
         "posted work from "},
        {"the back key's default action",
         [&](const std::function<void()>& healthy) {
             runtime.onBackKeyDefault = [] { throw std::runtime_error("broken"); };
             runtime.keyDown(KeyCode::BACK);
             runtime.post(healthy);
         },
         "the back key's default action"},
        {"request completion",
         [&](const std::function<void()>& healthy) {
             HttpRequest request;
             request.method = HttpMethod::POST;
             request.url = "http://game.test/getSkeletonData?secureKey=hidden";
             http.send(request, [](const HttpResponse&) { throw std::runtime_error("broken"); });
             http.send(request, [healthy](const HttpResponse&) { healthy(); });
             http.answer(http.lastIndex() - 1, "{}");
             http.answer(http.lastIndex(), "{}");
         },
         "completion of POST http://game.test/getSkeletonData"},
        {"native answer",
         [&](const std::function<void()>& healthy) {
             native.connect("corvaneengine.nativebridge.NativeBridge", [healthy](const std::string& code) {
                 if (code == "PURCHASE") {
                     throw std::runtime_error("broken");
                 }
                 healthy();
             });
             native.sendStatus("PURCHASE");
             native.sendStatus("PUSH");
         },
         "native answer \"PURCHASE\""},
        {"sound completion",
         [&](const std::function<void()>& healthy) {
             audio.onComplete(audio.play(silence), [] { throw std::runtime_error("broken"); });
             audio.onComplete(audio.play(silence), healthy);
             audio.advance(10);
         },
         "completion of sound voice "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        capture.faults.clear();
        errors.clear();
        line = 0;
        int healthyRuns = 0;
        c.arrange([&] { ++healthyRuns; });
        step(1);
        EXPECT_EQ(healthyRuns, 1);
        ASSERT_EQ(capture.faults.size(), 1u);
        const std::string& origin = capture.faults[0].origin;
        EXPECT_EQ(origin.rfind(c.origin, 0), 0u) << origin;
        if (line != 0) {
            EXPECT_EQ(origin, c.origin + here(line));
        }
        EXPECT_EQ(capture.faults[0].cause, "broken");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "handler: " + origin + " threw: broken");
        EXPECT_EQ(errors[0].find("hidden"), std::string::npos) << "no query string in the log";
        for (const auto& clip : clips) {
            runtime.stage().removeChild(clip.get());
        }
        clips.clear();
        for (Runtime::ListenerId id : frameListeners) {
            runtime.removeListener(id);
        }
        frameListeners.clear();
    }
}

TEST_F(HandlerFaultTest, AThrowThatIsNoStandardExceptionIsCaughtToo)
{
    runtime.post([] { throw 42; });
    step(1);
    ASSERT_EQ(capture.faults.size(), 1u);
    EXPECT_EQ(capture.faults[0].cause, "an exception that is no std::exception");
}

// Without a capture, the hook the test programs install fails the running test.
TEST(HandlerFaultHookTest, AFaultOutsideACaptureFailsTheRunningTest)
{
    EXPECT_NONFATAL_FAILURE(
        platform::HandlerFaults::report("a test's handler", std::make_exception_ptr(std::runtime_error("broken"))),
        "a test's handler threw: broken");
}

} // namespace
} // namespace platform::test
