// The battle on the built art: its HUD and controls, skill slots, spawning,
// kills and rewards, the anti-macro counter, and what its close takes along.

#include "BattleFixture.hpp"

#include "marrowick/GameStore.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/BattleOptionPanel.hpp"
#include "marrowick/node/BigEnemy.hpp"
#include "marrowick/node/Enemy.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"

#include "Marrowick.hpp"
#include "platform/InputEvent.hpp"
#include "support/StageTaps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using gametest::TestSkeleton;

// The text is reached in two steps, holder clip first and text field second. A missing holder
// gives "(no LabelGold)" or the like instead of a null pointer, so the comparison in the test
// fails with the name of what is absent. The field itself must exist in the holder.
std::string heldText(const corvaneengine::Node& node, const std::string& holder, const std::string& field)
{
    const auto child = node.symbol->find(holder);
    return child ? child->findText(field)->getContent() : "(no " + holder + ")";
}

// A slot is two store entries, its type and the key of the skill within that type. The tests write
// them before startBattle, because the slots take their content when the battle is built.
void storeSlot(int slot, const std::string& type, int key)
{
    corvaneengine::Store store(GameStore::NAME);
    store.save(GameStore::skillSlotKey(slot, "Type"), type);
    store.save(GameStore::skillSlotKey(slot, "Key"), key);
}

// The helpers end enemies by a blow of 1e9, far more than the low-level enemies here can take.
// ASSERT_TRUE inside kill leaves only kill itself: the calling test is marked as failed but runs
// on.
class BattleSceneTest : public gametest::BattleTest {
protected:
    // Kills an enemy by a blow, as any attacker would.
    static void kill(const std::shared_ptr<Enemy>& enemy) { ASSERT_TRUE(enemy->hit(1e9, enemy->symbol->getX())); }
    // The levels of the enemies spawned within ms, killing each as it comes so that no cap stops them.
    std::vector<int> spawnLevelsWithin(std::int64_t ms)
    {
        // Time moves in frames of 16 ms, so a span that is no multiple of 16 is rounded up to the
        // next whole frame.
        std::vector<int> levels;
        for (std::int64_t at = 0; at < ms; at += 16) {
            frame();
            // The loop walks a copy, since a kill takes the enemy out of Battle::enemies and would
            // invalidate an iterator over the live list.
            for (const auto& enemy : std::vector(Battle::enemies)) {
                levels.push_back(enemy->level);
                kill(enemy);
            }
        }
        return levels;
    }
};

TEST_F(BattleSceneTest, TheRevivalComesFirstThenTheHudInItsOrderAndTheMusic)
{
    // constructBattle stops before the revival is over, whereas startBattle is used where the HUD
    // must be up. The null gold and hpBar below show that the HUD waits for the animation.
    auto battle = constructBattle();
    EXPECT_EQ(player->nowAnimationName, "Revival");
    ASSERT_TRUE(Battle::bgm);
    EXPECT_TRUE(Battle::bgm->isLoop);
    EXPECT_FALSE(battle->gold);
    EXPECT_FALSE(Battle::hpBar);
    EXPECT_EQ(countOf(takePlays(), "skeletonAssembly"), 1);

    // The 600 frames, 9.6 s at 16 ms each, are a bound: a revival that does not end fails at the
    // assertion below instead of hanging the test.
    for (int i = 0; i < 600 && !battle->gold; ++i) {
        frame();
    }
    ASSERT_TRUE(battle->gold);
    ASSERT_TRUE(Battle::hpBar);
    // The order of this array is the expected order on the screen. Other nodes may stand between
    // these, as positions are compared only with the one before.
    const std::shared_ptr<corvaneengine::Node> hud[] = {
        battle->gold,           Battle::hpBar,           battle->killNode,      battle->optionButton,
        battle->moveLeftButton, battle->moveRightButton, battle->attackButton,  battle->skill1Button,
        battle->skill2Button,   battle->skill3Button,    battle->tumblingButton};
    const auto& onStage = CorvaneEngine::screen->childNodes;
    std::size_t previous = 0;
    for (std::size_t i = 0; i < std::size(hud); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(hud[i]);
        EXPECT_EQ(hud[i]->zIndex, Battle::UI_Z_INDEX);
        const auto at = std::find(onStage.begin(), onStage.end(), hud[i]);
        ASSERT_NE(at, onStage.end());
        // The first node has no predecessor, and with previous still 0 the check would fail if
        // gold stood at position 0.
        if (i > 0) {
            EXPECT_GT(static_cast<std::size_t>(at - onStage.begin()), previous);
        }
        previous = static_cast<std::size_t>(at - onStage.begin());
    }
    EXPECT_EQ(heldText(*battle->gold, "LabelGold", "Gold"), "0");
    EXPECT_EQ(heldText(*battle->killNode, "LabelIngameKill", "StatusAttPoint"), "0 Kill");
    EXPECT_EQ(heldText(*Battle::hpBar, "LabelIngameCurrentHp", "StatusAttPoint"),
              std::to_string(static_cast<long long>(player->maxHP)));
    EXPECT_EQ(Battle::hpGaugeBar->maxValue, player->maxHP);
}

