// The status page end to end on a simulated Android phone against a real
// server: a new player opens it from the lobby, buys a level, spends the
// point it brought on attack, tries to rename without crystals and is sent
// to the shop, buys a pack there, renames, and lands in a new lobby under the
// new name. The server's record afterwards holds exactly that. A second
// player on a Japanese phone opens the page for its picture. With
// MARROWICK_SHOTS_DIR set (and a display), the pictures go to its folder
// "status" for review.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "platform/PrivateFile.hpp"
#include "rules/BattleRewards.hpp"
#include "rules/Formulas.hpp"
#include "server/store/StoreSession.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string PROMPT = "McPopupPromptContents";
const std::string CONFIRM_OK = "McPopupConfirmContents/BtnPopupOk";
const std::string ALERT_OK = "McPopupAlertContents/BtnPopupOk";

class StatusRun : public ::testing::Test {
protected:
    static fs::path shotsFolder()
    {
        const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
        if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
            return {};
        }
        return fs::path(dir) / "status";
    }

    std::string shot(const std::string& name) const
    {
        return shots_.empty() ? "" : "frames 2\nscreenshot " + (shots_ / name).string() + "\n";
    }

    scenariotest::DriverRun start(const std::string& name, const fs::path& dataDir, const std::string& script)
    {
        const std::string options =
            std::string(shots_.empty() ? "--no-render" : "") + " --device android " +
            server_.driverOptionWith(name, {{"SIMULATED_STORE_OUTCOME", "success"}}) + " --data-dir " +
            dataDir.string() +
            scenariotest::allowErrorsWhileArtIsMissing(
                {"McTitle", "McPlayerInfo", "BtnLobbyRevival", "McGooglePlayLogin", "McCashShop", "McMenu"});
        return scenariotest::runDriver("status-" + name, script, options);
    }

    static platform::PrivateFile phoneState(const fs::path& dataDir)
    {
        return platform::PrivateFile(dataDir / "data" / "marrowick" / "simulated-android.json", "test");
    }

    // The phone's player's record as the server holds it.
    std::optional<rules::SkeletonRecord> recordOnTheServer(const fs::path& dataDir)
    {
        nlohmann::json strings = phoneState(dataDir).read()["strings"]["gameStore"];
        const nlohmann::json stored =
            strings.contains("skeletonId")
                ? nlohmann::json::parse(strings["skeletonId"].get<std::string>(), nullptr, false)
                : nlohmann::json();
        if (!stored.is_object() || !stored["value"].is_number_integer()) {
            return std::nullopt;
        }
        std::optional<rules::SkeletonRecord> record;
        server_.app().store().read([&](server::StoreSession& session) {
            if (const auto row = session.skeletons().find(stored["value"].get<std::int64_t>())) {
                record = row->record;
            }
        });
        return record;
    }

    // A player who has seen the intro creates a skeleton of that name and waits in the lobby.
    static std::string createSkeleton(const std::string& name)
    {
        return "await !McLoading\nframes 30\ntap 640 300\nawait " + PROMPT + "/PopupInputText\nframes 20\ntap " +
               PROMPT + "/PopupInputText\ntype " + name + "\nframes 2\ntap " + PROMPT +
               "/BtnPopupOk\nawait PlayerAppear\nframes 60\n";
    }

    // The lobby's status button, and the page's explanation of the first opening confirmed.
    std::string openStatus(const std::string& shotName) const
    {
        return "tap BtnLobbyStatus\nawait " + ALERT_OK + "\nframes 30\ntap " + ALERT_OK + "\nawait !" + ALERT_OK +
               "\nframes 20\n" + shot(shotName);
    }

    // Taps what path names and waits for the request it sends to be answered.
    static std::string tapAndWait(const std::string& path)
    {
        return "tap " + path + "\nframes 2\nawait !McLoading\nframes 30\n";
    }

    scenariotest::ScenarioServer server_{"status"};
    fs::path shots_ = shotsFolder();
};

