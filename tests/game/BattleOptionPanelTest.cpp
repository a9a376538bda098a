// The battle's option panel on the built art: the volume sliders, the
// account network's banner and the give-up.

#include "BattleFixture.hpp"

#include "marrowick/GameStore.hpp"
#include "marrowick/node/BattleOptionPanel.hpp"
#include "marrowick/node/Confirm.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/GaugeBar.hpp"

#include "Settings.hpp"
#include "platform/InputEvent.hpp"
#include "protocol/FormEncoding.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;

// A 4 x 4 opaque PNG.
const std::string BANNER_PNG("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00"
                             "\x00\x04\x08\x02\x00\x00\x00\x26\x93\x09\x29\x00\x00\x00\x10\x49\x44\x41\x54\x78\xda\x63"
                             "\xf8\xef\xe0\x00\x47\x0c\xc4\x71\x00\x7a\xa2\x17\xf1\xa8\x77\xe1\x0e\x00\x00\x00\x00\x49"
                             "\x45\x4e\x44\xae\x42\x60\x82",
                             73);

// The tests open the panel through the fixture and read its symbols with these helpers, then
// compare them with the device store, the requests the fixture's server received and the sounds
// played. A drag is a press, some moves and a release sent as pointer events, and its handlers are
// watched through the stage's mouse-move listeners. Volumes are checked in three places that must
// agree: the knob's x, the bar's frame and the stored value.
class BattleOptionPanelTest : public gametest::BattleTest {
protected:
    // Gives null when no panel is on screen. With several open it gives the last in the list,
    // which the give-up test uses to tell the newer panel from the older one.
    std::shared_ptr<BattleOptionPanel> topPanel() const
    {
        const auto panels = onScreen<BattleOptionPanel>();
        return panels.empty() ? nullptr : panels.back();
    }
    static std::shared_ptr<corvaneengine::Symbol> onPage(const BattleOptionPanel& panel, const std::string& name)
    {
        return panel.symbol->find("Contents")->find(name);
    }
    // A key that was never saved or was removed comes back as JSON null, so the tests can tell
    // "nothing stored" from a stored 0.
    static nlohmann::json stored(const char* key) { return corvaneengine::Store(GameStore::NAME).get(key); }
    // Any mouse-move listener on the stage counts, so this also catches a handler left behind by a
    // panel that is already gone.
    bool isDragging() const { return runtime->stage().hasListeners(platform::EventType::MOUSE_MOVE); }
    void moveTo(double x, double y)
    {
        runtime->pointerMove(x, y);
        frame();
    }
};

TEST_F(BattleOptionPanelTest, TheKnobsStartAtTheStoredVolumesOrAtEightTenthsAndNothingIsSavedUntilADrag)
{
    struct Case {
        const char* name;
        std::optional<double> bgm;
        std::optional<double> sound;
        double bgmKnobX;
        double soundKnobX;
    };
    const Case cases[] = {
        {"none stored", std::nullopt, std::nullopt, 479.8, 479.8},
        {"0.8 and 0", 0.8, 0.0, 479.8, 259.8},
        {"1 and 0.5", 1.0, 0.5, 534.8, 397.3},
    };
    startBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corvaneengine::Store store(GameStore::NAME);
        const std::pair<const char*, std::optional<double>> volumes[] = {{GameStore::BGM_VOLUME, c.bgm},
                                                                         {GameStore::SOUND_VOLUME, c.sound}};
        for (const auto& [key, value] : volumes) {
            if (value) {
                store.save(key, *value);
            } else {
                // The store outlives a case, so a volume the case leaves out has to be removed or
                // the former case's value would be read.
                store.remove(key);
            }
        }
        openOptionPanel();
        const auto panel = topPanel();
        ASSERT_TRUE(panel);
        EXPECT_NEAR(onPage(*panel, "BgmScrollIcon")->getX(), c.bgmKnobX, 1e-9);
        EXPECT_NEAR(onPage(*panel, "SfxScrollIcon")->getX(), c.soundKnobX, 1e-9);
        // The bar falls back to 0.8 like the knob, which is the frame for 80 of 100. A stored 0 is
        // a value and does not fall back.
        const auto volumeFrame = [](std::optional<double> v) {
            return corvaneengine::GaugeBar::frameFor(v.value_or(0.8) * 100, 100);
        };
        EXPECT_EQ(onPage(*panel, "BarBgmScrollLine")->getFrame(), volumeFrame(c.bgm));
        EXPECT_EQ(onPage(*panel, "BarSfxScrollLine")->getFrame(), volumeFrame(c.sound));
        // Opening the panel must not write the fallback into the store: the key is null exactly
        // when the case stored nothing.
        EXPECT_EQ(stored(GameStore::BGM_VOLUME).is_null(), !c.bgm);
        EXPECT_EQ(stored(GameStore::SOUND_VOLUME).is_null(), !c.sound);
        EXPECT_EQ(panel->symbol->find("Contents")->getFrame(), BattleOptionPanel::BATTLE_PAGE_FRAME);
        panel->remove();
    }
}

