/*
 * Checks how a weapon area of one Node meets a hit area of another through checkHit. Both kinds of
 * area are given by centre and size, then placed by the scale and position of the node's symbol,
 * so the tests move or rescale a symbol and ask again. The fixture supplies a common parent and
 * actor() hangs nodes under it, which lets most cases work in one coordinate system. Later tests
 * cover the distance limits held in CorvaneEngine's statics, nodes under different parents, and
 * removed nodes.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;
using enginetest::EngineTest;

namespace {

class NodeHitTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        parent = std::make_shared<Node>();
    }
    std::shared_ptr<Node> parent;

    // The position goes in through the constructor, which makes its own symbol when given nullptr;
    // the scale can only be set on that symbol afterwards. Appending to parent makes actors
    // siblings, so their x and y compare directly.
    std::shared_ptr<Node> actor(double x, double y, double scaleX = 1, double scaleY = 1)
    {
        auto node = std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, x, y);
        node->symbol->setScaleX(scaleX);
        node->symbol->setScaleY(scaleY);
        parent->append(node);
        return node;
    }
};

TEST_F(NodeHitTest, AreasAreBuiltFromCentreAndSize)
{
    auto node = actor(0, 0);
    // The centre lies half a size from each edge: 10 - 20 = -10 and 10 + 20 = 30 in x, 20 - 5 = 15
    // and 20 + 5 = 25 in y.
    node->addHitArea(10, 20, 40, 10);
    ASSERT_EQ(node->getHitAreas().size(), 1u);
    const auto& area = node->getHitAreas()[0];
    EXPECT_EQ(area.left, -10);
    EXPECT_EQ(area.right, 30);
    EXPECT_EQ(area.top, 15);
    EXPECT_EQ(area.bottom, 25);
    // Equal addresses show that the getter returns the member itself and not a copy.
    EXPECT_EQ(&node->getHitAreas(), &node->hitAreas);
}

TEST_F(NodeHitTest, ScaledAndMirroredAreas)
{
    // Target's hit area runs from -10 to 30 in x; at x = 100 it covers 70..110 mirrored and 80..160 at scale 2.
    struct Case {
        double targetScale;
        double weaponLeft; // the weapon is a thin strip [weaponLeft, weaponLeft + 1]
        bool isHit;
    };
    // The strip is 1 wide and touching counts. Mirrored, 69..70 just meets the left edge 70 while
    // 68.5..69.5 misses it; at scale 2, 79..80 meets 80 and a strip starting at 160.5 is past the
    // right edge.
    const Case cases[] = {
        {-1, 68.5, false}, {-1, 69, true}, {-1, 110, true}, {-1, 110.5, false},
        {2, 78.5, false},  {2, 79, true},  {2, 160, true},  {2, 160.5, false},
    };
    for (const Case& c : cases) {
        parent->empty();
        auto target = actor(100, 0, c.targetScale, 1);
        target->addHitArea(10, 0, 40, 10);
        auto attacker = actor(0, 0);
        // Areas take a centre, so half the strip's width is added to its left edge. The attacker
        // stands at 0 unscaled, which makes these local numbers its real ones.
        attacker->addWeaponArea(c.weaponLeft + 0.5, 0, 1, 2);
        EXPECT_EQ(attacker->checkHit(*target), c.isHit) << "scale " << c.targetScale << " at " << c.weaponLeft;
    }
}

TEST_F(NodeHitTest, TouchingEdgesHitAndTheAttackersOwnScaleApplies)
{
    auto target = actor(100, 0);
    target->addHitArea(0, 0, 20, 20); // 90..110
    auto attacker = actor(80, 0, -1, 1);
    attacker->addWeaponArea(-5, 0, 10, 10); // mirrored: 80 + 0 .. 80 + 10 → 80..90, touching at 90
    EXPECT_TRUE(attacker->checkHit(*target));
    attacker->symbol->setScaleX(1); // 70..80: apart
    EXPECT_FALSE(attacker->checkHit(*target));
    attacker->symbol->setScaleY(3); // y grows, x still apart
    EXPECT_FALSE(attacker->checkHit(*target));

    // In y: the target spans -10..10; a weapon at y = 15 with half height 5 touches at 10.
    auto high = actor(100, 15);
    // In x the weapon covers 98..102, well inside the target, so only y decides. Moving to 15.01
    // puts its lower bound at 10.01, just past the edge at 10.
    high->addWeaponArea(0, 0, 4, 10);
    EXPECT_TRUE(high->checkHit(*target));
    high->symbol->setY(15.01);
    EXPECT_FALSE(high->checkHit(*target));
}

TEST_F(NodeHitTest, QuickRejectByDistance)
{
    CorvaneEngine::maxCollisionWidth = 300;
    auto target = actor(0, 0);
    // The area reaches 500 to each side, so the rectangles overlap at every position used below
    // and a false can only come from the distance limit.
    target->addHitArea(0, 0, 1000, 1000);
    auto attacker = actor(301, 0);
    attacker->addWeaponArea(0, 0, 10, 10);
    EXPECT_FALSE(attacker->checkHit(*target));
    // With true as second argument the distance limits are skipped and the rectangles alone
    // decide.
    EXPECT_TRUE(attacker->checkHit(*target, true));
    attacker->symbol->setX(300); // exactly at the limit: the rectangles decide
    EXPECT_TRUE(attacker->checkHit(*target));

    CorvaneEngine::maxCollisionHeight = 50;
    // The x distance stays at its allowed 300, so the rejection comes from y: 51 exceeds 50
    // although the offset is negative.
    attacker->symbol->setY(-51);
    EXPECT_FALSE(attacker->checkHit(*target));
    EXPECT_TRUE(attacker->checkHit(*target, true));
}

TEST_F(NodeHitTest, NodesUnderDifferentParentsCompareStagePositions)
{
    auto group = std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, 500, 0);
    parent->append(group);
    CorvaneEngine::screen->append(parent);
    auto inGroup = std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, 10, 0);
    group->append(inGroup);
    inGroup->addHitArea(0, 0, 10, 10); // on stage: 505..515
    // The weapon covers 509..511 on the stage, inside 505..515, while the local x values 510 and
    // 10 are far apart.
    auto outside = actor(510, 0);
    outside->addWeaponArea(0, 0, 2, 2);
    EXPECT_TRUE(outside->checkHit(*inGroup));
    outside->symbol->setX(10); // the same local x, far away on the stage
    EXPECT_FALSE(outside->checkHit(*inGroup));

    // Two loose nodes (no parent on either side) compare local positions.
    auto looseA = std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, 10, 0);
    auto looseB = std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, 10, 0);
    looseA->addWeaponArea(0, 0, 2, 2);
    looseB->addHitArea(0, 0, 2, 2);
    EXPECT_TRUE(looseA->checkHit(*looseB));
}

TEST_F(NodeHitTest, RemovedNodesNeverHit)
{
    auto target = actor(0, 0);
    target->addHitArea(0, 0, 10, 10);
    auto attacker = actor(0, 0);
    attacker->addWeaponArea(0, 0, 10, 10);
    EXPECT_TRUE(attacker->checkHit(*target));
    // A removed node has no symbol left to give a position, so checkHit has to answer false
    // whichever side was removed.
    target->remove();
    EXPECT_FALSE(attacker->checkHit(*target));
    EXPECT_FALSE(target->checkHit(*attacker));
}

} // namespace
