/*
 * Ties the movement, delays and intervals of a Node to the node's own life and checks when each of
 * them ends. Walker starts all three in its constructor, and the tests advance the clock with
 * step() and read its counters and x. Removing or destroying a node ends its work, but children of
 * a removed node that still have work are kept alive until that work finishes or is stopped. Weak
 * pointers show when a node is let go, and running() shows whether the engine still holds work.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"

#include <functional>
#include <memory>

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;
using enginetest::EngineTest;

namespace {

// An actor that starts everything as it is made: from x = 100 it walks left at 100 units per
// second, its delay comes after 50 ms and its interval ticks every 100 ms until the third call.
class Walker : public Node {
public:
    // No shared_ptr owns the object while its constructor runs, so work begun here cannot depend
    // on one. The callbacks capture a bare this and must therefore not be called once the node is
    // destroyed.
    Walker() : Node(nullptr, std::nullopt, std::nullopt, 100, 0)
    {
        moveLeft(100);
        delay(0.05, [this] { ++delayCalls; });
        interval(0.1, [this](const std::function<void()>& stop) {
            // Counts first and then compares, so the third call is still counted and is the one
            // that ends the interval.
            if (++intervalCalls == 3) {
                stop();
            }
        });
    }
    int delayCalls = 0;
    int intervalCalls = 0;
};

class NodeLifeTest : public EngineTest {
protected:
    // The frame functions and timers left running.
    std::size_t running() const { return CorvaneEngine::frameFuncs.size() + runtime->timers().count(); }
};

TEST_F(NodeLifeTest, DelayIntervalAndMovementStartedInAConstructorRunUntilTheNodeIsRemoved)
{
    auto walker = std::make_shared<Walker>();
    walker->appendTo(CorvaneEngine::screen);
    EXPECT_EQ(walker->symbol->getScaleX(), -1);
    step(50);
    EXPECT_EQ(walker->delayCalls, 1);
    // 50 ms at 100 units per second is 5 units: 100 - 5 = 95.
    EXPECT_DOUBLE_EQ(walker->symbol->getX(), 95);
    // Brings the clock to 450 ms, so x is 100 - 45 = 55. The interval makes its third call in the
    // step to 350 ms, and the last step shows that no fourth follows.
    for (int i = 0; i < 4; ++i) {
        step(100);
    }
    EXPECT_EQ(walker->delayCalls, 1);
    EXPECT_EQ(walker->intervalCalls, 3);
    EXPECT_DOUBLE_EQ(walker->symbol->getX(), 55);
    EXPECT_EQ(running(), 1u) << "only the movement is left";

    walker->remove();
    step(100);
    EXPECT_EQ(running(), 0u);
}

TEST_F(NodeLifeTest, ANodeOutsideASharedPtrRunsItsWorkAndEndsItWhenDestroyed)
{
    // With a unique_ptr no shared owner ever exists, so the node's work must run and end without
    // one.
    auto walker = std::make_unique<Walker>();
    step(50);
    EXPECT_EQ(walker->delayCalls, 1);
    EXPECT_DOUBLE_EQ(walker->symbol->getX(), 95);
    walker.reset();
    // The interval's first tick was due at 100 ms and falls within this step. It has to find the
    // node gone and end without touching the destroyed counters.
    step(100);
    EXPECT_EQ(running(), 0u);
}

TEST_F(NodeLifeTest, ChildrenOfARemovedNodeRunOnUntilStoppedOrRemoved)
{
    auto panel = std::make_shared<Node>();
    panel->appendTo(CorvaneEngine::screen);
    auto walker = std::make_shared<Walker>(); // its work started before it was appended
    walker->appendTo(panel);
    auto mover = std::make_shared<Node>();
    mover->appendTo(panel);
    mover->moveRight(10);
    auto idle = std::make_shared<Node>();
    idle->appendTo(panel);
    auto grandchild = std::make_shared<Node>();
    grandchild->appendTo(idle);
    int grandchildCalls = 0;
    grandchild->delay(0.15, [&] { ++grandchildCalls; });

    const std::weak_ptr<Node> weakPanel = panel;
    const std::weak_ptr<Walker> weakWalker = walker;
    const std::weak_ptr<Node> weakMover = mover;
    const std::weak_ptr<Node> weakIdle = idle;
    const std::weak_ptr<Node> weakGrandchild = grandchild;
    // Drops the test's own references so that only the node tree, and later the pending work, can
    // keep these nodes alive. Without this the expired() checks below would say nothing.
    walker.reset();
    mover.reset();
    idle.reset();
    grandchild.reset();
    panel->remove();
    panel.reset();
    EXPECT_TRUE(weakPanel.expired());
    EXPECT_TRUE(weakIdle.expired()) << "a child with nothing to do goes with its parent";
    ASSERT_FALSE(weakWalker.expired());
    ASSERT_FALSE(weakMover.expired());
    ASSERT_FALSE(weakGrandchild.expired()) << "below a child that went, still below the removed node";

    step(50);
    EXPECT_EQ(weakWalker.lock()->delayCalls, 1);
    EXPECT_DOUBLE_EQ(weakWalker.lock()->symbol->getX(), 95);
    EXPECT_DOUBLE_EQ(weakMover.lock()->symbol->getX(), 0.5);
    // The clock reaches 150 ms, when the grandchild's single delay is due.
    step(100);
    EXPECT_EQ(grandchildCalls, 1);
    EXPECT_TRUE(weakGrandchild.expired()) << "let go once its one delay has run";
    step(100);
    step(100);
    EXPECT_EQ(weakWalker.lock()->intervalCalls, 3);
    // 350 ms have passed in all: 100 - 35 = 65 for the walker, and 10 * 0.35 = 3.5 for the mover.
    EXPECT_DOUBLE_EQ(weakWalker.lock()->symbol->getX(), 65);

    // The delay has run and the interval stopped itself, so the movement is the last work. The
    // pointer from lock() dies with this statement, which lets expired() be true on the next line.
    weakWalker.lock()->stop();
    EXPECT_TRUE(weakWalker.expired()) << "let go once the last of its work is stopped";
    EXPECT_DOUBLE_EQ(weakMover.lock()->symbol->getX(), 3.5);
    weakMover.lock()->remove();
    EXPECT_TRUE(weakMover.expired());
    step(100);
    EXPECT_EQ(running(), 0u);
}

TEST_F(NodeLifeTest, AGuardedHandlerRunsWhileItsNodeLivesAndHoldsItForTheCall)
{
    auto panel = std::make_shared<Node>();
    panel->appendTo(CorvaneEngine::screen);
    const std::weak_ptr<Node> weakPanel = panel;
    int calls = 0;
    bool isHeldAfterRemove = false;
    // The handler takes a raw pointer because a captured shared_ptr would keep the node alive for
    // as long as the handler exists. It cannot use panel either, since that is captured by
    // reference and is empty by the time of the call.
    const std::function<void(int)> onAnswer = panel->guard([&, node = panel.get()](int amount) {
        calls += amount;
        node->remove(); // drops the screen's reference, the last one besides the guard's
        isHeldAfterRemove = !weakPanel.expired();
    });
    // Leaves the screen as the only owner, so during the call the node survives remove() only
    // through the guard.
    panel.reset();
    onAnswer(2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(isHeldAfterRemove);
    EXPECT_TRUE(weakPanel.expired());
    onAnswer(5);
    EXPECT_EQ(calls, 2) << "nothing once the node is gone";

    auto removed = std::make_shared<Node>();
    const std::function<void()> late = removed->guard([&] { ++calls; });
    // The test still holds this node, so the guard has to look at its removal and not just at
    // whether it exists.
    removed->remove();
    late();
    EXPECT_EQ(calls, 2) << "nothing once the node is removed, even while it is still held";
}

} // namespace
