// The lobby's option panel and the language choice on the built art: the
// volume knobs against the stored volumes, the account buttons and the
// profile page, lite mode, the event code's answers, the intro replay and
// the lobby music, and the language items' order, choice and fonts.

#include "BattleFixture.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/node/IntroPanel.hpp"
#include "marrowick/node/LobbyOptionPanel.hpp"
#include "marrowick/node/OptionPage.hpp"
#include "marrowick/node/SelectLanguagePopup.hpp"
#include "marrowick/node/VeluneLoginPopup.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Sound.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/GaugeBar.hpp"

#include "platform/InputEvent.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using gametest::TestLobby;

// Compared as whole strings with CorvaneEngine::baseFont and with the fonts of the language items,
// so a change of one character here fails the language test.
constexpr const char* JA_FONT = "コーポレート・ロゴＢ";
constexpr const char* ART_FONT = "나눔손글씨 펜";

// The tests share static state: the screen, Lobby::bgm, Lobby::nowPanel, the settings and the
// player's record. A test that changes a setting puts it back itself, while the music is handled
// in SetUp and TearDown.
class LobbyOptionPanelTest : public gametest::BattleTest {
protected:
    // The music is made and started by hand, so a test begins with a playing Lobby::bgm and can
    // keep its own pointer to it.
    void SetUp() override
    {
        BattleTest::SetUp();
        corvaneengine::Scene::create<TestLobby>();
        Lobby::bgm = std::make_shared<corvaneengine::Sound>("lobby", true);
        Lobby::bgm->play();
    }
    // Lobby::bgm is static and outlives the fixture object, so it is stopped here while the base
    // fixture is still up. The check allows for a test that leaves it empty.
    void TearDown() override
    {
        if (Lobby::bgm) {
            Lobby::bgm->stop();
        }
        Lobby::init();
        BattleTest::TearDown();
    }

    // Builds the panel directly instead of tapping the lobby's option button. The 30 frames let
    // the opening run before a caller taps or measures. A test that opens several panels removes
    // the earlier one first, or lets it leave by itself.
    std::shared_ptr<LobbyOptionPanel> open()
    {
        auto panel = std::make_shared<LobbyOptionPanel>();
        panel->appendTo(CorvaneEngine::screen);
        frames(30);
        return panel;
    }
    // Gives null when the page has no such child, which is how the tests see that an account
    // button was taken away. The panel must still have its symbol and its Contents, as neither is
    // checked.
    static std::shared_ptr<corvaneengine::Symbol> onPage(const LobbyOptionPanel& panel, const std::string& name)
    {
        return panel.symbol->find("Contents")->find(name);
    }
    // A caption lies either inside a LabelItemGreen holder or directly in the button, so the
    // holder is tried first. A missing button or text gives an empty string, which fails the
    // comparison instead of crashing the test.
    static std::string caption(const LobbyOptionPanel& panel, const std::string& button)
    {
        const auto art = onPage(panel, button);
        const auto label = art ? art->find("LabelItemGreen") : nullptr;
        const auto text = label ? label->findText("Text") : (art ? art->findText("Text") : nullptr);
        return text ? text->getContent() : "";
    }
    // Opens the store anew at each call, so the tests read what was saved and not a value the
    // panel holds. A key without a value comes back as JSON null.
    static nlohmann::json stored(const char* key) { return corvaneengine::Store(GameStore::NAME).get(key); }
    void moveTo(double x, double y)
    {
        runtime->pointerMove(x, y);
        frame();
    }
    // The message of the topmost dialog, or empty.
    static std::string dialogText()
    {
        const auto& children = CorvaneEngine::screen->childNodes;
        // Later children lie higher, so the walk starts at the back. A dialog with no message on
        // any of the three pages is passed over for the one below it.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const auto& node = *it;
            if (!node->symbol || node->symbol->name != "McPopup") {
                continue;
            }
            const auto book = node->symbol->find("McPopupContents");
            for (const char* page : {"McPopupAlertContents", "McPopupConfirmContents", "McPopupPromptContents"}) {
                const auto found = book ? book->find(page) : nullptr;
                if (const auto text = found ? found->findText("PopupMessage") : nullptr) {
                    return text->getContent();
                }
            }
        }
        return "";
    }
    // A sound holds a voice channel only while it plays, so the channel tells stopped from silent:
    // at volume 0 the sound still has its voice.
    static bool isPlaying(const corvaneengine::Sound& sound) { return sound.soundChannel != platform::NO_VOICE; }
};

