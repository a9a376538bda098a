// The daily quests' honest loop through the real program and a real server:
// from the lobby a battle, the quest panel and a claim, the slot drawn anew,
// a second battle and a second claim; both rewards paid by the server, which
// knows nothing of the device's quests but what it recorded itself. The day
// began before the run: the device holds today's quests with the progress of
// the battles played earlier today, and the server holds what it recorded
// of them. With MARROWICK_SHOTS_DIR set (and a display), the panel before
// each claim and the first reward popup are saved to its folder "quest".

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "server/store/SkeletonRow.hpp"
#include "server/store/StoreSession.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* SECURE_KEY = "scenario-quest-key-0123456789abcdef";
constexpr std::int64_t STARTING_GOLD = 500;

// A skeleton that died nine times and killed 999 soldiers earlier today, as
// the server stored those battles: its record and the quest progress it recorded.
std::int64_t seedSkeleton(server::ServerApp& app)
{
    server::SkeletonRow row;
    rules::SkeletonRecord& record = row.record;
    record.secureKey = SECURE_KEY;
    record.name = "Quester";
    record.language = "en";
    record.level = 1;
    record.gold = STARTING_GOLD;
    record.skin = {1, 1, 1, 1};
    record.deathCount = 9;
    record.killCount = 999;
    // Points spent into attack on earlier days: the swings of a battle fell soldiers.
    record.attackLevel = 60;
    // Rewarded before: the kill steps the coming battles reach and the gold step the rewards reach, so
    // that no achievement popup comes between the quests' own.
    record.doneAchievements = {"kill1", "kill2", "gold1"};
    row.osName = "Linux";
    row.deviceLanguage = "en";
    std::int64_t id = 0;
    app.store().write([&](server::StoreSession& session) {
        id = session.skeletons().insert(row);
        session.quests().addProgress(id, "DEATH", 9);
        session.quests().addProgress(id, "KILL", 999);
    });
    return id;
}

// The device of that skeleton on the driver's day, with today's quests: nine of
// ten deaths, 999 of 1000 kills, and no status point spent yet; in language
// when one is given.
void seedDevice(const fs::path& dataDir, std::int64_t id, const std::string& language = "")
{
    const auto folder = dataDir / "data" / "marrowick";
    fs::create_directories(folder / "objects");
    // The driver's manual clock starts at the epoch: that is the day the game sees.
    const std::time_t start = 0;
    std::tm local{};
    localtime_r(&start, &local);
    const nlohmann::json gameStore = {
        {"skeletonId", id},
        {"isViewedIntro", true},
        {"isViewedLiteModeTutorial", true},
        {"launchCount", 10},
        {"lastYear", local.tm_year + 1900},
        {"lastMonth", local.tm_mon + 1},
        {"lastDate", local.tm_mday},
        {"todayQuest1Type", "DEATH"},
        {"todayQuest1Amount", 10},
        {"todayQuest1DoneAmount", 9},
        {"todayQuest2Type", "KILL"},
        {"todayQuest2Amount", 1000},
        {"todayQuest2DoneAmount", 999},
        {"todayQuest3Type", "HP"},
        {"todayQuest3Amount", 15},
        {"todayQuest3DoneAmount", 0},
    };
    std::ofstream(folder / "objects" / "gameStore.json") << gameStore.dump();
    if (!language.empty()) {
        std::ofstream(folder / "objects" / "__SETTING.json") << nlohmann::json{{"language", language}}.dump();
    }
    const auto credentials = folder / "credentials.json";
    std::ofstream(credentials)
        << nlohmann::json{{"gameStore", {{"secureKey", nlohmann::json(SECURE_KEY).dump()}}}}.dump();
    fs::permissions(credentials, fs::perms::owner_read | fs::perms::owner_write);
}

fs::path shotsFolder()
{
    const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
        return {};
    }
    return fs::path(dir) / "quest";
}

// From the lobby: a battle fought with swings until the final death, its result's OK back to the lobby.
std::string battle()
{
    std::ostringstream script;
    script << "await PlayerAppear 20000\nframes 30\ntap BtnLobbyRevival\nawait BtnIngameAttack 20000\n";
    // Enemies come from both sides: swings to the left, then to the right, in turn.
    for (int turn = 0; turn < 40; ++turn) {
        script << "keydown " << (turn % 2 == 0 ? "LEFT" : "RIGHT") << "\nframes 2\nkeyup "
               << (turn % 2 == 0 ? "LEFT" : "RIGHT") << "\n";
        for (int swing = 0; swing < 4; ++swing) {
            script << "key A\nframes 4\n";
        }
    }
    script << "await McResult/McPopupContents/BtnPopupOk 120000\nframes 20\n"
           << "tap McResult/McPopupContents/BtnPopupOk\nawait BtnLobbyQuest 20000\nframes 60\n";
    return script.str();
}

// From the lobby: the panel, the claim of one card, the reward popup's OK, the panel closed.
std::string claim(int slot, const fs::path& shots, const std::string& name)
{
    const std::string card = "McQuest/Contents/Quest" + std::to_string(slot);
    const auto shot = [&](const std::string& file) {
        return shots.empty() ? std::string() : "frames 2\nscreenshot " + (shots / file).string() + "\n";
    };
    std::ostringstream script;
    script << "tap BtnLobbyQuest\nawait " << card << "/BtnQuestStatus 5000\nframes 20\n"
           << shot(name + "-panel.png") << "texts McQuest/Contents\n"
           << "tap " << card << "/BtnQuestStatus\nawait McGetReward/BtnOk 20000\nframes 30\n"
           << shot(name + "-reward.png") << "texts McGetReward\ntap McGetReward/BtnOk\nframes 40\n";
    script << "await !McGetReward 5000\n"
           << "texts McQuest/Contents\ntap McQuest/BtnMenuClose\nawait !McQuest 5000\nframes 10\n";
    return script.str();
}

