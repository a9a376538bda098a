// The lobby: what it builds and in which order, the news check and its badge,
// the buttons that act today, the shop as the open panel, the figures kept
// across scenes, the reminders by launch count, the back key with and without
// an open panel, and a phone lobby's question for unconsumed purchases.

#include "StartupFixture.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/CrystalPurchase.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/node/CashShopPopup.hpp"
#include "marrowick/node/CostumePanel.hpp"
#include "marrowick/node/LobbyOptionPanel.hpp"
#include "marrowick/node/Skeleton.hpp"
#include "marrowick/scene/Battle.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/node/UI.hpp"

#include "platform/SimulatedNativeExtension.hpp"
#include "rules/CrystalProducts.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using ::testing::Contains;
using ::testing::ElementsAre;

// A lobby panel as the later panels will be: it names itself the open panel while it lives.
class TestPanel : public corvaneengine::UI {
public:
    TestPanel() : UI("McTitle", std::nullopt, std::nullopt, 640, 360, 99999) { Lobby::nowPanel = this; }
    ~TestPanel() override { forget_(); }
    void remove() override
    {
        forget_();
        UI::remove();
    }

private:
    void forget_()
    {
        if (Lobby::nowPanel == this) {
            Lobby::nowPanel = nullptr;
        }
    }
};

class LobbyTest : public gametest::StartupTest {
protected:
    // One start of a device that holds skeleton 7, through to its lobby.
    void launchToLobby()
    {
        launch();
        passStaticFiles();
        answer(Settings::SERVER_URL + "/getSkeletonData", bundleJson(7, "Bonesy", 3).dump());
        ASSERT_NE(lobby(), nullptr);
    }
    void SetUp() override
    {
        StartupTest::SetUp();
        storeSignedInDevice(7, "key-7");
    }
    static Lobby* lobby() { return dynamic_cast<Lobby*>(CorvaneEngine::nowScene); }
    // The back key of the device, once.
    void pressBack() { keyDown(corvaneengine::Event::BACK_KEY_CODE); }
    // How many dialogs are on the screen.
    static int dialogCount()
    {
        int count = 0;
        for (const auto& child : CorvaneEngine::screen->childNodes) {
            count += child->symbol && child->symbol->name == "McPopup" ? 1 : 0;
        }
        return count;
    }
    const std::string checkNewsUrl = Settings::VELUNE_NETWORK_URL + "/api/checknews";
    const std::string lastNewsUrl = Settings::VELUNE_NETWORK_URL + "/api/lastnews";
};

TEST_F(LobbyTest, TheLobbyShowsThePlayerItsLabelAfterHalfASecondAndTheTwelveButtons)
{
    system.garbageCollections = 0;
    launchToLobby();
    Lobby& hub = *lobby();
    EXPECT_GE(system.garbageCollections, 1);
    ASSERT_TRUE(Lobby::bgm);
    EXPECT_TRUE(Lobby::bgm->isLoop);
    EXPECT_NE(Lobby::bgm->soundChannel, platform::NO_VOICE);
    EXPECT_THAT(takePlays(), Contains("skeletonDisassembly"));

    ASSERT_TRUE(hub.skeleton);
    EXPECT_EQ(Marrowick::playerSkeleton, hub.skeleton);
    EXPECT_DOUBLE_EQ(hub.skeleton->symbol->getX(), Lobby::PLAYER_X);
    EXPECT_DOUBLE_EQ(hub.skeleton->symbol->getY(), Lobby::PLAYER_Y);
    EXPECT_EQ(hub.skeleton->zIndex, 33);
    EXPECT_EQ(hub.skeleton->nowAnimationName, "Appear");
    EXPECT_EQ(hub.skeleton->savedSkinData, (rules::SkinSelection{2, 3, 4, 5}));
    // No record holds a mercenary yet: the kept list is built, and empty.
    ASSERT_TRUE(Marrowick::playerMembers);
    EXPECT_TRUE(Marrowick::playerMembers->empty());

    EXPECT_FALSE(isShowing("McPlayerInfo/PlayerLv"));
    steps(25);
    EXPECT_FALSE(isShowing("McPlayerInfo/PlayerLv"));
    steps(10);
    EXPECT_EQ(shownText("McPlayerInfo/PlayerLv"), "Lv 3");
    EXPECT_EQ(shownText("McPlayerInfo/PlayerName"), "Bonesy");
    EXPECT_EQ(hub.skeletonInfo->zIndex, 99);

    const std::vector<std::pair<std::shared_ptr<corvaneengine::UIButton>, double>> buttons = {
        {hub.rankButton, 9998},     {hub.questButton, 9998},   {hub.cashShopButton, 9998},  {hub.statusButton, 99998},
        {hub.costumeButton, 99998}, {hub.revivalButton, 9998}, {hub.skillButton, 99998},    {hub.memberButton, 99998},
        {hub.optionButton, 9998},   {hub.newsButton, 9998},    {hub.communityButton, 9998}, {hub.pvpButton, 9998}};
    for (const auto& [button, zIndex] : buttons) {
        ASSERT_TRUE(button);
        EXPECT_EQ(button->zIndex, zIndex) << *button->innerSymbol->name;
        // Each stands at its spot, its art centred there.
        const auto spot =
            std::find_if(Lobby::BUTTON_SPOTS.begin(), Lobby::BUTTON_SPOTS.end(),
                         [&](const Lobby::ButtonSpot& each) { return button->innerSymbol->name == each.linkageName; });
        ASSERT_NE(spot, Lobby::BUTTON_SPOTS.end()) << *button->innerSymbol->name;
        EXPECT_DOUBLE_EQ(button->symbol->getX(), spot->x) << spot->linkageName;
        EXPECT_DOUBLE_EQ(button->symbol->getY(), spot->y) << spot->linkageName;
    }
    EXPECT_EQ(shownText("LabelLobbyRevival/Revival"), "Revive");
    EXPECT_FALSE(isShowing("McNewsAlert"));
}

