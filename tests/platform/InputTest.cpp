/*
 * Checks how pointer, key and text input queued on the runtime turns into events, which object
 * becomes their target and how they travel outward to the stage. The fixture builds a small tree
 * of named objects, and listen() writes one string per event received into heard, so a test
 * compares the whole route as a list. Nothing is delivered until step() ticks the runtime, and
 * input queued before one tick is handled in the order it was queued. Tests clear heard between
 * scenarios, while listeners added earlier stay on.
 */
#include "PlatformFixture.hpp"

#include "platform/Container.hpp"
#include "platform/Shape.hpp"
#include "platform/TextField.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::test {
namespace {

// stage > root > outer > mid > {left at 0..10, right at 20..30}
class InputTest : public RuntimeFixture {
protected:
    InputTest()
    {
        outer->name = "outer";
        mid->name = "mid";
        left->name = "left";
        right->name = "right";
        // Leaves a gap from 10 to 20 between the shapes, so a point hits one of them at most.
        right->setX(20);
        mid->addChild(left);
        mid->addChild(right);
        outer->addChild(mid);
        runtime.stage().root()->addChild(outer);
    }

    // Records "type@currentTarget>target" for every listener it is put on.
    void listen(DisplayObject& object, EventType type)
    {
        // Listeners on one object run in the order they were added, so a test that wants to stop
        // an event ahead of the recording adds its own listener first. The "#id" suffix appears
        // for touch points other than 0: a tap of point 2 on right gives "tap@right>right#2".
        object.addEventListener(type, [this, type](InputEvent& e) {
            heard.push_back(nameOf(type) + "@" + e.currentTarget->name + ">" + (e.target ? e.target->name : "?") +
                            (e.touchPointId != 0 ? "#" + std::to_string(e.touchPointId) : ""));
        });
    }
    static std::string nameOf(EventType type)
    {
        switch (type) {
        case EventType::MOUSE_DOWN:
            return "down";
        case EventType::MOUSE_UP:
            return "up";
        case EventType::CLICK:
            return "click";
        case EventType::TOUCH_BEGIN:
            return "begin";
        case EventType::TOUCH_END:
            return "end";
        case EventType::TOUCH_TAP:
            return "tap";
        default:
            return "other";
        }
    }
    void listenEverywhere(EventType type)
    {
        // The casts give the list a single pointer type, which its deduction needs. The root is
        // left out, so it is missing from the expected routes although it lies between outer and
        // the stage.
        for (DisplayObject* object : {static_cast<DisplayObject*>(left.get()), static_cast<DisplayObject*>(right.get()),
                                      static_cast<DisplayObject*>(mid.get()), static_cast<DisplayObject*>(outer.get()),
                                      static_cast<DisplayObject*>(&runtime.stage())}) {
            listen(*object, type);
        }
    }

    std::shared_ptr<Container> outer = std::make_shared<Container>();
    std::shared_ptr<Container> mid = std::make_shared<Container>();
    std::shared_ptr<Shape> left = Shape::rectangle(0, 0, 10, 10, 0xFFFFFFFF);
    std::shared_ptr<Shape> right = Shape::rectangle(0, 0, 10, 10, 0xFFFFFFFF);
    std::vector<std::string> heard;
};

TEST_F(InputTest, EventsTravelFromTheTargetOutToTheStage)
{
    listenEverywhere(EventType::MOUSE_DOWN);
    runtime.pointerDown(5, 5);
    EXPECT_TRUE(heard.empty()) << "input waits for the tick";
    step();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"down@left>left", "down@mid>left", "down@outer>left", "down@stage>left"}));

    heard.clear();
    runtime.pointerDown(100, 100);
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"down@stage>stage"})) << "nothing hit: the stage is the target";
}

TEST_F(InputTest, StopPropagationEndsTheWayOutAndStopImmediateEndsItAtOnce)
{
    // Added before the recording listeners, so it runs first on mid. Its recording still follows,
    // but outer and the stage hear nothing.
    mid->addEventListener(EventType::MOUSE_DOWN, [](InputEvent& e) { e.stopPropagation(); });
    listenEverywhere(EventType::MOUSE_DOWN);
    runtime.pointerDown(5, 5);
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"down@left>left", "down@mid>left"}))
        << "the rest of mid's listeners still run";

    heard.clear();
    // Also added first, but here the recording listener on the same object is cut off as well.
    left->addEventListener(EventType::MOUSE_UP, [](InputEvent& e) { e.stopImmediatePropagation(); });
    listen(*left, EventType::MOUSE_UP);
    listen(*mid, EventType::MOUSE_UP);
    runtime.pointerUp(5, 5);
    step();
    EXPECT_TRUE(heard.empty());
}

