// The title scene: tap to start, the name prompt with its link to the account
// network, /createSkeleton with each kind of answer, and the way back to
// waiting for a touch after a cancel or a refusal.

#include "StartupFixture.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/node/Prompt.hpp"
#include "marrowick/node/VeluneLoginPopup.hpp"
#include "marrowick/scene/Home.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Scene.hpp"

#include <gmock/gmock.h>

#include <string>

namespace {

using corvaneengine::CorvaneEngine;
using ::testing::Contains;

const char* const NAME_INPUT = "McPopupPromptContents/PopupInputText";
const char* const NAME_OK = "McPopupPromptContents/BtnPopupOk";
const char* const NAME_CANCEL = "McPopupPromptContents/BtnPopupCancel";

// Each test starts at a waiting title and drives it by touches and typed text. The reply to
// createUrl comes when the test calls answer() or fail(), so the state in between can be checked
// too.
class HomeTest : public gametest::StartupTest {
protected:
    // A device that has seen the intro and holds no skeleton, at its title scene.
    void SetUp() override
    {
        StartupTest::SetUp();
        launch();
        // Stored between the two launches, so that the second one finds the flag already set when
        // it starts.
        storeValue(GameStore::IS_VIEWED_INTRO, true);
        launch();
        passStaticFiles();
        // A fatal failure here keeps the test body from running, which matters because home() uses
        // the result of the same cast unchecked.
        ASSERT_NE(dynamic_cast<Home*>(CorvaneEngine::nowScene), nullptr);
        steps(5);
    }
    // Looks the scene up at each call, so it gives the new title after a scene change and must not
    // be called while another kind of scene is current.
    Home& home() { return *dynamic_cast<Home*>(CorvaneEngine::nowScene); }
    // A touch anywhere on the stage.
    void touch() { tapAt(900, 150); }
    // Types the name into the prompt and taps OK.
    void enterName(const std::string& name)
    {
        // The tap gives the field the focus, so that the text goes there, and the step lets the
        // text arrive before OK is tapped.
        tapOn(NAME_INPUT);
        runtime->textInput(name);
        step();
        tapOn(NAME_OK);
    }
    const std::string createUrl = Settings::SERVER_URL + "/createSkeleton";
};

TEST_F(HomeTest, TheTitleWaitsForATouchThatOpensTheNamePromptOnce)
{
    EXPECT_TRUE(isShowing("McTitle/ImgTitleLogo"));
    EXPECT_THAT(audio.plays, Contains(::testing::Field(&platform::MemoryAudioService::Play::name, "touchToStart")));
    // An empty message means that no dialog is up.
    EXPECT_EQ(dialogMessage(), "");
    takePlays();
    touch();
    EXPECT_THAT(takePlays(), Contains("positiveButton"));
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("ENTER_SKELETON_NAME"));
    ASSERT_TRUE(home().nameInputPrompt);
    // The link to a skeleton kept on the account network shows; a tap opens its login page, one at a time.
    EXPECT_EQ(shownText("BtnIdCheck/Message"), CorvaneEngine::msg("DO_YOU_HAVE_SKELETON_ALEADY"));
    // Taken before the login page opens, so that the second tap lands on the same stage point with
    // the page now above it.
    const platform::Point link = pointOn("BtnIdCheck");
    tapAt(link.x, link.y);
    steps(5);
    EXPECT_EQ(onScreen<VeluneLoginPopup>().size(), 1u);
    // With the login page up, neither the link's point nor a bare spot on the stage may open a
    // second page.
    tapAt(link.x, link.y);
    touch();
    steps(5);
    EXPECT_EQ(onScreen<VeluneLoginPopup>().size(), 1u);
    ASSERT_TRUE(home().nameInputPrompt) << "the prompt stays beneath";
    EXPECT_EQ(countRequestsTo(Settings::SERVER_URL), 0);
    EXPECT_EQ(countRequestsTo(Settings::VELUNE_NETWORK_URL), 0);
}

TEST_F(HomeTest, CancelClosesThePromptAndTheNextTouchOpensANewEmptyOne)
{
    touch();
    tapOn(NAME_INPUT);
    // Typed and then cancelled, so that the empty field checked further down shows that the text
    // is not carried over to the new prompt.
    runtime->textInput("Half");
    step();
    tapOn(NAME_CANCEL);
    steps(12);
    EXPECT_EQ(dialogMessage(), "");
    // The title must also let go of the prompt, not just take it off the screen.
    EXPECT_FALSE(home().nameInputPrompt);
    touch();
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("ENTER_SKELETON_NAME"));
    EXPECT_EQ(shownText(NAME_INPUT), "");
    EXPECT_EQ(countRequestsTo(createUrl), 0);
}

