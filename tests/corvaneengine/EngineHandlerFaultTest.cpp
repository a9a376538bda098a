/*
 * Checks that an exception thrown by one handler is caught, reported with its origin and kept from
 * stopping the handlers beside it. Each case registers a handler that throws next to a healthy
 * one, or follows it with a healthy request, then ticks the runtime. It compares what ran with the
 * faults gathered in capture. The origin text tells a maintainer where the handler was added or
 * which request it belonged to.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Request.hpp"
#include "corvaneengine/Symbol.hpp"

#include "platform/MemoryHttpService.hpp"

#include "support/HandlerFaultCapture.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::Node;
using corvaneengine::Request;

namespace {

// What a game handler reading an answer it did not expect throws.
void readMissingNumber()
{
    // "many" is a string, so get<int>() throws the JSON library's type_error 302, the number
    // looked for in the log below.
    const nlohmann::json answer = nlohmann::json::parse(R"({"gold":"many"})");
    [[maybe_unused]] const int gold = answer.at("gold").get<int>();
}

// Callers pass __LINE__ + 1, so the variable holding it must stay directly above the registering
// call; a line put between them breaks the expected origin.
std::string here(int line) { return "corvaneengine/EngineHandlerFaultTest.cpp:" + std::to_string(line); }

class EngineHandlerFaultTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        // The base class starts an engine without HTTP. It has to be stopped before another one is
        // started over the in-memory service.
        EngineTest::SetUp();
        stopEngine();
        startWith(enginetest::makeLibrary(), &http);
    }
    // The origins of the faults seen, emptied.
    std::vector<std::string> takeOrigins()
    {
        std::vector<std::string> origins;
        for (const auto& fault : capture.faults) {
            origins.push_back(fault.origin);
        }
        capture.faults.clear();
        return origins;
    }

    // Derived members are destroyed before the base fixture's runtime, which was given this
    // object's address. The runtime must therefore already be stopped in TearDown().
    platform::MemoryHttpService http;
    testsupport::HandlerFaultCapture capture;
};

// Two steps give four calls, which shows that a handler stays registered after it throws and
// reports a fault every time.
TEST_F(EngineHandlerFaultTest, AFaultyFrameFunctionLeavesTheOthersRunning)
{
    std::vector<std::string> calls;
    const int line = __LINE__ + 1;
    CorvaneEngine::addFrameFunc([&](double) {
        calls.push_back("faulty");
        readMissingNumber();
    });
    CorvaneEngine::addFrameFunc([&](double) { calls.push_back("healthy"); });
    step();
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"faulty", "healthy", "faulty", "healthy"}));
    const std::string origin = "frame function added at " + here(line);
    EXPECT_EQ(takeOrigins(), (std::vector<std::string>{origin, origin}));
    EXPECT_TRUE(hasLogged("handler: " + origin + " threw: [json.exception.type_error.302]"));
}

TEST_F(EngineHandlerFaultTest, AFaultyFrameHandlerLeavesTheFrameSOtherHandlersRunning)
{
    auto node = std::make_shared<Node>("McTimeline");
    std::vector<std::string> calls;
    const int line = __LINE__ + 1;
    node->symbol->addFrameHandler(1, [&] {
        calls.push_back("faulty");
        readMissingNumber();
    });
    node->symbol->addFrameHandler(1, [&] { calls.push_back("healthy"); });
    node->appendTo(CorvaneEngine::screen);
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"faulty", "healthy"}));
    // For a frame handler, the origin adds the clip name and frame number to the place where it
    // was added.
    EXPECT_EQ(takeOrigins(),
              (std::vector<std::string>{"frame handler added at " + here(line) + " (clip \"McTimeline\", frame 1)"}));
    step();
    EXPECT_EQ(node->symbol->getFrame(), 2) << "the clip plays on";
    node->remove();
}

// The 50 x 50 box at 100, 100 covers the tap at 120, 120, and the 20 ms step is long enough for
// both delays to fall due. Taps and timers are thus handled in one tick.
TEST_F(EngineHandlerFaultTest, FaultyInputHandlersAndDelaysLeaveTheOthersRunning)
{
    auto box = std::make_shared<Node>("McBox", std::nullopt, std::nullopt, 100, 100);
    CorvaneEngine::screen->append(box);
    int taps = 0;
    box->on("tap", corvaneengine::makeFunc<void(const Event&)>([](const Event&) { readMissingNumber(); }));
    box->on("tap", corvaneengine::makeFunc<void(const Event&)>([&](const Event&) { ++taps; }));
    int delays = 0;
    box->delay(0.01, [] { readMissingNumber(); });
    box->delay(0.01, [&] { ++delays; });

    runtime->pointerDown(120, 120);
    runtime->pointerUp(120, 120);
    step(20);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(delays, 1);
    const std::vector<std::string> origins = takeOrigins();
    ASSERT_EQ(origins.size(), 2u); // timers come first in a tick
    // rfind with position 0 is a prefix test; the file and line after it are left open.
    EXPECT_EQ(origins[0].rfind("timer started at corvaneengine/", 0), 0u) << origins[0];
    // A tap fault is named by the clip's CLICK listener, not by the line that called on(). The
    // second tap handler still runs.
    EXPECT_EQ(origins[1], "CLICK listener on clip McBox");
    box->remove();
}

TEST_F(EngineHandlerFaultTest, AFaultyRequestCallbackIsNamedByItsRequestAndLaterRequestsWork)
{
    std::vector<std::string> answers;
    Request(
        "http://game.test/getSkeletonData", "POST", {{"secureKey", "hidden"}}, [] {},
        [](const std::string&) { readMissingNumber(); });
    http.answer(0, R"({"gold":"many"})");
    step();
    const std::vector<std::string> origins = takeOrigins();
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_EQ(origins[0], "completion of POST http://game.test/getSkeletonData");
    // The origin shows the method and URL of the request; the values it sent must not appear in
    // any log line.
    for (const auto& line : logLines) {
        EXPECT_EQ(line.find("hidden"), std::string::npos) << line;
    }

    Request(
        "http://game.test/getSkeletonData", "POST", nullptr, [] {},
        [&](const std::string& text) { answers.push_back(text); });
    // Answers are addressed by the order of the requests, so the second request is number 1
    // although the first is finished.
    http.answer(1, "{}");
    step();
    EXPECT_EQ(answers, (std::vector<std::string>{"{}"}));
    // takeOrigins() emptied the list above, so this covers the second request alone.
    EXPECT_TRUE(capture.faults.empty());
}

} // namespace