TEST_F(LobbyOptionPanelTest, TheKnobsStandAtTheStoredVolumesHeldWithinTheEnds)
{
    struct Case {
        const char* name;
        // An empty optional means the key is removed, which must differ from a stored 0: the first
        // puts the knob at the default of 0.8, the second at the left end. With a travel of 275
        // from 259.8, the default gives 220 + 259.8 = 479.8.
        std::optional<double> stored;
        double knobX;
        int gaugeFrame;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 0.8 * 275 + 259.8, corvaneengine::GaugeBar::frameFor(80, 100)},
        {"0", 0.0, 259.8, corvaneengine::GaugeBar::frameFor(0, 100)},
        {"1", 1.0, 534.8, corvaneengine::GaugeBar::frameFor(100, 100)},
        {"above 1", 1.7, 534.8, corvaneengine::GaugeBar::frameFor(100, 100)},
        {"below 0", -0.4, 259.8, corvaneengine::GaugeBar::frameFor(0, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corvaneengine::Store store(GameStore::NAME);
        for (const char* key : {GameStore::BGM_VOLUME, GameStore::SOUND_VOLUME}) {
            if (c.stored) {
                store.save(key, *c.stored);
            } else {
                store.remove(key);
            }
        }
        // The volumes are written before the panel is built, because the knobs and gauges are
        // checked as opening leaves them.
        const auto panel = open();
        EXPECT_EQ(panel->symbol->find("Contents")->getFrame(), LobbyOptionPanel::LOBBY_PAGE_FRAME);
        for (const auto& [knob, gauge] :
             {std::pair{"BgmScrollIcon", "BarBgmScrollLine"}, std::pair{"SfxScrollIcon", "BarSfxScrollLine"}}) {
            EXPECT_NEAR(onPage(*panel, knob)->getX(), c.knobX, 1e-9) << knob;
            EXPECT_EQ(onPage(*panel, gauge)->getFrame(), c.gaugeFrame) << gauge;
        }
        EXPECT_EQ(stored(GameStore::BGM_VOLUME).is_null(), !c.stored) << "opening saves nothing";
        panel->remove();
    }
    // The ends of the knob's travel give exactly 0 and 1, beyond them too.
    EXPECT_EQ(OptionPage::volumeOf(534.8), 1.0);
    // Without the hold at the end this would be (600 - 259.8) / 275, about 1.24, and the -20 below
    // would give about -1.02.
    EXPECT_EQ(OptionPage::volumeOf(600), 1.0);
    EXPECT_EQ(OptionPage::volumeOf(259.8), 0.0);
    EXPECT_EQ(OptionPage::volumeOf(-20), 0.0);
}

TEST_F(LobbyOptionPanelTest, DraggingTheMusicKnobPastEitherEndSavesExactlyZeroOrOneAndTheLobbyMusicFollows)
{
    const auto panel = open();
    const platform::Point music = pointOn("McOption/Contents/BgmScrollIcon");
    // The pointer stays down through the next three moves. The volume is read before the release,
    // so it has to be saved and applied during the drag itself.
    press(music);
    moveTo(music.x + 1000, music.y);
    EXPECT_EQ(stored(GameStore::BGM_VOLUME), 1.0);
    EXPECT_EQ(Lobby::bgm->volume, 1.0);
    EXPECT_NEAR(onPage(*panel, "BgmScrollIcon")->getX(), OptionPage::KNOB_MAX_X, 1e-9);
    moveTo(music.x - 1000, music.y);
    EXPECT_EQ(stored(GameStore::BGM_VOLUME), 0.0);
    EXPECT_EQ(Lobby::bgm->volume, 0.0);
    // Moves count from the point of the press, not from the last one, so the overshoots leave no
    // offset. The knob began at 479.8 for the default 0.8; 82.5 to the left is 397.3, and (397.3 -
    // 259.8) / 275 = 0.5.
    moveTo(music.x - 82.5, music.y);
    EXPECT_NEAR(Lobby::bgm->volume, 0.5, 1e-9);
    release(music);

    const platform::Point sound = pointOn("McOption/Contents/SfxScrollIcon");
    press(sound);
    moveTo(sound.x + 1000, sound.y);
    release(sound);
    EXPECT_EQ(stored(GameStore::SOUND_VOLUME), 1.0);
    EXPECT_NEAR(Lobby::bgm->volume, 0.5, 1e-9) << "the sound knob leaves the music alone";
}

TEST_F(LobbyOptionPanelTest, OnlyOneAccountButtonStaysAndTheProfileOpensEncodedOverTheWeb)
{
    {
        const auto panel = open();
        EXPECT_TRUE(onPage(*panel, "BtnVeluneNetworkInit"));
        EXPECT_FALSE(onPage(*panel, "BtnVeluneNetwork")) << "not linked: no page to view";
        EXPECT_EQ(caption(*panel, "BtnVeluneNetworkInit"), CorvaneEngine::msg("OPTION_CONNECT_TO_VELUNE_BUTTON"));
        tapAt(pointOn("McOption/Contents/BtnVeluneNetworkInit"));
        EXPECT_TRUE(panel->isDisappearing) << "the link button leaves for the login pages";
        frames(30);
        const auto logins = onScreen<VeluneLoginPopup>();
        ASSERT_EQ(logins.size(), 1u);
        logins.front()->remove();
    }
    // Holds a space and the characters that would end or split a path segment, along with a
    // percent sign, which must itself become %25 to not read as an escape. The id is set before
    // the panel opens, since opening decides which account button stays.
    Marrowick::playerSkeletonData->veluneUserId = "bo ne/s?#%";
    const auto panel = open();
    EXPECT_FALSE(onPage(*panel, "BtnVeluneNetworkInit"));
    ASSERT_TRUE(onPage(*panel, "BtnVeluneNetwork"));
    tapAt(pointOn("McOption/Contents/BtnVeluneNetwork"));
    EXPECT_EQ(system.openedUrls, std::vector<std::string>{Settings::VELUNE_NETWORK_URL + "/user/bo%20ne%2Fs%3F%23%25"});
    EXPECT_FALSE(panel->isDisappearing);

    // The address is a static setting that other tests use too, so it is kept here and put back at
    // the end. The checks between are EXPECT, which do not leave the test early and skip that.
    const std::string network = Settings::VELUNE_NETWORK_URL;
    // Each of these contains a double slash, so the scheme itself has to decide. A refused address
    // gives an empty string instead of a page.
    for (const char* address : {"javascript:alert(1)//", "file:///tmp", "ftp://network.test"}) {
        Settings::VELUNE_NETWORK_URL = address;
        EXPECT_EQ(LobbyOptionPanel::profilePageUrl("me"), "") << address;
    }
    // URL schemes ignore case, so capitals must pass, and the address is kept as written.
    Settings::VELUNE_NETWORK_URL = "HTTPS://network.test";
    EXPECT_EQ(LobbyOptionPanel::profilePageUrl("me"), "HTTPS://network.test/user/me");
    Settings::VELUNE_NETWORK_URL = network;
}

TEST_F(LobbyOptionPanelTest, TheButtonsShowTheirTextsAndLiteModeFlipsTheStoredChoiceThenEndsTheApp)
{
    // A stored null counts as off, so it shares its caption and outcome with false. The caption
    // names what a tap will do, not the present state.
    struct Case {
        nlohmann::json stored;
        const char* caption;
        bool after;
        const char* alert;
    };
    const Case cases[] = {
        {nullptr, "OPTION_LITE_MODE_ON_BUTTON", true, "OPTION_LITE_MODE_ON_DONE"},
        {false, "OPTION_LITE_MODE_ON_BUTTON", true, "OPTION_LITE_MODE_ON_DONE"},
        {true, "OPTION_LITE_MODE_OFF_BUTTON", false, "OPTION_LITE_MODE_OFF_DONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        // The previous case ended with status 0, so without this reset the check before the OK tap
        // would fail from the second case on.
        system.exitStatus = -1;
        corvaneengine::Store(GameStore::NAME).save(GameStore::IS_LITE_MODE_ON, c.stored);
        const auto panel = open();
        EXPECT_EQ(caption(*panel, "BtnLiteMode"), CorvaneEngine::msg(c.caption));
        tapAt(pointOn("McOption/Contents/BtnLiteMode"));
        EXPECT_EQ(stored(GameStore::IS_LITE_MODE_ON), c.after) << "saved at the tap";
        frames(30);
        EXPECT_EQ(dialogText(), CorvaneEngine::msg(c.alert));
        EXPECT_EQ(system.exitStatus, -1);
        tapAt(pointOn("McPopupAlertContents/BtnPopupOk"));
        EXPECT_EQ(system.exitStatus, 0) << "the alert's OK ends the app";
        frames(30);
        panel->remove();
    }
    const auto panel = open();
    const std::pair<const char*, const char*> captions[] = {
        {"BtnSubAccount", "OPTION_SUB_ACCOUNT_BUTTON"}, {"BtnLanguage", "OPTION_LANGUAGE_BUTTON"},
        {"BtnCode", "OPTION_EVENT_CODE_BUTTON"},        {"BtnCredit", "OPTION_CONTACT_BUTTON"},
        {"BtnIntroMovie", "OPTION_INTRO_BUTTON"},
    };
    for (const auto& [button, key] : captions) {
        EXPECT_EQ(caption(*panel, button), CorvaneEngine::msg(key)) << button;
    }
    // This label is a text lying directly on the page, so caption() does not fit. It is compared
    // with a literal word, which holds only while the tests run in English.
    EXPECT_EQ(panel->symbol->find("Contents")->findText("LabelBgm")->getContent(), "Music");
    EXPECT_EQ(Lobby::nowPanel, panel.get());
    tapAt(pointOn("McOption/Contents/BtnCredit"));
    EXPECT_EQ(system.openedUrls, std::vector<std::string>{"mailto:" + Settings::CONTACT_EMAIL});
    panel->disappear();
    frames(30);
    // The test still holds the panel, so the pointer must be cleared by the closing itself and not
    // by the destructor.
    EXPECT_EQ(Lobby::nowPanel, nullptr);
}

TEST_F(LobbyOptionPanelTest, AnEventCodeIsSentAsTypedOnceAtATimeAndOnlyItsSkeletonsRecordIsTaken)
{
    const auto panel = open();
    tapAt(pointOn("McOption/Contents/BtnCode"));
    frames(30);
    EXPECT_EQ(dialogText(), CorvaneEngine::msg("PLEASE_ENTER_EVENT_CODE"));
    tapAt(pointOn("McPopupPromptContents/BtnPopupOk")); // nothing typed
    frames(30);
    const auto sent = requestsTo(LobbyOptionPanel::EVENT_CODE_PATH);
    ASSERT_EQ(sent.size(), 1u);
    const protocol::FormFields fields = openedFields(sent.back());
    EXPECT_EQ(fields.get("skeletonId"), std::to_string(SKELETON_ID));
    EXPECT_EQ(fields.get("secureKey"), SECURE_KEY);
    // The separate has() tells an empty code that was sent from a field that was left out.
    EXPECT_TRUE(fields.has("code"));
    EXPECT_EQ(fields.get("code"), "");
    // The flag stands from the sending until the answer, which keeps a second tap from sending the
    // code twice.
    EXPECT_TRUE(panel->isUsingCode);
    tapAt(pointOn("McOption/Contents/BtnCode")); // under the loading figure, or refused while it runs
    frames(30);
    EXPECT_EQ(requestsTo(LobbyOptionPanel::EVENT_CODE_PATH).size(), 1u);
    server.answer(sent.back(), R"({"isNotExists":true})");
    frames(30);
    EXPECT_FALSE(panel->isUsingCode);
    EXPECT_EQ(dialogText(), CorvaneEngine::msg("NOT_EXISTS_EVENT_CODE"));

    // The wrong answers are built from the gifted record, so taking one by mistake would show as
    // 30 crystals too many. They differ from it in one point each: a foreign id, or no gold.
    rules::SkeletonRecord gifted = *Marrowick::playerSkeletonData;
    gifted.crystal += 30;
    rules::SkeletonRecord someoneElse = gifted;
    someoneElse.id = SKELETON_ID + 1;
    nlohmann::json partial = gifted.toJson();
    partial.erase("gold");
    struct Case {
        const char* name;
        std::string answer;
        const char* alert;
        bool isTaken;
    };
    const Case cases[] = {
        {"JSON null", "null", "UNKNOWN_ERROR", false},
        {"empty", "", "UNKNOWN_ERROR", false},
        {"neither field", R"({"isNotExists":false})", "UNKNOWN_ERROR", false},
        {"another skeleton's record", nlohmann::json{{"skeletonData", someoneElse.toJson()}}.dump(), "UNKNOWN_ERROR",
         false},
        {"a record missing a field", nlohmann::json{{"skeletonData", partial}}.dump(), "UNKNOWN_ERROR", false},
        {"the record", nlohmann::json{{"skeletonData", gifted.toJson()}}.dump(), "SUCCESS_USING_EVENT_CODE", true},
    };
    // A copy by value, not a reference to the live record. The accepted answer has to stay last in
    // the table, as a refused one after it would be compared with this older state.
    const rules::SkeletonRecord before = *Marrowick::playerSkeletonData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called directly with a text and the id the record must bear, so these cases need no
        // request and do not touch the panel's flag.
        LobbyOptionPanel::applyEventCodeAnswer(c.answer, SKELETON_ID);
        frames(30);
        EXPECT_EQ(dialogText(), CorvaneEngine::msg(c.alert));
        EXPECT_EQ(*Marrowick::playerSkeletonData, c.isTaken ? gifted : before);
        tapAt(pointOn("McPopupAlertContents/BtnPopupOk"));
        frames(30);
    }
}

TEST_F(LobbyOptionPanelTest, TheIntroReplayStopsTheLobbyMusicAndResumesItOnlyWhileThatLobbyStands)
{
    const auto endIntro = [this] {
        for (int scene = 1; scene <= IntroPanel::SCENE_COUNT; ++scene) {
            const auto intros = onScreen<IntroPanel>();
            ASSERT_EQ(intros.size(), 1u);
            // getHeldScene() is 0 while a scene still runs and a tap is due once it holds. The
            // bound of 2000 frames turns a scene that fails to hold into a failed test instead of
            // an endless loop.
            for (int i = 0; i < 2000 && intros.front()->getHeldScene() == 0; ++i) {
                frame();
            }
            tapAt({900, 600});
        }
        EXPECT_TRUE(onScreen<IntroPanel>().empty());
    };
    {
        const auto panel = open();
        const auto music = Lobby::bgm;
        tapAt(pointOn("McOption/Contents/BtnIntroMovie"));
        EXPECT_FALSE(isPlaying(*music));
        ASSERT_EQ(onScreen<IntroPanel>().size(), 1u);
        EXPECT_EQ(onScreen<IntroPanel>().front()->zIndex, corvaneengine::Node::UNORDERED_Z_INDEX);
        EXPECT_FALSE(panel->isDisappearing) << "the panel stays below the cartoon";
        endIntro();
        EXPECT_TRUE(isPlaying(*music));
        panel->remove();
    }
    // The lobby goes while the cartoon runs: its music stays silent, the next lobby's plays on.
    const auto panel = open();
    const auto oldMusic = Lobby::bgm;
    tapAt(pointOn("McOption/Contents/BtnIntroMovie"));
    panel->remove();
    // Replacing the static music imitates a new lobby without building one. The pointer taken
    // before keeps the old sound alive so its silence can be checked after the cartoon.
    Lobby::bgm = std::make_shared<corvaneengine::Sound>("lobby", true);
    Lobby::bgm->play();
    endIntro();
    EXPECT_FALSE(isPlaying(*oldMusic));
    EXPECT_TRUE(isPlaying(*Lobby::bgm));
}

TEST_F(LobbyOptionPanelTest, TheLanguageItemsFollowTheCurrentLanguageOneOfThemChosen)
{
    using Order = std::array<std::string, 4>;
    struct Case {
        const char* language;
        Order order;
    };
    // The orders are lists of their own and do not follow from moving the current language to the
    // front: zh-TW puts ko before ja, the others keep ja first. An unknown or empty language gets
    // the English order.
    const Case cases[] = {
        {"ko", {"ko", "en", "ja", "zh-TW"}}, {"zh-TW", {"zh-TW", "en", "ko", "ja"}},
        {"ja", {"ja", "en", "ko", "zh-TW"}}, {"en", {"en", "ja", "ko", "zh-TW"}},
        {"fr", {"en", "ja", "ko", "zh-TW"}}, {"", {"en", "ja", "ko", "zh-TW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        CorvaneEngine::language = c.language;
        const auto popup = corvaneengine::Popup::create<SelectLanguagePopup>();
        ASSERT_EQ(popup->items.size(), 4u);
        for (std::size_t n = 0; n < 4; ++n) {
            EXPECT_EQ(popup->items[n].language, c.order[n]);
            const auto& item = *popup->items[n].button->symbol;
            // Two columns, filled row by row. The row comes from the integer division before the
            // cast: item 3 stands at x 184.55 and y 111.95 * 1 - 195.95 = -84.
            EXPECT_NEAR(item.getX(), n % 2 == 0 ? -186.25 : 184.55, 1e-9);
            EXPECT_NEAR(item.getY(), 111.95 * static_cast<double>(n / 2) - 195.95, 1e-9);
            const bool isChosen = c.order[n] == c.language;
            EXPECT_EQ(item.find("BtnItem")->getFrame(),
                      item.find("BtnItem")->getLabelFrame(isChosen ? "Green" : "Gray"));
        }
        const bool isKnown = std::string(c.language) != "fr" && std::string(c.language) != "";
        // The current language comes first, so the chosen index is 0. For a language outside the
        // four it must be empty and not 0, as no item is green then.
        EXPECT_EQ(popup->nowItem, isKnown ? std::optional<std::size_t>(0) : std::nullopt);
        popup->remove();
    }
}

TEST_F(LobbyOptionPanelTest, ATapSwitchesTheLanguageAtOnceAndTheFirstTapOutsideTheFourChoosesTheItem)
{
    // A language outside the four starts the popup with nothing chosen, in the order en, ja, ko,
    // zh-TW, which fixes the indexes 1 and 2 used below.
    CorvaneEngine::language = "fr";
    auto popup = corvaneengine::Popup::create<SelectLanguagePopup>();
    frames(30);
    ASSERT_FALSE(popup->nowItem);
    // An item has a separate text holder for each colour, so the caller names the holder that
    // belongs to the state it expects.
    const auto itemText = [](const SelectLanguagePopup::Item& item, const char* holder) {
        return item.button->symbol->find("BtnItem")->find(holder)->findText("Text");
    };
    // 日本語 is the second item: a tap makes it the language, stored, in its font.
    tapAt(pointOf(*popup->items[1].button));
    EXPECT_EQ(popup->nowItem, std::optional<std::size_t>(1));
    EXPECT_EQ(CorvaneEngine::language, "ja");
    EXPECT_EQ(CorvaneEngine::baseFont, std::optional<std::string>(JA_FONT));
    EXPECT_EQ(CorvaneEngine::baseFontScale, 0.6);
    // The language is kept in a store apart from the game's own, so the fixture's stored() cannot
    // read it.
    const auto setting = corvaneengine::Store("__SETTING");
    EXPECT_EQ(setting.get("language"), "ja");
    EXPECT_EQ(itemText(popup->items[1], "LabelItemGreen")->getContent(), "日本語");
    EXPECT_EQ(itemText(popup->items[1], "LabelItemGreen")->getFont(), std::optional<std::string>(JA_FONT));

    // Then 한국어: 日本語 turns grey in its own font, 한국어 is chosen in the art's.
    tapAt(pointOf(*popup->items[2].button));
    EXPECT_EQ(popup->nowItem, std::optional<std::size_t>(2));
    EXPECT_EQ(CorvaneEngine::language, "ko");
    // Japanese must keep its own font after the base font has moved on to the Korean one, so the
    // font belongs to the item and not to the language in force.
    const auto& japanese = *popup->items[1].button->symbol->find("BtnItem");
    EXPECT_EQ(japanese.getFrame(), japanese.getLabelFrame("Gray"));
    EXPECT_EQ(itemText(popup->items[1], "LabelItemGray")->getContent(), "日本語");
    EXPECT_EQ(itemText(popup->items[1], "LabelItemGray")->getFont(), std::optional<std::string>(JA_FONT));
    EXPECT_EQ(itemText(popup->items[2], "LabelItemGreen")->getFont(), std::optional<std::string>(ART_FONT));

    // Closed without OK: the language stays in force and stored.
    tapAt(pointOn("McSelectPopup/BtnMenuClose"));
    frames(30);
    EXPECT_TRUE(onScreen<SelectLanguagePopup>().empty());
    EXPECT_EQ(corvaneengine::Store("__SETTING").get("language"), "ko");
}

} // namespace
