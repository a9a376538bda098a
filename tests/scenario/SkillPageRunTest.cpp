// The skill page played through the headless driver against a real game
// server: a skeleton with gold and no skill learns Active 1, which opens
// Active 2, learns that, raises Active 1 again, drags Active 1 into slots 1
// and 2 and Active 2 into slot 3, then drags slot 3's icon off. The server's
// record holds the levels and the gold they cost; the device's store holds
// the two slots left filled. A second start in Korean shows a skill's
// information in its texts. With MARROWICK_SHOTS_DIR set (and a display),
// the page is saved to its folder "skill" in both languages.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "server/store/SkeletonRow.hpp"
#include "server/store/StoreSession.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using scenariotest::runDriver;

constexpr const char* SECURE_KEY = "scenario-skill-page-key-0123456789";
constexpr std::int64_t STARTING_GOLD = 100000;

// Stage points of the page at rest (tools/artgen/menu_page_skill.py): the icons' columns and
// rows, and the three slots.
int iconX(int key) { return 228 + 112 * (key - 1); }
constexpr int ACTIVE_Y = 164;
constexpr int SLOT_Y = 606;
constexpr int SLOT_X[] = {310, 445, 580};
constexpr int LEVEL_UP_X = 1056;
constexpr int LEVEL_UP_Y = 606;

std::int64_t seedSkeleton(server::ServerApp& app)
{
    server::SkeletonRow row;
    row.record.secureKey = SECURE_KEY;
    row.record.name = "Rattle";
    row.record.language = "en";
    row.record.level = 1;
    row.record.gold = STARTING_GOLD;
    row.osName = "Linux";
    row.deviceLanguage = "en";
    std::int64_t id = 0;
    app.store().write([&](server::StoreSession& session) { id = session.skeletons().insert(row); });
    return id;
}

void seedDevice(const fs::path& dataDir, std::int64_t id, const std::string& language)
{
    const auto folder = dataDir / "data" / "marrowick";
    fs::create_directories(folder / "objects");
    std::ofstream(folder / "objects" / "gameStore.json")
        << nlohmann::json{{"skeletonId", id}, {"isViewedIntro", true}}.dump();
    std::ofstream(folder / "objects" / "__SETTING.json") << nlohmann::json{{"language", language}}.dump();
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
    return fs::path(dir) / "skill";
}

std::string shot(const fs::path& folder, const std::string& name)
{
    return folder.empty() ? "" : "frames 2\nscreenshot " + (folder / name).string() + "\n";
}

std::string touchAt(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// A finger from one point to another in three moves.
std::string dragFrom(int x, int y, int toX, int toY)
{
    return "press " + touchAt(x, y) + "\nframes 2\nmove " + touchAt(x + 10, y + 10) + "\nframes 2\nmove " +
           touchAt((x + toX) / 2, (y + toY) / 2) + "\nframes 2\nmove " + touchAt(toX, toY) + "\nframes 2\nrelease " +
           touchAt(toX, toY) + "\nframes 20\n";
}

// From the lobby to the page, past its first explanation.
const std::string OPEN_PAGE = "await BtnLobbySkill 20000\nframes 30\ntap BtnLobbySkill\n"
                              "await McPopupAlertContents/BtnPopupOk\nframes 20\n"
                              "tap McPopupAlertContents/BtnPopupOk\nawait !McPopupAlertContents/BtnPopupOk\n"
                              "frames 30\n";

std::string learn(int key)
{
    return "tap " + touchAt(iconX(key), ACTIVE_Y) + "\nframes 2\ntap " + touchAt(LEVEL_UP_X, LEVEL_UP_Y) +
           "\n"
           "await !McLoading\nframes 30\n";
}

TEST(SkillPageRun, ASkillLearnedAlongTheChainLevelledAndDraggedIntoTheSlotsAndOut)
{
    scenariotest::ScenarioServer server("skill-page");
    const std::int64_t id = seedSkeleton(server.app());
    const auto dataDir = scenariotest::freshDataDir("skill-page");
    seedDevice(dataDir, id, "en");
    const fs::path shots = shotsFolder();

    const std::string script =
        OPEN_PAGE + shot(shots, "page-new-en.png") + learn(1) + learn(2) + learn(1) +
        dragFrom(iconX(1), ACTIVE_Y, SLOT_X[0], SLOT_Y) + dragFrom(iconX(1), ACTIVE_Y, SLOT_X[1], SLOT_Y) +
        dragFrom(iconX(2), ACTIVE_Y, SLOT_X[2], SLOT_Y) + "tap " + touchAt(iconX(1), ACTIVE_Y) + "\nframes 30\n" +
        shot(shots, "page-en.png") + dragFrom(SLOT_X[2], SLOT_Y, 900, 300) + "texts McMenu/Contents\n";
    const auto run = runDriver("skill-page", script,
                               std::string(shots.empty() ? "--no-render " : "") + "--data-dir " + dataDir.string() +
                                   " " + server.driverOption());
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");

    std::optional<server::SkeletonRow> after;
    server.app().store().read([&](server::StoreSession& session) { after = session.skeletons().find(id); });
    ASSERT_TRUE(after);
    EXPECT_EQ(after->record.skillLevels.active1, 2);
    EXPECT_EQ(after->record.skillLevels.active2, 1);
    EXPECT_EQ(after->record.skillLevels.active3, 0);
    EXPECT_EQ(after->record.gold, STARTING_GOLD - 250 - 250 - 500);

    const nlohmann::json store = scenariotest::gameStoreOf(dataDir);
    ASSERT_TRUE(store.is_object());
    EXPECT_EQ(store["skill1Type"], "Active");
    EXPECT_EQ(store["skill1Key"], 1);
    EXPECT_EQ(store["skill2Type"], "Active");
    EXPECT_EQ(store["skill2Key"], 1);
    EXPECT_FALSE(store.contains("skill3Type")) << "dragged off";
    EXPECT_FALSE(store.contains("skill3Key"));
    EXPECT_EQ(store["isDoneTutorialSkill"], true);
    EXPECT_NE(run.log.find("TEXT LabelSkillLvActive1: Lv 2"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("TEXT LabelSkillLvActive2: Lv 1"), std::string::npos);
    EXPECT_NE(run.log.find("TEXT LabelSkillInfoName: Health Recovery"), std::string::npos);

    // In Korean, on the same device: the slots as they were left, the information in Korean.
    std::ofstream(dataDir / "data" / "marrowick" / "objects" / "__SETTING.json")
        << nlohmann::json{{"language", "ko"}}.dump();
    const auto korean = runDriver(
        "skill-page-ko",
        "await BtnLobbySkill 20000\nframes 30\ntap BtnLobbySkill\nawait McMenu/Contents/BtnSkillActive1\n"
        "frames 30\ntap " +
            touchAt(iconX(2), ACTIVE_Y) + "\nframes 30\n" + shot(shots, "page-ko.png") + "texts McMenu/Contents\n",
        std::string(shots.empty() ? "--no-render " : "") + "--data-dir " + dataDir.string() + " " +
            server.driverOption());
    ASSERT_EQ(korean.status, 0) << "see " << (korean.out / "log.txt");
    EXPECT_NE(korean.log.find("TEXT LabelSkillInfoLv: Lv 1"), std::string::npos) << korean.log;
    EXPECT_NE(korean.log.find("TEXT LabelSkillInfoName: 체력 회복"), std::string::npos);
    EXPECT_EQ(scenariotest::gameStoreOf(dataDir)["skill2Key"], 1);
}

} // namespace
