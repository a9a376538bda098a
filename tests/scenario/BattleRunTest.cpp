// A new player's first battle through the real program: on a fresh data
// folder the game starts local play's server itself, the intro is tapped
// through, a skeleton is named, the lobby's revival button starts the fight,
// scripted keys fight until the final death, and the result's OK leads back
// to the lobby; the record the server saved is what the result showed, and the
// next launch resumes to the lobby. Then a battle whose save finds the server
// gone: the alert shows, the battle stays, and nothing is counted.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "rules/LocalDeployment.hpp"
#include "server/store/SkeletonRows.hpp"
#include "server/store/SqliteStore.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <httplib.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int INTRO_SCENES = 11;
// Longer than the longest scene of the cartoon, so each is held when tapped.
constexpr int INTRO_HOLD_FRAMES = 200;

// Name a skeleton on the title scene, enter the battle from the lobby and fight with the keys
// until the final death brings the result.
std::string namingAndFirstBattle()
{
    const std::string prompt = "McPopupPromptContents";
    std::ostringstream script;
    script << "await !McLoading\nframes 30\ntap 640 300\n"
           << "await " << prompt << "/PopupInputText\nframes 20\ntap " << prompt << "/PopupInputText\n"
           << "type Bonesy\nframes 2\ntap " << prompt << "/BtnPopupOk\n"
           << "await PlayerAppear\nframes 60\ntap BtnLobbyRevival\nawait BtnIngameAttack\n";
    // Face where the first enemies come from and swing at whatever comes; the enemies do the rest.
    script << "keydown LEFT\nframes 2\nkeyup LEFT\n";
    for (int swing = 0; swing < 200; ++swing) {
        script << "key A\nframes 4\n";
    }
    return script.str();
}

// The "TEXT NAME: TEXT" lines of a run's log, by field name (the last of a name wins).
std::map<std::string, std::string> loggedTexts(const std::string& log)
{
    std::map<std::string, std::string> texts;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("TEXT ", 0) != 0) {
            continue;
        }
        const auto colon = line.find(": ", 5);
        if (colon != std::string::npos) {
            texts[line.substr(5, colon - 5)] = line.substr(colon + 2);
        }
    }
    return texts;
}

std::optional<server::SkeletonRow> savedSkeleton(const fs::path& databaseFile, std::int64_t id)
{
    server::SqliteStore store(databaseFile, 1);
    std::optional<server::SkeletonRow> row;
    store.read([&](server::StoreSession& session) { row = session.skeletons().find(id); });
    return row;
}

// Local play listens on fixed loopback ports: runs of this program that use them take turns,
// and a server someone else runs there would not be the fresh one this test is about.
class LocalPlayTurn {
public:
    LocalPlayTurn()
    {
        fd_ = ::open((fs::temp_directory_path() / "marrowick-local-play.lock").c_str(), O_CREAT | O_RDWR, 0600);
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_EX);
        }
    }
    ~LocalPlayTurn()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    LocalPlayTurn(const LocalPlayTurn&) = delete;
    LocalPlayTurn& operator=(const LocalPlayTurn&) = delete;

    static bool checkIsTaken()
    {
        httplib::Client cli(std::string(rules::LocalDeployment::HOST), rules::LocalDeployment::GAME_SERVER_PORT);
        cli.set_connection_timeout(1, 0);
        return static_cast<bool>(cli.Get("/health"));
    }

private:
    int fd_ = -1;
};

