#include <map>

#include "GrowthFixture.hpp"

#include "server/ServerApp.hpp"

namespace servertest {
namespace {

using nlohmann::json;

class QuestTest : public GrowthFixture {
protected:
    // What the skeleton did towards each quest type and has not used yet.
    std::map<std::string, std::int64_t> available(const Player& player)
    {
        std::map<std::string, std::int64_t> out;
        app_->store().read([&](server::StoreSession& session) {
            for (const auto& row : session.quests().progress(player.id)) {
                out[row.questType] = row.available();
            }
        });
        return out;
    }

    // Progress recorded directly, as the operations that credit it would.
    void record(const Player& player, const std::map<std::string, std::int64_t>& progress)
    {
        app_->store().write([&](server::StoreSession& session) {
            for (const auto& [type, amount] : progress) {
                session.quests().addProgress(player.id, type, amount);
            }
        });
    }

    json claim(const Player& player, const std::string& rewardGold)
    {
        return call("/clearQuest", player, {{"rewardGold", rewardGold}});
    }

    // Claims rewardGold and checks the answer: paid exactly that (gold and
    // its total, as stored), or refused with nothing stored changed.
    void expectClaim(const Player& player, std::int64_t rewardGold, bool isPaid)
    {
        const json before = snapshot(player);
        const auto progressBefore = available(player);
        const json answer = claim(player, std::to_string(rewardGold));
        if (!isPaid) {
            EXPECT_TRUE(answer.is_null()) << answer.dump();
            EXPECT_EQ(snapshot(player), before);
            EXPECT_EQ(available(player), progressBefore);
            return;
        }
        const rules::SkeletonRecord paid = parsed<rules::SkeletonRecord>(answer);
        const rules::SkeletonRecord was = parsed<rules::SkeletonRecord>(before["record"]);
        EXPECT_EQ(paid.gold, was.gold + rewardGold);
        EXPECT_EQ(paid.totalGoldAmount, was.totalGoldAmount + rewardGold);
        EXPECT_EQ(paid.toJson(), stored(player).toJson());
    }
};

TEST_F(QuestTest, ProgressIsRecordedWhereTheServerCreditsIt)
{
    const Player player = seed([](rules::SkeletonRecord& r) {
        r.gold = 100000;
        r.levelPoint = 10;
    });
    // A battle: what the server credits (the claim is clamped to the schedule) is what is recorded.
    clock_.advance(600'000);
    const json battle =
        call("/saveBattleResult", player,
             {{"killCount", "40"}, {"deathCount", "1"}, {"rewardExp", "50000"}, {"rewardGold", "900000"}});
    ASSERT_TRUE(battle.contains("skeletonData")) << battle.dump();
    const rules::SkeletonRecord afterBattle = parsed<rules::SkeletonRecord>(battle["skeletonData"]);
    const std::int64_t gold = afterBattle.totalGoldAmount;
    ASSERT_GT(gold, 0);
    ASSERT_LT(gold, 900000);
    const int levels = afterBattle.level - 1;
    ASSERT_GT(levels, 0);
    std::map<std::string, std::int64_t> expected = {
        {"ONE_GAME_GOLD", gold}, {"GOLD", gold}, {"KILL", 40}, {"DEATH", 1}, {"LEVEL", levels}};
    EXPECT_EQ(available(player), expected);

    // Points spent one by one into each status, and a level bought.
    for (const char* status : {"attackLevel", "attackLevel", "defenceLevel", "hpLevel"}) {
        ASSERT_TRUE(call("/statusLevelUp", player, {{"type", status}}).is_object()) << status;
    }
    ASSERT_TRUE(call("/skeletonLevelUp", player).is_object());
    expected["ATT"] = 2;
    expected["DEF"] = 1;
    expected["HP"] = 1;
    expected["LEVEL"] = levels + 1;
    EXPECT_EQ(available(player), expected);

    // Refused changes record nothing: no point left, a status that does not exist, no gold for a level.
    const Player poor = seed([](rules::SkeletonRecord& r) {
        r.gold = 0;
        r.levelPoint = 0;
    });
    EXPECT_TRUE(call("/statusLevelUp", poor, {{"type", "attackLevel"}}).is_null());
    EXPECT_TRUE(call("/statusLevelUp", player, {{"type", "luck"}}).is_null());
    EXPECT_TRUE(call("/skeletonLevelUp", poor).is_null());
    EXPECT_TRUE(available(poor).empty());
    EXPECT_EQ(available(player), expected);
}

TEST_F(QuestTest, AClaimIsPaidOnlyAsFarAsRecordedProgressBacksIt)
{
    const Player player = seed();
    // One battle's gold backs both gold quests; 12 deaths; 15 kills.
    record(player, {{"ONE_GAME_GOLD", 15000}, {"GOLD", 15000}, {"DEATH", 12}, {"KILL", 15}});

    // Forged rewards: amounts no quest of the table pays, and malformed fields.
    for (const char* forged : {"99999", "20000", "2000", "999", "0", "-1000", "1500.5", "1e4", "null", "", "15000 "}) {
        EXPECT_TRUE(claim(player, forged).is_null()) << forged;
    }
    EXPECT_TRUE(callGame("/clearQuest", fieldsOf(player)).is_null());

    // Honest claims of the two gold quests, both from the same battle's gold.
    expectClaim(player, 1500, true);
    expectClaim(player, 15000, true);
    // A deaths quest of 12, then its replay: the deaths are used up, and 12000 gold is no longer there.
    expectClaim(player, 12000, true);
    expectClaim(player, 12000, false);
    // Beyond the recorded progress: 13 deaths, 1300 kills, 13000 battle gold for GOLD, none recorded.
    expectClaim(player, 13000, false);
    // ONE_GAME_GOLD still has 13500 of the gold.
    expectClaim(player, 1999, true);
    EXPECT_EQ(available(player),
              (std::map<std::string, std::int64_t>{{"ONE_GAME_GOLD", 11501}, {"GOLD", 0}, {"DEATH", 0}, {"KILL", 15}}));

    // Progress is the skeleton's own: another one's claim is not backed by it, nor a wrong key.
    const Player other = seed();
    expectClaim(other, 1000, false);
    Player forger = player;
    forger.secureKey = std::string(64, 'z');
    EXPECT_TRUE(claim(forger, "1000").is_null());
    EXPECT_EQ(available(player).at("ONE_GAME_GOLD"), 11501);
}

TEST_F(QuestTest, EachStretchOfProgressPaysOnceWhicheverQuestTheRewardIsTakenFor)
{
    // 12000 is paid by 12 deaths, 12 levels, 12 status points, 1200 kills or 12000 gold.
    const Player player = seed();
    record(player, {{"DEATH", 12}, {"LEVEL", 40}});
    // Each claim takes the quest whose progress keeps the most left over: the
    // levels three times (28, 16, then 4 left), then the deaths, then nothing.
    std::vector<std::map<std::string, std::int64_t>> left;
    for (int i = 0; i < 5; ++i) {
        expectClaim(player, 12000, i < 4);
        left.push_back(available(player));
    }
    using Left = std::map<std::string, std::int64_t>;
    EXPECT_EQ(left[0], (Left{{"DEATH", 12}, {"LEVEL", 28}}));
    EXPECT_EQ(left[1], (Left{{"DEATH", 12}, {"LEVEL", 16}}));
    EXPECT_EQ(left[2], (Left{{"DEATH", 12}, {"LEVEL", 4}}));
    EXPECT_EQ(left[3], (Left{{"DEATH", 0}, {"LEVEL", 4}}));
    EXPECT_EQ(stored(player).totalGoldAmount, 4 * 12000);

    // Progress recorded later backs a later claim; what was used stays used.
    record(player, {{"DEATH", 11}});
    expectClaim(player, 12000, false);
    record(player, {{"DEATH", 1}});
    expectClaim(player, 12000, true);
    EXPECT_EQ(available(player), (Left{{"DEATH", 0}, {"LEVEL", 4}}));
}

TEST_F(QuestTest, ConcurrentClaimsBackedOnceArePaidOnce)
{
    // A second server over the same database, as another process would be.
    server::ServerApp second(settings_, clock_, *logger_);
    std::string error;
    ASSERT_TRUE(second.start(error)) << error;
    const std::vector<int> ports = {app_->port("game"), second.port("game")};

    const Player player = seed();
    record(player, {{"KILL", 1500}});
    std::vector<Request> requests(12, Request{"/clearQuest", fieldsOf(player, {{"rewardGold", "15000"}})});
    EXPECT_EQ(callAtOnce(requests, ports), 1);
    EXPECT_EQ(stored(player).totalGoldAmount, 15000);
    EXPECT_EQ(available(player).at("KILL"), 0);
    second.stop();
}

} // namespace
} // namespace servertest