TEST_F(BattleSceneTest, EnemiesComeEveryTwoSecondsFromTwoBelowThePlayersLevelAndRiseEveryFiveSpawns)
{
    struct Case {
        int playerLevel;
        int firstLevel;
    };
    // Two below the player's level, but at least 1: level 1 would give -1 and is raised to 1,
    // level 3 gives exactly 1, and level 10 gives 8.
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{10, 8}}) {
        SCOPED_TRACE(c.playerLevel);
        Marrowick::playerSkeletonData = makeRecord(c.playerLevel);
        auto battle = startBattle();
        wait(1990);
        EXPECT_TRUE(Battle::enemies.empty()) << "the first spawn comes 2 s after the HUD";
        // These 22 s follow the 1.99 s already waited, so the window holds the spawns at 2, 4 and
        // so on to 22 s, eleven in all, and ends just before the twelfth at 24 s.
        const std::vector<int> levels = spawnLevelsWithin(2 * 11 * 1000);
        const int l = c.firstLevel;
        // For a player at level 10 this reads 8 five times, 9 five times, then 10 for the
        // eleventh.
        EXPECT_EQ(levels, (std::vector<int>{l, l, l, l, l, l + 1, l + 1, l + 1, l + 1, l + 1, l + 2}));
        EXPECT_EQ(battle->enemyCount, 11);
        toLobby();
    }
}

TEST_F(BattleSceneTest, TheLevelStepGrowsToTenAtTheHundredthSpawnAndToAHundredAtTheTwoHundredth)
{
    struct Case {
        int spawnedBefore;
        int stepAfterFive;
    };
    // The fifth spawn after the start value decides the step: 90 reaches 95 and still adds 1, 95
    // reaches 100 and adds 10, 190 reaches 195 and adds 10, 195 reaches 200 and adds 100.
    for (const Case c : {Case{90, 1}, Case{95, 10}, Case{190, 10}, Case{195, 100}}) {
        SCOPED_TRACE(c.spawnedBefore);
        auto battle = startBattle();
        // The counter is moved before the first spawn is due, which saves playing through up to
        // 195 spawns.
        battle->enemyCount = c.spawnedBefore;
        // Six spawns fall at 2 to 12 s. The extra 100 ms leaves room for rounding and stays well
        // short of the seventh at 14 s.
        const std::vector<int> levels = spawnLevelsWithin(2 * 6 * 1000 + 100);
        ASSERT_EQ(levels.size(), 6u);
        // Index 4 is the fifth spawn, the last at the old level, and index 5 the first at the new
        // one.
        EXPECT_EQ(levels[5] - levels[4], c.stepAfterFive);
        toLobby();
    }
}