TEST(BattleRun, AFirstBattleOnLocalPlayIsSavedAsTheResultShowsAndTheNextLaunchResumesToTheLobby)
{
    const LocalPlayTurn turn;
    if (LocalPlayTurn::checkIsTaken()) {
        GTEST_SKIP() << "a game server of someone else's answers on local play's address";
    }
    const fs::path dataDir = scenariotest::freshDataDir("battle-local");
    // No settings file: the local deployment, whose server the game starts itself.
    const std::string options = "--no-render --data-dir " + dataDir.string();

    std::ostringstream script;
    script << "await McIntroCartoon\n";
    for (int scene = 1; scene <= INTRO_SCENES; ++scene) {
        script << "frames " << INTRO_HOLD_FRAMES << "\ntap McIntroCartoon\n";
    }
    script << namingAndFirstBattle() << "await McResult/McPopupContents/BtnPopupOk 120000\n"
           << "texts McResult/McPopupContents\n"
           << "tap McResult/McPopupContents/BtnPopupOk\nawait PlayerAppear\nframes 60\n";
    const auto first = scenariotest::runDriver("battle-local-first", script.str(), options);
    ASSERT_EQ(first.status, 0) << "see " << (first.out / "log.txt");
    EXPECT_NE(first.log.find("the local game server started"), std::string::npos) << first.log;
    // The run ended the server it started.
    EXPECT_FALSE(LocalPlayTurn::checkIsTaken());

    const nlohmann::json store = scenariotest::gameStoreOf(dataDir);
    ASSERT_TRUE(store.is_object()) << store;
    ASSERT_TRUE(store.value("skeletonId", nlohmann::json()).is_number_integer()) << store;
    const auto row =
        savedSkeleton(dataDir / "data" / "marrowick" / "server" / "marrowick.sqlite3", store["skeletonId"].get<int>());
    ASSERT_TRUE(row);
    const rules::SkeletonRecord& saved = row->record;

    const auto texts = loggedTexts(first.log);
    EXPECT_EQ(texts.count("LabelKillEnemy"), 1u) << first.log;
    EXPECT_EQ(texts.at("LabelKillEnemy"), std::to_string(saved.killCount) + " kill");
    EXPECT_EQ(texts.at("LabelGetGold"), std::to_string(saved.totalGoldAmount) + " gold");
    EXPECT_EQ(texts.at("StatusLv"), "Lv " + std::to_string(saved.level));
    EXPECT_EQ(texts.at("LabelExp").rfind("EXP " + std::to_string(saved.exp) + "/", 0), 0u) << texts.at("LabelExp");
    EXPECT_EQ(saved.deathCount, 1);
    EXPECT_EQ(saved.thisWeekKillCount, saved.killCount);

    const auto second = scenariotest::runDriver("battle-local-second",
                                                "await PlayerAppear\nframes 30\nawait BtnLobbyRevival\n", options);
    EXPECT_EQ(second.status, 0) << "see " << (second.out / "log.txt");
    EXPECT_EQ(second.log.find("INFO intro:"), std::string::npos) << second.log;
    EXPECT_EQ(second.log.find("McPopupPromptContents"), std::string::npos) << second.log;
    EXPECT_EQ(scenariotest::gameStoreOf(dataDir).value("launchCount", nlohmann::json()), 2);
}

// Passes the game's requests on to its server, and stops the server when the battle's result
// arrives, before it reaches it.
class ServerStoppingProxy {
public:
    explicit ServerStoppingProxy(scenariotest::ScenarioServer& server) : server_(server)
    {
        http_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/saveBattleResult") {
                server_.app().stop();
                isServerStopped = true;
            }
            const std::string game = server_.url("game");
            httplib::Client cli(game);
            cli.set_read_timeout(10, 0);
            auto answer = cli.Post(req.path, req.body, req.get_header_value("Content-Type"));
            if (!answer) {
                res.status = 502;
                return;
            }
            res.status = answer->status;
            res.set_content(answer->body, answer->get_header_value("Content-Type"));
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    ~ServerStoppingProxy()
    {
        http_.stop();
        thread_.join();
    }
    ServerStoppingProxy(const ServerStoppingProxy&) = delete;
    ServerStoppingProxy& operator=(const ServerStoppingProxy&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::atomic<bool> isServerStopped = false;

private:
    scenariotest::ScenarioServer& server_;
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

TEST(BattleRun, AResultThatFindsTheServerGoneShowsTheAlertAndCountsNothing)
{
    scenariotest::ScenarioServer server("battle-stopped");
    const ServerStoppingProxy proxy(server);
    const fs::path dataDir = scenariotest::freshDataDir("battle-stopped");
    fs::create_directories(dataDir / "data" / "marrowick" / "objects");
    std::ofstream(dataDir / "data" / "marrowick" / "objects" / "gameStore.json") << R"({"isViewedIntro":true})";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(server.settingsFile()));
    settings["SERVER_URL"] = proxy.url();
    const fs::path settingsFile = dataDir / "settings.json";
    std::ofstream(settingsFile) << settings.dump(2);

    // The failed save is an error the game logs.
    const std::string options =
        "--no-render --allow-errors --settings " + settingsFile.string() + " --data-dir " + dataDir.string();
    const auto run = scenariotest::runDriver(
        "battle-stopped",
        namingAndFirstBattle() + "await McPopupAlertContents/BtnPopupOk 120000\ntexts McPopupAlertContents\n" +
            "tap McPopupAlertContents/BtnPopupOk\nframes 120\nawait BtnIngameAttack\nawait !McResult 100\n",
        options);
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
    EXPECT_TRUE(proxy.isServerStopped);
    EXPECT_NE(run.log.find("A tempoarary error has occurred."), std::string::npos) << run.log;

    const nlohmann::json store = scenariotest::gameStoreOf(dataDir);
    ASSERT_TRUE(store.value("skeletonId", nlohmann::json()).is_number_integer()) << store;
    std::optional<server::SkeletonRow> row;
    server.app().store().read(
        [&](server::StoreSession& session) { row = session.skeletons().find(store["skeletonId"].get<int>()); });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->record.killCount, 0);
    EXPECT_EQ(row->record.deathCount, 0);
    EXPECT_EQ(row->record.exp, 0);
    EXPECT_EQ(row->record.totalGoldAmount, 0);
    EXPECT_EQ(row->record.level, 1);
}

} // namespace