TEST_F(BattleOptionPanelTest, DraggingAKnobSavesTheVolumeHeldWithinTheEndsAndOnlyTheMusicKnobTurnsTheMusic)
{
    startBattle();
    openOptionPanel();
    const auto panel = topPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Battle::bgm);

    const platform::Point music = pointOn("McOption/Contents/BgmScrollIcon");
    press(music);
    EXPECT_TRUE(isDragging());
    // The move overshoots the right end by far and also strays 40 px down; the knob stops at its
    // end and the height plays no part.
    moveTo(music.x + 1000, music.y + 40);
    EXPECT_NEAR(onPage(*panel, "BgmScrollIcon")->getX(), BattleOptionPanel::KNOB_MAX_X, 1e-9);
    EXPECT_EQ(stored(GameStore::BGM_VOLUME), 1.0);
    // The running music follows while the touch is still down, not first at the release.
    EXPECT_EQ(Battle::bgm->volume, 1.0);
    moveTo(music.x - 1000, music.y);
    EXPECT_NEAR(onPage(*panel, "BgmScrollIcon")->getX(), BattleOptionPanel::KNOB_MIN_X, 1e-9);
    EXPECT_EQ(stored(GameStore::BGM_VOLUME), 0.0);
    EXPECT_EQ(onPage(*panel, "BarBgmScrollLine")->getFrame(), 1);
    // The distance counts from where the press landed, although the knob has been held at both
    // ends since. Adding up the single moves from the held positions would end elsewhere. Here
    // 137.5 / 275 gives 0.5.
    moveTo(music.x - 82.5, music.y); // 220 - 82.5 = 137.5 px from the left end
    EXPECT_NEAR(stored(GameStore::BGM_VOLUME).get<double>(), 0.5, 1e-9);
    EXPECT_NEAR(Battle::bgm->volume, 0.5, 1e-9);
    release(music);
    EXPECT_FALSE(isDragging());
    moveTo(music.x, music.y);
    EXPECT_NEAR(stored(GameStore::BGM_VOLUME).get<double>(), 0.5, 1e-9) << "the drag ended with the touch";

    const platform::Point sound = pointOn("McOption/Contents/SfxScrollIcon");
    press(sound);
    // The sound knob saves its own key, and the music keeps the 0.5 of the first drag.
    moveTo(sound.x - 1000, sound.y);
    release(sound);
    EXPECT_EQ(stored(GameStore::SOUND_VOLUME), 0.0);
    EXPECT_NEAR(Battle::bgm->volume, 0.5, 1e-9);
}