TEST_F(HomeTest, ACreatedSkeletonIsKeptOnTheDeviceAndItsLobbyOpens)
{
    touch();
    enterName("Bonesy");
    EXPECT_TRUE(isShowing("McLoading"));
    const protocol::FormFields fields = fieldsOf(requestTo(createUrl));
    EXPECT_EQ(fields.get("name"), "Bonesy");
    // The field is sent as the text "null" instead of being left out, unlike skeletonId and
    // secureKey below.
    EXPECT_EQ(fields.get("pushKey"), "null");
    EXPECT_EQ(fields.get("osName"), "Linux");
    EXPECT_EQ(fields.get("language"), "en");
    EXPECT_FALSE(fields.has("skeletonId"));
    EXPECT_FALSE(fields.has("secureKey"));
    // While it runs, touches open nothing and send nothing.
    steps(12);
    touch();
    EXPECT_EQ(countRequestsTo(createUrl), 1);
    EXPECT_EQ(dialogMessage(), "");

    const nlohmann::json created = {{"savedData", skeletonJson(41, "Bonesy", 1)},
                                    {"skinItemDataSet", nlohmann::json::array()}};
    // Remembered now because the lobby is the current scene after the answer and home() no longer
    // applies. The checks at the end need the old title's clip and music.
    Home* title = &home();
    answer(createUrl, created.dump());
    EXPECT_FALSE(isShowing("McLoading"));
    EXPECT_EQ(stored(GameStore::SKELETON_ID), 41);
    EXPECT_EQ(stored(GameStore::SECURE_KEY), "key-41");
    // stored() gives the key back, yet the device's gameStore object must hold no entry named
    // "secureKey".
    EXPECT_FALSE(device.objects["gameStore"].contains("secureKey"));
    ASSERT_TRUE(Marrowick::playerSkeletonData);
    EXPECT_EQ(Marrowick::playerSkeletonData->id, 41);
    EXPECT_NE(dynamic_cast<Lobby*>(CorvaneEngine::nowScene), nullptr);
    EXPECT_TRUE(title->title->isDisappearing);
    EXPECT_EQ(title->bgm->soundChannel, platform::NO_VOICE);
}

TEST_F(HomeTest, AnAnswerAfterTheTitleClosedOnlyTakesItsFigureAway)
{
    touch();
    enterName("Bonesy");
    ASSERT_TRUE(isShowing("McLoading"));
    // Replaces the title that sent the request while that request is still open, so the answer
    // comes for a scene that is no longer current.
    corvaneengine::Scene::create<Home>();
    Home* next = &home();
    // A complete skeleton, like the one that opens the lobby in the test above, so only the change
    // of scene can be why nothing is stored here.
    answer(createUrl,
           nlohmann::json({{"savedData", skeletonJson(41, "Bonesy", 1)}, {"skinItemDataSet", nlohmann::json::array()}})
               .dump());
    EXPECT_FALSE(isShowing("McLoading"));
    EXPECT_EQ(CorvaneEngine::nowScene, next);
    EXPECT_TRUE(stored(GameStore::SKELETON_ID).is_null());
    EXPECT_FALSE(Marrowick::playerSkeletonData);
}

TEST_F(HomeTest, EveryRefusalShowsItsAlertAndReturnsToTapToStart)
{
    struct Case {
        const char* what;
        int status;
        const char* answer; // null: no answer at all
        std::string message;
    };
    // The numbers equal min and max in the "size" row below, so the alert has to take its limits
    // from the answer.
    const auto size = CorvaneEngine::msg("NOT_VALID_NAME_SIZE", 2, 12);
    const auto unknown = CorvaneEngine::msg("UNKNOWN_ERROR");
    // Three error types on the name have messages of their own: notEmpty, size and notUsing.
    // Another type, an error on another field, an unusable body, a fault status or no answer all
    // lead to the unknown error.
    const Case cases[] = {
        {"empty", 200, R"({"validErrors": {"name": {"type": "notEmpty"}}})",
         CorvaneEngine::msg("NOT_VALID_NAME_NOT_EMPTY")},
        {"size", 200, R"({"validErrors": {"name": {"type": "size", "validParams": {"min": 2, "max": 12}}}})", size},
        {"not using", 200, R"({"validErrors": {"name": {"type": "notUsing"}}})",
         CorvaneEngine::msg("NOT_VALID_NAME_NOT_USING")},
        {"another type", 200, R"({"validErrors": {"name": {"type": "pattern"}}})", unknown},
        {"no name entry", 200, R"({"validErrors": {"id": {"type": "size"}}})", unknown},
        {"neither validErrors nor savedData", 200, R"({"isExisted": true})", unknown},
        {"the server's refusal", 200, "null", unknown},
        {"text that is not JSON", 200, "oops", unknown},
        {"a record missing fields", 200, R"({"savedData": {"id": 5}, "skinItemDataSet": []})", unknown},
        {"a server fault", 500, "", unknown},
        {"no answer", 0, nullptr, unknown},
    };
    // Checks the expected text itself: if the message dropped its parameters, both sides of the
    // comparison in the loop would be equally wrong and still match.
    EXPECT_THAT(size, ::testing::HasSubstr("2"));
    EXPECT_THAT(size, ::testing::HasSubstr("12"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round opens with a touch, so from the second on it also shows that the refusal
        // before it led back to a waiting title.
        touch();
        ASSERT_EQ(dialogMessage(), CorvaneEngine::msg("ENTER_SKELETON_NAME"));
        enterName("X");
        // Gives the name prompt time to finish closing, so that the message read after the answer
        // is the alert's.
        steps(12);
        // The status is not used in this case, since fail() ends the request without a response.
        if (c.answer == nullptr) {
            fail(createUrl);
        } else {
            answer(createUrl, c.answer, c.status);
        }
        EXPECT_FALSE(isShowing("McLoading"));
        EXPECT_EQ(dialogMessage(), c.message);
        // Nothing is kept until a whole skeleton comes.
        EXPECT_TRUE(stored(GameStore::SKELETON_ID).is_null());
        EXPECT_FALSE(Marrowick::playerSkeletonData);
        // Closes the alert, so that the touch of the next round meets the bare title.
        confirmDialog();
        EXPECT_EQ(dialogMessage(), "");
        EXPECT_NE(dynamic_cast<Home*>(CorvaneEngine::nowScene), nullptr);
    }
    // And the next touch opens a new, empty prompt.
    touch();
    EXPECT_EQ(shownText(NAME_INPUT), "");
}

} // namespace
