/*
 * Drives ScreenDrag with simulated pointer events and checks when its touchmove and touchend
 * handlers on the screen node come and go. Tests look at it from two sides: the log shows which
 * handlers ran, and the count of wrappers on the screen's symbol shows whether the pair is still
 * registered. A pointer event is followed by a frame step before its effect is checked.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/ScreenDrag.hpp"
#include "corvaneengine/Symbol.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::Node;
using corvaneengine::ScreenDrag;
using enginetest::EngineTest;
using ::testing::ElementsAre;

namespace {

class ScreenDragTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The drag's handlers are tied to this node, so it has to be in the tree under the screen;
        // one test removes it to see them fall silent.
        owner = std::make_shared<Node>();
        owner->appendTo(CorvaneEngine::screen);
    }

    // Handlers of that name on the screen node.
    static std::size_t screenHandlers(const std::string& eventName)
    {
        std::size_t count = 0;
        for (const auto& wrapper : CorvaneEngine::screen->symbol->eventHandlerWrappers) {
            // Wrappers are matched by event name alone, whoever added them, so the expected 0 and
            // 1 also rely on nothing else listening for these events on the screen.
            count += wrapper.eventName == eventName ? 1 : 0;
        }
        return count;
    }
    // A drag that writes "NAME move X" and "NAME end X" into the log.
    void start(ScreenDrag& drag, const std::string& name, bool isEndWatched = true)
    {
        // The coordinate is cut to an int so that an entry reads "a move 20" and not "a move
        // 20.000000".
        drag.start(
            *owner, [this, name](const Event& event) { log.push_back(name + " move " + std::to_string(int(event.x))); },
            isEndWatched ? ScreenDrag::Handler([this, name](const Event& event) {
                log.push_back(name + " end " + std::to_string(int(event.x)));
            })
                         : nullptr);
    }
    void moveTo(double x)
    {
        runtime->pointerMove(x, 100);
        step();
    }
    void releaseAt(double x)
    {
        runtime->pointerUp(x, 100);
        step();
    }

    std::shared_ptr<Node> owner;
    std::vector<std::string> log;
};

TEST_F(ScreenDragTest, MovesReachTheDragUntilTheTouchEndsWhichLetsThePairGo)
{
    ScreenDrag drag;
    start(drag, "a");
    EXPECT_TRUE(drag.checkIsHeld());
    EXPECT_EQ(screenHandlers("touchmove"), 1u);
    EXPECT_EQ(screenHandlers("touchend"), 1u);
    runtime->pointerDown(10, 100);
    moveTo(20);
    moveTo(30);
    releaseAt(40);
    // The touch is over, so this move and the release after it must add nothing to the log.
    moveTo(50);
    releaseAt(60);
    EXPECT_THAT(log, ElementsAre("a move 20", "a move 30", "a end 40"));
    EXPECT_FALSE(drag.checkIsHeld());
    EXPECT_EQ(screenHandlers("touchmove"), 0u);
    EXPECT_EQ(screenHandlers("touchend"), 0u);

    // Without an end of its own the pair still goes at the touch end.
    start(drag, "b", false);
    // Only "b move 70" is added: the release at 80 has no handler to log it but still ends the
    // drag, so the move to 90 goes unheard.
    moveTo(70);
    releaseAt(80);
    moveTo(90);
    EXPECT_THAT(log, ElementsAre("a move 20", "a move 30", "a end 40", "b move 70"));
    EXPECT_EQ(screenHandlers("touchmove"), 0u);
    EXPECT_EQ(screenHandlers("touchend"), 0u);
}

TEST_F(ScreenDragTest, ASecondStartReplacesThePairOfTheFirst)
{
    ScreenDrag drag;
    start(drag, "first");
    start(drag, "second");
    EXPECT_EQ(screenHandlers("touchmove"), 1u);
    EXPECT_EQ(screenHandlers("touchend"), 1u);
    // With both pairs left on, each event would be logged twice, once as "first" and once as
    // "second".
    moveTo(20);
    releaseAt(30);
    EXPECT_THAT(log, ElementsAre("second move 20", "second end 30"));
}

TEST_F(ScreenDragTest, AnEndThatStartsTheNextDragKeepsIt)
{
    ScreenDrag drag;
    drag.start(
        *owner, [](const Event&) {},
        [&](const Event&) {
            log.push_back("first end");
            // Restarts the same drag from inside its own end handler. Letting go of the old pair
            // must therefore not happen after this handler in a way that takes off the pair just
            // added.
            start(drag, "next");
        });
    releaseAt(10);
    EXPECT_TRUE(drag.checkIsHeld());
    moveTo(20);
    EXPECT_THAT(log, ElementsAre("first end", "next move 20"));
    EXPECT_EQ(screenHandlers("touchmove"), 1u);
}

TEST_F(ScreenDragTest, ReleaseAndTheHoldersEndTakeThePairOff)
{
    {
        ScreenDrag drag;
        drag.release(); // none held: nothing to do
        start(drag, "released");
        drag.release();
        EXPECT_FALSE(drag.checkIsHeld());
        EXPECT_EQ(screenHandlers("touchmove"), 0u);
        drag.release();

        // Still held when the block closes, so the destructor is what has to take the pair off.
        start(drag, "dropped");
    }
    EXPECT_EQ(screenHandlers("touchmove"), 0u);
    EXPECT_EQ(screenHandlers("touchend"), 0u);
    moveTo(20);
    releaseAt(30);
    EXPECT_TRUE(log.empty());
}

TEST_F(ScreenDragTest, OnceTheOwnerIsRemovedItsHandlersDoNothingAndTheEndStillLetsGo)
{
    ScreenDrag drag;
    start(drag, "a");
    // The pair sits on the screen and not on the owner, so removing the owner silences the
    // handlers, while the touch end is still needed to let go of the pair.
    owner->remove();
    moveTo(20);
    releaseAt(30);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(drag.checkIsHeld());
    EXPECT_EQ(screenHandlers("touchmove"), 0u);
}

TEST_F(ScreenDragTest, WithoutAScreenNodeNothingIsHeld)
{
    // Takes the screen away for the start only. It is put back before the move, so the empty log
    // shows that nothing was registered, not merely that the event had nowhere to go.
    const auto screen = std::exchange(CorvaneEngine::screen, nullptr);
    ScreenDrag drag;
    start(drag, "a");
    EXPECT_FALSE(drag.checkIsHeld());
    CorvaneEngine::screen = screen;
    moveTo(20);
    EXPECT_TRUE(log.empty());
}

} // namespace
