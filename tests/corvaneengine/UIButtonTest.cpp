#include "UiFixture.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/node/UIButton.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::makeFunc;
using corvaneengine::Node;
using corvaneengine::UIButton;
using enginetest::UiTest;
using ::testing::ElementsAre;

namespace {

// "BtnGlobalAnimation": Idle 1, Pressed 2-4, Released 5-10. A jump by input and the frame's
// advance fall in one tick, and a section's last frame jumps on at once (Released's 10 to Idle).
constexpr double OFF_X = 900, OFF_Y = 600; // nowhere near the button

class UIButtonTest : public UiTest {
protected:
    // The button on the screen at (300, 300); `on` becomes the middle of its art.
    std::shared_ptr<UIButton> addButton()
    {
        auto button = std::make_shared<UIButton>("McPlainArt", std::nullopt, std::nullopt, 300, 300, 9998);
        CorvaneEngine::screen->append(button);
        step(); // its clips start
        on = pointOn("BtnGlobalAnimation/BtnGlobalMc/McPlainArt");
        return button;
    }
    static std::size_t stageRegistrations() { return CorvaneEngine::screen->symbol->eventHandlerWrappers.size(); }

    platform::Point on; // where a finger presses the button
};

TEST_F(UIButtonTest, PressHoldsUntilReleasedThenSpringsBackToIdle)
{
    auto button = addButton();
    EXPECT_EQ(frameOf(*button), 1);
    EXPECT_FALSE(button->symbol->clip->isPlaying());
    int taps = 0;
    button->on("tap", makeFunc<void(const Event&)>([&](const Event&) { ++taps; }));

    runtime->pointerDown(on.x, on.y);
    EXPECT_THAT(framesOver(*button, 5), ElementsAre(3, 4, 4, 4, 4)) << "holds while the finger is down";
    runtime->pointerUp(on.x, on.y);
    EXPECT_THAT(framesOver(*button, 6), ElementsAre(6, 7, 8, 9, 1, 1));
    EXPECT_FALSE(button->symbol->clip->isPlaying());
    EXPECT_EQ(taps, 1) << "the caller's tap fires on its own";
}

TEST_F(UIButtonTest, AQuickReleasePlaysPressedToItsEndThenReleases)
{
    auto button = addButton();
    runtime->pointerDown(on.x, on.y);
    runtime->pointerUp(on.x, on.y);
    EXPECT_THAT(framesOver(*button, 9), ElementsAre(3, 4, 5, 6, 7, 8, 9, 1, 1));

    // The release flag was cleared at the end: the next press holds again.
    runtime->pointerDown(on.x, on.y);
    EXPECT_THAT(framesOver(*button, 4), ElementsAre(3, 4, 4, 4));
}

TEST_F(UIButtonTest, AFingerLiftedOffTheButtonStillReleasesIt)
{
    auto button = addButton();
    runtime->pointerDown(on.x, on.y);
    framesOver(*button, 4);
    runtime->pointerMove(OFF_X, OFF_Y);
    runtime->pointerUp(OFF_X, OFF_Y);
    EXPECT_THAT(framesOver(*button, 5), ElementsAre(6, 7, 8, 9, 1));
}

TEST_F(UIButtonTest, APressDuringTheReleaseIsIgnored)
{
    auto button = addButton();
    runtime->pointerDown(on.x, on.y);
    framesOver(*button, 3);
    runtime->pointerUp(on.x, on.y);
    step(); // releasing, on frame 6
    runtime->pointerDown(on.x, on.y);
    EXPECT_THAT(framesOver(*button, 4), ElementsAre(7, 8, 9, 1)) << "the press did not restart the animation";
    runtime->pointerUp(on.x, on.y); // its end, while idle, is left for the next press to clear
    step();
    runtime->pointerDown(on.x, on.y);
    EXPECT_THAT(framesOver(*button, 4), ElementsAre(3, 4, 4, 4));
}

TEST_F(UIButtonTest, RemovalLetsGoOfTheStageWideRelease)
{
    const auto before = stageRegistrations();
    auto button = addButton();
    EXPECT_EQ(stageRegistrations(), before + 1);
    runtime->pointerDown(on.x, on.y);
    step();
    button->remove();
    EXPECT_EQ(stageRegistrations(), before);
    runtime->pointerUp(on.x, on.y);
    step();
    EXPECT_EQ(button->symbol, nullptr);

    // Made and dropped without ever being placed: nothing is left on the stage.
    std::make_shared<UIButton>("McPlainArt").reset();
    EXPECT_EQ(stageRegistrations(), before);
}

TEST_F(UIButtonTest, ArtFoundInAPanelGainsTheAnimationInPlace)
{
    const auto before = stageRegistrations();
    auto host = std::make_shared<Node>("McTestPanelHost");
    CorvaneEngine::screen->append(host);
    auto art = host->symbol->find("BtnInPanel");
    auto button = std::make_shared<UIButton>(art);
    step(); // the new animation clip starts

    EXPECT_EQ(button->innerSymbol, art);
    EXPECT_EQ(button->symbol->clip->parent(), host->symbol->clip.get());
    EXPECT_EQ(host->symbol->clip->childAt(host->symbol->clip->numChildren() - 1), button->symbol->clip);
    EXPECT_DOUBLE_EQ(button->symbol->getX(), 300);
    EXPECT_DOUBLE_EQ(button->symbol->getY(), 200);
    EXPECT_EQ(art->clip->parent()->name, "BtnGlobalMc");
    EXPECT_DOUBLE_EQ(art->getX(), 0);

    // The sections are the art's, not the animation's.
    button->inactive();
    EXPECT_EQ(art->getFrame(), 3);
    EXPECT_EQ(frameOf(*button), 1);
    EXPECT_FALSE(button->checkIsActive());
    button->active();
    EXPECT_EQ(art->getFrame(), 1);
    EXPECT_TRUE(button->checkIsActive());

    // Dropping the node leaves the art working in its panel.
    button.reset();
    EXPECT_EQ(stageRegistrations(), before + 1);
    auto animation =
        std::dynamic_pointer_cast<platform::Clip>(host->symbol->clip->childAt(host->symbol->clip->numChildren() - 1));
    ASSERT_TRUE(animation);
    const platform::Point inPanel = pointOn("McTestPanelHost/BtnGlobalAnimation/BtnGlobalMc/BtnInPanel");
    runtime->pointerDown(inPanel.x, inPanel.y);
    step();
    step();
    EXPECT_EQ(animation->currentFrame(), 4);
    runtime->pointerUp(OFF_X, OFF_Y);
    step();
    EXPECT_EQ(animation->currentFrame(), 6);

    // When the panel goes, the next touch end drops the listener.
    host->remove();
    animation.reset();
    art.reset();
    runtime->pointerDown(OFF_X, OFF_Y);
    runtime->pointerUp(OFF_X, OFF_Y);
    step();
    EXPECT_EQ(stageRegistrations(), before);
}

} // namespace
