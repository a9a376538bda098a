// The rankings and achievements panel from the lobby's button through the
// real program and a real server with seeded players: each ranking lists them
// in the server's order with the player's own place among them, and a title
// reached on the server is chosen and saved. Runs on a simulated Android
// phone, where the game-service buttons show; drawn, since the rows' head
// pictures are frozen by the renderer.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "platform/PrivateFile.hpp"
#include "server/core/RankingWeek.hpp"
#include "server/core/SkeletonDefaults.hpp"
#include "server/store/StoreSession.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class RankRun : public ::testing::Test {
protected:
    scenariotest::DriverRun start(const std::string& name, const std::string& script)
    {
        const std::string options = "--device android " + server_.driverOptionWith(name, nlohmann::json::object()) +
                                    " --data-dir " + dataDir_.string() +
                                    scenariotest::allowErrorsWhileArtIsMissing(
                                        {"McTitle", "McPlayerInfo", "BtnLobbyRevival", "McGooglePlayLogin"});
        return scenariotest::runDriver("rank-" + name, script, options);
    }

    platform::PrivateFile phoneState() const
    {
        return platform::PrivateFile(dataDir_ / "data" / "marrowick" / "simulated-android.json", "test");
    }

    std::optional<std::int64_t> playerId()
    {
        nlohmann::json strings = phoneState().read()["strings"]["gameStore"];
        if (!strings.contains("skeletonId")) return std::nullopt;
        const auto stored = nlohmann::json::parse(strings["skeletonId"].get<std::string>(), nullptr, false);
        if (!stored.is_object() || !stored["value"].is_number_integer()) return std::nullopt;
        return stored["value"].get<std::int64_t>();
    }

    void seed(const std::string& name, int level, std::int64_t kills, std::int64_t weekly)
    {
        server::SkeletonRow row = server::SkeletonDefaults::newSkeleton(server_.app().settings());
        row.record.name = name;
        row.record.language = "en";
        row.record.secureKey = std::string(64, 's');
        row.record.level = level;
        row.record.killCount = kills;
        row.record.deathCount = kills / 10;
        row.record.thisWeekKillCount = weekly;
        row.killWeekStartMs = server::RankingWeek::startMs(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count(),
            0);
        server_.app().store().write([&](server::StoreSession& session) { session.skeletons().insert(row); });
    }

    scenariotest::ScenarioServer server_{"rank"};
    fs::path dataDir_ = scenariotest::freshDataDir("rank");
};

// The lines "TEXT NAME: TEXT" a texts step logged for a field name.
std::vector<std::string> logged(const std::string& log, const std::string& field)
{
    std::vector<std::string> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::string mark = "TEXT " + field + ": ";
        if (const auto at = line.find(mark); at != std::string::npos) out.push_back(line.substr(at + mark.size()));
    }
    return out;
}

TEST_F(RankRun, EachRankingListsTheSeededPlayersAndAReachedTitleIsSaved)
{
    ASSERT_TRUE(phoneState().write({{"strings", {{"gameStore", {{"isViewedIntro", R"({"value":true})"}}}}}}));
    const std::string prompt = "McPopupPromptContents";
    const auto created = start("create", "await !McLoading\nframes 30\ntap 640 300\nawait " + prompt +
                                             "/PopupInputText\nframes 20\ntap " + prompt +
                                             "/PopupInputText\ntype Ranker\nframes 2\ntap " + prompt +
                                             "/BtnPopupOk\nawait PlayerAppear\nframes 30\n");
    ASSERT_EQ(created.status, 0) << "see " << (created.out / "log.txt");
    const auto id = playerId();
    ASSERT_TRUE(id);
    seed("Alpha", 40, 900, 30);
    seed("Bravo", 30, 1200, 50);
    seed("Charlie", 20, 300, 0);
    seed("Delta", 10, 100, 0);
    // The player has reached the first gold step on the server.
    server_.app().store().write([&](server::StoreSession& session) {
        auto row = session.skeletons().find(*id);
        rules::SkeletonRecord record = row->record;
        record.totalGoldAmount = 20'000;
        record.gold = 20'000;
        session.skeletons().saveBattle(record, row->battleStartedAtMs, row->battleStartedAtMs);
    });

    const std::string page = "McAchievement/Contents/McRankContents";
    std::string script = "await PlayerAppear\nframes 30\ntap BtnLobbyRank\nawait " + page +
                         "/BtnRankGoogle\nframes 40\ntexts " + page + "\n";
    for (const char* category : {"BtnRankLv", "BtnRankKill", "BtnRankDeath"}) {
        script += "tap " + page + "/" + category + "\nframes 40\ntexts " + page + "\n";
    }
    // The first gold step's row, the title saved, and the saved title read back.
    script += "tap McAchievement/Contents/BtnAchievements\nawait " + page + "/BtnAchievementGoogle\nframes 20\n" +
              "tap 798 252\nframes 5\ntap " + page + "/BtnSave\nframes 60\ntexts " + page + "\n";
    const auto run = start("panel", script);
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");

    // Each list: its five rows, and the own ranks (fifth everywhere) beside them.
    const auto names = logged(run.log, "LabelName");
    const std::vector<std::vector<std::string>> orders = {
        {"Bravo", "Alpha", "Charlie", "Delta", "Ranker"}, // weekly: 50, 30, then the zeros by level
        {"Alpha", "Bravo", "Charlie", "Delta", "Ranker"}, // level
        {"Bravo", "Alpha", "Charlie", "Delta", "Ranker"}, // kills
        {"Bravo", "Alpha", "Charlie", "Delta", "Ranker"}, // deaths
    };
    ASSERT_GE(names.size(), 20u) << run.log;
    for (std::size_t list = 0; list < orders.size(); ++list) {
        EXPECT_EQ(std::vector<std::string>(names.begin() + 5 * list, names.begin() + 5 * list + 5), orders[list])
            << "list " << list;
    }
    // The own ranks and the fifth row's number agree: 5 in each of the four lists.
    const auto ranks = logged(run.log, "LabelRank");
    EXPECT_EQ(std::count(ranks.begin(), ranks.end(), "5"), 4 * 5) << run.log;

    std::optional<rules::SkeletonRecord> saved;
    server_.app().store().read([&](server::StoreSession& session) { saved = session.skeletons().find(*id)->record; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->titleType, "gold");
    EXPECT_EQ(saved->titleKey, 1);
}

} // namespace
