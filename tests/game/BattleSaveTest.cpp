// The end of a battle: the final death's one save, deaths that a revival
// follows, giving up, the answer that the game server credited, and refusals.

#include "BattleFixture.hpp"

#include "marrowick/GameStore.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/BattleResultPopup.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/Member.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"

#include "Marrowick.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;

// Each test brings a battle to its end and follows the save request from there. The skeleton's
// death is reported a second later, the report sends the battle's totals, and the answer either
// credits the record, quests and mercenaries and shows the result, or changes none of them and
// raises an alert. The helpers fix one set of figures, two kills and a record at level 3, so that
// request, answer and result can be compared. Time moves on through wait and frame.
class BattleSaveTest : public gametest::BattleTest {
protected:
    void SetUp() override
    {
        // The base goes first so that the quests set here have the last word. Their amounts lie
        // well above what two kills bring (2 of 100 kills, 2 of 5 levels, 44 of 1000 gold), so
        // progress can be read without a quest being completed.
        BattleTest::SetUp();
        Marrowick::todayQuest1Type = "KILL";
        Marrowick::todayQuest1Amount = 100;
        Marrowick::todayQuest2Type = "LEVEL";
        Marrowick::todayQuest2Amount = 5;
        Marrowick::todayQuest3Type = "ONE_GAME_GOLD";
        Marrowick::todayQuest3Amount = 1000;
    }

    // Two kills of level-1 enemies: 22 experience and 44 gold.
    void killTwo(Battle& battle)
    {
        for (int i = 0; i < 2; ++i) {
            battle.createEnemy(1);
            const auto enemy = Battle::enemies.back();
            ASSERT_TRUE(enemy->hit(1e9, enemy->symbol->getX()));
        }
    }
    std::vector<std::size_t> saves() const { return requestsTo(Battle::SAVE_RESULT_PATH); }
    // The record the game server answers after the two kills: level 3 with 350 experience.
    static rules::SkeletonRecord creditedRecord()
    {
        rules::SkeletonRecord record = makeRecord(3);
        record.exp = 350;
        record.gold = 44;
        record.killCount = 100;
        record.deathCount = 1;
        record.totalGoldAmount = 44;
        return record;
    }
    // In the order of the quests set up above: kills, levels gained, gold of one battle.
    static std::vector<int> questProgress()
    {
        return {Marrowick::todayQuest1DoneAmount, Marrowick::todayQuest2DoneAmount, Marrowick::todayQuest3DoneAmount};
    }
};

