/*
 * Opens the alert, confirm and prompt dialogs on the fixture's in-memory engine, taps their
 * buttons, and checks which sounds play, which handlers run and when a dialog leaves the screen.
 * The audio record keeps growing until takePlays() or a clear empties it, so the tests drop the
 * opening sounds before they look at the closing ones. Taps are queued as pointer events and
 * handled by the next step; leaving the screen then takes further frames of the dialog's clip.
 */
#include "GameUiFixture.hpp"

#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Confirm.hpp"
#include "marrowick/node/Prompt.hpp"

#include "corvaneengine/Input.hpp"
#include "corvaneengine/node/Popup.hpp"

#include "platform/Clip.hpp"
#include "platform/Container.hpp"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using corvaneengine::Popup;
using gametest::GameUiTest;
using ::testing::ElementsAre;

// The buttons of a dialog's page, by name; where dialogs overlap, the topmost one's.
const std::string OK = "BtnPopupOk";
const std::string CANCEL = "BtnPopupCancel";

// Compared as whole vectors in play order, so a swapped, missing or extra sound fails a test.
const std::vector<std::string> OPEN_SOUNDS = {"openButton", "UIPanelDown"};
const std::vector<std::string> CLOSE_SOUNDS = {"closeButton", "UIPanelUp"};

// Vector shapes and bitmaps anywhere under a display object.
struct ArtCount {
    int shapes = 0;
    int bitmaps = 0;
};

// The cast to Container relies on the kind check before it. Other kinds, such as text, count as
// neither shape nor bitmap.
void countArt(const platform::DisplayObject& object, ArtCount& count)
{
    using Kind = platform::DisplayObject::Kind;
    if (object.kind() == Kind::SHAPE) {
        ++count.shapes;
    } else if (object.kind() == Kind::BITMAP) {
        ++count.bitmaps;
    } else if (object.kind() == Kind::CLIP || object.kind() == Kind::CONTAINER) {
        for (const auto& child : static_cast<const platform::Container&>(object).children()) {
            countArt(*child, count);
        }
    }
}

class GameDialogTest : public GameUiTest {
protected:
    // Taps that land in one frame, before the dialog's clip moves on.
    void doubleTapOn(const std::string& path)
    {
        // One point serves both taps, and no step runs between them, so all four pointer events
        // wait for the single step below.
        const platform::Point at = pointOn(path);
        for (int i = 0; i < 2; ++i) {
            runtime->pointerDown(at.x, at.y);
            runtime->pointerUp(at.x, at.y);
        }
        step();
    }
    static bool isOnScreen(const corvaneengine::Node& node)
    {
        // Compares addresses among the screen's direct children. The caller still holds the
        // dialog, so the check also works after the dialog has left the screen.
        for (const auto& child : CorvaneEngine::screen->childNodes) {
            if (child.get() == &node) {
                return true;
            }
        }
        return false;
    }
};

struct DialogCase {
    std::string kind;
    std::function<std::shared_ptr<Popup>()> make;
};

// A dialog is built only when its make is called, so the loop that uses the cases has one on
// screen at a time.
std::vector<DialogCase> dialogCases()
{
    return {
        {"Alert", [] { return Popup::create<Alert>("Bones rattle."); }},
        {"Confirm", [] { return Popup::create<Confirm>("Rattle them?", [] {}); }},
        {"Prompt", [] { return Popup::create<Prompt>("Your name?", [](const std::string&) {}); }},
    };
}

TEST_F(GameDialogTest, EachDialogOpensWithItsSoundsAtTheStoredVolumeAndCachedArt)
{
    storeValue("soundVolume", 0.3);
    for (const auto& dialogCase : dialogCases()) {
        SCOPED_TRACE(dialogCase.kind);
        const auto dialog = dialogCase.make();
        EXPECT_EQ(dialog->zIndex, Popup::POPUP_Z_INDEX);
        EXPECT_TRUE(isOnScreen(*dialog));
        ASSERT_EQ(audio.plays.size(), 2u);
        for (const auto& play : audio.plays) {
            EXPECT_DOUBLE_EQ(play.volume, 0.3) << play.name;
        }
        // Taking the plays also empties the record, so the next kind starts from nothing and its
        // count of two holds again.
        EXPECT_EQ(takePlays(), OPEN_SOUNDS);

        ArtCount art;
        countArt(*dialog->symbol->clip, art);
        EXPECT_EQ(art.shapes, 0) << "vector art left";
        EXPECT_GT(art.bitmaps, 0);
        dialog->remove();
    }
}

TEST_F(GameDialogTest, AVolumeNotYetStoredPlaysAtTheStartUpDefault)
{
    const auto alert = Popup::create<Alert>("Bones rattle.");
    ASSERT_EQ(audio.plays.size(), 2u);
    EXPECT_DOUBLE_EQ(audio.plays[0].volume, 0.8);
    // Read at each play: the close sounds follow a change made while the dialog is up.
    storeValue("soundVolume", 0.25);
    // Without this, index 1 below would still be an opening sound instead of the second closing
    // one.
    audio.plays.clear();
    alert->disappear();
    ASSERT_EQ(audio.plays.size(), 2u);
    EXPECT_DOUBLE_EQ(audio.plays[1].volume, 0.25);
}

