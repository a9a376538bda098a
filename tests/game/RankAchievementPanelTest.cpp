// The rankings and achievements panel over the built art, with the game
// server's answers given by hand: rank icons, the level ranking's rows,
// scroll limits of drag and wheel, reached and greyed achievements, the title
// choice and its save, answers that come for a page no longer shown, and the
// handlers the panel leaves on the screen node.

#include "marrowick/node/RankAchievementPanel.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "Settings.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "marrowick/node/Alert.hpp"

#include "platform/Clip.hpp"
#include "platform/Clock.hpp"
#include "platform/Library.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/MemoryHttpService.hpp"
#include "platform/MemoryNativeExtension.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"
#include "protocol/RequestEnvelope.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using corvaneengine::Symbol;
using nlohmann::json;

// Runs the real panel on a runtime built from in-memory services, the built library and the built
// messages. SetUp puts a level 12 player into Marrowick::playerSkeletonData and the store.
// Requests then wait in http.requests until a test answers one by its index, so the test decides
// the order of the answers. Input and answers are followed by steps, which moves the manual clock
// and ticks the runtime, and the outcome is read from the panel's symbols. The usual path is open,
// answerRanking, tap, then the checks. A second fixture at the end adds an Android version string
// and a native extension before the same setup.
const std::string KEY = "MRW-LP-01";
// Goes into both the player record and the saved store, so that the two name the same player.
constexpr std::int64_t SKELETON_ID = 41;

class RankAchievementPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        auto library =
            platform::Library::load(std::filesystem::path(MARROWICK_BINARY_DIR) / "assets/marrowick.lib", error);
        // A failure here leaves SetUp early, but gtest still calls TearDown, which is why runtime
        // is tested for null there.
        ASSERT_TRUE(library) << error;
        platform::Runtime::Services services;
        services.clock = &clock;
        services.renderer = &renderer;
        services.system = &system;
        services.persistent = &persistent;
        services.audio = &audio;
        services.http = &http;
        // Null unless a derived fixture has set it before calling this SetUp.
        services.native = native;
        services.library = library;
        for (const char* name : {"openButton", "UIPanelDown", "closeButton", "UIPanelUp", "tabClick", "titleSaved"}) {
            audio.addSilence(name, 100);
        }
        // The runtime has to stand before the engine is started on it; TearDown goes the other way
        // and resets the engine before the runtime.
        runtime = std::make_unique<platform::Runtime>(services);
        CorvaneEngine::init();
        Marrowick::init();
        // The save test opens the sent envelope with the same key.
        corvaneengine::EncryptionRequest::encryptionKey = KEY;
        auto messages = MessageTable::load(
            std::filesystem::path(MARROWICK_BINARY_DIR) / "assets" / "messages.json",
            {"help@example.test", "tw@example.test", "https://velune.test", "https://makers.test"}, error);
        ASSERT_TRUE(messages) << error;
        CorvaneEngine::msgs = *messages;
        rules::SkeletonRecord record;
        record.id = SKELETON_ID;
        record.secureKey = "key-41";
        record.name = "Ranker";
        record.language = "en";
        record.level = 12;
        // Lies between two gold steps: 150000 is past 10000 and 100000 but short of 1000000, so
        // the gold page has both reached and greyed rows.
        record.totalGoldAmount = 150'000;
        // Past the attack step of 10, so that its progress is seen capped at 10/10.
        record.attackLevel = 12;
        Marrowick::playerSkeletonData = record;
        corvaneengine::Store gameStore(GameStore::NAME);
        gameStore.save(GameStore::SKELETON_ID, SKELETON_ID);
        gameStore.save(GameStore::SECURE_KEY, "key-41");
    }

    void TearDown() override
    {
        if (runtime) {
            Marrowick::init();
            CorvaneEngine::resetForTests();
            runtime.reset();
        }
        corvaneengine::Store::forgetRunSecretsForTests();
    }

    // Each round adds 16 to the clock before its tick, so steps(12) moves time on by 192.
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(16);
            runtime->tick();
        }
    }

    // The steps let the panel come in before it is used. The caller shares ownership, so its
    // fields can still be read after it has left the screen.
    std::shared_ptr<RankAchievementPanel> open()
    {
        auto panel = std::make_shared<RankAchievementPanel>();
        panel->appendTo(CorvaneEngine::screen);
        steps(12);
        return panel;
    }

    // The pointer calls take global coordinates. The origin of the bounds is added because it need
    // not be zero: a box from -20 with width 40 has its middle at 0, not at 20.
    static platform::Point middleOf(const Symbol& symbol)
    {
        const platform::Rect area = symbol.clip->localBounds();
        return symbol.clip->localToGlobal({area.x + area.width / 2, area.y + area.height / 2});
    }

    // Press and release are both queued before the one step that follows. A missing symbol fails
    // the test but ends only this helper, and the test body runs on.
    void tap(const std::shared_ptr<Symbol>& symbol)
    {
        ASSERT_TRUE(symbol);
        const auto at = middleOf(*symbol);
        runtime->pointerDown(at.x, at.y);
        runtime->pointerUp(at.x, at.y);
        steps(1);
    }

    // Found by name at each call, so that after a tab change a test gets the page now in place and
    // not one it kept from before.
    std::shared_ptr<Symbol> page(const RankAchievementPanel& panel) const
    {
        return panel.contentsSymbol->find("McRankContents");
    }

    // The index of the last request to path ("/loadRanking").
    std::optional<std::size_t> lastTo(const std::string& path) const
    {
        // Counts an unsigned index down without wrapping: three requests give 2, 1, 0, and an
        // empty list skips the loop.
        for (std::size_t i = http.requests.size(); i-- > 0;) {
            // A match must begin at the first character, so "/loadRanking" does not find
            // "/loadMyRanking", while a longer address with the same beginning still counts.
            if (http.requests[i].url.find(Settings::SERVER_URL + path) == 0) return i;
        }
        return std::nullopt;
    }
    std::size_t countTo(const std::string& path) const
    {
        std::size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& r : http.requests)
            n += r.url.find(Settings::SERVER_URL + path) == 0;
        return n;
    }

    // The figures differ by column, so a check can tell which one a page shows: row 0 has level
    // 50, 900 kills, 40 deaths and 100 kills this week. A count of 0 gives an empty array, not
    // null.
    static json rows(int count)
    {
        json out = json::array();
        for (int i = 0; i < count; ++i) {
            rules::SkeletonRecord row;
            row.name = "P" + std::to_string(i);
            row.language = i % 2 ? "ja" : "en";
            row.level = 50 - i;
            row.killCount = 900 - i;
            row.deathCount = 40 + i;
            row.thisWeekKillCount = 100 - i;
            // Row 0 alone has a title; the others must fall back to the text for none.
            if (i == 0) {
                row.titleType = "gold";
                row.titleKey = 2;
            }
            out.push_back(row.toPublicJson());
        }
        return out;
    }

    // Answers the newest ranking request, so the page it is meant for must have been opened last.
    void answerRanking(int count)
    {
        const auto index = lastTo("/loadRanking");
        ASSERT_TRUE(index);
        http.answer(*index, rows(count).dump());
        steps(1);
    }

    // Empties the record as it reads it, so a call whose result is dropped starts a new span of
    // listening.
    std::vector<std::string> playedNames()
    {
        std::vector<std::string> names;
        for (const auto& p : audio.plays)
            names.push_back(p.name);
        audio.plays.clear();
        return names;
    }

    // The runtime is given pointers to these services. Members are destroyed in reverse order, so
    // runtime stays declared after them.
    platform::ManualClock clock;
    platform::NullRenderer renderer;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    platform::MemoryAudioService audio;
    platform::MemoryHttpService http;
    platform::NativeExtension* native = nullptr;
    std::unique_ptr<platform::Runtime> runtime;
};

