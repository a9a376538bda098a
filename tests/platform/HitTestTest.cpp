#include "PlatformFixture.hpp"

#include "platform/Container.hpp"
#include "platform/Shape.hpp"
#include "platform/Stage.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::test {
namespace {

std::shared_ptr<Shape> square(const std::string& name, double size = 10)
{
    auto shape = Shape::rectangle(0, 0, size, size, 0xFFFFFFFF);
    shape->name = name;
    return shape;
}

TEST(HitTestTest, TransformsOfContainersApplyToThePoint)
{
    struct Case {
        const char* what;
        double scaleX, scaleY, rotation;
        Point inside, outside;
    };
    // The square (10 × 10 at the origin) sits in a container at (100, 100).
    const Case cases[] = {
        {"scaled", 2, 2, 0, {119, 119}, {121, 110}},      {"mirrored", -1, 1, 0, {95, 105}, {105, 105}},
        {"flipped", 1, -1, 0, {105, 95}, {105, 105}},     {"rotated 90", 1, 1, 90, {95, 105}, {105, 105}},
        {"rotated 45", 1, 1, 45, {100, 113}, {106, 101}},
    };
    for (const Case& c : cases) {
        Stage stage(200, 200);
        auto holder = std::make_shared<Container>();
        holder->setX(100);
        holder->setY(100);
        holder->setScaleX(c.scaleX);
        holder->setScaleY(c.scaleY);
        holder->setRotation(c.rotation);
        auto leaf = square("leaf");
        holder->addChild(leaf);
        stage.addChild(holder);
        EXPECT_EQ(stage.hitTest(c.inside), leaf) << c.what;
        EXPECT_EQ(stage.hitTest(c.outside), nullptr) << c.what;
        Point back = leaf->globalToLocal(leaf->localToGlobal({3, 4}));
        EXPECT_NEAR(back.x, 3, 1e-9) << c.what;
        EXPECT_NEAR(back.y, 4, 1e-9) << c.what;
    }
}

TEST(HitTestTest, TouchFlagsDecideTheTargetLikeEnabledAndChildrenFlags)
{
    Stage stage(200, 200);
    auto below = square("below", 50);
    auto group = std::make_shared<Container>();
    group->name = "group";
    auto top = square("top", 20);
    group->addChild(top);
    stage.addChild(below);
    stage.addChild(group);
    const Point p{5, 5};

    EXPECT_EQ(stage.hitTest(p), top) << "topmost wins";
    top->isTouchEnabled = false;
    EXPECT_EQ(stage.hitTest(p), below) << "a disabled object lets the point through";
    top->isTouchEnabled = true;

    group->isTouchEnabled = false;
    EXPECT_EQ(stage.hitTest(p), top) << "a disabled container's children still take touches";
    group->isTouchEnabled = true;

    group->isTouchChildren = false;
    top->isTouchEnabled = false;
    EXPECT_EQ(stage.hitTest(p), group) << "without touchable children the container stands for them";
    group->isTouchEnabled = false;
    EXPECT_EQ(stage.hitTest(p), below);
    group->isTouchEnabled = true;
    group->isTouchChildren = true;
    top->isTouchEnabled = true;

    top->isVisible = false;
    EXPECT_EQ(stage.hitTest(p), below);
    top->isVisible = true;
    group->isVisible = false;
    EXPECT_EQ(stage.hitTest(p), below);
    EXPECT_EQ(stage.hitTest({100, 100}), nullptr);
}

// Two nested squares drawn the same way round: a hole only under even-odd.
ShapeDefinition ringShape(bool isEvenOdd)
{
    ShapeDefinition definition;
    definition.id = "ring";
    PathDefinition path;
    auto square = [&](double x0, double y0, double size) {
        path.commands.push_back({PathCommand::Kind::MOVE, {x0, y0}, {}, {}});
        path.commands.push_back({PathCommand::Kind::LINE, {x0 + size, y0}, {}, {}});
        path.commands.push_back({PathCommand::Kind::LINE, {x0 + size, y0 + size}, {}, {}});
        path.commands.push_back({PathCommand::Kind::LINE, {x0, y0 + size}, {}, {}});
        path.commands.push_back({PathCommand::Kind::CLOSE, {}, {}, {}});
    };
    square(0, 0, 30);
    square(10, 10, 10);
    path.fill.kind = Paint::Kind::SOLID;
    path.isEvenOdd = isEvenOdd;
    definition.paths.push_back(path);
    definition.bounds = {0, 0, 30, 30};
    return definition;
}

TEST(HitTestTest, ShapesHitOnlyWhereTheyArePainted)
{
    Shape nonzero(std::make_shared<ShapeDefinition>(ringShape(false)));
    Shape evenOdd(std::make_shared<ShapeDefinition>(ringShape(true)));
    EXPECT_TRUE(nonzero.containsLocal({15, 15}));
    EXPECT_FALSE(evenOdd.containsLocal({15, 15}));
    EXPECT_TRUE(evenOdd.containsLocal({5, 15}));

    // A circle of radius 10 round (10, 10) from four cubics: its bounding box's corner misses.
    ShapeDefinition circle;
    circle.id = "circle";
    const double k = 0.5523 * 10;
    PathDefinition path;
    path.commands = {{PathCommand::Kind::MOVE, {20, 10}, {}, {}},
                     {PathCommand::Kind::CUBIC, {20, 10 + k}, {10 + k, 20}, {10, 20}},
                     {PathCommand::Kind::CUBIC, {10 - k, 20}, {0, 10 + k}, {0, 10}},
                     {PathCommand::Kind::CUBIC, {0, 10 - k}, {10 - k, 0}, {10, 0}},
                     {PathCommand::Kind::CUBIC, {10 + k, 0}, {20, 10 - k}, {20, 10}}};
    path.fill.kind = Paint::Kind::SOLID;
    circle.paths.push_back(path);
    circle.bounds = {0, 0, 20, 20};
    Shape round(std::make_shared<ShapeDefinition>(circle));
    EXPECT_TRUE(round.containsLocal({10, 10}));
    EXPECT_TRUE(round.containsLocal({17, 16}));
    EXPECT_FALSE(round.containsLocal({1, 1}));
    EXPECT_FALSE(round.containsLocal({19, 19}));

    // An unfilled line is hit along its stroke only.
    ShapeDefinition line;
    line.id = "line";
    PathDefinition stroke;
    stroke.commands = {{PathCommand::Kind::MOVE, {0, 0}, {}, {}}, {PathCommand::Kind::LINE, {20, 20}, {}, {}}};
    stroke.stroke.kind = Paint::Kind::SOLID;
    stroke.strokeWidth = 4;
    line.paths.push_back(stroke);
    line.bounds = {-2, -2, 24, 24};
    Shape diagonal(std::make_shared<ShapeDefinition>(line));
    EXPECT_TRUE(diagonal.containsLocal({10, 11}));
    EXPECT_FALSE(diagonal.containsLocal({15, 5}));
}

TEST(HitTestTest, BoundsUniteVisibleChildrenInAnySpace)
{
    Stage stage(200, 200);
    auto outer = std::make_shared<Container>();
    outer->setX(50);
    outer->setScaleX(2);
    auto a = square("a");
    auto b = square("b");
    b->setX(20);
    b->setY(5);
    auto hidden = square("hidden", 500);
    hidden->isVisible = false;
    outer->addChild(a);
    outer->addChild(b);
    outer->addChild(hidden);
    stage.addChild(outer);

    Rect local = outer->localBounds();
    EXPECT_DOUBLE_EQ(local.width, 30);
    EXPECT_DOUBLE_EQ(local.height, 15);
    Rect inParent = outer->bounds();
    EXPECT_DOUBLE_EQ(inParent.x, 50);
    EXPECT_DOUBLE_EQ(inParent.width, 60);
    Rect bInA = b->bounds(a.get());
    EXPECT_DOUBLE_EQ(bInA.x, 20);
    EXPECT_DOUBLE_EQ(bInA.y, 5);
    Rect aOnStage = a->bounds(&stage);
    EXPECT_DOUBLE_EQ(aOnStage.x, 50);
    EXPECT_DOUBLE_EQ(aOnStage.width, 20);
}

} // namespace
} // namespace platform::test