TEST_F(GameDialogTest, AlertOkTappedTwiceClosesOnceWithOneCallbackAndOneSetOfCloseSounds)
{
    int calls = 0;
    bool wasDisappearing = false;
    // Declared before it is created because the callback captures it by reference and reads it
    // only at the tap, when the assignment is done.
    std::shared_ptr<Alert> alert;
    alert = Popup::create<Alert>("Bones rattle.", [&] {
        ++calls;
        wasDisappearing = alert->isDisappearing;
    });
    takePlays();
    doubleTapOn(OK);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(wasDisappearing);
    EXPECT_EQ(takePlays(), CLOSE_SOUNDS);

    // The closing section of the test clip is seven frames, 6 to 12, so ten steps outlast it.
    steps(10);
    EXPECT_FALSE(isOnScreen(*alert));
    EXPECT_TRUE(takePlays().empty());
}

TEST_F(GameDialogTest, ConfirmCancelTappedTwiceClosesOnceButPlaysTheCloseSoundsTwice)
{
    int okCalls = 0;
    const auto confirm = Popup::create<Confirm>("Rattle them?", [&] { ++okCalls; });
    takePlays();
    doubleTapOn(CANCEL);
    std::vector<std::string> twice = CLOSE_SOUNDS;
    twice.insert(twice.end(), CLOSE_SOUNDS.begin(), CLOSE_SOUNDS.end());
    EXPECT_EQ(takePlays(), twice);
    EXPECT_EQ(okCalls, 0);
    // One "Disappear" section (frames 6-12): the clip, which the tap sent there before it started,
    // runs on to its end once and the dialog leaves.
    std::vector<int> frames;
    // The frame is read before each step, so the list starts where the double tap left the clip.
    // The limit of 20 ends the loop if the dialog never leaves.
    while (isOnScreen(*confirm) && frames.size() < 20) {
        frames.push_back(confirm->symbol->getFrame());
        step();
    }
    // Frame 12 is not in the list: the step after 11 is recorded already takes the dialog off the
    // screen.
    EXPECT_THAT(frames, ElementsAre(6, 7, 8, 9, 10, 11));
    EXPECT_FALSE(isOnScreen(*confirm));
}

TEST_F(GameDialogTest, ConfirmOkCallsBackAfterTheClosingStarted)
{
    std::vector<std::string> order;
    // "callback" heads the list only because it is pushed first. The names after it are the plays
    // already made at that moment, which shows that the closing began before the call.
    const auto confirm = Popup::create<Confirm>("Rattle them?", [&] {
        order.push_back("callback");
        for (const auto& play : audio.plays) {
            order.push_back(play.name);
        }
    });
    takePlays();
    tapOn(OK);
    EXPECT_THAT(order, ElementsAre("callback", "closeButton", "UIPanelUp"));
}

TEST_F(GameDialogTest, PromptHidesTheIdCheckButtonAndHandsOverTheText)
{
    std::vector<std::string> texts;
    int cancels = 0;
    const auto prompt = Popup::create<Prompt>(
        "Your name?", [&] { ++cancels; }, [&](const std::string& text) { texts.push_back(text); });
    const auto book = prompt->symbol->find("McPopupContents");
    ASSERT_TRUE(book);
    // The fixture's library places the id check button on the third page frame alone, so it can be
    // found here and then checked as hidden.
    EXPECT_EQ(book->getFrame(), Prompt::PAGE_FRAME);
    const auto idCheck = book->find(Prompt::ID_CHECK_BUTTON);
    ASSERT_TRUE(idCheck);
    EXPECT_FALSE(idCheck->checkIsShowing());

    book->find("McPopupPromptContents")->findInput("PopupInputText")->setContent("Rattles");
    doubleTapOn(OK);
    EXPECT_THAT(texts, ElementsAre("Rattles"));
    EXPECT_EQ(cancels, 0);
}

TEST_F(GameDialogTest, PromptCancelCallsTheCancelHandlerOnceOrNothingWithoutOne)
{
    int cancels = 0;
    Popup::create<Prompt>(
        "Your name?", [&] { ++cancels; }, [](const std::string&) { FAIL() << "no OK"; });
    doubleTapOn(CANCEL);
    EXPECT_EQ(cancels, 1);
    // Lets the first prompt finish closing, so that the next Cancel tap concerns the second prompt
    // alone.
    steps(12);

    takePlays();
    // With one handler given, it is the OK handler, so Cancel has nothing to call and just closes.
    Popup::create<Prompt>("Your name?", [](const std::string&) { FAIL() << "no OK"; });
    takePlays();
    tapOn(CANCEL);
    EXPECT_EQ(takePlays(), CLOSE_SOUNDS);
}

} // namespace