TEST_F(LobbyTest, TheBadgeShowsOnlyForNewsAndOnlyAWholeNewsIdIsKept)
{
    launchToLobby();
    protocol::FormFields fields = fieldsOf(requestTo(checkNewsUrl));
    EXPECT_EQ(fields.get("appId"), Settings::VELUNE_APP_ID);
    EXPECT_EQ(fields.get("lastNewsId"), "null");
    EXPECT_EQ(fields.get("language"), "en");

    struct Case {
        const char* answer;
        bool isBadgeShown;
    };
    for (const Case& c :
         {Case{"0", false}, Case{"-2", false}, Case{"none", false}, Case{"3", true}, Case{" 12\n", true}}) {
        SCOPED_TRACE(c.answer);
        corvaneengine::Scene::create<Lobby>();
        answer(checkNewsUrl, c.answer);
        EXPECT_EQ(isShowing("McNewsAlert"), c.isBadgeShown);
    }

    // Opening the news hides the badge and keeps the newest id for the next check.
    takePlays();
    tapOn("BtnLobbyNews");
    EXPECT_THAT(takePlays(), Contains("positiveButton"));
    EXPECT_THAT(system.openedUrls,
                ElementsAre(Settings::VELUNE_NETWORK_URL + "/app/" + Settings::VELUNE_APP_ID + "/news"));
    EXPECT_FALSE(isShowing("McNewsAlert"));
    fields = fieldsOf(requestTo(lastNewsUrl));
    EXPECT_EQ(fields.get("appId"), Settings::VELUNE_APP_ID);
    EXPECT_FALSE(fields.has("lastNewsId"));
    answer(lastNewsUrl, R"({"id": 12})");
    EXPECT_EQ(stored(GameStore::LAST_NEWS_ID), 12);

    // Anything but a whole number leaves the kept id as it is.
    for (const char* answerText : {R"({"id": "13"})", R"({"id": 13.5})", R"({"id": null})", "{}", "null", "13"}) {
        SCOPED_TRACE(answerText);
        tapOn("BtnLobbyNews");
        answer(lastNewsUrl, answerText);
        EXPECT_EQ(stored(GameStore::LAST_NEWS_ID), 12);
    }
    corvaneengine::Scene::create<Lobby>();
    EXPECT_EQ(fieldsOf(requestTo(checkNewsUrl)).get("lastNewsId"), "12");
}

TEST_F(LobbyTest, AnAnswerAfterItsLobbyClosedTouchesNothingOfIt)
{
    launchToLobby();
    Lobby* first = lobby();
    const auto badge = first->newsButton;
    const std::size_t firstCheck = requestTo(checkNewsUrl);
    corvaneengine::Scene::create<Lobby>();
    ASSERT_TRUE(web.checkIsPending(firstCheck));
    web.answer(firstCheck, "5");
    step();
    // The new lobby's badge stays as its own check leaves it.
    EXPECT_FALSE(isShowing("McNewsAlert"));
    EXPECT_FALSE(badge->symbol);
}