TEST_F(BattleSaveTest, TheFinalDeathSendsTheTotalsOnceAndTheCreditedAnswerShowsTheResult)
{
    auto battle = startBattle();
    killTwo(*battle);
    knockDownPlayer();
    wait(900);
    EXPECT_TRUE(saves().empty()) << "the skeleton reports its death a second after it";
    // Now 1100 ms after the death, just past the one-second delay.
    wait(200);
    ASSERT_EQ(saves().size(), 1u);
    const protocol::FormFields fields = openedFields(saves()[0]);
    // The exact count makes an added or dropped field fail here, even one that is not named below.
    EXPECT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields.get("skeletonId"), "41");
    EXPECT_EQ(fields.get("secureKey"), SECURE_KEY);
    EXPECT_EQ(fields.get("rewardExp"), "22");
    EXPECT_EQ(fields.get("killCount"), "2");
    EXPECT_EQ(fields.get("deathCount"), "1");
    EXPECT_EQ(fields.get("rewardGold"), "44");
    EXPECT_EQ(onScreen<Loading>().size(), 1u);
    EXPECT_FALSE(battle->createEnemyTimer) << "spawning stops";

    // A kill after the sending shows on the HUD but is not what the game server credits.
    battle->createEnemy(1);
    ASSERT_TRUE(Battle::enemies.back()->hit(1e9, 0));
    EXPECT_EQ(battle->killCount, 3);

    server.answer(saves()[0], resultAnswer(creditedRecord()));
    frame();
    EXPECT_EQ(Marrowick::playerSkeletonData, creditedRecord());
    // What is left is the achievement claim's own figure.
    EXPECT_EQ(onScreen<Loading>().size(), requestsTo("/clearAchievement").size());
    EXPECT_TRUE(onScreen<Alert>().empty());
    EXPECT_FALSE(Battle::bgm);
    const auto popups = onScreen<BattleResultPopup>();
    ASSERT_EQ(popups.size(), 1u);
    const auto contents = popups[0]->symbol->find("McPopupContents");
    EXPECT_EQ(contents->findText("LabelKillEnemy")->getContent(), "2 kill");
    EXPECT_EQ(contents->findText("LabelGetExp")->getContent(), "+ 22 exp");
    EXPECT_EQ(contents->findText("LabelGetGold")->getContent(), "44 gold");
    EXPECT_TRUE(contents->find("McLevelUp")->checkIsShowing()) << "level 1 to 3";
    // Two kills, two levels (from 1 to 3) and 44 gold; the third kill, made after the sending, is
    // not in it.
    EXPECT_EQ(questProgress(), (std::vector<int>{2, 2, 44}));
    const auto claims = requestsTo("/clearAchievement");
    ASSERT_EQ(claims.size(), 1u) << "the record's 100 kills reach the first kill step";
    EXPECT_EQ(openedFields(claims[0]).get("achievementId"), "kill1");

    // Long enough for a repeated report or a retry to show up, and there must be none.
    wait(5000);
    EXPECT_EQ(saves().size(), 1u);
}

// The first death is revived and goes unreported, yet it stays in the count: the second, final
// death sends a deathCount of 2.
TEST_F(BattleSaveTest, ADeathThatARevivalFollowsCountsAndSendsNothing)
{
    rules::SkeletonRecord record = makeRecord();
    record.skillLevels.passive5 = 1; // one life within the battle
    Marrowick::playerSkeletonData = record;
    corvaneengine::Store store(GameStore::NAME);
    // The passive has to sit in a skill slot as well as have a level, and both are set before the
    // battle starts.
    store.save(GameStore::skillSlotKey(1, "Type"), "Passive");
    store.save(GameStore::skillSlotKey(1, "Key"), 5);
    auto battle = startBattle();

    knockDownPlayer();
    wait(2100);
    EXPECT_EQ(battle->deathCount, 1);
    EXPECT_TRUE(saves().empty());
    EXPECT_TRUE(battle->createEnemyTimer) << "the battle goes on";
    // The skeleton has to be back on its feet before it can be knocked down a second time.
    ASSERT_TRUE(runUntil(*player, "Idle"));

    knockDownPlayer();
    wait(1100);
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(openedFields(saves()[0]).get("deathCount"), "2");
}

// A death waiting to be reported must be dropped with the battle. In the second case the give-up
// comes after 400 ms of the one-second delay, and the wait of 3000 ms then runs well past the
// moment the report was due.
TEST_F(BattleSaveTest, GivingUpSendsNothingEvenInTheSecondAfterTheFinalDeath)
{
    struct Case {
        const char* name;
        bool isDown;
    };
    for (const Case c : {Case{"while fighting", false}, Case{"between the death and its report", true}}) {
        SCOPED_TRACE(c.name);
        auto battle = startBattle();
        killTwo(*battle);
        // Opened before the death, so that the panel is already there when the skeleton goes down.
        openOptionPanel();
        if (c.isDown) {
            knockDownPlayer();
            wait(400);
        }
        // The count runs on over both cases, so the check is against its value before this
        // give-up.
        const int lobbiesBefore = lobbyCount;
        giveUp();
        EXPECT_EQ(lobbyCount, lobbiesBefore + 1);
        EXPECT_EQ(countOf(takePlays(), "giveUpButton"), 1);
        wait(3000);
        EXPECT_TRUE(saves().empty());
        EXPECT_TRUE(onScreen<Loading>().empty());
        player->revival(1, 0, 100000); // stands again for the next case
        ASSERT_TRUE(runUntil(*player, "Idle"));
    }
}

