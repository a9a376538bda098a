#include "ServerFixture.hpp"

#include "rules/BattleRewards.hpp"

namespace servertest {
namespace {

using nlohmann::json;

struct Player {
    std::int64_t id = 0;
    std::string secureKey;
};

class BattleTest : public ServerFixture {
protected:
    Player newPlayer(const std::string& name = "Bone Knight")
    {
        const json saved = createSkeleton(name)["savedData"];
        EXPECT_TRUE(saved.is_object());
        return {saved.value("id", std::int64_t{0}), saved.value("secureKey", "")};
    }

    json load(const Player& player, const std::string& osName = "Linux") const
    {
        return callGame("/getSkeletonData", {{"id", std::to_string(player.id)},
                                             {"secureKey", player.secureKey},
                                             {"pushKey", "null"},
                                             {"osName", osName},
                                             {"language", "en"}});
    }

    static protocol::FormFields battleFields(const Player& player, std::int64_t kills, std::int64_t deaths,
                                             std::int64_t exp, std::int64_t gold)
    {
        return {{"skeletonId", std::to_string(player.id)}, {"secureKey", player.secureKey},
                {"rewardExp", std::to_string(exp)},        {"killCount", std::to_string(kills)},
                {"deathCount", std::to_string(deaths)},    {"rewardGold", std::to_string(gold)}};
    }

    json save(const Player& player, std::int64_t kills, std::int64_t deaths, std::int64_t exp, std::int64_t gold) const
    {
        return callGame("/saveBattleResult", battleFields(player, kills, deaths, exp, gold));
    }

    server::SkeletonRow stored(const Player& player)
    {
        server::SkeletonRow row;
        app_->store().read([&](server::StoreSession& session) { row = session.skeletons().find(player.id).value(); });
        return row;
    }

    // SQL of the test's own on the server's database, beside the server's connections.
    void sql(const std::string& text)
    {
        const std::string fault = database_.execute(text);
        EXPECT_EQ(fault, "") << text;
    }