TEST_F(LobbyTest, TheCostumeButtonOpensTheCostumePageAsTheOpenPanel)
{
    launchToLobby();
    tapOn("BtnLobbyCostume");
    steps(2);
    const auto pages = onScreen<CostumePanel>();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(Lobby::nowPanel, pages.front().get());
    EXPECT_EQ(MenuPanel::menuPanel, pages.front().get());
}

TEST_F(LobbyTest, TheButtonsThatActTodayAndTheFiguresKeptAcrossScenes)
{
    launchToLobby();
    const auto player = Marrowick::playerSkeleton;
    // The options are the lobby's open panel.
    tapOn("BtnLobbyOption");
    ASSERT_NE(dynamic_cast<LobbyOptionPanel*>(Lobby::nowPanel), nullptr);
    Lobby::nowPanel->remove();
    EXPECT_EQ(Lobby::nowPanel, nullptr);

    tapOn("BtnLobbyPvP");
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("PVP_COMING_SOON"));
    confirmDialog();
    tapOn("BtnLobbyCommunity");
    EXPECT_THAT(system.openedUrls,
                ElementsAre(Settings::VELUNE_NETWORK_URL + "/app/" + Settings::VELUNE_APP_ID + "/community"));

    // Revive: the battle replaces the lobby, whose buttons and music go; the figure stays.
    takePlays();
    player->symbol->setPosition(100, 470.05);
    tapOn("BtnLobbyRevival");
    EXPECT_THAT(takePlays(), Contains("rebirthButton"));
    EXPECT_NE(dynamic_cast<Battle*>(CorvaneEngine::nowScene), nullptr);
    EXPECT_FALSE(Lobby::bgm);
    EXPECT_FALSE(isShowing("BtnLobbyRevival"));
    EXPECT_FALSE(isShowing("McPlayerInfo"));
    EXPECT_EQ(Marrowick::playerSkeleton, player);
    EXPECT_TRUE(player->symbol);

    // Back in a lobby: the same figure, moved back to its place and entering again.
    corvaneengine::Scene::create<Lobby>();
    EXPECT_EQ(Marrowick::playerSkeleton, player);
    EXPECT_EQ(lobby()->skeleton, player);
    EXPECT_DOUBLE_EQ(player->symbol->getX(), Lobby::PLAYER_X);
    EXPECT_EQ(std::dynamic_pointer_cast<Skeleton>(player)->nowAnimationName, "Appear");
}

TEST_F(LobbyTest, TheReviewReminderComesAtTheFourthLaunchAndTheLinkReminderAtTheSixth)
{
    for (int launchNumber = 1; launchNumber <= 7; ++launchNumber) {
        SCOPED_TRACE("launch " + std::to_string(launchNumber));
        launchToLobby();
        const std::string shown = dialogMessage();
        if (launchNumber == 4) {
            EXPECT_EQ(shown, CorvaneEngine::msg("PLEASE_WRITE_REVIEW"));
            // Counted at once, so another lobby of this launch does not remind again.
            EXPECT_EQ(stored(GameStore::LAUNCH_COUNT), 5);
            corvaneengine::Scene::create<Lobby>();
            EXPECT_EQ(dialogCount(), 1);
            confirmDialog();
            // The desktop goes to the Android store page.
            EXPECT_THAT(system.openedUrls, ElementsAre(Settings::ANDROID_URL));
        } else if (launchNumber == 6) {
            EXPECT_EQ(stored(GameStore::LAUNCH_COUNT), 8);
            EXPECT_EQ(shown, CorvaneEngine::msg("PLEASE_CONNECT_VELUNE_NETWORK"));
            confirmDialog();
            EXPECT_TRUE(system.openedUrls.empty());
        } else {
            EXPECT_EQ(shown, "") << "count " << stored(GameStore::LAUNCH_COUNT);
        }
    }
}

TEST_F(LobbyTest, TheBackKeyClosesTheOpenPanelOrAsksBeforeTheAppEnds)
{
    launchToLobby();
    pressBack();
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("REALLY_EXIT"));
    // Each press asks again.
    pressBack();
    EXPECT_EQ(dialogCount(), 2);
    cancelDialog();
    cancelDialog();
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_EQ(system.exitStatus, -1);

    // Other keys are not its business.
    keyDown('A');
    EXPECT_EQ(dialogCount(), 0);

    // With a panel open the key closes it and asks nothing.
    const auto panel = std::make_shared<TestPanel>();
    panel->appendTo(CorvaneEngine::screen);
    ASSERT_EQ(Lobby::nowPanel, panel.get());
    pressBack();
    EXPECT_TRUE(panel->isDisappearing);
    EXPECT_EQ(dialogCount(), 0);
    steps(10);
    EXPECT_EQ(Lobby::nowPanel, nullptr);

    // A later lobby installs nothing more: one press, one question, also in the battle.
    corvaneengine::Scene::create<Lobby>();
    tapOn("BtnLobbyRevival");
    ASSERT_NE(dynamic_cast<Battle*>(CorvaneEngine::nowScene), nullptr);
    pressBack();
    EXPECT_EQ(dialogCount(), 1);
    confirmDialog();
    EXPECT_EQ(system.exitStatus, 0);
}

