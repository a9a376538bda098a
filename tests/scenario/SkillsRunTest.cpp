// A battle played through the headless driver against a real game server,
// entered as a player enters it: the start-up, the lobby and its revival
// button. Three hired mercenaries and three equipped skills, each used, the
// battle saved, and no loop left playing once every buff has ended. The
// skeleton's skill levels and its mercenaries are put into the server's
// storage here, as the growth panels would have bought them; the equipped
// slots are the device's own. With MARROWICK_SHOTS_DIR set (and a display),
// the lobby, the skills firing and the result are saved to its folder
// "skills".

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "rules/MemberRecord.hpp"
#include "server/store/GrowthRows.hpp"
#include "server/store/SkeletonRow.hpp"
#include "server/store/StoreSession.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using scenariotest::runDriver;

constexpr const char* SECURE_KEY = "scenario-skills-key-0123456789abcdef";

// A mercenary of the skeleton's, as the growth panel's hire stores it.
rules::MemberRecord hired(const char* name, int level, int attack, int defence, int hp, rules::SkinSelection skin,
                          const char* skillType, int skillKey)
{
    rules::MemberRecord member;
    member.name = name;
    member.level = level;
    member.attackLevelPerLevel = attack;
    member.defenceLevelPerLevel = defence;
    member.hpLevelPerLevel = hp;
    member.skin = skin;
    member.skillType = skillType;
    member.skillKey = skillKey;
    return member;
}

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
    record.skillLevels.buff5 = 4;
    record.skillLevels.buff6 = 4;
    record.skillLevels.active6 = 4;
    row.osName = "Linux";
    row.deviceLanguage = "en";
    std::int64_t id = 0;
    app.store().write([&](server::StoreSession& session) {
        id = session.skeletons().insert(row);
        // Their own skills: the burning legs, the berserker and the sweep.
        for (const auto& member :
             {hired("Ash", 3, 1, 1, 2, {5, 6, 7, 2}, "Buff", 5), hired("Birch", 2, 2, 1, 1, {9, 12, 3, 6}, "Buff", 6),
              hired("Cedar", 4, 1, 2, 1, {15, 18, 4, 9}, "Active", 4)}) {
            session.growth().hireMember(id, member, 0).value();
        }
    });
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

fs::path shotsFolder()
{
    const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
        return {};
    }
    return fs::path(dir) / "skills";
}

std::string shot(const fs::path& folder, const std::string& name)
{
    return folder.empty() ? "" : "frames 6\nscreenshot " + (folder / name).string() + "\n";
}

// From the start-up through the lobby, where the skeleton and its three mercenaries stand, into
// the battle by the revival button.
std::string intoTheBattle(const fs::path& shots)
{
    return "await BtnLobbyRevival 20000\nframes 60\n" + shot(shots, "lobby.png") +
           "tap BtnLobbyRevival\nawait BtnSkillSlot 20000\n";
}

TEST(SkillsRun, ABattleWithThreeMercenariesAndThreeSkillsIsSavedAndEndsWithNoLoopPlaying)
{
    scenariotest::ScenarioServer server("skills");
    const std::int64_t id = seedSkeleton(server.app());
    const auto dataDir = scenariotest::freshDataDir("skills");
    seedDevice(dataDir, id);

    const fs::path shots = shotsFolder();

    // F, D and S use the three slots; each skill shows its effect on the next frame. The skeleton
    // then stands until the enemies have knocked it down, and the result comes from the server.
    // Its OK leads back to the lobby.
    const std::string script = intoTheBattle(shots) + shot(shots, "battle.png") +
                               "key F\n"
                               "await FxBuffSkill5Fire 3000\n" +
                               shot(shots, "fire.png") +
                               "key D\n"
                               "await FxBuffSkill6Berserker 3000\n" +
                               shot(shots, "berserker.png") +
                               "key S\n"
                               "await FxActiveSkill6FireBall 3000\n" +
                               shot(shots, "fireball.png") +
                               "await McResult/McPopupContents/BtnPopupOk 90000\n"
                               "wait 12000\n"
                               "quiet\n" +
                               shot(shots, "result.png") +
                               "tap McResult/McPopupContents/BtnPopupOk\n"
                               "await BtnLobbyRevival 20000\n";
    const auto run = runDriver("skills", script,
                               std::string(shots.empty() ? "--no-render " : "") + "--data-dir " + dataDir.string() +
                                   " " + server.driverOption());
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");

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
    const auto run = runDriver("skills-loud", intoTheBattle({}) + "key F\nframes 2\nquiet\n",
                               "--no-render --data-dir " + dataDir.string() + " " + server.driverOption());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.log.find("quiet: \"2-5burningLegBonesAcid\" still plays"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("quiet: \"battle"), std::string::npos) << run.log; // the music
}

} // namespace
