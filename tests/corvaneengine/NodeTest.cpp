/*
 * Covers a Node's place among its siblings, its removal, its movement and its construction. A
 * parent keeps childNodes sorted by z-index and its clip's children in the same order, which
 * order() verifies after a change. Removal takes a node out of both lists, ends its movement and
 * drops its symbol. Movements are frame functions registered with CorvaneEngine, so they act only
 * in step(), and an empty frameFuncs shows that nothing was left behind.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;
using enginetest::EngineTest;

namespace {

// The node gets its own symbol at 0, 0, so only the z-index tells these nodes apart.
std::shared_ptr<Node> nodeAt(double zIndex)
{
    return std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, 0, 0, zIndex);
}

class NodeTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        parent = std::make_shared<Node>();
    }
    std::shared_ptr<Node> parent;

    // z-indexes of parent's children in list order; also checks that the clips are in the same order.
    std::vector<double> order()
    {
        std::vector<double> result;
        const auto& clips = parent->symbol->clip->children();
        EXPECT_EQ(clips.size(), parent->childNodes.size());
        for (std::size_t i = 0; i < parent->childNodes.size(); ++i) {
            result.push_back(parent->childNodes[i]->zIndex);
            EXPECT_EQ(clips[i], parent->childNodes[i]->symbol->clip) << "draw order differs at " << i;
        }
        return result;
    }
};

TEST_F(NodeTest, AppendedNodesSortByZIndexAboveEqualOnes)
{
    auto firstFive = nodeAt(5);
    auto three = nodeAt(3);
    auto secondFive = nodeAt(5);
    parent->append(firstFive);
    three->appendTo(parent);
    // The second 5 goes above the first: among equal z-indexes the later one is on top, while 3
    // went below although it was appended after a 5.
    parent->append(secondFive);
    EXPECT_THAT(parent->childNodes, ::testing::ElementsAre(three, firstFive, secondFive));
    // Called for its check of the clips; the returned z-indexes are not needed here.
    order();
    EXPECT_EQ(three->parentNode.lock(), parent);
}

TEST_F(NodeTest, UnorderedNodesStayOnTopOfWhatWasThere)
{
    auto band = nodeAt(9999999);
    auto unordered = nodeAt(Node::UNORDERED_Z_INDEX);
    auto hundred = nodeAt(100);
    auto greater = nodeAt(99999999);
    parent->append(band);
    parent->append(unordered);
    EXPECT_THAT(parent->childNodes, ::testing::ElementsAre(band, unordered));
    // 100 sorts below band as usual and leaves the unordered node on top. Only the still greater
    // z-index appended next goes above that one.
    parent->append(hundred);
    EXPECT_THAT(parent->childNodes, ::testing::ElementsAre(hundred, band, unordered));
    parent->append(greater);
    EXPECT_THAT(parent->childNodes, ::testing::ElementsAre(hundred, band, unordered, greater));
    order();
}

TEST_F(NodeTest, SetZIndexMovesPastStrictlyGreaterOrSmallerSiblings)
{
    auto a = nodeAt(1);
    auto b = nodeAt(2);
    auto c = nodeAt(3);
    auto d = nodeAt(4);
    for (const auto& n : {a, b, c, d}) {
        parent->append(n);
    }
    a->setZIndex(10); // past every sibling, the last one included
    EXPECT_THAT(parent->childNodes, ::testing::ElementsAre(b, c, d, a));
    order();

    d->setZIndex(3); // lowered to the z-index of the sibling directly below: stays above it
    EXPECT_THAT(parent->childNodes, ::testing::ElementsAre(b, c, d, a));
    b->setZIndex(3); // raised to the z-index of the sibling directly above: stays below it
    EXPECT_THAT(parent->childNodes, ::testing::ElementsAre(b, c, d, a));
    // Strictly above the 3 of c and d but below the 10 of a, so b moves up two places and stops
    // there.
    b->setZIndex(3.5); // past both 3s
    EXPECT_THAT(parent->childNodes, ::testing::ElementsAre(c, d, b, a));
    a->setZIndex(0); // from the top to the bottom
    EXPECT_THAT(parent->childNodes, ::testing::ElementsAre(a, c, d, b));
    order();

    auto loose = nodeAt(1);
    loose->setZIndex(7); // without a parent only the value changes
    EXPECT_EQ(loose->zIndex, 7);
}

TEST_F(NodeTest, RemoveDetachesAndKeepsTheParentLink)
{
    auto child = nodeAt(1);
    auto grandchild = nodeAt(1);
    parent->append(child);
    child->append(grandchild);
    // Started before the parent node is removed, to show below that removal does not reach down to
    // grandchildren.
    grandchild->moveRight(10);
    // remove() sets the symbol to null, so the clip is kept here to be examined afterwards.
    auto clip = child->symbol->clip;

    child->remove();
    EXPECT_EQ(child->symbol, nullptr);
    EXPECT_TRUE(parent->childNodes.empty());
    EXPECT_EQ(parent->symbol->clip->numChildren(), 0);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(child->parentNode.lock(), parent);
    // Children are not removed: their movement runs on.
    EXPECT_NE(grandchild->symbol, nullptr);
    EXPECT_TRUE(grandchild->checkIsMoving());

    // The symbol is already null at this point, so a repeated remove() must not use it. The node
    // after it has no parent to be detached from.
    child->remove(); // again: nothing happens
    auto never = nodeAt(1);
    never->remove();
    EXPECT_EQ(never->symbol, nullptr);
}

// Counts calls to the two virtual methods and then does the base class's work, so the counts show
// whether Node calls its own methods through the overrides.
class CountingNode : public Node {
public:
    using Node::Node;
    void remove() override
    {
        ++removes;
        Node::remove();
    }
    void stop() override
    {
        ++stops;
        Node::stop();
    }
    int removes = 0;
    int stops = 0;
};

TEST_F(NodeTest, EmptyRemovesEachChildOnceThroughItsOverride)
{
    // Holds the children after the parent lets them go, so that their counters can still be read.
    std::vector<std::shared_ptr<CountingNode>> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(std::make_shared<CountingNode>());
        parent->append(children.back());
    }
    // Each removal shortens the list being emptied. A child skipped on the way would show 0
    // removes and one visited again would show 2.
    parent->empty();
    EXPECT_TRUE(parent->childNodes.empty());
    for (const auto& child : children) {
        EXPECT_EQ(child->removes, 1);
        EXPECT_EQ(child->stops, 1); // remove stops through the override as well
        EXPECT_EQ(child->symbol, nullptr);
    }
}

TEST_F(NodeTest, MovementByFrameFunctions)
{
    auto node = std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, 60, 0);
    node->moveLeft(200, 50);
    EXPECT_EQ(node->symbol->getScaleX(), -1);
    step(100);
    EXPECT_DOUBLE_EQ(node->symbol->getX(), 50); // 60 - 20, clamped at 50
    // Reaching the bound does not end the movement: it stays registered and keeps holding x at 50.
    EXPECT_TRUE(node->checkIsMovingLeft());
    step(100);
    EXPECT_DOUBLE_EQ(node->symbol->getX(), 50);

    node->symbol->setX(0);
    node->moveRight(100, std::nullopt, false);
    node->moveRight(10); // replaces the first: only the newer speed acts
    EXPECT_EQ(node->symbol->getScaleX(), 1);
    // The left movement from above is still registered and must end before the next step, so that
    // only the right one acts: 10 * 0.5 = 5. Had the replaced speed of 100 acted too, x would be
    // 55.
    node->stopLeft();
    step(500);
    EXPECT_DOUBLE_EQ(node->symbol->getX(), 5);

    node->symbol->setScaleY(-2);
    node->moveBottom(100, 30); // faces down: vertical scale positive
    // Only the sign follows the direction; the size of the scale, 2, is kept.
    EXPECT_EQ(node->symbol->getScaleY(), 2);
    node->moveTop(50, std::nullopt, false);
    // The order matters because the bound belongs to the downward movement alone. Down first gives
    // 100, cut to 30, then 30 - 50 = -20; up first would give -50 + 100 = 50, cut to 30.
    step(1000); // both act, in registration order: down by 100 to the bound 30, then up by 50
    EXPECT_DOUBLE_EQ(node->symbol->getY(), -20);
    EXPECT_TRUE(node->checkIsMoving());

    node->stop();
    EXPECT_FALSE(node->checkIsMoving());
    // stop() unregisters the frame functions at once, without waiting for a step.
    EXPECT_TRUE(CorvaneEngine::frameFuncs.empty());
}

TEST_F(NodeTest, RemoveStopsMovementAndADroppedNodesMovementGoes)
{
    auto node = std::make_shared<Node>();
    node->moveLeft(10);
    node->remove();
    EXPECT_FALSE(node->checkIsMoving());
    EXPECT_TRUE(CorvaneEngine::frameFuncs.empty());

    auto dropped = std::make_shared<Node>();
    dropped->moveRight(10);
    dropped.reset();
    // Here a frame passes before the check, in which the movement of the destroyed node has to be
    // gone without being applied.
    step();
    EXPECT_TRUE(CorvaneEngine::frameFuncs.empty());
}

TEST_F(NodeTest, ConstructorPlacesANewSymbolButNotAnAdoptedOne)
{
    auto made = std::make_shared<Node>("McBox", 0.0, 0.0, 30, 40, 12);
    EXPECT_EQ(made->symbol->name, "McBox");
    EXPECT_EQ(made->symbol->getX(), 30);
    EXPECT_EQ(made->zIndex, 12);
    EXPECT_TRUE(made->symbol->clip->isTouchEnabled);

    // The symbol already has its own place at 5, 6. The node that adopts it ignores the 99, 99
    // passed to its constructor, and without a z-index argument it is unordered.
    auto symbol = std::make_shared<corvaneengine::Symbol>(nullptr, 5, 6);
    auto adopted = std::make_shared<Node>(symbol, std::nullopt, std::nullopt, 99, 99);
    EXPECT_EQ(adopted->symbol, symbol);
    EXPECT_EQ(symbol->getX(), 5);
    EXPECT_EQ(adopted->zIndex, Node::UNORDERED_Z_INDEX);
}

} // namespace