// The "TEXT NAME: TEXT" lines of a run's log, in order.
std::vector<std::pair<std::string, std::string>> loggedTexts(const std::string& log)
{
    std::vector<std::pair<std::string, std::string>> texts;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ", 5);
        if (line.rfind("TEXT ", 0) == 0 && colon != std::string::npos) {
            texts.emplace_back(line.substr(5, colon - 5), line.substr(colon + 2));
        }
    }
    return texts;
}

TEST(QuestRun, BattleClaimRerollBattleClaimAndEveryClaimIsPaid)
{
    scenariotest::ScenarioServer server("quest");
    const std::int64_t id = seedSkeleton(server.app());
    const auto dataDir = scenariotest::freshDataDir("quest");
    seedDevice(dataDir, id);
    const fs::path shots = shotsFolder();
    if (!shots.empty()) {
        fs::create_directories(shots);
    }

    // The first battle's death completes the deaths quest; its kills (with the second's) the kills quest.
    const std::string script = battle() + claim(1, shots, "first") + battle() + claim(2, shots, "second");
    const std::string options = std::string(shots.empty() ? "--no-render" : "") + " --data-dir " + dataDir.string() +
                                " " + server.driverOption();
    const auto run = scenariotest::runDriver("quest", script, options);
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");

    // The server paid both: 10 deaths for 10000 gold, then 1000 kills for 10000 more, on top of the battles' gold.
    std::optional<server::SkeletonRow> after;
    std::vector<server::QuestProgress> progress;
    server.app().store().read([&](server::StoreSession& session) {
        after = session.skeletons().find(id);
        progress = session.quests().progress(id);
    });
    ASSERT_TRUE(after);
    const rules::SkeletonRecord& record = after->record;
    EXPECT_EQ(record.deathCount, 11);
    EXPECT_GT(record.killCount, 999) << "the battles killed nobody; the kills quest could not be done";
    std::int64_t battleGold = -1;
    std::map<std::string, std::int64_t> left;
    for (const auto& row : progress) {
        left[row.questType] = row.available();
        if (row.questType == "GOLD") {
            battleGold = row.recorded;
        }
    }
    ASSERT_GE(battleGold, 0);
    EXPECT_EQ(record.totalGoldAmount, battleGold + 20000);
    EXPECT_EQ(record.gold, STARTING_GOLD + battleGold + 20000);
    EXPECT_EQ(left["DEATH"], 1) << "ten of the eleven deaths used";
    EXPECT_EQ(left["KILL"], record.killCount - 1000);

    // The device: each claimed slot holds a new quest of a type none of the three held when it was drawn.
    const nlohmann::json store = scenariotest::gameStoreOf(dataDir);
    ASSERT_TRUE(store.is_object()) << store;
    const std::set<std::string> types = {store.value("todayQuest1Type", ""), store.value("todayQuest2Type", ""),
                                         store.value("todayQuest3Type", "")};
    EXPECT_EQ(types.size(), 3u) << store.dump();
    // Slot 1 was drawn while deaths, kills and HP stood; slot 2 while slot 1's new type, kills and
    // HP stood, so it may draw deaths again.
    EXPECT_NE(store.value("todayQuest1Type", ""), "DEATH") << store.dump();
    EXPECT_FALSE(types.contains("KILL")) << store.dump();
    EXPECT_EQ(store.value("todayQuest3Type", ""), "HP");
    // Slot 1's new quest was there for the second battle, which may have counted towards it.
    EXPECT_LE(store.value("todayQuest1DoneAmount", -1), store.value("todayQuest1Amount", 0));
    EXPECT_EQ(store.value("todayQuest2DoneAmount", -1), 0);

    // The panel showed the claimable card's reward and each popup its quest and gold.
    const auto texts = loggedTexts(run.log);
    std::vector<std::string> rewards;
    for (const auto& [field, text] : texts) {
        if (field == "LabelReward" && text.find("golds") != std::string::npos) {
            rewards.push_back(text);
        }
    }
    EXPECT_EQ(rewards, (std::vector<std::string>{"10000 golds for reward", "10000 golds for reward"})) << run.log;
}

TEST(QuestRun, PicturesOfThePanelAndARewardInKorean)
{
    const fs::path shots = shotsFolder();
    if (shots.empty()) {
        GTEST_SKIP() << "pictures only with MARROWICK_SHOTS_DIR and a display";
    }
    fs::create_directories(shots);
    scenariotest::ScenarioServer server("quest-ko");
    const std::int64_t id = seedSkeleton(server.app());
    // One more death recorded today: the deaths quest is done and can be claimed at once.
    server.app().store().write([&](server::StoreSession& session) { session.quests().addProgress(id, "DEATH", 1); });
    const auto dataDir = scenariotest::freshDataDir("quest-ko");
    seedDevice(dataDir, id, "ko");
    nlohmann::json store = scenariotest::gameStoreOf(dataDir);
    store["todayQuest1DoneAmount"] = 10;
    std::ofstream(dataDir / "data" / "marrowick" / "objects" / "gameStore.json") << store.dump();

    const std::string script = "await PlayerAppear 20000\nframes 60\n" + claim(1, shots, "ko");
    const auto run =
        scenariotest::runDriver("quest-ko", script, "--data-dir " + dataDir.string() + " " + server.driverOption());
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
    EXPECT_TRUE(fs::exists(shots / "ko-panel.png"));
    EXPECT_TRUE(fs::exists(shots / "ko-reward.png"));
}

} // namespace