TEST_F(BattleSceneTest, AtTheCapOfTheSystemNoEnemyIsMadeAndTheLevelWaits)
{
    struct Case {
        const char* osName;
        bool isLiteMode;
        int cap;
    };
    // Lite mode decides before the system does: both systems come down to 6 with it, though they
    // differ without it.
    for (const Case c :
         {Case{"Linux", false, 10}, Case{"Android", false, 8}, Case{"Linux", true, 6}, Case{"Android", true, 6}}) {
        SCOPED_TRACE(std::string(c.osName) + (c.isLiteMode ? " lite" : ""));
        CorvaneEngine::osName = c.osName;
        CorvaneEngine::isLiteMode = c.isLiteMode;
        EXPECT_EQ(Battle::enemyCap(), c.cap);
        auto battle = startBattle();
        // For a cap of 10 this is 26.1 s, thirteen spawn times, of which the last three find the
        // field full. enemyCount must stay at 10, so a spawn that is held back is not counted.
        wait(2000 * (c.cap + 3) + 100);
        EXPECT_EQ(static_cast<int>(Battle::enemies.size()), c.cap);
        EXPECT_EQ(battle->enemyCount, c.cap);

        // One free place is filled at the next spawn time and the count goes on from the cap: the
        // new enemy is number 11, 9 or 7 for caps of 10, 8 and 6, hence level 3 for the first and
        // 2 for the others.
        kill(Battle::enemies.front());
        wait(2000);
        EXPECT_EQ(battle->enemyCount, c.cap + 1);
        // Spawns 6 to 10 come at the second level, whatever waited between them.
        EXPECT_EQ(Battle::enemies.back()->level, c.cap + 1 <= 10 ? 2 : 3);
        toLobby();
    }
    // Both settings are static and outlive the battle, so the values of the last case, Android in
    // lite mode, are undone here.
    CorvaneEngine::osName = "Linux";
    CorvaneEngine::isLiteMode = false;
}

TEST_F(BattleSceneTest, EveryNinthEnemyIsAnArcherAndEveryThirtiethBigButNeverBoth)
{
    auto battle = startBattle();
    std::vector<int> archers;
    std::vector<int> bigOnes;
    // 90 is the first number that both 9 and 30 divide, so 180 spawns meet the clash twice. The
    // big enemy wins it: 90 and 180 stand in the list of big ones and are missing from the
    // archers, which leaves 18 of the 20 multiples of 9.
    for (int n = 1; n <= 180; ++n) {
        battle->createEnemy(1);
        const auto enemy = Battle::enemies.back();
        if (std::dynamic_pointer_cast<BigEnemy>(enemy)) {
            bigOnes.push_back(n);
            EXPECT_FALSE(enemy->isArrowMan);
        } else if (enemy->isArrowMan) {
            archers.push_back(n);
        }
        // Outside the stage on either side, spread about the ground line.
        EXPECT_TRUE(enemy->symbol->getX() == 640.35 - 800 || enemy->symbol->getX() == 640.35 + 800);
        // The offset from the ground line is half open: -25 can occur, +25 cannot.
        EXPECT_GE(enemy->symbol->getY(), gametest::GROUND_Y - 25);
        EXPECT_LT(enemy->symbol->getY(), gametest::GROUND_Y + 25);
        kill(enemy);
    }
    EXPECT_EQ(bigOnes, (std::vector<int>{30, 60, 90, 120, 150, 180}));
    const std::vector<int> expectedArchers = {9,  18,  27,  36,  45,  54,  63,  72,  81,
                                              99, 108, 117, 126, 135, 144, 153, 162, 171};
    EXPECT_EQ(archers, expectedArchers);
}

