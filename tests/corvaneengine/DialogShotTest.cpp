// Pictures of the dialogs and of a pressed button over the real art, for
// reviewing it. Runs only when MARROWICK_SHOTS_DIR names the folder to write to
// and a display is there (xvfb-run); the built library must exist.

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/node/Alert.hpp"
#include "corvaneengine/node/Confirm.hpp"
#include "corvaneengine/node/GaugeBar.hpp"
#include "corvaneengine/node/Popup.hpp"
#include "corvaneengine/node/Prompt.hpp"
#include "corvaneengine/node/UIButton.hpp"

#include "platform/TextField.hpp"

#include "support/ShotStage.hpp"
#include "support/StageTaps.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace corvaneengine;

// Needs a stage that can really draw; where there is none, the test is skipped and does not fail.
class DialogShotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!stage.isReady()) {
            // The skip returns from SetUp at once, so the engine is not started on a stage that
            // isn't ready.
            GTEST_SKIP() << stage.skipReason;
        }
        CorvaneEngine::init();
        // The very low rank keeps the background beneath the dialogs and buttons added later.
        auto background = std::make_shared<Node>("McBgInner", std::nullopt, std::nullopt, 574.15, 452.05, -999999);
        CorvaneEngine::screen->append(background);
    }
    void TearDown() override
    {
        // TearDown also runs after a skip in SetUp, when there is no started engine to reset.
        if (stage.isReady()) {
            CorvaneEngine::resetForTests();
        }
    }
    void frames(int n) { stage.frames(n); }
    void shoot(const std::string& name) { EXPECT_TRUE(stage.shoot(name)) << name; }

    testsupport::ShotStage stage{std::filesystem::path(MARROWICK_BINARY_DIR) / "assets"};
    // Refers to the stage's own pointer and so follows it when it changes; the stage is declared
    // first because members are set up in that order.
    std::unique_ptr<platform::Runtime>& runtime = stage.runtime;
};

TEST_F(DialogShotTest, AlertConfirmPromptAndAPressedButton)
{
    auto alert = Popup::create<Alert>("Your bones are rested.\nThe dungeon awaits.");
    // The frames give the dialog time to open before the picture is taken.
    frames(30);
    shoot("alert");
    // Taken off at once, without animating out, so it can't show in the next picture.
    alert->remove();

    auto confirm = Popup::create<Confirm>("Leave the dungeon and lose this run's gold?", [] {});
    frames(30);
    shoot("confirm");
    confirm->remove();

    std::string answer;
    auto prompt =
        Popup::create<Prompt>("What is your skeleton called?", [&](const std::string& text) { answer = text; });
    frames(30);
    // The field is tapped before the typing, since text goes to the field that has the focus.
    const platform::Point at = testsupport::stagePointOn(runtime->stage(), "McPopupPromptContents/PopupInputText");
    runtime->pointerDown(at.x, at.y);
    runtime->pointerUp(at.x, at.y);
    frames(1);
    runtime->textInput("Rattlebones");
    frames(3);
    shoot("prompt");
    prompt->remove();

    auto attack = std::make_shared<UIButton>("BtnIngameAttack", 207.0, 184.0, 1170.9, 611.4, 9998);
    auto tumbling = std::make_shared<UIButton>("BtnIngameTumbling", 144.0, 128.0, 975.1, 640.2, 9998);
    CorvaneEngine::screen->append(attack);
    CorvaneEngine::screen->append(tumbling);
    auto gauge = std::make_shared<GaugeBar>("BarGauge", 100, std::nullopt, std::nullopt, 640, 200, 9998);
    CorvaneEngine::screen->append(gauge);
    gauge->setValue(50.5);
    frames(2);
    const platform::Point onAttack = testsupport::stagePointOn(runtime->stage(), "BtnIngameAttack");
    runtime->pointerDown(onAttack.x, onAttack.y);
    // Eight frames with the pointer held down must bring the button to the end of its "Pressed"
    // section, where it waits until the release.
    frames(8);
    EXPECT_EQ(attack->symbol->getFrame(), attack->symbol->getLabelLastFrame("Pressed")) << "held";
    shoot("button-pressed");
    runtime->pointerUp(onAttack.x, onAttack.y);
    // Lets the button move on from the pressed look before the second picture.
    frames(20);
    shoot("button-released");
}

} // namespace
