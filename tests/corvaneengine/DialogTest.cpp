/*
 * Drives the alert, confirm and prompt dialogs by taps and checks which callbacks run, how often,
 * and when the dialog leaves the screen. A tap on a button starts the disappearing; the dialog
 * then stays on the screen while its clip animates, and its symbol is gone once
 * finishDisappearing() has run enough frames. Between those two points further taps still arrive,
 * so many of the cases are about what a second tap may do.
 */
#include "UiFixture.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Alert.hpp"
#include "corvaneengine/node/Confirm.hpp"
#include "corvaneengine/node/Popup.hpp"
#include "corvaneengine/node/Prompt.hpp"

#include "platform/TextField.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using corvaneengine::Alert;
using corvaneengine::Confirm;
using corvaneengine::CorvaneEngine;
using corvaneengine::Popup;
using corvaneengine::Prompt;
using corvaneengine::Symbol;
using enginetest::UiTest;
using ::testing::ElementsAre;

namespace {

// The controls of a dialog's page, by name; where dialogs overlap, the topmost one's.
const std::string OK = "BtnPopupOk";
const std::string CANCEL = "BtnPopupCancel";
const std::string INPUT = "PopupInputText";

// The game's dialogs add their own steps to disappear(); this one counts them.
template <class Base>
class Counting : public Base {
public:
    using Base::Base;
    // Counts after the base has run, so repeated calls are counted even when the base has nothing
    // left to do.
    void disappear() override
    {
        Base::disappear();
        ++disappearCalls;
    }
    int disappearCalls = 0;
};

class DialogTest : public UiTest {
protected:
    // The page clip the dialog's "McPopupContents" stands on, and the text of its message.
    static std::shared_ptr<Symbol> book(const Popup& dialog) { return dialog.symbol->find("McPopupContents"); }
    // A missing page gives the text "(no page)", so a wrong page fails as a readable comparison
    // instead of a null access.
    static std::string messageOn(const Popup& dialog, const std::string& page)
    {
        const auto contents = book(dialog)->find(page);
        return contents ? contents->findText("PopupMessage")->getContent() : "(no page)";
    }
    // Taps that land in one frame, before the dialog's clip moves on.
    void doubleTapOn(const std::string& path)
    {
        // The point is looked up once, before the first tap can change the dialog, and no frame
        // runs between the two taps.
        const platform::Point at = pointOn(path);
        for (int i = 0; i < 2; ++i) {
            runtime->pointerDown(at.x, at.y);
            runtime->pointerUp(at.x, at.y);
        }
        step();
    }
    void finishDisappearing() { framesOver(*CorvaneEngine::screen, 10); }
};

TEST_F(DialogTest, AlertOkActsOnceThenTheDialogGoesAway)
{
    std::vector<bool> wasDisappearing;
    std::shared_ptr<Alert> alert;
    // Captures the variable by reference, as the dialog it will hold does not exist yet; by the
    // time of the tap it is set.
    alert = Popup::create<Alert>("Bones rattle.", [&] { wasDisappearing.push_back(alert->isDisappearing); });
    EXPECT_EQ(book(*alert)->getFrame(), Alert::PAGE_FRAME);
    EXPECT_FALSE(book(*alert)->clip->isPlaying());
    EXPECT_EQ(messageOn(*alert, "McPopupAlertContents"), "Bones rattle.");
    EXPECT_DOUBLE_EQ(alert->zIndex, 999998);

    doubleTapOn(OK);
    tapOn(OK);
    EXPECT_THAT(wasDisappearing, ElementsAre(true)) << "once, and after the disappearing began";

    std::weak_ptr<Alert> weak = alert;
    // Gives up the test's own hold, so that the weak pointer can expire once the screen lets go of
    // the dialog.
    alert.reset();
    finishDisappearing();
    EXPECT_TRUE(weak.expired()) << "removed from the screen at the end of Disappear";
}

TEST_F(DialogTest, AlertWithoutCallbackCloses)
{
    auto alert = Popup::create<Alert>("No callback.");
    tapOn(OK);
    EXPECT_TRUE(alert->isDisappearing);
    finishDisappearing();
    EXPECT_EQ(alert->symbol, nullptr);
}

TEST_F(DialogTest, ConfirmOkOnceAndCancelOnlyCloses)
{
    int oks = 0;
    auto confirm = Popup::create<Counting<Confirm>>("Really leave?", [&] { ++oks; });
    EXPECT_EQ(book(*confirm)->getFrame(), Confirm::PAGE_FRAME);
    EXPECT_EQ(messageOn(*confirm, "McPopupConfirmContents"), "Really leave?");
    doubleTapOn(OK);
    EXPECT_EQ(oks, 1);
    // OK is guarded ahead of disappear(): three steps would otherwise run twice in a game dialog
    // that overrides it.
    EXPECT_EQ(confirm->disappearCalls, 1) << "a second OK is ignored before disappear()";

    int cancelled = 0;
    auto second = Popup::create<Counting<Confirm>>("Really?", [&] { ++cancelled; });
    step();
    tapOn(CANCEL);
    const int frameAfterFirstCancel = frameOf(*second);
    tapOn(CANCEL);
    EXPECT_EQ(second->disappearCalls, 2) << "every Cancel reaches disappear(), so overrides' steps run again";
    // One tap moves the clip on by one frame. If the second Cancel had started the section again,
    // the frame would have stayed where the first left it.
    EXPECT_EQ(frameOf(*second), frameAfterFirstCancel + 1) << "the section was not restarted";
    tapOn(OK);
    EXPECT_EQ(cancelled, 0) << "Cancel calls nothing, and OK after it is ignored";
    finishDisappearing();
    EXPECT_EQ(second->symbol, nullptr);
}

TEST_F(DialogTest, PromptGivesWhatWasTypedOrCancelsOnce)
{
    struct Case {
        const char* what;
        std::optional<std::string> typed; // none: Cancel is tapped instead of OK
        std::vector<std::string> answers;
        int cancels;
    };
    const Case cases[] = {
        {"nothing typed", std::string(), {""}, 0},
        {"a name typed", std::string("Rattlebones"), {"Rattlebones"}, 0},
        {"cancelled", std::nullopt, {}, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> answers;
        int cancels = 0;
        // The cancel handler comes before the answer handler. Where a single handler is passed, as
        // in the next test, it is the one for the answer.
        auto prompt = Popup::create<Prompt>(
            "Your name?", [&] { ++cancels; }, [&](const std::string& text) { answers.push_back(text); });
        EXPECT_EQ(book(*prompt)->getFrame(), Prompt::PAGE_FRAME) << c.what;
        EXPECT_EQ(messageOn(*prompt, "McPopupPromptContents"), "Your name?") << c.what;
        auto field = std::dynamic_pointer_cast<platform::TextField>(
            book(*prompt)->find("McPopupPromptContents")->clip->childByName("PopupInputText"));
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->isInput);
        EXPECT_EQ(field->text(), "");
        // An empty string means OK without typing, which must answer with "" and not count as a
        // cancel; the input step is skipped for it.
        if (c.typed && !c.typed->empty()) {
            tapOn(INPUT);
            runtime->textInput(*c.typed);
            step();
        }
        if (c.typed) {
            // Two taps on one button and then one on the other: the first tap decides, and the
            // later ones must add neither an answer nor a cancel.
            doubleTapOn(OK);
            tapOn(CANCEL);
        } else {
            doubleTapOn(CANCEL);
            tapOn(OK);
        }
        EXPECT_EQ(answers, c.answers) << c.what;
        EXPECT_EQ(cancels, c.cancels) << c.what;
        finishDisappearing();
        EXPECT_EQ(prompt->symbol, nullptr) << c.what;
    }
}

TEST_F(DialogTest, PromptWithoutCancelHandlerStillCloses)
{
    std::vector<std::string> answers;
    auto prompt = Popup::create<Prompt>("Name?", [&](const std::string& text) { answers.push_back(text); });
    tapOn(CANCEL);
    EXPECT_TRUE(prompt->isDisappearing);
    EXPECT_TRUE(answers.empty());
}

// The callback opens a new dialog while the first is still in the middle of its OK. Both are then
// on the screen for a while, and ending the first must leave the second alone.
TEST_F(DialogTest, ADialogOpenedFromOkShowsWhileTheOldOneAnimatesOut)
{
    std::shared_ptr<Alert> next;
    auto first = Popup::create<Alert>("First.", [&] { next = Popup::create<Alert>("Second."); });
    tapOn(OK);
    ASSERT_TRUE(next);
    EXPECT_TRUE(first->isDisappearing);
    EXPECT_TRUE(first->symbol) << "still animating out";
    EXPECT_FALSE(next->isDisappearing);
    finishDisappearing();
    EXPECT_EQ(first->symbol, nullptr);
    EXPECT_TRUE(next->symbol);
}

} // namespace