TEST_F(RankAchievementPanelTest, RowsAndOwnRanksShowTheirIcons)
{
    const auto panel = open();
    EXPECT_EQ(Lobby::nowPanel, panel.get());
    ASSERT_EQ(countTo("/loadMyRanking"), 1u);
    const auto own = page(*panel);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(own->find("LableMyRankIcon" + std::to_string(i))->checkIsShowing()) << "until the answer";
    }
    // The four ranks belong to icons 1 to 4 in this order: week, level, kills, deaths. They cover
    // a rank with its own frame (4), one written as a number (5), none (0) and the first place.
    http.answer(*lastTo("/loadMyRanking"),
                json{{"myWeeklyKillRank", 4}, {"myLevelRank", 5}, {"myKillRank", 0}, {"myDeathRank", 1}}.dump());
    answerRanking(6);
    const auto icon = [&](int i) { return own->find("LableMyRankIcon" + std::to_string(i)); };
    EXPECT_EQ(icon(1)->getFrame(), 4);
    EXPECT_EQ(icon(2)->getFrame(), 5);
    EXPECT_EQ(icon(2)->findText("LabelRank")->getContent(), "5");
    EXPECT_FALSE(icon(3)->checkIsShowing()) << "no place: no icon";
    EXPECT_TRUE(icon(4)->checkIsShowing());
    EXPECT_EQ(icon(4)->getFrame(), 1);

    const auto& list = panel->listNode->childNodes;
    ASSERT_EQ(list.size(), 6u);
    // List indexes start at 0 and places at 1, so index 3 is place 4 and index 4 is place 5.
    EXPECT_EQ(list[3]->symbol->find("McRankIcon")->getFrame(), 4);
    EXPECT_EQ(list[4]->symbol->find("McRankIcon")->getFrame(), 5);
    EXPECT_EQ(list[4]->symbol->find("McRankIcon")->findText("LabelRank")->getContent(), "5");
    EXPECT_DOUBLE_EQ(list[1]->symbol->getY(), RankAchievementPanel::RANK_ROW_PITCH + RankAchievementPanel::RANK_ROW_Y);
    // The message key is made from the type in capitals and the step: "gold" and 2 lead to
    // ACHIEVEMENT_GOLD_TITLE_2_NAME.
    EXPECT_EQ(list[0]->symbol->findText("LabelTitleReward")->getContent(),
              CorvaneEngine::msg("ACHIEVEMENT_GOLD_TITLE_2_NAME"));
    EXPECT_EQ(list[1]->symbol->findText("LabelTitleReward")->getContent(), CorvaneEngine::msg("NO_SKELETON_TITLE"));
    // The panel opens on the weekly ranking, so the points are the 100 kills of this week and not
    // the 900 in total.
    EXPECT_EQ(list[0]->symbol->find("LabelRankPoint")->findText("LabelPoint")->getContent(), "100");

    // Known now: the next build shows them at once and asks no more.
    tap(own->find("BtnRankLv"));
    EXPECT_EQ(countTo("/loadMyRanking"), 1u);
    EXPECT_EQ(page(*panel)->find("LableMyRankIcon2")->getFrame(), 5);
    answerRanking(3);
    for (const auto& row : panel->listNode->childNodes) {
        EXPECT_FALSE(row->symbol->find("ImgRankPointIcon")->checkIsShowing());
        EXPECT_FALSE(row->symbol->find("LabelRankPoint")->checkIsShowing());
    }
}