// Crediting and showing are separate steps: the record, quests and achievement follow the answer
// even when the battle is closed, while the result popup needs the battle still on screen.
TEST_F(BattleSaveTest, AnAnswerToABattleGivenUpWhileSavingKeepsItsCreditButShowsNothingOverTheLobby)
{
    auto battle = startBattle();
    killTwo(*battle);
    knockDownPlayer();
    wait(1100);
    ASSERT_EQ(saves().size(), 1u);
    // The give-up constructs the lobby, which closes the battle.
    corvaneengine::Scene::create<gametest::TestLobby>();

    server.answer(saves()[0], resultAnswer(creditedRecord()));
    frame();
    EXPECT_EQ(Marrowick::playerSkeletonData, creditedRecord());
    EXPECT_EQ(questProgress(), (std::vector<int>{2, 2, 44})) << "with the totals sent, not the closed battle's";
    EXPECT_EQ(requestsTo("/clearAchievement").size(), 1u);
    EXPECT_TRUE(onScreen<BattleResultPopup>().empty());
    EXPECT_EQ(onScreen<Loading>().size(), 1u) << "only the achievement claim's";
    EXPECT_TRUE(onScreen<Alert>().empty());
}

// An answer is taken whole or not at all. A good record beside a missing mercenary list or one
// broken mercenary still leaves record, quests and achievements as they were, so the whole answer
// has to be checked before its first part is stored.
TEST_F(BattleSaveTest, AFailureOrARefusalLeavesTheRecordsAndStrandsTheBattleWithAnAlert)
{
    nlohmann::json missingField = creditedRecord().toJson();
    missingField.erase("gold");
    nlohmann::json otherSkeleton = creditedRecord().toJson();
    // A valid record in every other way; it differs from the player's skeleton, 41, in its id
    // alone.
    otherSkeleton["id"] = 42;
    rules::MemberRecord member;
    member.skeletonId = SKELETON_ID;
    member.id = 5;
    nlohmann::json brokenMember = member.toJson();
    // Skeleton and id are right, so the text in place of a number is what breaks this mercenary.
    brokenMember["level"] = "high";
    const nlohmann::json record = creditedRecord().toJson();
    struct Case {
        const char* name;
        std::optional<std::string> answer; // none: an I/O error
    };
    const Case cases[] = {
        {"an I/O error", std::nullopt},
        {"JSON null", "null"},
        {"not JSON", "<html>"},
        {"an empty object", "{}"},
        {"no skeleton", nlohmann::json{{"skeletonData", nullptr}, {"memberDataSet", nlohmann::json::array()}}.dump()},
        {"a record missing a field",
         nlohmann::json{{"skeletonData", missingField}, {"memberDataSet", nlohmann::json::array()}}.dump()},
        {"another skeleton's record",
         nlohmann::json{{"skeletonData", otherSkeleton}, {"memberDataSet", nlohmann::json::array()}}.dump()},
        {"no mercenary list", nlohmann::json{{"skeletonData", record}}.dump()},
        {"a broken mercenary", nlohmann::json{{"skeletonData", record}, {"memberDataSet", {brokenMember}}}.dump()},
        {"the record alone", record.dump()},
    };
    // A copy, so that it still holds the old values if the player's record is changed.
    const rules::SkeletonRecord before = *Marrowick::playerSkeletonData;
    std::size_t savesBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto battle = startBattle();
        killTwo(*battle);
        knockDownPlayer();
        wait(1100);
        ASSERT_EQ(saves().size(), savesBefore + 1);
        const std::size_t save = saves().back();
        if (c.answer) {
            server.answer(save, *c.answer);
        } else {
            server.fail(save);
        }
        frame();
        EXPECT_EQ(Marrowick::playerSkeletonData, before);
        EXPECT_EQ(questProgress(), (std::vector<int>{0, 0, 0}));
        EXPECT_TRUE(requestsTo("/clearAchievement").empty());
        EXPECT_EQ(onScreen<Alert>().size(), 1u);
        EXPECT_TRUE(onScreen<BattleResultPopup>().empty());
        EXPECT_TRUE(onScreen<Loading>().empty());
        EXPECT_TRUE(battle->optionButton) << "the way back is the give-up";

        frames(30);
        // The alert has to be closed before the option button can be reached.
        tapAt(pointOn("McPopupAlertContents/BtnPopupOk"));
        frames(30);
        const int lobbiesBefore = lobbyCount;
        openOptionPanel();
        giveUp();
        EXPECT_EQ(lobbyCount, lobbiesBefore + 1);
        EXPECT_EQ(saves().back(), save) << "the give-up sent nothing";
        // Earlier requests stay listed, so the next case expects exactly one more than this.
        savesBefore = saves().size();
        frames(60);
        player->revival(1, 0, 100000);
        ASSERT_TRUE(runUntil(*player, "Idle"));
    }
}