// Handlers sit on the stage and not on the panel, so each way a drag can end has to take them off:
// a release after two presses, the panel's disappearance, and the battle's closing under a held
// touch.
TEST_F(BattleOptionPanelTest, ASecondTouchOrThePanelsGoingEndsTheDragsHandlers)
{
    startBattle();
    openOptionPanel();
    auto panel = topPanel();
    const platform::Point music = pointOn("McOption/Contents/BgmScrollIcon");
    press(music);
    press(music); // a second finger takes over
    // One release must clear what both presses added; if the second press left the first one's
    // handlers in place, the stage would still have a listener here.
    release(music);
    EXPECT_FALSE(isDragging());

    press(music);
    // The touch is still down while the panel goes, so no release comes to end this drag.
    panel->disappear();
    frames(60);
    EXPECT_TRUE(onScreen<BattleOptionPanel>().empty());
    EXPECT_FALSE(isDragging());

    openOptionPanel();
    press(pointOn("McOption/Contents/SfxScrollIcon"));
    toLobby();
    EXPECT_TRUE(onScreen<BattleOptionPanel>().empty()) << "a panel leaves with its battle";
    EXPECT_FALSE(isDragging());
    // A surviving handler would save a sound volume on this move, so the key staying null shows
    // that none is left.
    moveTo(0, 0);
    EXPECT_TRUE(stored(GameStore::SOUND_VOLUME).is_null());
}

// Each case opens a panel, answers its banner request and taps the slot if a picture is due. A
// link opens for http and https whatever the case of its letters, and is handed on as written;
// with another scheme the banner still shows but the tap opens nothing.
TEST_F(BattleOptionPanelTest, TheBannerIsAskedForThisDeviceAndItsLinkOpensOnlyAWebPage)
{
    struct Case {
        const char* name;
        nlohmann::json answer;
        bool isShown;
        std::optional<std::string> opened;
    };
    const Case cases[] = {
        {"a web page",
         {{"src", "https://cdn.test/b.png"}, {"href", "https://news.test/1"}},
         true,
         "https://news.test/1"},
        {"plain http", {{"src", "https://cdn.test/b.png"}, {"href", "HTTP://news.test/2"}}, true, "HTTP://news.test/2"},
        {"a script", {{"src", "https://cdn.test/b.png"}, {"href", "javascript:alert(1)"}}, true, std::nullopt},
        {"a mail", {{"src", "https://cdn.test/b.png"}, {"href", "mailto:a@b.test"}}, true, std::nullopt},
        {"a file", {{"src", "https://cdn.test/b.png"}, {"href", "file:///etc/passwd"}}, true, std::nullopt},
        {"no link", {{"src", "https://cdn.test/b.png"}}, true, std::nullopt},
        {"no picture", {{"href", "https://news.test/1"}}, false, std::nullopt},
        {"JSON null", nullptr, false, std::nullopt},
    };
    startBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system.openedUrls.clear();
        openOptionPanel();
        const auto banners = requestsTo(BattleOptionPanel::BANNER_PATH);
        ASSERT_FALSE(banners.empty());
        // Requests of former cases stay in the list, so the last banner request is the one this
        // panel sent.
        const platform::HttpRequest& request = server.requests[banners.back()];
        EXPECT_EQ(request.url.substr(0, request.url.find('?')), Settings::VELUNE_NETWORK_URL + "/api/banner");
        EXPECT_EQ(request.method, platform::HttpMethod::POST);
        const auto fields = protocol::FormEncoding::decode(request.body);
        ASSERT_TRUE(fields);
        EXPECT_EQ(fields->get("appId"), Settings::VELUNE_APP_ID);
        EXPECT_EQ(fields->get("platform"), "steam");
        EXPECT_EQ(fields->get("language"), CorvaneEngine::language);
        server.answer(banners.back(), c.answer.dump());
        frame();
        const auto slot = topPanel()->symbol->find("Contents")->find("McOptionBanner")->find("BannerSlot");
        // The slot is filled as soon as the answer names a picture, before the picture itself has
        // been answered.
        EXPECT_EQ(slot->clip->numChildren() > 0, c.isShown);
        if (c.isShown) {
            ASSERT_EQ(server.requests.back().url, "https://cdn.test/b.png");
            server.answer(server.lastIndex(), BANNER_PNG);
            frame();
            tapAt(pointOn("McOption/Contents/McOptionBanner/BannerSlot"));
        }
        EXPECT_EQ(system.openedUrls, c.opened ? std::vector<std::string>{*c.opened} : std::vector<std::string>{});
        topPanel()->remove();
    }
}