TEST_F(RankAchievementPanelTest, ListsScrollWithinTheirLimitsByDragAndWheel)
{
    const auto panel = open();
    answerRanking(10);
    const auto list = panel->listNode->symbol;
    const double start = list->getY();
    // The limit keeps three rows in view: of ten rows, 10 - 3 = 7 may scroll past the top.
    EXPECT_DOUBLE_EQ(panel->listEndLimit, start - 7 * RankAchievementPanel::RANK_ROW_PITCH);

    runtime->wheel(-3);
    // One wheel unit moves the list by 10, and a negative turn moves it up.
    steps(1);
    EXPECT_DOUBLE_EQ(list->getY(), start - 30);
    // Together these ask for 60 down from start - 30, which would end at start + 30 without the
    // limit.
    runtime->wheel(3);
    runtime->wheel(3);
    steps(1);
    EXPECT_DOUBLE_EQ(list->getY(), start) << "never below its built place";

    const auto grip = middleOf(*panel->listNode->childNodes[1]->symbol);
    runtime->pointerDown(grip.x, grip.y);
    runtime->pointerMove(grip.x, grip.y - 100);
    steps(1);
    EXPECT_DOUBLE_EQ(list->getY(), start - 100);
    // Far more than the list can scroll, so it must stop at its end limit.
    runtime->pointerMove(grip.x, grip.y - 5000);
    steps(1);
    EXPECT_DOUBLE_EQ(list->getY(), panel->listEndLimit);
    runtime->pointerUp(grip.x, grip.y - 5000);
    // Moving back to the grip would pull the list down again if the drag were still held.
    runtime->pointerMove(grip.x, grip.y);
    steps(1);
    EXPECT_DOUBLE_EQ(list->getY(), panel->listEndLimit) << "the drag ended with the touch";

    // Two rows do not move.
    tap(page(*panel)->find("BtnRankKill"));
    answerRanking(2);
    // Read again after the tab change, so that the checks follow the kill page's list.
    const auto shortList = panel->listNode->symbol;
    const double shortStart = shortList->getY();
    runtime->wheel(-3);
    steps(1);
    EXPECT_DOUBLE_EQ(shortList->getY(), shortStart);
}

TEST_F(RankAchievementPanelTest, AnAnswerForAPageNoLongerShownIsDropped)
{
    const auto panel = open();
    // The index is kept before the tab change, because lastTo would afterwards find the request of
    // the death page.
    const auto weekly = *lastTo("/loadRanking");
    tap(page(*panel)->find("BtnRankDeath"));
    http.answer(weekly, rows(5).dump());
    steps(1);
    EXPECT_TRUE(panel->listNode->childNodes.empty());
    answerRanking(2);
    EXPECT_EQ(panel->listNode->childNodes.size(), 2u);
    // Row 0 has 40 deaths; the weekly figure would be 100.
    EXPECT_EQ(panel->listNode->childNodes[0]->symbol->find("LabelRankPoint")->findText("LabelPoint")->getContent(),
              "40");
}