TEST_F(StatusRun, ALevelAPointAndANameBoughtOnTheStatusPageReachTheServer)
{
    const fs::path dataDir = scenariotest::freshDataDir("status-en");
    ASSERT_TRUE(phoneState(dataDir).write({{"strings", {{"gameStore", {{"isViewedIntro", R"({"value":true})"}}}}}}));
    const std::int64_t gold = server_.app().settings().startingGold;
    const std::int64_t crystal = server_.app().settings().startingCrystal;
    ASSERT_GE(gold, rules::Formulas::getGoldToLevel(2)) << "a new player can buy level 2";
    ASSERT_LT(crystal, rules::Formulas::RENAME_CRYSTAL) << "a new player goes to the shop first";

    const std::string script = createSkeleton("Marrow") + openStatus("opened.png") + tapAndWait("BtnStatusLevelUp") +
                               shot("level-bought.png") + tapAndWait("BtnStatusAtt") + shot("point-spent.png") +
                               // Renaming: the question, then the offer of the shop.
                               "tap BtnRename\nawait " + CONFIRM_OK + "\nframes 30\ntap " + CONFIRM_OK +
                               "\nframes 30\n" + shot("not-enough-crystal.png") + "tap " + CONFIRM_OK +
                               "\nawait McCashShop/Contents/BtnCashShopItem1\nframes 30\n"
                               "tap McCashShop/Contents/BtnCashShopItem1\nawait " +
                               ALERT_OK + "\nframes 30\ntap " + ALERT_OK + "\nawait !" + ALERT_OK +
                               "\nframes 10\ntap McCashShop/BtnMenuClose\nawait !McCashShop\nframes 20\n" +
                               shot("crystals-bought.png") +
                               // With crystals: the question, then the name.
                               "tap BtnRename\nawait " + CONFIRM_OK + "\nframes 30\ntap " + CONFIRM_OK + "\nawait " +
                               PROMPT + "/PopupInputText\nframes 30\ntap " + PROMPT +
                               "/PopupInputText\ntype Bonebert\nframes 2\n" + shot("renaming.png") + "tap " + PROMPT +
                               "/BtnPopupOk\nframes 2\nawait !McLoading\nawait PlayerAppear\nawait !McMenu\nframes 60\n"
                               "texts McPlayerInfo\n" +
                               shot("renamed.png");
    const auto run = start("en", dataDir, script);
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
    EXPECT_NE(run.log.find("TEXT PlayerName: Bonebert"), std::string::npos) << "the new lobby shows the new name";

    const auto record = recordOnTheServer(dataDir);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, "Bonebert");
    EXPECT_EQ(record->level, 2);
    EXPECT_EQ(record->exp, rules::Formulas::getExpByLevel(2)) << "a bought level keeps its threshold";
    EXPECT_EQ(record->gold, gold - rules::Formulas::getGoldToLevel(2));
    EXPECT_EQ(record->attackLevel, 1);
    EXPECT_EQ(record->defenceLevel, 0);
    EXPECT_EQ(record->hpLevel, 0);
    EXPECT_EQ(record->levelPoint, rules::BattleRewards::STATUS_POINTS_PER_LEVEL - 1);
    EXPECT_EQ(record->crystal, crystal + 27 - rules::Formulas::RENAME_CRYSTAL);
    EXPECT_EQ(record->totalCrystalAmount, 27);
}

TEST_F(StatusRun, TheStatusPageOfAJapanesePhone)
{
    const fs::path dataDir = scenariotest::freshDataDir("status-ja");
    ASSERT_TRUE(phoneState(dataDir).write({{"strings", {{"gameStore", {{"isViewedIntro", R"({"value":true})"}}}}}}));
    const char* previous = std::getenv("LC_ALL");
    const std::string kept = previous ? previous : "";
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    const auto run = start("ja", dataDir,
                           createSkeleton("Hone") + openStatus("opened-ja.png") +
                               "tap BtnStatusLevelUp\nframes 2\nawait !McLoading\nframes 30\ntexts McMenu\n" +
                               shot("level-bought-ja.png"));
    if (previous) {
        setenv("LC_ALL", kept.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
    EXPECT_NE(run.log.find("TEXT StatusLv: Lv 2"), std::string::npos);
    const auto record = recordOnTheServer(dataDir);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->level, 2);
}

} // namespace