    void hire(const Player& player, const std::string& name, int level)
    {
        sql("INSERT INTO members (skeleton_id, name, name_language, exp, level, attack_level_per_level, "
            "defence_level_per_level, hp_level_per_level, kill_count, skin_head, skin_body, skin_weapon, skin_shield, "
            "skill_type, skill_key, created_at) VALUES (" +
            std::to_string(player.id) + ", '" + name + "', 'en', 0, " + std::to_string(level) +
            ", 1, 2, 3, 0, 1, 2, 3, 4, 'Buff', 2, 0)");
    }
};

TEST_F(BattleTest, ANormalBattleIsCreditedExactly)
{
    const Player player = newPlayer();
    hire(player, "Grunt", 1);
    hire(player, "Veteran", 5); // a level bought above its experience stays
    ASSERT_TRUE(load(player)["skeletonData"].is_object());
    clock_.advance(60'000);

    // Twelve kills from level 1: spawns 1-5 at level 1, 6-10 at 2, 11-12 at 3.
    const json answer = save(player, 12, 1, 5 * 11 + 5 * 12 + 2 * 13, 5 * 22 + 5 * 24 + 2 * 26);
    ASSERT_TRUE(answer.contains("skeletonData")) << answer.dump();
    const json& skeleton = answer["skeletonData"];
    EXPECT_EQ(skeleton["exp"], 141);
    EXPECT_EQ(skeleton["level"], 2); // 100 experience begins level 2, 300 level 3
    EXPECT_EQ(skeleton["levelPoint"], rules::BattleRewards::STATUS_POINTS_PER_LEVEL);
    EXPECT_EQ(rules::BattleRewards::STATUS_POINTS_PER_LEVEL, 3);
    EXPECT_EQ(skeleton["gold"], settings_.startingGold + 282);
    EXPECT_EQ(skeleton["totalGoldAmount"], 282);
    EXPECT_EQ(skeleton["killCount"], 12);
    EXPECT_EQ(skeleton["thisWeekKillCount"], 12);
    EXPECT_EQ(skeleton["deathCount"], 1);
    const json& members = answer["memberDataSet"];
    ASSERT_EQ(members.size(), 2u) << answer.dump();
    EXPECT_EQ(members[0]["name"], "Grunt");
    EXPECT_EQ(members[0]["exp"], 141);
    EXPECT_EQ(members[0]["level"], 2);
    EXPECT_EQ(members[1]["name"], "Veteran");
    EXPECT_EQ(members[1]["exp"], 141);
    EXPECT_EQ(members[1]["level"], 5);
    EXPECT_EQ(members[1]["defenceLevelPerLevel"], 2);

    // What was answered is what is stored.
    const json reloaded = load(player);
    EXPECT_EQ(reloaded["skeletonData"], skeleton);
    EXPECT_EQ(reloaded["memberDataSet"], members);
    EXPECT_TRUE(logLinesWith("battle.clamped").empty()) << allLog();

    // A second battle adds to the first.
    clock_.advance(30'000);
    const json second = save(player, 5, 1, 55, 110);
    EXPECT_EQ(second["skeletonData"]["exp"], 196);
    EXPECT_EQ(second["skeletonData"]["killCount"], 17);
    EXPECT_EQ(second["skeletonData"]["deathCount"], 2);
    EXPECT_EQ(second["skeletonData"]["totalGoldAmount"], 392);
    EXPECT_EQ(second["memberDataSet"][0]["exp"], 196);
}

TEST_F(BattleTest, AClaimFarBeyondTheScheduleIsClampedAndLogged)
{
    const Player player = newPlayer();
    ASSERT_TRUE(load(player)["skeletonData"].is_object());
    // 10 s: five spawns and the cap of ten; their rewards at levels 1, 2 and 3.
    clock_.advance(10'000);
    const json answer = save(player, 5000, 40, 1'000'000, 2'000'000);
    const json& skeleton = answer["skeletonData"];
    EXPECT_EQ(skeleton["killCount"], 15);
    EXPECT_EQ(skeleton["thisWeekKillCount"], 15);
    EXPECT_EQ(skeleton["deathCount"], 1); // no revival learned
    EXPECT_EQ(skeleton["exp"], 5 * 11 + 5 * 12 + 5 * 13);
    EXPECT_EQ(skeleton["totalGoldAmount"], 5 * 22 + 5 * 24 + 5 * 26);
    EXPECT_EQ(skeleton["gold"], settings_.startingGold + 360);
    EXPECT_EQ(skeleton["level"], 2);

    const auto lines = logLinesWith("battle.clamped");
    ASSERT_EQ(lines.size(), 1u) << allLog();
    const json line = json::parse(lines[0]);
    EXPECT_EQ(line["skeletonId"], player.id);
    EXPECT_EQ(line["claimed"],
              json({{"killCount", 5000}, {"deathCount", 40}, {"rewardExp", 1'000'000}, {"rewardGold", 2'000'000}}));
    EXPECT_EQ(line["credited"], json({{"killCount", 15}, {"deathCount", 1}, {"rewardExp", 180}, {"rewardGold", 360}}));
    EXPECT_TRUE(logLinesWith(player.secureKey).empty());

    // An Android device has fewer enemies alive at once.
    const Player phone = newPlayer("Phone Bones");
    ASSERT_TRUE(load(phone, "Android")["skeletonData"].is_object());
    EXPECT_EQ(save(phone, 100, 1, 0, 0)["skeletonData"]["killCount"], rules::BattleRewards::ANDROID_ENEMY_CAP);
}

TEST_F(BattleTest, TheCountRestartsOnlyAtALoadOrASavedBattle)
{
    const Player player = newPlayer();
    // Counted from the creation: 100 s give 50 spawns and the cap.
    clock_.advance(100'000);
    // Other calls of the lobby leave the count alone.
    EXPECT_TRUE(callGame("/saveMacroCheckTouchendCount", {{"skeletonId", std::to_string(player.id)},
                                                          {"secureKey", player.secureKey},
                                                          {"macroCheckTouchendCount", "10"}})
                    .is_object());
    newPlayer("Neighbour");
    EXPECT_EQ(save(player, 100, 1, 0, 0)["skeletonData"]["killCount"], 60);
    // A battle saved starts the next one.
    EXPECT_EQ(save(player, 100, 1, 0, 0)["skeletonData"]["killCount"], 70);
    clock_.advance(100'000);
    ASSERT_TRUE(load(player)["skeletonData"].is_object());
    EXPECT_EQ(save(player, 100, 1, 0, 0)["skeletonData"]["killCount"], 80);
}

TEST_F(BattleTest, RefusedSavesChangeNothing)
{
    const Player player = newPlayer();
    clock_.advance(60'000);
    const server::SkeletonRow before = stored(player);
    std::string wrongKey = player.secureKey;
    wrongKey[0] = wrongKey[0] == 'a' ? 'b' : 'a';
    std::vector<protocol::FormFields> refused = {
        battleFields({player.id, wrongKey}, 1, 1, 11, 22),
        battleFields({player.id, ""}, 1, 1, 11, 22),
        battleFields({999, player.secureKey}, 1, 1, 11, 22),
    };
    for (const char* total : {"rewardExp", "killCount", "deathCount", "rewardGold"}) {
        for (const char* bad : {"-1", "1.5", "", "abc", "+1", " 1", "2147483648", "null"}) {
            protocol::FormFields fields = battleFields(player, 1, 1, 11, 22);
            fields.set(total, bad);
            refused.push_back(fields);
        }
    }
    for (const auto& fields : refused) {
        const auto res = postEnveloped("/saveBattleResult", fields);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, "null") << protocol::FormFields(fields).get("rewardExp");
    }
    const server::SkeletonRow after = stored(player);
    EXPECT_EQ(after.record, before.record);
    EXPECT_EQ(after.battleStartedAtMs, before.battleStartedAtMs);
    EXPECT_TRUE(save(player, 1, 1, 11, 22).contains("skeletonData"));
}

TEST_F(BattleTest, AFailedSaveLeavesNothingHalfWritten)
{
    const Player player = newPlayer();
    hire(player, "Grunt", 1);
    const json before = load(player);
    const std::int64_t startedAt = stored(player).battleStartedAtMs;
    clock_.advance(60'000);

    // The skeleton's row is written first; the mercenaries' then fail.
    if (database_.checkIsPostgresql()) {
        sql("CREATE FUNCTION fail_members() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'injected fault'; END $$; "
            "CREATE TRIGGER fail_members BEFORE UPDATE ON members FOR EACH ROW EXECUTE FUNCTION fail_members()");
    } else {
        sql("CREATE TRIGGER fail_members BEFORE UPDATE ON members BEGIN SELECT RAISE(ABORT, 'injected fault'); END");
    }
    const auto failed = postEnveloped("/saveBattleResult", battleFields(player, 12, 1, 141, 282));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(failed->body, ""); // not null, which the game would take for a refusal
    EXPECT_FALSE(logLinesWith("http.internalError").empty());
    sql(database_.checkIsPostgresql() ? "DROP TRIGGER fail_members ON members; DROP FUNCTION fail_members()"
                                      : "DROP TRIGGER fail_members");

    EXPECT_EQ(stored(player).battleStartedAtMs, startedAt);
    const server::SkeletonRow row = stored(player);
    EXPECT_EQ(row.record.toJson(), before["skeletonData"]);
    json members;
    app_->store().read([&](server::StoreSession& session) {
        members = rules::MemberRecord::listToJson(session.skeletons().members(player.id));
    });
    EXPECT_EQ(members, before["memberDataSet"]);

    // The battle can be sent again and counts from where it started.
    const json retried = save(player, 12, 1, 141, 282);
    EXPECT_EQ(retried["skeletonData"]["exp"], 141);
    EXPECT_EQ(retried["memberDataSet"][0]["exp"], 141);
}

TEST_F(BattleTest, StorageFailuresAnswerAnErrorNeverNull)
{
    const Player player = newPlayer();
    sql("ALTER TABLE skin_items RENAME TO skin_items_away");
    for (const auto& [path, fields] : std::vector<std::pair<std::string, protocol::FormFields>>{
             {"/getSkeletonData",
              {{"id", std::to_string(player.id)}, {"secureKey", player.secureKey}, {"osName", "Linux"}}},
             {"/createSkeleton", {{"name", "Newcomer"}, {"pushKey", "null"}, {"osName", "Linux"}}},
         }) {
        const auto res = postEnveloped(path, fields);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 500) << path;
        EXPECT_EQ(res->body, "") << path;
    }
    sql("ALTER TABLE skin_items_away RENAME TO skin_items");
    EXPECT_TRUE(load(player)["skeletonData"].is_object());
}

class UnreachableAccountNetworkTest : public BattleTest {
protected:
    void adjust(server::ServerSettings& settings) override { settings.accountNetworkUrl = "http://127.0.0.1:1"; }
};

TEST_F(UnreachableAccountNetworkTest, ATokenThatCannotBeCheckedIsAFaultNotARefusal)
{
    const auto res = postEnveloped("/getSkeletonData", {{"veluneUserId", "7"}, {"access_token", std::string(64, 'a')}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    EXPECT_EQ(res->body, "");
    EXPECT_TRUE(logLinesWith(std::string(64, 'a')).empty());
}

TEST_F(BattleTest, TouchEndCountsAreKeptWithTheirTimeWithinALimit)
{
    const Player player = newPlayer();
    const auto report = [&](const Player& who, const std::string& count) {
        return postEnveloped(
            "/saveMacroCheckTouchendCount",
            {{"skeletonId", std::to_string(who.id)}, {"secureKey", who.secureKey}, {"macroCheckTouchendCount", count}});
    };
    clock_.advance(5'000);
    auto res = report(player, "10");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(json::parse(res->body).is_object());
    EXPECT_EQ(stored(player).macroCheckTouchendCount, 10);
    EXPECT_EQ(stored(player).macroCheckedAtMs, clock_.nowMs());

    for (const char* bad : {"-10", "2147483648", "ten", "", "null"}) {
        res = report(player, bad);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, "null") << bad;
    }
    res = report({player.id, std::string(64, '0')}, "20");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "null");
    EXPECT_EQ(stored(player).macroCheckTouchendCount, 10);

    for (int i = 1; i < settings_.macroReportsPerWindow; ++i) {
        ASSERT_EQ(report(player, std::to_string(10 + 10 * i))->status, 200) << i;
    }
    res = report(player, "9990");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 429);
    EXPECT_EQ(res->body, "null");
    EXPECT_EQ(stored(player).macroCheckTouchendCount, 10 * settings_.macroReportsPerWindow);
    // Another skeleton has its own allowance.
    EXPECT_EQ(report(newPlayer("Other"), "10")->status, 200);

    clock_.advance(settings_.macroReportWindowSeconds * 1000 + 1);
    EXPECT_EQ(report(player, "9990")->status, 200);
    EXPECT_EQ(stored(player).macroCheckTouchendCount, 9990);
}

} // namespace
} // namespace servertest