TEST_F(BattleSceneTest, EachKillCountsOnTheLabelAndAddsExperienceAndGoldWithTheEquippedPassives)
{
    struct Case {
        const char* name;
        int passive1Level; // 5 % a level
        int passive2Level;
        bool isEquipped;
        std::int64_t expPerKill; // a level-1 enemy: 11 experience, 22 gold
        std::int64_t goldPerKill;
    };
    // The first case equips both passives at level 0, so an equipped skill that was not learned
    // must add nothing. The last one has the levels but no slots.
    const Case cases[] = {
        {"no passives", 0, 0, true, 11, 22},
        {"passive 1 at 10 %: 11 + ceil(1.1)", 2, 0, true, 13, 22},
        {"passive 2 at 5 %: 22 + ceil(1.1)", 0, 1, true, 11, 24},
        {"learned but not equipped", 2, 1, false, 11, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rules::SkeletonRecord record = makeRecord();
        record.skillLevels.passive1 = c.passive1Level;
        record.skillLevels.passive2 = c.passive2Level;
        Marrowick::playerSkeletonData = record;
        corvaneengine::Store store(GameStore::NAME);
        // The store keeps its entries from one case to the next. Without this the last case would
        // still find the passives equipped by the ones before.
        for (int slot = 1; slot <= 3; ++slot) {
            store.remove(GameStore::skillSlotKey(slot, "Type"));
            store.remove(GameStore::skillSlotKey(slot, "Key"));
        }
        if (c.isEquipped) {
            storeSlot(2, "Passive", 1);
            storeSlot(3, "Passive", 2);
        }
        auto battle = startBattle();
        const char* labels[] = {"1 Kill", "2 Kills", "3 Kills"};
        for (int kills = 1; kills <= 3; ++kills) {
            battle->createEnemy(1);
            kill(Battle::enemies.back());
            EXPECT_EQ(heldText(*battle->killNode, "LabelIngameKill", "StatusAttPoint"), labels[kills - 1]);
            EXPECT_EQ(battle->killCount, kills);
        }
        // The bonus is rounded up at each kill, not on the sum. At 10 % three kills give 3 * (11 +
        // 2) = 39, where rounding once at the end would give 33 + ceil(3.3) = 37.
        EXPECT_EQ(battle->rewardExp, 3 * c.expPerKill);
        EXPECT_EQ(battle->rewardGold, 3 * c.goldPerKill);
        EXPECT_EQ(heldText(*battle->gold, "LabelGold", "Gold"), std::to_string(3 * c.goldPerKill));
        EXPECT_TRUE(Battle::enemies.empty());
        toLobby();
    }
}

TEST_F(BattleSceneTest, TwoTouchStartsOnAMoveButtonUnder300MsApartMakeARollAndTheRunGoesOn)
{
    struct Case {
        std::int64_t apartMs;
        bool isRoll;
    };
    // The limit is strict: 299 ms apart is a roll, 300 ms is not.
    for (const Case c : {Case{299, true}, Case{300, false}}) {
        SCOPED_TRACE(c.apartMs);
        auto battle = startBattle();
        frames(40); // the roll lock of an earlier case is open again
        const platform::Point left = pointOn("BtnIngameMoveLeft");
        press(left);
        EXPECT_EQ(player->nowAnimationName, "Run");
        release(left, 40);
        EXPECT_EQ(player->nowAnimationName, "Idle") << "the touch's end stops the run";
        // The interval runs from touch start to touch start. The release came 40 ms after the
        // first press, so 259 ms more make 299, and 260 make 300.
        press(left, c.apartMs - 40);
        EXPECT_EQ(player->isTumbling, c.isRoll);
        EXPECT_TRUE(player->isRunningLeft) << "the run goes on after the roll";
        release(left, 16);
        toLobby();
    }
}

TEST_F(BattleSceneTest, KeysDriveTheSkeletonAndAnInputMethodShowsOneAlertAtATime)
{
    startBattle();
    runtime->keyDown(platform::KeyCode::RIGHT);
    frame();
    EXPECT_TRUE(player->isRunningRight);
    EXPECT_EQ(player->nowAnimationName, "Run");
    runtime->keyUp(platform::KeyCode::RIGHT);
    frame();
    EXPECT_FALSE(player->isRunningRight);
    EXPECT_EQ(player->nowAnimationName, "Idle");

    runtime->keyDown('A');
    frame();
    // Either sign of the attack is accepted, the flag or the animation.
    EXPECT_TRUE(player->isAttacking || player->nowAnimationName == "Attack1");
    runtime->keyUp('A');
    frames(60);

    // Empty slots: F, D and S do nothing.
    takePlays();
    // The sounds were emptied just before, so the count below covers these three keys alone.
    // Unlike a tap on an empty slot, a key for one plays no sound.
    for (std::uint32_t key : {'F', 'D', 'S'}) {
        runtime->keyDown(key);
        runtime->keyUp(key);
    }
    frame();
    EXPECT_TRUE(player->uses.empty());
    EXPECT_EQ(countOf(takePlays(), "clickUnselected"), 0);

    // Key code 229 is what an input method sends in place of the real key. Two presses before the
    // next frame must still give a single alert.
    runtime->keyDown(229);
    runtime->keyUp(229);
    runtime->keyDown(229);
    runtime->keyUp(229);
    frame();
    ASSERT_EQ(onScreen<Alert>().size(), 1u);
    // The alert gets time to open before it is tapped and time to leave afterwards, so the single
    // alert counted at the end is a new one.
    frames(30);
    tapAt(pointOn("McPopupAlertContents/BtnPopupOk"));
    frames(30);
    runtime->keyDown(229);
    frame();
    EXPECT_EQ(onScreen<Alert>().size(), 1u) << "the OK allows the next one";
}

TEST_F(BattleSceneTest, ASkillSlotShowsItsIconAndCountsItsCoolDownOnItsOwnTimer)
{
    rules::SkeletonRecord record = makeRecord();
    record.skillLevels.active1 = 10; // a cool-down of ceil(10 - 10 / 2) = 5 s
    Marrowick::playerSkeletonData = record;
    storeSlot(1, "Active", 1);
    auto battle = startBattle();
    const auto& slot = battle->skill1Button;
    // Both lambdas look the art up anew at each call, so they read the present state and not one
    // kept from before the press.
    const auto veil = [&] { return slot->symbol->find("ImgSkillInactive"); };
    const auto coolTime = [&] { return slot->symbol->findText("CoolTime")->getContent(); };

    EXPECT_TRUE(slot->checkIsActive());
    ASSERT_FALSE(slot->childNodes.empty());
    const auto icon = slot->childNodes.front();
    EXPECT_EQ(icon->symbol->name, "BtnSkillActive1");
    EXPECT_EQ(slot->symbol->clip->childAt(0), icon->symbol->clip) << "the icon lies beneath the slot's art";
    ASSERT_TRUE(veil());
    EXPECT_FALSE(veil()->checkIsShowing());
    EXPECT_EQ(coolTime(), "");

    wait(300); // between two ticks of the slot's timer
    takePlays();
    press(pointOf(*slot));
    release(pointOf(*slot));
    ASSERT_EQ(player->uses, (std::vector<TestSkeleton::Use>{{"Active", 1, 10}}));
    EXPECT_TRUE(veil()->checkIsShowing());
    EXPECT_EQ(coolTime(), "5");

    // The key takes the same way as the tap, so the cool-down started by touch holds it back too.
    // The refusal has its own sound and does not reach the skeleton.
    runtime->keyDown('F');
    runtime->keyUp('F');
    frame();
    EXPECT_EQ(player->uses.size(), 1u) << "no use during the cool-down";
    EXPECT_EQ(countOf(takePlays(), "skillOnCooldownYet"), 1);

    // The press came 300 ms past a tick, so each wait ends clear of the next one and covers a
    // fixed number of ticks: one to 4, three more to 1, one more to the end.
    wait(1000);
    EXPECT_EQ(coolTime(), "4");
    wait(3000);
    EXPECT_EQ(coolTime(), "1");
    wait(1000);
    EXPECT_FALSE(veil()->checkIsShowing());
    EXPECT_EQ(coolTime(), "");
    EXPECT_EQ(countOf(takePlays(), "skillCooldownOver"), 1);

    // A skeleton that is not free to act starts no cool-down.
    player->isFreeToAct = false;
    runtime->keyDown('F');
    runtime->keyUp('F');
    frame();
    // The skeleton was asked, hence the second recorded use, but it declined. The cool-down must
    // depend on its answer and not on the key press.
    EXPECT_EQ(player->uses.size(), 2u);
    EXPECT_FALSE(veil()->checkIsShowing());
}

TEST_F(BattleSceneTest, EmptyAndPassiveSlotsUseNoSkill)
{
    // Slot 2 is complete but passive, slot 3 has a type without a key, and slot 1 has nothing. The
    // last two both count as empty.
    storeSlot(2, "Passive", 3);
    corvaneengine::Store(GameStore::NAME).save(GameStore::skillSlotKey(3, "Type"), "Active"); // no key
    auto battle = startBattle();
    EXPECT_FALSE(battle->skill1Button->checkIsActive());
    EXPECT_TRUE(battle->skill2Button->checkIsActive());
    EXPECT_FALSE(battle->skill3Button->checkIsActive());

    takePlays();
    for (const auto& slot : {battle->skill1Button, battle->skill2Button, battle->skill3Button}) {
        press(pointOf(*slot));
        release(pointOf(*slot));
    }
    EXPECT_TRUE(player->uses.empty());
    // Three taps give two sounds, which fits the two slots that are not active.
    EXPECT_EQ(countOf(takePlays(), "clickUnselected"), 2);
}

TEST_F(BattleSceneTest, TouchEndsInsideTheWatchedRegionAreReportedEveryTenthAcrossBattles)
{
    startBattle();
    const platform::Point edge{510, 630};
    release(edge);
    EXPECT_EQ(Battle::macroCheckTouchendCount, 0) << "the bounds are not inside";
    // Touch ends without a touch start are enough, since the counter watches ends alone. Nine of
    // them stay one short of a report.
    for (int i = 1; i <= 9; ++i) {
        release({640, 630});
    }
    EXPECT_EQ(Battle::macroCheckTouchendCount, 9);
    EXPECT_TRUE(requestsTo(Battle::SAVE_MACRO_CHECK_PATH).empty());
    release({640, 630});
    auto reports = requestsTo(Battle::SAVE_MACRO_CHECK_PATH);
    ASSERT_EQ(reports.size(), 1u);
    const protocol::FormFields fields = openedFields(reports[0]);
    EXPECT_EQ(fields.get("skeletonId"), "41");
    EXPECT_EQ(fields.get("secureKey"), SECURE_KEY);
    // The report carries the running total, not the number since the last report: 10 here and 20
    // in the second one.
    EXPECT_EQ(fields.get("macroCheckTouchendCount"), "10");
    // A failed report neither resets the count nor is sent again: the next request comes at 20.
    server.fail(reports[0]);
    frame();

    corvaneengine::Scene::create<gametest::TestLobby>();
    release({640, 630});
    EXPECT_EQ(Battle::macroCheckTouchendCount, 10) << "the lobby counts nothing";
    startBattle();
    for (int i = 0; i < 10; ++i) {
        release({700, 600});
    }
    reports = requestsTo(Battle::SAVE_MACRO_CHECK_PATH);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(openedFields(reports[1]).get("macroCheckTouchendCount"), "20");
}

TEST_F(BattleSceneTest, CloseTakesTheHudEnemiesSpawningMusicAndEveryHandlerOnTheScreen)
{
    // The test holds its own pointers to the battle and one enemy, so that their members can still
    // be read after the scene has let go of them.
    auto battle = startBattle();
    // The spawns at 2 and 4 s have come, the one at 6 s has not.
    wait(4100);
    ASSERT_EQ(Battle::enemies.size(), 2u);
    const auto enemy = Battle::enemies.front();
    const platform::Point left = pointOn("BtnIngameMoveLeft");
    press(left); // its touch end is still awaited when the battle closes
    // Two panels are opened because a close that removed only the first one found would pass with
    // a single panel.
    openOptionPanel();
    openOptionPanel();
    ASSERT_EQ(onScreen<BattleOptionPanel>().size(), 2u);

    corvaneengine::Scene::create<gametest::TestLobby>();
    EXPECT_TRUE(Battle::enemies.empty());
    EXPECT_FALSE(enemy->symbol);
    EXPECT_FALSE(Battle::hpBar);
    EXPECT_FALSE(Battle::hpGaugeBar);
    EXPECT_FALSE(Battle::bgm);
    EXPECT_FALSE(battle->gold);
    EXPECT_FALSE(battle->createEnemyTimer);
    EXPECT_EQ(battle->killCount, 0);
    EXPECT_TRUE(onScreen<BattleOptionPanel>().empty()) << "a panel of a closed battle could give it up";
    for (const char* name : {"McIngameGetGold", "McIngameHpBar", "McIngameKill", "BtnLobbyOption", "BtnIngameMoveLeft",
                             "BtnIngameMoveRight", "BtnIngameAttack", "BtnSkillSlot", "BtnIngameTumbling"}) {
        std::string error;
        EXPECT_FALSE(findStageTarget(runtime->stage(), name, error)) << name;
    }
    EXPECT_TRUE(player->symbol) << "the skeleton stays for the lobby";

    // The skeleton runs on before the awaited touch end arrives. If the battle's handler were
    // still on the screen, the release would stop the run.
    player->runRight();
    frame();
    release(left);
    EXPECT_TRUE(player->isRunningRight) << "a touch end awaited by the battle stops nothing in the lobby";
    runtime->keyDown(platform::KeyCode::LEFT);
    frame();
    EXPECT_FALSE(player->isRunningLeft);
    release({640, 630});
    EXPECT_EQ(Battle::macroCheckTouchendCount, 0);
    // Three spawn intervals pass, enough for a timer that survived the close to show itself.
    wait(6000);
    EXPECT_TRUE(Battle::enemies.empty());
    EXPECT_FALSE(runtime->stage().hasListeners(platform::EventType::KEY_DOWN));
}

} // namespace
