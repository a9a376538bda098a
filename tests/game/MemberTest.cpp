// Mercenaries on the manual clock: how createMember places them, their labels,
// the strength and skill level of their record, and the decisions of their
// tick against enemies that stand still.

#include "FighterFixture.hpp"

#include "marrowick/node/Member.hpp"
#include "marrowick/node/SkeletonAfterimageSystem.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Text.hpp"

#include "Marrowick.hpp"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace gametest {
namespace {

using corvaneengine::CorvaneEngine;

// A mercenary whose skill uses are recorded.
class TestMember : public Member {
public:
    using Member::Member;
    // Notes the call before passing it on, so a use counts here whatever the base class answers.
    // The result handed back is the base class's own, which keeps the mercenary's decisions
    // unchanged.
    bool skill(const std::string& type, int key, int level) override
    {
        uses.emplace_back(type, key, level);
        return Member::skill(type, key, level);
    }
    // Type, key and level as the caller passed them, in call order. front() is therefore the first
    // use since construction, including a passive applied by revivalMember().
    std::vector<std::tuple<std::string, int, int>> uses;
};

// Puts mercenaries beside the players and enemies of the fighter fixture. Time moves only when a
// test asks for it, through frame(), wait() or runUntil(), so the moment of a tick can be aimed
// at.
class MemberTest : public FighterTest {
protected:
    // The fields not set here keep the defaults of MemberRecord; tests that need a skin or level
    // factors write them into the returned copy before the mercenary is built from it.
    static rules::MemberRecord recordOf(int level, const std::string& skillType = "Passive", int skillKey = 2)
    {
        rules::MemberRecord record;
        record.id = 12;
        record.name = "Hazel";
        record.level = level;
        record.skillType = skillType;
        record.skillKey = skillKey;
        return record;
    }
    // A mercenary in battle at x, facing right, standing after its revival.
    std::shared_ptr<TestMember> makeMercenary(double x, const rules::MemberRecord& record)
    {
        // The order matters: the mercenary is dressed and on the screen and in the player's list
        // before revivalMember() starts it, and the frames that runUntil() then plays bring it to
        // "Idle".
        auto member = std::make_shared<TestMember>(x, GROUND_Y, record);
        member->setSkins(record.skin);
        member->appendTo(CorvaneEngine::screen);
        // The list is optional. It is created only when absent, so a second mercenary made in the
        // same test joins the first instead of wiping the list.
        if (!Marrowick::playerMembers) {
            Marrowick::playerMembers.emplace();
        }
        Marrowick::playerMembers->push_back(member);
        member->revivalMember();
        EXPECT_TRUE(runUntil(*member, "Idle"));
        return member;
    }
    // An enemy at x that neither moves nor strikes.
    std::shared_ptr<Enemy> standingEnemy(double x)
    {
        auto enemy = makeEnemy(x, 50);
        enemy->isStuning = true;
        return enemy;
    }
    // Frames until the mercenary leaves "Idle" (a tick spent on its skill changes nothing), at most
    // limitMs; whether it did.
    bool waitForDecision(const Member& member, std::int64_t limitMs = 3000)
    {
        // The limit is counted at 16 ms a frame: 3000 allows 188 frames, the last one entered with
        // waited at 2992.
        for (std::int64_t waited = 0; waited < limitMs; waited += 16) {
            frame();
            if (member.nowAnimationName != "Idle") {
                return true;
            }
        }
        return false;
    }
    // Frames until a tick has just passed (with the player up and no enemy, a tick stops a run).
    void alignToTick(Member& member)
    {
        // The run serves as a marker: the tick that stops it clears isRunningLeft, and the loop
        // ends on that very frame. If 40 frames pass without a stop, the expectation below fails.
        // Callers time their next wait from this moment.
        member.runLeft();
        for (int i = 0; i < 40 && member.isRunningLeft; ++i) {
            frame();
        }
        EXPECT_FALSE(member.isRunningLeft);
    }
    static std::string labelText(const corvaneengine::Node& label, const std::string& field)
    {
        // The field has to exist in the label's symbol, because the search result is dereferenced
        // straight away.
        return label.symbol->findText(field)->getContent();
    }
};

TEST_F(MemberTest, CreateMemberPlacesADressedMercenaryInItsLobbyEntranceLastInTheList)
{
    Marrowick::playerMembers.emplace();
    for (int i = 0; i < 6; ++i) {
        rules::MemberRecord record = recordOf(3 + i);
        record.skin = {i, i + 1, 2, 3};
        Marrowick::createMember(record);
        // The list holds its members under another type, so the cast gives null if the last one is
        // no Member; the assertion then ends the test before the pointer is used.
        const auto member = std::dynamic_pointer_cast<Member>(Marrowick::playerMembers->back());
        ASSERT_TRUE(member);
        EXPECT_EQ(Marrowick::playerMembers->size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(member->memberData, record);
        const double x = member->symbol->getX();
        const double y = member->symbol->getY();
        // Two bands, each 400 wide and open at the upper end, with 240 between them. A position
        // may fall anywhere in either, so ranges are checked, and the six rounds give six samples.
        EXPECT_TRUE((x >= 120.35 && x < 520.35) || (x >= 760.35 && x < 1160.35)) << x;
        EXPECT_TRUE(y >= 445.05 && y < 495.05) << y;
        // The depth grows one for one with y: a mercenary standing 10 lower has a zIndex 10
        // higher.
        EXPECT_DOUBLE_EQ(member->zIndex, 8 + (y - GROUND_Y) + 25);
        EXPECT_EQ(member->nowAnimationName, "Appear");
        EXPECT_EQ(member->afterimageSystem->afterimages.size(), 1u);
        // The second skin number is i + 1 and frames count from 1, so the clip stands one past it:
        // for i = 0, skin 1 is frame 2.
        EXPECT_EQ(member->animationSymbols.at("Idle")->find("Body")->getFrame(), i + 2);
        EXPECT_EQ(member->parentNode.lock(), CorvaneEngine::screen);
    }
}

TEST_F(MemberTest, ALevelTwentyFiveMercenaryFightsAtItsFactorsAndUsesItsSkillAtTwenty)
{
    // A mercenary only acts while the player is there and up, so the player is made first, well
    // away from the fight.
    makePlayer(1250);
    rules::MemberRecord record = recordOf(25, "Buff", 1);
    record.attackLevelPerLevel = 2;
    record.defenceLevelPerLevel = 3;
    record.hpLevelPerLevel = 4;
    auto member = makeMercenary(640, record);
    // Level times factor: 25 * 2 = 50, 25 * 3 = 75 and 25 * 4 = 100. The maximum HP below then
    // follows from the product 100, not from the level 25.
    EXPECT_EQ(member->attackLevel, 50);
    EXPECT_EQ(member->defenceLevel, 75);
    EXPECT_EQ(member->hpLevel, 100);
    EXPECT_EQ(member->maxHP, Marrowick::getHPByHPLevel(100, member->savedSkinData));
    EXPECT_EQ(member->hp, member->maxHP);
    EXPECT_EQ(member->hpGaugeBar->maxValue, member->maxHP);
    EXPECT_EQ(labelText(*member->infoNode, "MemberLv"), "Lv 25");
    EXPECT_EQ(labelText(*member->infoNodeInGame, "MemberName"), "Hazel");

    standingEnemy(1000);
    // The test does not depend on which tick uses the skill: it gives up to 200 waits of 500 ms,
    // 100 seconds of game time, and stops at the first use.
    for (int i = 0; i < 200 && member->uses.empty(); ++i) {
        wait(500);
    }
    ASSERT_FALSE(member->uses.empty());
    EXPECT_EQ(member->uses.front(), std::make_tuple(std::string("Buff"), 1, 20));

    // A passive comes with the revival, at 20 too.
    auto lives = makeMercenary(300, recordOf(25, "Passive", 5));
    EXPECT_EQ(lives->revivalCount, 20);
}

TEST_F(MemberTest, TheLobbyLabelShowsInItsEntranceAndTheBattleLabelOtherwiseBothReadable)
{
    auto member = makeMercenary(640, recordOf(4));
    wait(500);
    EXPECT_FALSE(member->infoNode->symbol->checkIsShowing());
    EXPECT_TRUE(member->infoNodeInGame->symbol->checkIsShowing());
    member->runLeft();
    // A negative x scale turns the text back so that it reads properly on a mercenary facing left.
    // The size stays as it was, 1.5 for the lobby label and 1 for the battle label.
    EXPECT_EQ(member->infoNode->symbol->getScaleX(), -1.5);
    EXPECT_EQ(member->infoNodeInGame->symbol->getScaleX(), -1);
    member->runRight();
    EXPECT_EQ(member->infoNodeInGame->symbol->getScaleX(), 1);

    // The loss is taken from maxHP while the expected frame is the fixed number 50, so the gauge
    // is checked as a share in percent and not in points.
    member->increaseHP(-member->maxHP / 2);
    EXPECT_EQ(member->hpGaugeBar->symbol->getFrame(), 50);

    member->appear();
    wait(500);
    EXPECT_TRUE(member->infoNode->symbol->checkIsShowing());
    EXPECT_FALSE(member->infoNodeInGame->symbol->checkIsShowing());
}

TEST_F(MemberTest, EachTickGoesAtTheFirstEnemyInReachOrElseTowardTheNearest)
{
    struct Case {
        const char* what;
        std::vector<double> offsets; // of the enemies from the mercenary, in list order
        const char* animation;
        bool isRunningLeft;
        bool isRunningRight;
    };
    // The mercenary stands at 640, so offset -250 is an enemy at 390 and -350 one at 290. A roll
    // counts as a run too, hence "Tumbling" together with isRunningLeft. With {-60, 150} the enemy
    // at 60 is too close to strike, and the farther one at 150 is attacked.
    const Case cases[] = {
        {"250 px left: runs to it", {-250}, "Run", true, false},
        {"350 px left: runs and rolls", {-350}, "Tumbling", true, false},
        {"50 px left: backs away", {-50}, "Run", false, true},
        {"250 px right: runs to it", {250}, "Run", false, true},
        {"one in reach beats a nearer one", {-60, 150}, "Attack1", false, false},
        {"a tie goes to the earlier, left", {-250, 250}, "Run", true, false},
        {"a tie goes to the earlier, right", {250, -250}, "Run", false, true},
    };
    makePlayer(1250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto member = makeMercenary(640, recordOf(5));
        // Enemies join in the order of the offsets, which is what decides between two at the same
        // distance.
        for (const double offset : c.offsets) {
            standingEnemy(640 + offset);
        }
        ASSERT_TRUE(waitForDecision(*member));
        EXPECT_EQ(member->nowAnimationName, c.animation);
        EXPECT_EQ(member->isRunningLeft, c.isRunningLeft);
        EXPECT_EQ(member->isRunningRight, c.isRunningRight);
        // The default record has a passive, which the revival itself applies. A first use of
        // another type would mean that the decision was not about moving or striking.
        EXPECT_TRUE(member->uses.empty() || std::get<0>(member->uses.front()) == "Passive");

        member->remove();
        // Loops over a copy, so that the iteration stays valid even if remove() changes the list.
        // Both lists are emptied afterwards, or the next case would decide among leftovers.
        for (const auto& enemy : std::vector(Battle::enemies)) {
            enemy->remove();
        }
        Battle::enemies.clear();
        Marrowick::playerMembers->clear();
    }
}

TEST_F(MemberTest, WithoutEnemiesOrWithThePlayerDownOrAbsentAMercenaryStandsIdle)
{
    auto player = makePlayer(1250);
    auto member = makeMercenary(640, recordOf(5, "Buff", 1));
    // The run gives the tick something to stop; ending in "Idle" would prove nothing for a
    // mercenary that had never moved.
    member->runLeft();
    wait(3000);
    EXPECT_EQ(member->nowAnimationName, "Idle");
    EXPECT_FALSE(member->checkIsMoving());
    EXPECT_TRUE(member->uses.empty()); // the skill needs enemies about

    // This enemy is 240 px to the left, a distance at which a mercenary runs to it while the
    // player is up. Staying idle is thus due to the player alone.
    standingEnemy(400);
    player->increaseHP(-player->maxHP);
    member->runLeft();
    wait(1000);
    EXPECT_EQ(member->nowAnimationName, "Idle");
    EXPECT_TRUE(member->uses.empty());

    Marrowick::playerSkeleton.reset();
    member->runLeft();
    wait(1000);
    EXPECT_EQ(member->nowAnimationName, "Idle");
}

TEST_F(MemberTest, AStopOnATickLeavesASwingOrARollToEndByItself)
{
    auto player = makePlayer(1250);
    auto member = makeMercenary(640, recordOf(5));
    // A roll and a swing under way when the next tick stands the mercenary down.
    alignToTick(*member);
    // The roll starts 450 ms after one tick and is looked at 100 ms later, so the next tick falls
    // inside that window, while the roll is still going. The swing further down does the same with
    // 470 and 60 ms.
    wait(450);
    member->tumbling();
    player->increaseHP(-player->maxHP);
    wait(100);
    EXPECT_TRUE(member->isTumbling);
    ASSERT_TRUE(runUntil(*member, "Idle", 120));
    EXPECT_FALSE(member->isTumbling);

    // The player has to be up again before alignToTick(), which counts on a tick with a living
    // player and no enemy.
    player->increaseHP(player->maxHP);
    alignToTick(*member);
    player->increaseHP(-player->maxHP);
    wait(470);
    member->attack();
    wait(60);
    EXPECT_TRUE(member->isAttacking);
    ASSERT_TRUE(runUntil(*member, "Idle", 120));
    EXPECT_FALSE(member->isAttacking);
    member->attack(); // its swings were never cut short, so it swings again
    EXPECT_EQ(member->nowAnimationName, "Attack1");
}

} // namespace
} // namespace gametest