// The system's name decides on mobile devices; both desktop systems give "steam".
TEST_F(BattleOptionPanelTest, TheBannersPlatformFollowsTheDevice)
{
    struct Case {
        const char* osName;
        bool isMobile;
        const char* platform;
    };
    for (const Case c : {Case{"iOS", true, "ios"}, Case{"Android", true, "android"}, Case{"Linux", false, "steam"},
                         Case{"Windows", false, "steam"}}) {
        CorvaneEngine::osName = c.osName;
        CorvaneEngine::isMobile = c.isMobile;
        EXPECT_EQ(BattleOptionPanel::bannerPlatform(), c.platform) << c.osName;
    }
    // These are static and would otherwise stay at the last case's Windows for whatever runs next.
    CorvaneEngine::osName = "Linux";
    CorvaneEngine::isMobile = false;
}

// The order matters because building the lobby closes the battle and takes its panels along. The
// panel that was tapped must outlive that to play its disappearance, while the older one goes at
// once.
TEST_F(BattleOptionPanelTest, ConfirmedGiveUpBuildsTheLobbyFirstThenThePanelDisappearsAboveIt)
{
    auto battle = startBattle();
    openOptionPanel();
    const auto stale = topPanel();
    openOptionPanel();
    const auto panel = topPanel();
    ASSERT_NE(stale, panel);
    EXPECT_EQ(onPage(*panel, "BtnGoToLobby")->getFrame(), 1);
    EXPECT_EQ(onPage(*panel, "BtnGoToLobby")->find("LabelItemGreen")->findText("Text")->getContent(),
              CorvaneEngine::msg("OPTION_GIVE_UP_BUTTON"));

    // Cancel only closes the question; the battle runs on.
    tapAt(pointOn("McOption/Contents/BtnGoToLobby"));
    frames(30);
    ASSERT_EQ(onScreen<Confirm>().size(), 1u);
    tapAt(pointOn("McPopupConfirmContents/BtnPopupCancel"));
    frames(30);
    EXPECT_EQ(lobbyCount, 0);
    EXPECT_TRUE(battle->createEnemyTimer);

    std::optional<bool> wasDisappearingAtLobby;
    Battle::createLobby = [&] {
        ++lobbyCount;
        wasDisappearingAtLobby = panel->isDisappearing;
        corvaneengine::Scene::create<gametest::TestLobby>();
    };
    takePlays();
    giveUp();
    EXPECT_EQ(lobbyCount, 1);
    // An empty optional does not equal false, so this also fails if the lobby was never built.
    EXPECT_EQ(wasDisappearingAtLobby, false);
    EXPECT_TRUE(panel->isDisappearing);
    EXPECT_TRUE(panel->symbol) << "it plays its disappearance above the lobby";
    EXPECT_FALSE(stale->symbol) << "the other panel left with the battle";
    const auto plays = takePlays();
    EXPECT_EQ(countOf(plays, "giveUpButton"), 1);
    EXPECT_EQ(countOf(plays, "UIPanelUp"), 2) << "the question's closing and the panel's";
    frames(60);
    EXPECT_FALSE(panel->symbol);
    EXPECT_TRUE(requestsTo(Battle::SAVE_RESULT_PATH).empty());
}

TEST_F(BattleOptionPanelTest, TheCloseButtonMakesThePanelDisappearWithItsSounds)
{
    startBattle();
    // Drops the sounds of the battle's start, so the counts below belong to the panel alone; each
    // later call likewise returns what has played since the one before.
    takePlays();
    openOptionPanel();
    auto plays = takePlays();
    EXPECT_EQ(countOf(plays, "openButton"), 1);
    EXPECT_EQ(countOf(plays, "UIPanelDown"), 1);
    tapAt(pointOn("McOption/BtnMenuClose"));
    plays = takePlays();
    EXPECT_EQ(countOf(plays, "closeButton"), 1);
    EXPECT_EQ(countOf(plays, "UIPanelUp"), 1);
    frames(60);
    EXPECT_TRUE(onScreen<BattleOptionPanel>().empty());
}

} // namespace