TEST_F(InputTest, ClickGoesToTheDeepestCommonAncestorOfPressAndRelease)
{
    listenEverywhere(EventType::CLICK);
    struct Case {
        Point press, release;
        std::vector<std::string> expected;
    };
    // Press and release on left click left itself. A press on left released on right clicks mid,
    // the nearest object holding both. A release on empty space leaves the stage as the common
    // ancestor.
    const Case cases[] = {
        {{5, 5}, {6, 6}, {"click@left>left", "click@mid>left", "click@outer>left", "click@stage>left"}},
        {{5, 5}, {25, 5}, {"click@mid>mid", "click@outer>mid", "click@stage>mid"}},
        {{5, 5}, {100, 100}, {"click@stage>stage"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        runtime.pointerDown(c.press.x, c.press.y);
        runtime.pointerUp(c.release.x, c.release.y);
        step();
        EXPECT_EQ(heard, c.expected);
    }

    heard.clear();
    runtime.pointerDown(5, 5);
    // The press has to be handled while left is still in the tree, so it gets a tick of its own
    // before the removal.
    step();
    mid->removeChild(left.get());
    runtime.pointerUp(5, 5);
    step();
    EXPECT_TRUE(heard.empty()) << "the pressed object left the stage";
}

TEST_F(InputTest, TouchModeSendsTouchEventsAndTapsPerTouchPoint)
{
    runtime.isTouchMode = true;
    listen(*left, EventType::TOUCH_BEGIN);
    listen(*left, EventType::TOUCH_TAP);
    listen(*right, EventType::TOUCH_TAP);
    // Stays silent in touch mode, which shows that mouse events are not sent alongside the touch
    // events.
    listen(*left, EventType::MOUSE_DOWN);
    // The two points overlap, so each release has to be matched with the press of its own point.
    // Mixing them up would turn the taps into one on mid.
    runtime.pointerDown(5, 5, 1);
    runtime.pointerDown(25, 5, 2);
    runtime.pointerUp(5, 5, 1);
    runtime.pointerUp(25, 5, 2);
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"begin@left>left#1", "tap@left>left#1", "tap@right>right#2"}));

    heard.clear();
    runtime.isTouchMode = false;
    listen(*left, EventType::CLICK);
    // The id 7 given here is not passed on: the expected strings have no "#7".
    runtime.pointerDown(5, 5, 7);
    runtime.pointerUp(5, 5, 7);
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"down@left>left", "click@left>left"})) << "the mouse is always point 0";
}

TEST_F(InputTest, BackKeyLeavesUnlessAListenerPreventsIt)
{
    int leaves = 0;
    runtime.onBackKeyDefault = [&] { ++leaves; };
    runtime.keyDown(KeyCode::BACK);
    step();
    EXPECT_EQ(leaves, 1);

    auto id = runtime.stage().addEventListener(EventType::KEY_DOWN, [](InputEvent& e) {
        if (e.keyCode == KeyCode::BACK) {
            e.preventDefault();
        }
    });
    runtime.keyDown(KeyCode::BACK);
    // The listener lets ESCAPE through, and the count still stays at 1, so the default action
    // belongs to BACK alone.
    runtime.keyDown(KeyCode::ESCAPE);
    step();
    EXPECT_EQ(leaves, 1);
    runtime.stage().removeEventListener(id);
}

TEST_F(InputTest, TypedTextGoesToTheFocusedInputField)
{
    auto field = std::make_shared<TextField>();
    field->isInput = true;
    field->setY(50);
    field->setText("ab");
    runtime.stage().root()->addChild(field);
    std::vector<std::string> order;
    field->addEventListener(EventType::TEXT_INPUT, [&](InputEvent& e) { order.push_back("field " + e.text); });
    runtime.stage().addEventListener(EventType::TEXT_INPUT, [&](InputEvent& e) { order.push_back("stage " + e.text); });

    runtime.textInput("x");
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"stage x"})) << "no focus yet";
    EXPECT_EQ(field->text(), "ab");

    // Press and text share a tick: the press gives the focus first, so the text queued behind it
    // already reaches the field.
    runtime.pointerDown(10, 60);
    runtime.textInput("한");
    step();
    EXPECT_EQ(runtime.stage().focus.lock(), field);
    EXPECT_EQ(field->text(), "ab한");
    // The field hears the text before the stage does, so its entry is the one before last.
    EXPECT_EQ(order.back(), "stage 한");
    EXPECT_EQ(order[order.size() - 2], "field 한");

    runtime.keyDown(KeyCode::BACKSPACE);
    step();
    // One BACKSPACE removes the whole 3-byte syllable.
    EXPECT_EQ(field->text(), "ab");

    // This press hits left. The focus is gone before the "y" queued behind it is handled.
    runtime.pointerDown(5, 5);
    runtime.textInput("y");
    step();
    EXPECT_EQ(field->text(), "ab") << "a press elsewhere took the focus away";
}

} // namespace
} // namespace platform::test