TEST_F(RankAchievementPanelTest, ReachedRowsAreChosenAndSavedGreyedOnesIgnoreTaps)
{
    const auto panel = open();
    answerRanking(0);
    tap(panel->contentsSymbol->find("BtnAchievements"));
    EXPECT_EQ(panel->listRows, 9) << "the nine gold steps";
    // Refers to the children of the list now shown, so it is bound after the tab tap and must not
    // be used once another page is built.
    const auto& rows = panel->listNode->childNodes;
    const auto progress = [&](std::size_t i) {
        return rows[i]->symbol->find("LabelStatusExpPercent")->findText("StatusExpPercent")->getContent();
    };
    // A reached step shows its target on both sides, not the 150000 the player has; the third, not
    // yet reached, shows the true amount.
    EXPECT_EQ(progress(0), "10000/10000");
    EXPECT_EQ(progress(1), "100000/100000");
    EXPECT_EQ(progress(2), "150000/1000000");
    EXPECT_EQ(rows[2]->symbol->clip->colorTransform.redMultiplier, 128.0 / 255) << "below its target: greyed";
    EXPECT_EQ(rows[0]->symbol->clip->colorTransform.redMultiplier, 1.0);

    // Save with nothing chosen sends nothing; a greyed row is no choice.
    const auto title = [&] { return page(*panel)->findText("LabelMyTitleReward")->getContent(); };
    tap(page(*panel)->find("BtnSave"));
    tap(rows[2]->symbol);
    tap(page(*panel)->find("BtnSave"));
    EXPECT_EQ(countTo("/saveTitle"), 0u);
    EXPECT_EQ(title(), CorvaneEngine::msg("NO_SKELETON_TITLE"));

    tap(rows[1]->symbol);
    EXPECT_EQ(title(), CorvaneEngine::msg("ACHIEVEMENT_GOLD_TITLE_2_NAME"));
    EXPECT_TRUE(rows[1]->symbol->find("ItemSelected")->checkIsShowing());
    // Choosing another row takes the mark off the one before, so one row at most stays marked.
    tap(rows[0]->symbol);
    EXPECT_FALSE(rows[1]->symbol->find("ItemSelected")->checkIsShowing());
    // Cancel shows the saved title again; the choice stays for Save.
    tap(page(*panel)->find("BtnCancel"));
    EXPECT_EQ(title(), CorvaneEngine::msg("NO_SKELETON_TITLE"));
    // Drops the sounds of the taps so far, leaving those of the save to be checked.
    playedNames();
    tap(page(*panel)->find("BtnSave"));
    tap(page(*panel)->find("BtnSave"));
    ASSERT_EQ(countTo("/saveTitle"), 1u) << "one save while it runs";
    const auto opened = protocol::RequestEnvelope::open(KEY, http.requests[*lastTo("/saveTitle")].body);
    ASSERT_TRUE(opened.fields) << opened.reason;
    EXPECT_EQ(opened.fields->get("type"), "gold");
    // Row 0 is step 1. It was chosen before Cancel, so this also shows that Cancel left the choice
    // alone.
    EXPECT_EQ(opened.fields->get("key"), "1");

    // The answer to a save is the whole player record; the label and playerSkeletonData take the
    // new title from it.
    rules::SkeletonRecord saved = *Marrowick::playerSkeletonData;
    saved.titleType = "gold";
    saved.titleKey = 1;
    http.answer(*lastTo("/saveTitle"), saved.toJson().dump());
    steps(1);
    EXPECT_EQ(title(), CorvaneEngine::msg("ACHIEVEMENT_GOLD_TITLE_1_NAME"));
    EXPECT_EQ(Marrowick::playerSkeletonData->titleType, "gold");
    const auto plays = playedNames();
    EXPECT_NE(std::find(plays.begin(), plays.end(), "titleSaved"), plays.end());

    // A refusal changes nothing.
    tap(page(*panel)->find("BtnSave"));
    // A refusal comes as a JSON null in place of a record.
    http.answer(*lastTo("/saveTitle"), "null");
    steps(1);
    EXPECT_EQ(Marrowick::playerSkeletonData->titleKey, 1);
}

TEST_F(RankAchievementPanelTest, StatusStepsNumberFromOneInEachTypeAndCategoriesAreKept)
{
    const auto panel = open();
    answerRanking(0);
    tap(panel->contentsSymbol->find("BtnAchievements"));
    tap(page(*panel)->find("BtnAchievementStatus"));
    const auto& rows = panel->listNode->childNodes;
    ASSERT_EQ(rows.size(), 16u);
    // Index 4 is the first attack step. Its title number is 1 and not 5, so numbering follows the
    // type and not the place in the list.
    EXPECT_EQ(rows[4]->symbol->findText("LabelTitleReward")->getContent(),
              CorvaneEngine::msg("ACHIEVEMENT_ATT_TITLE_1_NAME"));
    EXPECT_EQ(rows[4]->symbol->find("McAchievementIcon")->getFrame(), 4);
    EXPECT_EQ(rows[4]->symbol->find("LabelStatusExpPercent")->findText("StatusExpPercent")->getContent(), "10/10");

    // Leaving for the rankings sends a new request, answered empty here, before the return to the
    // achievements.
    tap(panel->contentsSymbol->find("BtnRank"));
    answerRanking(0);
    tap(panel->contentsSymbol->find("BtnAchievements"));
    EXPECT_EQ(panel->nowAchievementCategory, "Status");
    EXPECT_EQ(page(*panel)->getFrame(), page(*panel)->getLabelFrame("Status"));
}