TEST_F(LobbyTest, TheShopButtonOpensTheShopAsTheOpenPanelThatTheBackKeyOrItsCloseEnds)
{
    launchToLobby();
    // Closed by the back key, then by its own close button: each time the lobby's panel until removed.
    for (const bool isBackKey : {true, false}) {
        SCOPED_TRACE(isBackKey ? "back key" : "close button");
        tapOn("BtnLobbyCashShop");
        ASSERT_TRUE(isShowing("McCashShop"));
        const auto* shop = dynamic_cast<CashShopPopup*>(Lobby::nowPanel);
        ASSERT_NE(shop, nullptr);
        EXPECT_FALSE(shop->disappearHandler);
        steps(10);
        if (isBackKey) {
            pressBack();
        } else {
            tapOn("McCashShop/BtnMenuClose");
        }
        EXPECT_TRUE(shop->isDisappearing);
        EXPECT_EQ(dialogCount(), 0) << "no question while a panel is open";
        steps(10);
        EXPECT_FALSE(isShowing("McCashShop"));
        EXPECT_EQ(Lobby::nowPanel, nullptr);
    }

    // Opened with a handler (from a growth panel or a confirmation) it leaves the open panel alone.
    const auto panel = std::make_shared<TestPanel>();
    panel->appendTo(CorvaneEngine::screen);
    int closings = 0;
    const auto shop = corvaneengine::Popup::create<CashShopPopup>([&closings] { ++closings; });
    EXPECT_EQ(Lobby::nowPanel, panel.get());
    pressBack();
    EXPECT_FALSE(shop->isDisappearing);
    EXPECT_TRUE(panel->isDisappearing);
    tapOn("McCashShop/BtnMenuClose");
    steps(10);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(Lobby::nowPanel, nullptr);
}

// The simulated phone, its calls recorded.
class RecordingPhone : public platform::SimulatedNativeExtension {
public:
    RecordingPhone() : SimulatedNativeExtension({}) {}
    nlohmann::json call(const std::string& functionName, const Arguments& arguments) override
    {
        calls.emplace_back(functionName, arguments);
        return SimulatedNativeExtension::call(functionName, arguments);
    }
    std::vector<std::pair<std::string, Arguments>> calls;
};

TEST_F(LobbyTest, EveryPhoneLobbyAsksTheStoreForPurchasesPaidButNeverCredited)
{
    RecordingPhone phone;
    native = &phone;
    // A phone keeps the game's store in its own storage.
    for (const auto& [key, value] : {std::pair<const char*, nlohmann::json>{GameStore::IS_VIEWED_INTRO, true},
                                     {GameStore::SKELETON_ID, 7},
                                     {GameStore::SECURE_KEY, "key-7"}}) {
        phone.call("saveString", {GameStore::NAME, key, nlohmann::json{{"value", value}}.dump()});
    }
    // The product ids registered before each call of the store's purchase service.
    const auto registrations = [&phone] {
        std::vector<std::vector<std::string>> made;
        std::vector<std::string> ids;
        for (const auto& [name, arguments] : phone.calls) {
            if (name == "registerProductId") {
                ids.push_back(arguments.at(0).get<std::string>());
            } else if (name == "initPurchaseService") {
                made.push_back(std::exchange(ids, {}));
            }
        }
        return made;
    };
    launch("AND 30,0,0");
    passStaticFiles();
    EXPECT_TRUE(registrations().empty()) << "not before the lobby";
    answer(Settings::SERVER_URL + "/getSkeletonData", bundleJson(7, "Bonesy", 3).dump());
    ASSERT_NE(lobby(), nullptr);
    EXPECT_THAT(registrations(), ElementsAre(rules::CrystalProducts::ids()));
    corvaneengine::Scene::create<Lobby>();
    EXPECT_EQ(registrations().size(), 2u);
    stopRuntime();
    native = nullptr;
}

} // namespace
