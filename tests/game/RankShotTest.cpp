// Pictures of the rankings and achievements panel over the real art, for
// reviewing it: the weekly and level rankings with a full list and the own
// ranks, and the gold and status achievements with a title chosen, in English
// and in Japanese. Runs only when MARROWICK_SHOTS_DIR names the folder to
// write to and a display is there (xvfb-run); the built library must exist.

#include "marrowick/GameStore.hpp"
#include "marrowick/node/RankAchievementPanel.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Store.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "Settings.hpp"
#include "platform/Clip.hpp"
#include "platform/MemoryHttpService.hpp"
#include "support/ShotStage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;
using nlohmann::json;

// Leads one panel through four pages in a single test, which runs once per language, and writes a
// picture of each. SetUp loads the messages, switches the engine to the language under test and
// stores a player with enough gold to choose a title. The stage sends requests to the http member,
// where answerLast fills them with fixed rows and ranks. Frames are run after each tap or answer
// and again before a picture, so that the page has settled. Without a ready stage SetUp skips the
// test, and TearDown leaves the engine alone.
class RankShotTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp before the engine is started and keeps the test body from
        // running. TearDown is still called, so it asks the same question.
        if (!stage.isReady()) {
            GTEST_SKIP() << stage.skipReason;
        }
        CorvaneEngine::init();
        Marrowick::init();
        std::string error;
        auto messages = MessageTable::load(
            std::filesystem::path(MARROWICK_BINARY_DIR) / "assets" / "messages.json",
            {"help@example.test", "tw@example.test", "https://velune.test", "https://makers.test"}, error);
        ASSERT_TRUE(messages) << error;
        CorvaneEngine::msgs = *messages;
        const auto font = MessageTable::baseFontFor(GetParam());
        // A language without a base font entry passes no font and scale 1; an entry without a
        // scale also counts as 1.
        CorvaneEngine::changeLanguage(GetParam(), font ? std::optional(font->font) : std::nullopt,
                                      font ? font->scale.value_or(1) : 1);
        CorvaneEngine::screen->append(
            std::make_shared<Node>("McBgInner", std::nullopt, std::nullopt, 574.15, 452.05, -999999));
        rules::SkeletonRecord record;
        record.id = 41;
        record.secureKey = "key-41";
        record.name = "Marrow";
        record.language = "en";
        record.level = 37;
        record.skin = {4, 2, 3, 1};
        record.killCount = 12'480;
        record.deathCount = 312;
        record.thisWeekKillCount = 861;
        // Past the gold step of 1000000, so the second gold row can be chosen for its picture.
        record.totalGoldAmount = 1'250'000;
        record.attackLevel = 120;
        record.defenceLevel = 14;
        record.hpLevel = 9;
        // A title already held, so that the pages have a saved one to show before any row is
        // tapped.
        record.titleType = "kill";
        record.titleKey = 3;
        Marrowick::playerSkeletonData = record;
        corvaneengine::Store gameStore(GameStore::NAME);
        gameStore.save(GameStore::SKELETON_ID, 41);
    }
    void TearDown() override
    {
        if (stage.isReady()) {
            Marrowick::init();
            CorvaneEngine::resetForTests();
        }
    }

    // Answers the newest request to path that is still waiting. When there is none it sends
    // nothing and just runs the two frames, so a missing request shows up in the picture and not
    // as a failure here.
    void answerLast(const std::string& path, const json& body)
    {
        for (std::size_t i = http.requests.size(); i-- > 0;) {
            // The weekly and level pages ask at the same path, so requests already answered have
            // to be passed over.
            if (http.requests[i].url.find(Settings::SERVER_URL + path) == 0 && http.checkIsPending(i)) {
                http.answer(i, body.dump());
                break;
            }
        }
        stage.frames(2);
    }

    // Six players whose names need Latin, Korean, Japanese and Chinese glyphs in one list. The
    // last has the stored player's name and stands sixth, which agrees with the weekly rank the
    // test answers.
    static json rows()
    {
        const struct {
            const char* name;
            const char* language;
            int level;
            int head;
            const char* titleType;
            int titleKey;
        } players[] = {{"Grimbone", "en", 88, 7, "kill", 4}, {"카라", "ko", 71, 12, "gold", 5},
                       {"ハル", "ja", 64, 3, nullptr, 0},    {"Ossuary", "en", 60, 18, "death", 2},
                       {"小骨", "zh-TW", 55, 9, "level", 2}, {"Marrow", "en", 37, 4, "kill", 3}};
        json out = json::array();
        int i = 0;
        for (const auto& p : players) {
            rules::SkeletonRecord row;
            row.name = p.name;
            row.language = p.language;
            row.level = p.level;
            row.skin.head = p.head;
            // One player has no title; a null pointer must not be assigned to a string.
            if (p.titleType) {
                row.titleType = p.titleType;
                row.titleKey = p.titleKey;
            }
            // The figures fall with the place and stay above zero: the sixth row, with i at 5, has
            // 2400 - 1550 = 850 kills this week.
            row.thisWeekKillCount = 2400 - 310 * i;
            row.killCount = 90'000 - 9000 * i;
            row.deathCount = 900 - 80 * i;
            out.push_back(row.toPublicJson());
            ++i;
        }
        return out;
    }

    void tap(const std::shared_ptr<corvaneengine::Symbol>& symbol)
    {
        ASSERT_TRUE(symbol);
        const platform::Rect area = symbol->clip->localBounds();
        const auto at = symbol->clip->localToGlobal({area.x + area.width / 2, area.y + area.height / 2});
        stage.runtime->pointerDown(at.x, at.y);
        stage.runtime->pointerUp(at.x, at.y);
        stage.frames(2);
    }

    platform::MemoryHttpService http;
    // Declared after http because it takes its address when built, and so it is also destroyed
    // first.
    testsupport::ShotStage stage{std::filesystem::path(MARROWICK_BINARY_DIR) / "assets", &http};
};

