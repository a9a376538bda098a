// A battle played through the headless driver against a real game server:
// three hired mercenaries and three equipped skills, each used, the battle
// saved, and no loop left playing once every buff has ended. The skeleton's
// skill levels and its mercenaries are put into the server's storage here, as
// the growth panels would have bought them; the equipped slots are the
// device's own.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "server/store/SkeletonRow.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/StoreSession.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using scenariotest::runDriver;

constexpr const char* SECURE_KEY = "scenario-skills-key-0123456789abcdef";

// A skeleton with three skills learned and three mercenaries hired, as stored by the server.
std::int64_t seedSkeleton(server::ServerApp& app)
{
    server::SkeletonRow row;
    rules::SkeletonRecord& record = row.record;
    record.secureKey = SECURE_KEY;
    record.name = "Rattle";
    record.language = "en";
    record.level = 1;
    record.skin = {2, 3, 4, 1};
    record.memberSlotCount = 3;
    record.buyMemberCount = 3;
    record.skillLevels.buff5 = 4;
    record.skillLevels.buff6 = 4;
    record.skillLevels.active6 = 4;
    row.osName = "Linux";
    row.deviceLanguage = "en";
    std::int64_t id = 0;
    app.store().write([&](server::StoreSession& session) { id = session.skeletons().insert(row); });

    // Their own skills: the burning legs, the berserker and the sweep.
    server::SqliteConnection db(app.settings().dataDir / "marrowick.sqlite3");
    const std::string skeleton = std::to_string(id);
    db.execute("INSERT INTO members (skeleton_id, name, name_language, exp, level, attack_level_per_level, "
               "defence_level_per_level, hp_level_per_level, kill_count, skin_head, skin_body, skin_weapon, "
               "skin_shield, skill_type, skill_key, created_at) VALUES "
               "(" +
               skeleton +
               ", 'Ash', 'en', 0, 3, 1, 1, 2, 0, 5, 6, 7, 2, 'Buff', 5, 1), "
               "(" +
               skeleton +
               ", 'Birch', 'en', 0, 2, 2, 1, 1, 0, 9, 12, 3, 6, 'Buff', 6, 2), "
               "(" +
               skeleton + ", 'Cedar', 'en', 0, 4, 1, 2, 1, 0, 15, 18, 4, 9, 'Active', 4, 3)");
    return id;
}

// The device of that skeleton: its id and key kept as the game keeps them, and three filled slots.
void seedDevice(const std::filesystem::path& dataDir, std::int64_t id)
{
    const auto folder = dataDir / "data" / "marrowick";
    std::filesystem::create_directories(folder / "objects");
    const nlohmann::json gameStore = {{"skeletonId", id},       {"isViewedIntro", true}, {"skill1Type", "Buff"},
                                      {"skill1Key", 5},         {"skill2Type", "Buff"},  {"skill2Key", 6},
                                      {"skill3Type", "Active"}, {"skill3Key", 6}};
    std::ofstream(folder / "objects" / "gameStore.json") << gameStore.dump();
    const auto credentials = folder / "credentials.json";
    std::ofstream(credentials)
        << nlohmann::json{{"gameStore", {{"secureKey", nlohmann::json(SECURE_KEY).dump()}}}}.dump();
    std::filesystem::permissions(credentials, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(SkillsRun, ABattleWithThreeMercenariesAndThreeSkillsIsSavedAndEndsWithNoLoopPlaying)
{
    scenariotest::ScenarioServer server("skills");
    const std::int64_t id = seedSkeleton(server.app());
    const auto dataDir = scenariotest::freshDataDir("skills");
    seedDevice(dataDir, id);

    // F, D and S use the three slots; each skill shows its effect on the next frame. The skeleton
    // then stands until the enemies have knocked it down, and the result comes from the server.
    const std::string script = "await BtnSkillSlot 20000\n"
                               "key F\n"
                               "await FxBuffSkill5Fire 3000\n"
                               "key D\n"
                               "await FxBuffSkill6Berserker 3000\n"
                               "key S\n"
                               "await FxActiveSkill6FireBall 3000\n"
                               "await McResult/McPopupContents/BtnPopupOk 90000\n"
                               "wait 12000\n"
                               "quiet\n"
                               "tap McResult/McPopupContents/BtnPopupOk\n"
                               "frames 60\n";
    const auto run = runDriver("skills", script,
                               "--battle --no-render --data-dir " + dataDir.string() + " " + server.driverOption());
    ASSERT_EQ(run.status, 0) << run.log;

    // The battle was saved: one death and its kills counted on the server.
    std::optional<server::SkeletonRow> after;
    server.app().store().read([&](server::StoreSession& session) { after = session.skeletons().find(id); });
    ASSERT_TRUE(after);
    EXPECT_EQ(after->record.deathCount, 1);
    std::vector<rules::MemberRecord> members;
    server.app().store().read([&](server::StoreSession& session) { members = session.skeletons().members(id); });
    EXPECT_EQ(members.size(), 3u);
}

TEST(SkillsRun, TheQuietStepNamesTheLoopsStillPlaying)
{
    scenariotest::ScenarioServer server("skills-loud");
    const std::int64_t id = seedSkeleton(server.app());
    const auto dataDir = scenariotest::freshDataDir("skills-loud");
    seedDevice(dataDir, id);
    const auto run = runDriver("skills-loud", "await BtnSkillSlot 20000\nkey F\nframes 2\nquiet\n",
                               "--battle --no-render --data-dir " + dataDir.string() + " " + server.driverOption());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.log.find("quiet: \"2-5burningLegBonesAcid\" still plays"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("quiet: \"battle"), std::string::npos) << run.log; // the music
}

} // namespace