// The counterpart to the late answer above: a failure for a closed battle ends quietly, and the
// loading figure goes too.
TEST_F(BattleSaveTest, AFailureAfterTheBattleWasGivenUpShowsNoAlertOverTheLobby)
{
    startBattle();
    knockDownPlayer();
    wait(1100);
    ASSERT_EQ(saves().size(), 1u);
    corvaneengine::Scene::create<gametest::TestLobby>();
    server.fail(saves()[0]);
    frame();
    EXPECT_TRUE(onScreen<Alert>().empty());
    EXPECT_TRUE(onScreen<Loading>().empty());
}

// The answer lists the mercenaries in reverse, so matching by position would give the first node
// level 7. Matched by id, node 0 (id 5) gets level 4 and node 1 (id 6) level 7, while the stored
// list takes over the answer's order.
TEST_F(BattleSaveTest, MercenariesReviveWithTheBattleAndTakeTheirAnsweredRecordsByIdWhereverTheyAreListed)
{
    rules::MemberRecord first;
    first.skeletonId = SKELETON_ID;
    first.id = 5;
    first.name = "Ash";
    first.level = 3;
    rules::MemberRecord second = first;
    second.id = 6;
    second.name = "Birch";
    Marrowick::playerMemberDataSet = {first, second};
    Marrowick::createMember(first);
    Marrowick::createMember(second);
    // A copy of the list in the order of creation, so index 0 stays id 5 and index 1 id 6
    // throughout.
    const auto nodes = *Marrowick::playerMembers;
    const auto memberAt = [&nodes](std::size_t i) { return std::dynamic_pointer_cast<Member>(nodes[i]); };
    frames(60);
    // Sixty frames on they are still in "Appear"; it is the battle's start that takes them out of
    // it.
    ASSERT_EQ(memberAt(0)->nowAnimationName, "Appear");

    startBattle();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(memberAt(i)->nowAnimationName, "Appear") << i;
        EXPECT_EQ(memberAt(i)->attackLevel, 3) << i;
    }
    knockDownPlayer();
    wait(1100);
    ASSERT_EQ(saves().size(), 1u);
    rules::MemberRecord secondAfter = second;
    secondAfter.level = 7;
    rules::MemberRecord firstAfter = first;
    firstAfter.level = 4;
    server.answer(saves()[0], resultAnswer(creditedRecord(), {secondAfter, firstAfter}));
    frame();

    EXPECT_EQ(Marrowick::playerMemberDataSet, (std::vector<rules::MemberRecord>{secondAfter, firstAfter}));
    EXPECT_EQ(memberAt(0)->memberData, firstAfter);
    EXPECT_EQ(memberAt(1)->memberData, secondAfter);
}

} // namespace