TEST_F(RankAchievementPanelTest, ItsScreenHandlersLeaveWithIt)
{
    const auto panel = open();
    answerRanking(10);
    const auto list = panel->listNode->symbol;
    const auto grip = middleOf(*panel->listNode->childNodes[1]->symbol);
    // Pressed and not released, so the panel leaves in the middle of a drag.
    runtime->pointerDown(grip.x, grip.y);
    panel->disappear();
    steps(40);
    EXPECT_EQ(Lobby::nowPanel, nullptr);
    EXPECT_FALSE(panel->wheelHandler);
    // The test still holds the list's symbol, so its position can be compared after the panel has
    // gone.
    const double y = list->getY();
    runtime->wheel(-3);
    runtime->pointerMove(grip.x, grip.y - 100);
    steps(1);
    EXPECT_DOUBLE_EQ(list->getY(), y);
}

TEST_F(RankAchievementPanelTest, OffAndroidTheGameServiceButtonsAreHidden)
{
    const auto panel = open();
    // The button must still be found in the art; it is hidden, not missing.
    EXPECT_FALSE(page(*panel)->find("BtnRankGoogle")->checkIsShowing());
    tap(panel->contentsSymbol->find("BtnAchievements"));
    EXPECT_FALSE(page(*panel)->find("BtnAchievementGoogle")->checkIsShowing());
}

// Repeats the setup as on Android, with a native extension that records the calls made to it and
// sends statuses when told to.
class AndroidRankPanelTest : public RankAchievementPanelTest {
protected:
    void SetUp() override
    {
        // Both values must be in place before the base SetUp, which hands native to the runtime's
        // services.
        system.versionStringValue = "AND 30,0,0";
        native = &extension;
        RankAchievementPanelTest::SetUp();
    }

    // Walks the screen's children for an Alert whose message equals the text of key. Other nodes,
    // and alerts without these contents, are passed over instead of failing.
    bool isAlertShowing(const std::string& key) const
    {
        for (const auto& child : CorvaneEngine::screen->childNodes) {
            const auto alert = std::dynamic_pointer_cast<Alert>(child);
            const auto pages = alert ? alert->symbol->find("McPopupContents") : nullptr;
            const auto page = pages ? pages->find("McPopupAlertContents") : nullptr;
            if (page && page->findText("PopupMessage")->getContent() == CorvaneEngine::msg(key)) return true;
        }
        return false;
    }

    // Destroyed before the base members, but by then TearDown has reset the runtime that points to
    // it.
    platform::MemoryNativeExtension extension;
};

TEST_F(AndroidRankPanelTest, TheGameServiceButtonsOpenItsViewsAndAlertWhenTheyCannot)
{
    const auto panel = open();
    tap(page(*panel)->find("BtnRankGoogle"));
    auto called = extension.calledNames();
    EXPECT_NE(std::find(called.begin(), called.end(), "showLeaderboard"), called.end());
    // The failure arrives later as a status and not as the result of the call, so the alert is
    // looked for after further steps.
    extension.sendStatus("showLeaderboardError");
    steps(2);
    EXPECT_TRUE(isAlertShowing("SHOW_GOOGLE_LEADERBOARD_ERROR"));

    // The alert covers the panel: it goes first.
    for (const auto& child : std::vector(CorvaneEngine::screen->childNodes)) {
        if (std::dynamic_pointer_cast<Alert>(child)) child->remove();
    }
    tap(panel->contentsSymbol->find("BtnAchievements"));
    tap(page(*panel)->find("BtnAchievementGoogle"));
    called = extension.calledNames();
    EXPECT_NE(std::find(called.begin(), called.end(), "showAchievements"), called.end());
    extension.sendStatus("showAchievementsError");
    steps(2);
    EXPECT_TRUE(isAlertShowing("SHOW_GOOGLE_ACHIEVEMENTS_ERROR"));
}

} // namespace