TEST_P(RankShotTest, EachPage)
{
    const std::string lang = GetParam();
    stage.frames(10);
    auto panel = std::make_shared<RankAchievementPanel>();
    panel->appendTo(CorvaneEngine::screen);
    stage.frames(20);
    // The ranks are chosen to differ in look: one digit, two digits with 14, and 0 for no place.
    answerLast("/loadMyRanking", {{"myWeeklyKillRank", 6}, {"myLevelRank", 2}, {"myKillRank", 14}, {"myDeathRank", 0}});
    answerLast("/loadRanking", rows());
    stage.frames(10);
    EXPECT_TRUE(stage.shoot("rank-weekly-" + lang));

    tap(panel->contentsSymbol->find("McRankContents")->find("BtnRankLv"));
    answerLast("/loadRanking", rows());
    stage.frames(10);
    EXPECT_TRUE(stage.shoot("rank-level-" + lang));

    tap(panel->contentsSymbol->find("BtnAchievements"));
    stage.frames(10);
    // The second gold step, which the player's gold has reached; a greyed row would ignore the
    // tap.
    tap(panel->listNode->childNodes[1]->symbol);
    stage.frames(10);
    EXPECT_TRUE(stage.shoot("achievement-gold-" + lang));

    tap(panel->contentsSymbol->find("McRankContents")->find("BtnAchievementStatus"));
    // Placed directly instead of dragged. The end limit is the list's highest position, so adding
    // two row pitches stops it two rows short of the end.
    panel->listNode->symbol->setY(panel->listEndLimit + 2 * RankAchievementPanel::ACHIEVEMENT_ROW_PITCH);
    stage.frames(10);
    EXPECT_TRUE(stage.shoot("achievement-status-" + lang));
}

// The language ends each picture's name, so the two runs do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(Languages, RankShotTest, ::testing::Values("en", "ja"));

} // namespace
