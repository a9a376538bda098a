/*
 * Tests the operations that spend a skeleton's points, gold and crystals, and the store changes
 * beneath them. Most tests take a snapshot, make calls that must be refused, compare the snapshot
 * again, and only then make calls that succeed and match their answers with the stored record.
 * Races run against two servers sharing one database file. Two tests go below the operations: one
 * calls the conditional row changes in a store session, the other runs a GrowthChange that refuses
 * after it has already debited.
 */
#include "GrowthFixture.hpp"

#include "rules/BattleRewards.hpp"
#include "rules/Formulas.hpp"
#include "server/core/GrowthChange.hpp"
#include "server/core/StoreTokenVerifier.hpp"

namespace servertest {
namespace {

using nlohmann::json;

class GrowthTest : public GrowthFixture {
protected:
    // Fails the test when the answer is null, so a call wrapped in this is also expected to
    // succeed.
    static rules::SkeletonRecord recordOf(const json& answer) { return parsed<rules::SkeletonRecord>(answer); }
};

TEST_F(GrowthTest, StatusPointsGoIntoTheNamedStatusWhileThereAreAny)
{
    // Two points, for exactly the two raises that succeed below.
    const Player player = seed([](rules::SkeletonRecord& r) { r.levelPoint = 2; });
    const json before = snapshot(player);
    // Near misses: a shortened name, a wrong capital, and fields that the record does have but
    // that are not statuses to raise.
    for (const char* type : {"attack", "AttackLevel", "levelPoint", "gold", "", "null"}) {
        EXPECT_TRUE(call("/statusLevelUp", player, {{"type", type}}).is_null()) << type;
    }
    EXPECT_TRUE(call("/statusLevelUp", player).is_null());
    EXPECT_EQ(snapshot(player), before);

    const rules::SkeletonRecord first = recordOf(call("/statusLevelUp", player, {{"type", "attackLevel"}}));
    EXPECT_EQ(first.attackLevel, 1);
    EXPECT_EQ(first.levelPoint, 1);
    const rules::SkeletonRecord second = recordOf(call("/statusLevelUp", player, {{"type", "hpLevel"}}));
    EXPECT_EQ(second.hpLevel, 1);
    EXPECT_EQ(second.defenceLevel, 0);
    EXPECT_EQ(second.levelPoint, 0);
    EXPECT_EQ(second, stored(player));

    // No point left: refused, nothing changed.
    const json spent = snapshot(player);
    // defenceLevel is a status like the two raised above, so the missing point is what refuses it.
    EXPECT_TRUE(call("/statusLevelUp", player, {{"type", "defenceLevel"}}).is_null());
    EXPECT_EQ(snapshot(player), spent);
}

TEST_F(GrowthTest, ABoughtLevelCostsTheRulesGoldAndStartsAtItsThreshold)
{
    // Level 5 costs 250 x 5 = 1250 gold; one short is an overdraft.
    const Player poor = seed([](rules::SkeletonRecord& r) {
        r.level = 5;
        r.exp = rules::Formulas::getExpByLevel(5) + 40;
        r.gold = 1249;
    });
    const json before = snapshot(poor);
    EXPECT_TRUE(call("/skeletonLevelUp", poor).is_null());
    EXPECT_EQ(snapshot(poor), before);

    const Player player = seed([](rules::SkeletonRecord& r) {
        r.level = 5;
        // 40 above the threshold of level 5, to show that a purchase does not carry the surplus
        // over: afterwards exp is exactly the threshold of level 6.
        r.exp = rules::Formulas::getExpByLevel(5) + 40;
        // The price at level 5 and then the price at level 6, 250 x 6 = 1500, so two purchases
        // bring the gold to exactly 0.
        r.gold = 1250 + 1500;
        // Starts above zero so that adding the points of the new level can be told from setting
        // them.
        r.levelPoint = 1;
    });
    const rules::SkeletonRecord bought = recordOf(call("/skeletonLevelUp", player, {{"gold", "0"}}));
    EXPECT_EQ(bought.level, 6);
    EXPECT_EQ(bought.gold, 1500) << "the claimed gold plays no part";
    EXPECT_EQ(bought.levelPoint, 1 + rules::BattleRewards::STATUS_POINTS_PER_LEVEL);
    EXPECT_EQ(bought.exp, rules::Formulas::getExpByLevel(6));
    EXPECT_EQ(bought, stored(player));

    // The next one costs 1500: exactly the gold left.
    const rules::SkeletonRecord next = recordOf(call("/skeletonLevelUp", player));
    EXPECT_EQ(next.level, 7);
    EXPECT_EQ(next.gold, 0);
    EXPECT_EQ(next.exp, rules::Formulas::getExpByLevel(7));

    // A battle afterwards counts on from the threshold and keeps the bought levels.
    const json battle = call("/saveBattleResult", player,
                             {{"rewardExp", "0"}, {"killCount", "0"}, {"deathCount", "1"}, {"rewardGold", "0"}});
    // No experience was earned, so the level must stay at 7. If the purchases had left exp below
    // that level's threshold, a level worked out from exp would come out lower.
    EXPECT_EQ(battle["skeletonData"]["level"], 7) << battle.dump();
    EXPECT_EQ(battle["skeletonData"]["exp"], rules::Formulas::getExpByLevel(7));
}

TEST_F(GrowthTest, ARenameFollowsTheCreationRulesAndCostsTenCrystals)
{
    // Enough for one rename at ten crystals but not for two.
    const Player player = seed([](rules::SkeletonRecord& r) { r.crystal = 15; });
    const json before = snapshot(player);
    // In the escaped name, \xAE ends only because N is not a hex digit. A letter from a to f there
    // would be read as part of the escape.
    const std::string refused[] = {"", " ", "a", "admin", "null", "ThirteenChars", "Bad\xE2\x80\xAEName", "\xFF\xFE"};
    for (const std::string& name : refused) {
        EXPECT_TRUE(call("/changeName", player, {{"name", name}}).is_null()) << name;
    }
    EXPECT_TRUE(call("/changeName", player, {{"name", std::string(600, 'x')}}).is_null());
    EXPECT_TRUE(call("/changeName", player).is_null());
    EXPECT_EQ(snapshot(player), before) << "a refused name charges nothing";

    // The spaces around the name are dropped and the one inside it stays.
    const rules::SkeletonRecord renamed = recordOf(call("/changeName", player, {{"name", "  Bone Lord "}}));
    EXPECT_EQ(renamed.name, "Bone Lord");
    EXPECT_EQ(renamed.crystal, 5);
    EXPECT_EQ(renamed, stored(player));

    // Five crystals left: an overdraft.
    const json renamedOnce = snapshot(player);
    // A new name of the same form as the accepted one, so the refusal comes from the balance of 5.
    EXPECT_TRUE(call("/changeName", player, {{"name", "Bone King"}}).is_null());
    EXPECT_EQ(snapshot(player), renamedOnce);
}

TEST_F(GrowthTest, SkillsAreLevelledAlongTheLockChainUpToTwenty)
{
    // buff2 at 3 makes its next level cost 250 x 4 = 1000. passive6 stands one below the top, and
    // passive5 is at the top, where it both opens passive6 and serves as the skill that can go no
    // further.
    const Player player = seed([](rules::SkeletonRecord& r) {
        r.gold = 1'000'000;
        r.skillLevels.buff2 = 3;
        r.skillLevels.passive6 = 19;
        r.skillLevels.passive5 = 20;
    });
    // Returns the raw answer, so that refusals can be checked for null and successes read with
    // recordOf().
    const auto level = [&](const char* type, int key) {
        return call("/skillLevelUp", player, {{"type", type}, {"key", std::to_string(key)}});
    };
    const json before = snapshot(player);
    // Locked: the key before has no level; Buff 3 needs Passive 2, Buff 4 Active 3.
    EXPECT_TRUE(level("Active", 2).is_null());
    EXPECT_TRUE(level("Buff", 3).is_null());
    EXPECT_TRUE(level("Buff", 4).is_null());
    // Not skills at all, and a skill at the highest level.
    for (const auto& [type, key] : std::vector<std::pair<const char*, int>>{
             {"active", 1}, {"Active", 0}, {"Active", 7}, {"Magic", 1}, {"Passive", 5}}) {
        // The type is matched with its capital, and keys 0 and 7 lie just outside the range.
        // Passive 5 is a real skill but already at level 20.
        EXPECT_TRUE(level(type, key).is_null()) << type << key;
    }
    EXPECT_TRUE(call("/skillLevelUp", player, {{"type", "Active"}, {"key", "-1"}}).is_null());
    EXPECT_EQ(snapshot(player), before);

    // Open skills cost 250 x the next level.
    const rules::SkeletonRecord active1 = recordOf(level("Active", 1));
    EXPECT_EQ(active1.skillLevels.active1, 1);
    EXPECT_EQ(active1.gold, 1'000'000 - 250);
    EXPECT_EQ(recordOf(level("Active", 2)).skillLevels.active2, 1) << "Active 2 opened with Active 1";
    // Active 1 and Active 2 took 250 each, and raising Buff 2 from 3 to 4 takes 1000.
    EXPECT_EQ(recordOf(level("Buff", 2)).gold, 1'000'000 - 250 - 250 - 1000);
    EXPECT_EQ(recordOf(level("Passive", 1)).skillLevels.passive1, 1);
    EXPECT_EQ(recordOf(level("Passive", 2)).skillLevels.passive2, 1);
    EXPECT_EQ(recordOf(level("Buff", 3)).skillLevels.buff3, 1) << "Buff 3 opened with Passive 2";
    EXPECT_TRUE(level("Buff", 4).is_null()) << "Active 3 has no level yet";

    // Level 19 to 20 for 5000, then no further.
    const rules::SkeletonRecord top = recordOf(level("Passive", 6));
    EXPECT_EQ(top.skillLevels.passive6, 20);
    // The three later amounts of 250 are Passive 1, Passive 2 and Buff 3; the refused Buff 4 costs
    // nothing. In all 7250 are spent and 992750 remain.
    EXPECT_EQ(top.gold, 1'000'000 - 250 - 250 - 1000 - 250 - 250 - 250 - 5000);
    EXPECT_TRUE(level("Passive", 6).is_null());
    EXPECT_EQ(stored(player), top);
}

TEST_F(GrowthTest, ConcurrentPurchasesWithMoneyForOneSucceedOnce)
{
    // A second server over the same file, as another process would be.
    server::ServerApp second(settings_, clock_, *logger_);
    std::string error;
    ASSERT_TRUE(second.start(error)) << error;
    const std::vector<int> ports = {app_->port("game"), second.port("game")};

    // 3000 gold buys exactly one of these: a level at 12, a head or a body of 3000, a skill from 11.
    const Player player = seed([](rules::SkeletonRecord& r) {
        // All prices meet at 3000: the level costs 250 x 12, and raising Active 1 from 11 to 12
        // costs 250 x 12 as well.
        r.level = 12;
        r.gold = 3000;
        r.skillLevels.active1 = 11;
    });
    std::vector<Request> requests;
    // Twelve requests, three of each kind. As callAtOnce() alternates between the two ports, level
    // and body purchases go to the first server and head and skill purchases to the second, so
    // they compete across servers as well as within one.
    for (int i = 0; i < 3; ++i) {
        requests.push_back({"/skeletonLevelUp", fieldsOf(player)});
        requests.push_back(
            {"/buyItem", fieldsOf(player, {{"type", "head"}, {"key", "1"}, {"gold", "3000"}, {"crystal", "null"}})});
        requests.push_back(
            {"/buyItem", fieldsOf(player, {{"type", "body"}, {"key", "1"}, {"gold", "3000"}, {"crystal", "null"}})});
        requests.push_back({"/skillLevelUp", fieldsOf(player, {{"type", "Active"}, {"key", "1"}})});
    }
    EXPECT_EQ(callAtOnce(requests, ports), 1);
    const json after = snapshot(player);
    EXPECT_EQ(after["record"]["gold"], 0);
    const bool isLevel = after["record"]["level"] == 13;
    const bool isSkill = after["record"]["skillLevels"]["active1"] == 12;
    // The four starting items and one bought.
    const bool isItem = after["items"].size() == 5;
    // Which purchase wins is open, but exactly one may have left its effect. This would also catch
    // gold taken once for two purchases.
    EXPECT_EQ(int{isLevel} + int{isSkill} + int{isItem}, 1) << after.dump();

    // Crystals for one slot of two free: two hires of the same offer at once, one hired.
    const Player hirer = seed([](rules::SkeletonRecord& r) {
        // 150 crystals pay for one hire at 110 and leave 40, too little for another. With two
        // slots free, lack of room cannot be what refuses the second.
        r.crystal = 150;
        r.memberSlotCount = 2;
    });
    rules::MemberRecord offer;
    offer.name = "Soldier";
    offer.level = 10; // 100 + 10 + 0 = 110 crystals
    EXPECT_EQ(callAtOnce({{"/buyMember", fieldsOf(hirer, {{"memberDataJson", offer.toJson().dump()}})},
                          {"/buyMember", fieldsOf(hirer, {{"memberDataJson", offer.toJson().dump()}})}},
                         ports),
              1);
    EXPECT_EQ(stored(hirer).crystal, 40);
    EXPECT_EQ(members(hirer).size(), 1u);
    second.stop();
}

TEST_F(GrowthTest, EveryRowsChangeIsConditional)
{
    // The calls below miss these figures narrowly: 101 gold is asked of 100, 11 crystals of 10,
    // and the level and the skill are each taken to be one lower than they are.
    const Player player = seed([](rules::SkeletonRecord& r) {
        r.gold = 100;
        r.crystal = 10;
        r.level = 3;
        r.skillLevels.active1 = 2;
    });
    const Player other = seed();
    // This mercenary serves twice: as one that player does not own, and as the one filling the
    // only slot of other, so that the last hire below is refused.
    const std::int64_t otherMember = hire(other, rules::MemberRecord{});
    const json before = snapshot(player);
    const json otherBefore = snapshot(other);
    const std::int64_t now = clock_.nowMs();
    app_->store().write([&](server::StoreSession& session) {
        server::GrowthRows& rows = session.growth();
        EXPECT_FALSE(rows.debitGold(player.id, 101, now));
        EXPECT_FALSE(rows.debitGold(player.id, -5, now)) << "a negative debit would be a grant";
        EXPECT_FALSE(rows.debitCrystal(player.id, 11, now));
        // An amount of 0 would fit within any balance, so the unknown id is what refuses this.
        EXPECT_FALSE(rows.debitGold(other.id + 100, 0, now)) << "no such skeleton";
        EXPECT_FALSE(rows.spendStatusPoint(player.id, server::GrowthRows::Status::HP, now));
        EXPECT_FALSE(rows.raiseLevel(player.id, 2, 3, 0, now));
        // The number before now is the level the caller takes to be stored: 1 here, while the row
        // holds 2. The same call with 2 succeeds further down and makes it 3.
        EXPECT_FALSE(rows.raiseSkillLevel(player.id, "Active", 1, 1, now));
        EXPECT_FALSE(rows.raiseSkillLevel(player.id, "Active", 7, 0, now));
        EXPECT_FALSE(rows.addSkinItem(player.id, {"head", 0, 1})) << "owned from the start";
        EXPECT_FALSE(rows.raiseSkinItemLevel(player.id, "head", 0, 2));
        EXPECT_FALSE(rows.raiseSkinItemLevel(player.id, "head", 1, 1)) << "not owned";
        // The mercenary exists, but under another skeleton, and both ids have to match.
        EXPECT_FALSE(rows.raiseMemberLevel(player.id, otherMember, 1, 0));
        EXPECT_FALSE(rows.removeMember(player.id, otherMember, now));
        // Names a count of 2 while the row holds 1; with 1 the call below succeeds and makes it 2.
        EXPECT_FALSE(rows.raiseMemberSlotCount(player.id, 2, now));
        EXPECT_FALSE(rows.hireMember(other.id, rules::MemberRecord{}, now).has_value()) << "its one slot is taken";
    });
    EXPECT_EQ(snapshot(player), before);
    EXPECT_EQ(snapshot(other), otherBefore);

    // The exact balance may be taken; the skill's own level and the slot count are the conditions that hold.
    app_->store().write([&](server::StoreSession& session) {
        server::GrowthRows& rows = session.growth();
        EXPECT_TRUE(rows.debitGold(player.id, 100, now));
        EXPECT_TRUE(rows.raiseSkillLevel(player.id, "Active", 1, 2, now));
        // Buff 6 rises from 0 although the test gives Buff 5 no level: the row change compares
        // only the skill's own level, so the lock chain has to be checked before it is called.
        EXPECT_TRUE(rows.raiseSkillLevel(player.id, "Buff", 6, 0, now));
        EXPECT_TRUE(rows.raiseMemberSlotCount(player.id, 1, now));
    });
    const rules::SkeletonRecord after = stored(player);
    EXPECT_EQ(after.gold, 0);
    EXPECT_EQ(after.skillLevels.active1, 3);
    EXPECT_EQ(after.skillLevels.buff6, 1);
    EXPECT_EQ(after.memberSlotCount, 2);
}

TEST_F(GrowthTest, ARefusalAfterADebitLeavesNothingChanged)
{
    const Player player = seed([](rules::SkeletonRecord& r) {
        // The balance covers both debits below, the crystals exactly, so the refusal can only come
        // from the later step.
        r.gold = 500;
        r.crystal = 20;
    });
    const json before = snapshot(player);
    server::StoreTokenVerifier tokens(app_->store(), clock_);
    // Put together by hand over the fixture's store, so the change runs in this thread without a
    // request.
    const server::GameServices services{app_->store(), settings_, clock_, tokens, *logger_, nullptr};
    const auto result =
        server::GrowthChange::run<int>(services, "test", player.id, player.secureKey, [](server::GrowthChange& change) {
            change.debitGold(300);
            change.debitCrystal(20);
            // Refuses after both debits have been made. The unchanged snapshot below shows that
            // they were undone together with the rest of the change.
            server::GrowthChange::require(false, "a later step");
            return 1;
        });
    EXPECT_EQ(result.outcome, server::GrowthChange::Result<int>::Outcome::REFUSED);
    EXPECT_EQ(result.reason, "a later step");
    EXPECT_EQ(snapshot(player), before);
    // A change that was refused must not be logged as one that happened.
    EXPECT_TRUE(logLinesWith("growth.changed").empty());

    // seed() uses only the letters a to f, so this key cannot match. The outcome differs from
    // REFUSED, which keeps a wrong caller apart from a change that its own rules turned down.
    const auto wrongKey = server::GrowthChange::run<int>(services, "test", player.id, std::string(64, 'z'),
                                                         [](server::GrowthChange&) { return 1; });
    EXPECT_EQ(wrongKey.outcome, server::GrowthChange::Result<int>::Outcome::CALLER_REFUSED);
}

TEST_F(GrowthTest, OnlyTheSkeletonsOwnCredentialsChangeIt)
{
    const Player player = seed([](rules::SkeletonRecord& r) {
        // Points, gold and crystals are plentiful, so that a refusal below cannot be put down to
        // lack of means.
        r.levelPoint = 3;
        r.gold = 100'000;
        r.crystal = 1000;
    });
    // Seeded second, so it has a different key from player.
    const Player other = seed();
    const json before = snapshot(player);
    const std::string id = std::to_string(player.id);
    // Another skeleton's key, the word null, no key at all, the id under the wrong field name, and
    // the right key with id 0.
    const std::vector<protocol::FormFields> callers = {
        {{"skeletonId", id}, {"secureKey", other.secureKey}},
        {{"skeletonId", id}, {"secureKey", "null"}},
        {{"skeletonId", id}},
        {{"id", id}, {"secureKey", player.secureKey}},
        {{"skeletonId", "0"}, {"secureKey", player.secureKey}},
    };
    const std::vector<std::pair<const char*, protocol::FormFields>> operations = {
        {"/statusLevelUp", {{"type", "attackLevel"}}},
        {"/skeletonLevelUp", {}},
        {"/changeName", {{"name", "Thief"}}},
        {"/skillLevelUp", {{"type", "Active"}, {"key", "1"}}},
        {"/buyItem", {{"type", "head"}, {"key", "1"}, {"gold", "3000"}, {"crystal", "null"}}},
        {"/itemLevelUp", {{"type", "head"}, {"key", "0"}, {"goldPerLevel", "500"}}},
        {"/saveSkin", {{"headItemKey", "0"}, {"bodyItemKey", "0"}, {"weaponItemKey", "0"}, {"shieldItemKey", "0"}}},
        {"/buyMemberSlot", {}},
        {"/refreshMemberList", {}},
    };
    // Each of the five callers tries all nine operations, 45 requests in all.
    for (const auto& fields : callers) {
        for (const auto& [path, extra] : operations) {
            // A fresh copy for each request, so the fields of one operation do not travel on to
            // the next.
            protocol::FormFields request = fields;
            for (const auto& [name, value] : extra.fields()) {
                request.set(name, value);
            }
            EXPECT_TRUE(callGame(path, request).is_null()) << path << " " << request.get("secureKey");
        }
    }
    // One comparison after all the requests is enough, since none of them may have changed
    // anything.
    EXPECT_EQ(snapshot(player), before);
    EXPECT_TRUE(logLinesWith(player.secureKey).empty()) << "a credential reached the log";
}

} // namespace
} // namespace servertest
