// The costume page from the lobby's button through the real program and a
// real server: a skeleton buys a helm for gold, raises its level, tries it on
// and wears it; the next start tries on a helm the server no longer counts as
// the player's by the time Save reaches it, and the server's refusal leaves
// the worn skin as it was. After each run the server's record and items are
// read. With MARROWICK_SHOTS_DIR set (and a display), both views of the page
// are saved to its folder "costume", in English and in Japanese.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "server/store/SkeletonRow.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/StoreSession.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr const char* SECURE_KEY = "scenario-costume-key-0123456789abcdef";

// Between the game and the server: passes every request on, and can run something first when a
// request of one path arrives.
class WatchingProxy {
public:
    explicit WatchingProxy(std::string target) : target_(std::move(target))
    {
        http_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == watchedPath && beforeWatched) {
                std::exchange(beforeWatched, nullptr)();
            }
            httplib::Client cli(target_);
            cli.set_read_timeout(10, 0);
            auto answer = cli.Post(req.path, req.body, "application/x-www-form-urlencoded");
            if (!answer) {
                res.status = 502;
                return;
            }
            res.status = answer->status;
            res.set_content(answer->body, "application/json");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    ~WatchingProxy()
    {
        // A stop before the listening began would leave it listening.
        while (!http_.is_running()) {
            std::this_thread::yield();
        }
        http_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::string watchedPath;
    std::function<void()> beforeWatched;

private:
    std::string target_;
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

class CostumeRun : public ::testing::Test {
protected:
    static fs::path shotsFolder()
    {
        const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
        if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
            return {};
        }
        return fs::path(dir) / "costume";
    }
    std::string shot(const std::string& name) const
    {
        return shots_.empty() ? "" : "frames 20\nscreenshot " + (shots_ / name).string() + "\n";
    }

    // A skeleton with 20000 gold wearing the first skins, owning them and the Viking Helm.
    std::int64_t seedSkeleton()
    {
        server::SkeletonRow row;
        rules::SkeletonRecord& record = row.record;
        record.secureKey = SECURE_KEY;
        record.name = "Dresser";
        record.language = "en";
        record.level = 3;
        record.gold = 20000;
        record.skin = {0, 0, 0, 0};
        row.osName = "Linux";
        row.deviceLanguage = "en";
        std::int64_t id = 0;
        server_.app().store().write([&](server::StoreSession& session) {
            id = session.skeletons().insert(row);
            for (const char* part : {"head", "body", "weapon", "shield"}) {
                session.skeletons().insertSkinItem(id, {part, 0, 1});
            }
            session.skeletons().insertSkinItem(id, {"head", 3, 1});
        });
        return id;
    }

    // The device of that skeleton in a language, the costume tutorial seen.
    void seedDevice(std::int64_t id, const std::string& language)
    {
        const auto folder = dataDir_ / "data" / "marrowick";
        fs::create_directories(folder / "objects");
        const nlohmann::json gameStore = {{"skeletonId", id}, {"isViewedIntro", true}, {"isDoneTutorialCostume", true}};
        std::ofstream(folder / "objects" / "gameStore.json") << gameStore.dump();
        std::ofstream(folder / "objects" / "__SETTING.json") << nlohmann::json{{"language", language}}.dump();
        const auto credentials = folder / "credentials.json";
        std::ofstream(credentials)
            << nlohmann::json{{"gameStore", {{"secureKey", nlohmann::json(SECURE_KEY).dump()}}}}.dump();
        fs::permissions(credentials, fs::perms::owner_read | fs::perms::owner_write);
    }

    scenariotest::DriverRun start(const std::string& name, const std::string& script)
    {
        const std::string options =
            std::string(shots_.empty() ? "--no-render" : "") + " " +
            server_.driverOptionWith(name_ + "-" + name, {{"SERVER_URL", proxy_.url()}}) + " --data-dir " +
            dataDir_.string() +
            scenariotest::allowErrorsWhileArtIsMissing({"McTitle", "McPlayerInfo", "BtnLobbyRevival", "McMenu"});
        return scenariotest::runDriver(name_ + "-" + name, script, options);
    }

    server::SkeletonRow rowOnTheServer(std::int64_t id)
    {
        std::optional<server::SkeletonRow> row;
        server_.app().store().read([&](server::StoreSession& session) { row = session.skeletons().find(id); });
        EXPECT_TRUE(row);
        return row.value_or(server::SkeletonRow{});
    }
    std::vector<rules::SkinItemRecord> itemsOnTheServer(std::int64_t id)
    {
        std::vector<rules::SkinItemRecord> items;
        server_.app().store().read([&](server::StoreSession& session) { items = session.skeletons().skinItems(id); });
        return items;
    }

    // Each test its own server, device and output, so that they can run side by side.
    std::string name_ = std::string("costume-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    scenariotest::ScenarioServer server_{name_};
    WatchingProxy proxy_{server_.url("game")};
    fs::path dataDir_ = scenariotest::freshDataDir(name_);
    fs::path shots_ = shotsFolder();
};

// Stage points of the head list's items while it stands where a tab change puts it: columns 365
// apart from x 660, rows at y 232 and 380.
const std::string BLUE_FLAME = "660 380";   // head 1: 3000 gold
const std::string VIKING_HELM = "1025 380"; // head 3: owned

std::string openThePage(const std::string& shotOfList)
{
    return "await PlayerAppear\nframes 60\ntap BtnLobbyCostume\nawait McMenuCostume/BtnCostumeHead\nframes 30\n" +
           shotOfList;
}

TEST_F(CostumeRun, ABoughtHelmIsRaisedTriedOnAndWornAndARefusedSaveLeavesTheWornSkin)
{
    const std::int64_t id = seedSkeleton();
    seedDevice(id, "en");
    const std::string waitAnswer = "frames 2\nawait !McLoading\nframes 20\n";
    const auto bought = start(
        "wear", openThePage(shot("list-en.png")) + "tap " + BLUE_FLAME +
                    "\nawait McPopupConfirmContents/BtnPopupOk\nframes 20\ntap McPopupConfirmContents/BtnPopupOk\n" +
                    "await !McPopupConfirmContents/BtnPopupOk\n" + waitAnswer + shot("bought-en.png") +
                    // Six items make an achievement: its reward is taken first.
                    "await McGetReward/BtnOk\nframes 10\ntap McGetReward/BtnOk\nawait !McGetReward/BtnOk\nframes 20\n" +
                    "tap " + BLUE_FLAME + "\nframes 10\ntap BtnCostumeItemLevelUp\n" + waitAnswer +
                    "texts McMenuCostume\ntap BtnSave\n" + waitAnswer + "tap McMenuCostume/BtnViewTypeThum\n" +
                    "frames 30\n" + shot("thumbnails-en.png"));
    ASSERT_EQ(bought.status, 0) << "see " << (bought.out / "log.txt");
    EXPECT_NE(bought.log.find("Lv 2"), std::string::npos) << "the raised level shown";
    server::SkeletonRow row = rowOnTheServer(id);
    EXPECT_EQ(row.record.gold, 20000 - 3000 - 1000) << "the helm, then its level 2";
    EXPECT_EQ(row.record.skin, (rules::SkinSelection{1, 0, 0, 0}));
    auto items = itemsOnTheServer(id);
    EXPECT_NE(std::find(items.begin(), items.end(), rules::SkinItemRecord{"head", 1, 2}), items.end());

    // The Viking Helm leaves the player's items on the server just before Save reaches it.
    proxy_.watchedPath = "/saveSkin";
    proxy_.beforeWatched = [this, id] {
        server::SqliteConnection db(server_.app().settings().dataDir / "marrowick.sqlite3");
        db.execute("DELETE FROM skin_items WHERE skeleton_id = " + std::to_string(id) +
                   " AND type = 'head' AND item_key = 3");
    };
    const auto refused =
        start("refused", openThePage("") + "tap " + VIKING_HELM + "\nframes 10\ntap BtnSave\n" +
                             "await McPopupAlertContents/BtnPopupOk\nframes 20\n" + shot("refused-en.png") +
                             "texts McPopupAlertContents\n" + "tap McPopupAlertContents/BtnPopupOk\nframes 30\n");
    ASSERT_EQ(refused.status, 0) << "see " << (refused.out / "log.txt");
    EXPECT_NE(refused.log.find("A tempoarary error"), std::string::npos) << refused.log;
    EXPECT_FALSE(proxy_.beforeWatched) << "the save reached the server";
    row = rowOnTheServer(id);
    EXPECT_EQ(row.record.skin, (rules::SkinSelection{1, 0, 0, 0})) << "the worn skin stays";
    EXPECT_EQ(row.record.gold, 16000);
    EXPECT_EQ(row.record.crystal, 10) << "the achievement of six items";
}

TEST_F(CostumeRun, BothViewsInJapanese)
{
    if (shots_.empty()) {
        GTEST_SKIP() << "pictures only";
    }
    const std::int64_t id = seedSkeleton();
    seedDevice(id, "ja");
    const auto run = start("ja", openThePage(shot("list-ja.png")) + "tap McMenuCostume/BtnViewTypeThum\nframes 30\n" +
                                     shot("thumbnails-ja.png"));
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
}

} // namespace
