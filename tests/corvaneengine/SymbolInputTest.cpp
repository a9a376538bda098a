/*
 * Feeds pointer, key and wheel input to the runtime and checks which handlers run, in what order
 * and with what event fields. Input is first handed to the runtime and then delivered by a step(),
 * so the fixture's press and release helpers end with one and their results can be compared on
 * return. Touch handlers are registered on a box or on the screen's symbol, key and wheel handlers
 * on the screen's symbol.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Symbol.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::EventHandler;
using corvaneengine::makeFunc;
using corvaneengine::Node;
using corvaneengine::Symbol;
using enginetest::EngineTest;

namespace {

class SymbolInputTest : public EngineTest {
protected:
    // A 50 x 50 box on the screen at (100, 100).
    std::shared_ptr<Node> addBox()
    {
        auto box = std::make_shared<Node>("McBox", std::nullopt, std::nullopt, 100, 100);
        CorvaneEngine::screen->append(box);
        return box;
    }
    // A press and release inside the box, delivered in one frame.
    void pressBox(int touchPointId = 0)
    {
        // All three points lie within the box, which spans 100 to 150 both ways, so the sequence
        // also counts as a tap.
        runtime->pointerDown(110, 120, touchPointId);
        runtime->pointerMove(115, 125, touchPointId);
        runtime->pointerUp(115, 125, touchPointId);
        step();
    }
    void pressKey(std::uint32_t code)
    {
        runtime->keyDown(code);
        step();
    }
    void releaseKey(std::uint32_t code)
    {
        runtime->keyUp(code);
        step();
    }
    // Looked up anew on each call, so a test that has called restart() gets the symbol of the
    // current screen.
    Symbol& screen() { return *CorvaneEngine::screen->symbol; }
};

TEST_F(SymbolInputTest, DesktopMapsToMouseEventsWithoutTouchPointIds)
{
    auto box = addBox();
    std::vector<std::string> names;
    std::vector<Event> events;
    for (const char* name : {"touchstart", "touchmove", "touchend", "tap"}) {
        // The name is captured by value because the loop variable is gone by the time an event
        // arrives. The two vectors outlive the press and can be held by reference.
        box->on(name, makeFunc<void(const Event&)>([&, name](const Event& e) {
                    names.push_back(name);
                    events.push_back(e);
                }));
    }
    pressBox(3);
    ASSERT_THAT(names, ::testing::ElementsAre("touchstart", "touchmove", "touchend", "tap"));
    EXPECT_EQ(events[0].x, 110);
    EXPECT_EQ(events[0].y, 120);
    // pressBox() was given id 3, but the desktop mapping drops it and reports 0.
    EXPECT_EQ(events[0].touchPointID, 0);
    EXPECT_EQ(events[2].touchPointID, 0);
    EXPECT_EQ(events[2].x, 115);
    // NaN marks an event that has no wheel movement. It is unequal even to itself, so EXPECT_EQ
    // could not test for it.
    EXPECT_TRUE(std::isnan(events[0].wheelDelta));
}

TEST_F(SymbolInputTest, MobileMapsToTouchEventsWithTouchPointIds)
{
    // With this string the engine takes the mobile mapping, in which press and release keep the id
    // given to pressBox().
    restart("AND 32,0,0");
    auto box = addBox();
    std::vector<std::string> names;
    std::vector<Event> events;
    for (const char* name : {"touchstart", "touchmove", "touchend", "tap"}) {
        box->on(name, makeFunc<void(const Event&)>([&, name](const Event& e) {
                    names.push_back(name);
                    events.push_back(e);
                }));
    }
    pressBox(3);
    ASSERT_THAT(names, ::testing::ElementsAre("touchstart", "touchmove", "touchend", "tap"));
    EXPECT_EQ(events[0].touchPointID, 3);
    EXPECT_EQ(events[1].touchPointID, 0); // touchmove never carries one
    EXPECT_EQ(events[2].touchPointID, 3);
    EXPECT_EQ(events[0].x, 110);
}

TEST_F(SymbolInputTest, ClipRegistrationsAreServedBeforeTheScreens)
{
    auto box = addBox();
    std::vector<std::string> calls;
    // Registered before the box's handler yet called after it: the order follows the clips, not
    // the time of registration.
    screen().on("touchstart", [&](const Event&) { calls.push_back("screen"); });
    box->on("touchstart", makeFunc<void(const Event&)>([&](const Event&) { calls.push_back("box"); }));
    pressBox();
    EXPECT_THAT(calls, ::testing::ElementsAre("box", "screen"));
}

TEST_F(SymbolInputTest, OffRemovesOnlyThatEventNamesRegistrationsThroughThatSymbol)
{
    auto box = addBox();
    int starts = 0, ends = 0;
    EventHandler neverRegistered = makeFunc<void(const Event&)>([](const Event&) {});
    auto counting = makeFunc<void(const Event&)>([&](const Event&) { ++starts; });
    auto ending = makeFunc<void(const Event&)>([&](const Event&) { ++ends; });
    box->on("touchstart", counting);
    box->on("touchstart", counting); // twice: two calls per event
    box->on("touchend", counting);
    box->on("touchend", ending);
    Symbol second(box->symbol->clip); // another wrapper of the same clip
    second.on("touchend", counting);

    pressBox();
    // Two touchstart registrations, one touchend through the box and one through the second
    // wrapper make 4 calls.
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(ends, 1);

    box->off("touchend", counting);
    box->off("touchend", neverRegistered); // never registered: nothing happens
    starts = ends = 0;
    pressBox();
    EXPECT_EQ(starts, 3); // two touchstarts and the second wrapper's touchend
    EXPECT_EQ(ends, 1);
    // Left are the two touchstarts and the touchend for ending. The second wrapper's registration
    // is not in this list, though both wrappers share one clip.
    EXPECT_EQ(box->symbol->eventHandlerWrappers.size(), 3u);

    // One off() removes both registrations of this handler, so starts stays at 0 afterwards.
    box->off("touchstart", counting);
    second.off("touchend", counting);
    starts = ends = 0;
    pressBox();
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(SymbolInputTest, KeyAndWheelEventsOnlyOnTheScreensSymbol)
{
    auto panel = addBox();
    int panelCalls = 0;
    for (const char* name : {"keydown", "keyup", "wheel", "click", ""}) {
        panel->on(name, makeFunc<void(const Event&)>([&](const Event&) { ++panelCalls; }));
    }
    // The names are turned away at registration, so nothing is left behind that a later dispatch
    // could reach.
    EXPECT_TRUE(panel->symbol->eventHandlerWrappers.empty());

    std::vector<double> wheels;
    std::vector<std::uint32_t> ups;
    screen().on("wheel", [&](const Event& e) { wheels.push_back(e.wheelDelta); });
    screen().on("keyup", [&](const Event& e) { ups.push_back(e.keyCode); });
    // No step() of its own: the one inside pressKey() delivers the wheel event.
    runtime->wheel(-3);
    pressKey(65);
    releaseKey(65);
    EXPECT_EQ(panelCalls, 0);
    EXPECT_THAT(wheels, ::testing::ElementsAre(-3));
    EXPECT_THAT(ups, ::testing::ElementsAre(65u));
}

TEST_F(SymbolInputTest, KeyMemorySuppressesRepeatsOfAHeldKey)
{
    std::vector<std::uint32_t> downs;
    screen().on("keydown", [&](const Event& e) { downs.push_back(e.keyCode); });

    pressKey(65);
    pressKey(65); // repeats while held
    pressKey(65);
    EXPECT_THAT(downs, ::testing::ElementsAre(65u));
    releaseKey(65);
    pressKey(65);
    EXPECT_THAT(downs, ::testing::ElementsAre(65u, 65u));
    releaseKey(65);

    // A held while B goes down and up: A's next repeat is delivered again.
    downs.clear();
    pressKey(37);
    pressKey(39);
    pressKey(39);
    releaseKey(39);
    // 37 was never released, but the press and release of 39 have displaced it from the memory, so
    // this repeat counts as a new press. The second 39 was still suppressed.
    pressKey(37);
    EXPECT_THAT(downs, ::testing::ElementsAre(37u, 39u, 37u));
}

TEST_F(SymbolInputTest, BackKeyReachesOnlyTheEarliestKeydownRegistration)
{
    restart("AND 32,0,0");
    int leftApp = 0;
    // Counts how often the platform's default action for the back key runs.
    runtime->onBackKeyDefault = [&] { ++leftApp; };
    std::vector<std::string> calls;
    screen().on("keydown", [&](const Event& e) { calls.push_back("first " + std::to_string(e.keyCode)); });
    screen().on("keydown", [&](const Event& e) { calls.push_back("second " + std::to_string(e.keyCode)); });

    pressKey(32);
    releaseKey(32);
    EXPECT_THAT(calls, ::testing::ElementsAre("first 32", "second 32"));

    calls.clear();
    const auto back = platform::KeyCode::BACK;
    pressKey(back);
    releaseKey(back);
    pressKey(back);
    // Two presses with a release between give two calls, both to the first registration, whereas
    // key 32 above reached both.
    EXPECT_THAT(calls, ::testing::ElementsAre("first " + std::to_string(back), "first " + std::to_string(back)));
    // With a keydown registration in place, the back key does not fall through to the default
    // action.
    EXPECT_EQ(leftApp, 0);
}

TEST_F(SymbolInputTest, AHandlerThatRemovesItselfKeepsRunningSafely)
{
    auto box = addBox();
    int calls = 0;
    // Declared before it is assigned so that the lambda can refer to it and hand off() the very
    // handler that was registered.
    EventHandler self;
    self = makeFunc<void(const Event&)>([&](const Event&) {
        ++calls;
        box->off("touchstart", self);
    });
    box->on("touchstart", self);
    pressBox();
    pressBox();
    // The first press removes the registration in mid-call, so the second finds none.
    EXPECT_EQ(calls, 1);
}

} // namespace
