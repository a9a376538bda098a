// Enemies on the manual clock over the real character clips: stats, decisions,
// blows, damage, knock-back, stun and a death that is reported once.

#include "FighterFixture.hpp"

#include "marrowick/node/BigEnemy.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"

#include "Marrowick.hpp"

#include <vector>

namespace gametest {
namespace {

using corvaneengine::CorvaneEngine;

// The 410 ms run as 25 frames of 16 ms, which reach 400, and a last step of 10 ms, so the tick at
// 400 has been handled on return.
class EnemyTest : public FighterTest {
protected:
    // Until just after the first decision tick (400 ms on the desktop).
    void untilFirstDecision() { wait(410); }
};

TEST_F(EnemyTest, StatsFollowTheLevelAndTheKind)
{
    struct Case {
        bool isArrowMan;
        bool isBig;
        double hp;
        double damage;
        int exp;
        int gold;
        double scale;
    };
    // All three are level 1. An archer does half the damage, while a big enemy has five times the
    // HP, experience and gold at the same damage: 90 becomes 450, 11 becomes 55 and 22 becomes
    // 110.
    const Case cases[] = {
        {false, false, 90, 10, 11, 22, 0.5},
        {true, false, 90, 5, 11, 22, 0.5},
        {false, true, 450, 10, 55, 110, 0.7},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Enemy> enemy;
        if (c.isBig) {
            enemy = std::make_shared<BigEnemy>(-200, GROUND_Y, rules::NameEntry{"Oda", "ja"}, 1);
        } else {
            enemy = std::make_shared<Enemy>(-200, GROUND_Y, rules::NameEntry{"Oda", "ja"}, 1, nullptr, c.isArrowMan);
        }
        EXPECT_EQ(enemy->maxHP, c.hp);
        EXPECT_EQ(enemy->hp, c.hp);
        EXPECT_EQ(enemy->damage, c.damage);
        EXPECT_EQ(enemy->exp, c.exp);
        EXPECT_EQ(enemy->gold, c.gold);
        EXPECT_EQ(enemy->symbol->getScaleY(), c.scale);
        EXPECT_EQ(enemy->hpGaugeBar->maxValue, c.hp);
        EXPECT_EQ(enemy->zIndex, 33);
        // Just one of the two attack clips is present, so code that looks up an attack clip has to
        // go by the kind of enemy.
        EXPECT_EQ(enemy->animationSymbols.count("AttackBow"), c.isArrowMan ? 1u : 0u);
        EXPECT_EQ(enemy->animationSymbols.count("Attack"), c.isArrowMan ? 0u : 1u);
    }
    const auto archer = std::make_shared<Enemy>(0, GROUND_Y + 10, rules::NameEntry{"Oda", "en"}, 5, nullptr, true);
    EXPECT_EQ(archer->animationSymbols.at("Idle")->find("Weapon")->getFrame(), 13); // the bow
    // Ten pixels below the ground line raises the z-index from 33 to 43, so an enemy standing
    // lower is drawn in front.
    EXPECT_EQ(archer->zIndex, 43);
}

TEST_F(EnemyTest, HitTakesAtLeastOneAndALethalHitIsReportedOnce)
{
    auto enemy = makeEnemy(900);
    // Damage is rounded up to whole points: 0.3 takes 1 and leaves 89, then 5.2 takes 6 and leaves
    // 83. The gauge shows the percentage as its frame, 83 / 90 being 92.2, hence 92.
    EXPECT_TRUE(enemy->hit(0.3, 0));
    EXPECT_EQ(enemy->hp, 89);
    EXPECT_TRUE(enemy->hit(5.2, 0));
    EXPECT_EQ(enemy->hp, 83);
    EXPECT_EQ(enemy->hpGaugeBar->symbol->getFrame(), 92);

    // Empties the list of plays, so that the counts below hold only the sounds of the lethal hit.
    takePlays();
    EXPECT_TRUE(enemy->hit(1000, 0));
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_EQ(enemy->nowAnimationName, "Dead");
    EXPECT_EQ(kills, std::vector<const Enemy*>{enemy.get()});
    // The kill callback set by makeEnemy takes the enemy out of the list through
    // Battle::dropEnemy. The local pointer keeps the object alive for the checks that follow.
    EXPECT_TRUE(Battle::enemies.empty());
    const auto plays = takePlays();
    EXPECT_EQ(countOf(plays, "humanDeathScream"), 1);
    // The prefix "humanDeath" also matches "humanDeathScream", so the screams are subtracted to
    // count the other death sound.
    EXPECT_EQ(countOf(plays, "humanDeath") - countOf(plays, "humanDeathScream"), 1);

    EXPECT_FALSE(enemy->hit(1000, 0)); // dead: nothing more happens
    EXPECT_FALSE(enemy->hit(1000, 0, true, true, 2000));
    EXPECT_EQ(kills.size(), 1u);
    // The body stays for about a second: still there after 990 ms, gone after 1010.
    wait(990);
    EXPECT_NE(enemy->symbol, nullptr);
    wait(20);
    EXPECT_EQ(enemy->symbol, nullptr);
}

TEST_F(EnemyTest, ABlowThatKillsSeveralRunsEachKillCallbackOnce)
{
    // Attack level 200 makes a single blow lethal to each level 1 enemy in reach. The one at 1100
    // is 500 px away and must survive.
    auto skeleton = makePlayer(600, 200);
    std::vector<std::shared_ptr<Enemy>> crowd = {makeEnemy(660), makeEnemy(700), makeEnemy(740)};
    auto far = makeEnemy(1100);
    Marrowick::playerSkeleton.reset(); // the crowd stands still
    skeleton->attack();
    ASSERT_TRUE(runUntil(*skeleton, "Idle"));
    // The callbacks come in the order in which the enemies were added to the battle.
    EXPECT_EQ(kills, (std::vector<const Enemy*>{crowd[0].get(), crowd[1].get(), crowd[2].get()}));
    EXPECT_EQ(Battle::enemies, std::vector<std::shared_ptr<Enemy>>{far});

    skeleton->attack(); // the bodies still lie there: they are not struck again
    ASSERT_TRUE(runUntil(*skeleton, "Idle"));
    EXPECT_EQ(kills.size(), 3u);
    wait(1000);
    for (const auto& body : crowd) {
        EXPECT_EQ(body->symbol, nullptr);
    }
}

TEST_F(EnemyTest, KnockBackMovesAwayWithoutTurningForATenthOfASecond)
{
    struct Case {
        double attackerX;
        double thrustSpeed;
        double expectedX;
    };
    // The enemy stands at 700; the same x pushes it right.
    const Case cases[] = {{640, 100, 710}, {760, 100, 690}, {700, 100, 710}, {640, 2000, 900}};
    for (const Case& c : cases) {
        Battle::init();
        auto enemy = makeEnemy(700, 50);
        EXPECT_TRUE(enemy->hit(1, c.attackerX, true, false, c.thrustSpeed));
        wait(200);
        // The tolerance is 20 ms of travel, 2 px at speed 100 and 40 px at 2000, because 100 ms is
        // not a whole number of 16 ms frames.
        EXPECT_NEAR(enemy->symbol->getX(), c.expectedX, c.thrustSpeed / 50) << c.attackerX << " " << c.thrustSpeed;
        // A positive x scale means facing right, also for the enemy that is pushed left.
        EXPECT_GT(enemy->symbol->getScaleX(), 0);
        EXPECT_FALSE(enemy->checkIsMoving());
        enemy->remove();
    }
}

TEST_F(EnemyTest, StunBlocksRunAndAttackAndASecondStunEndsOnTheFirstTimer)
{
    auto enemy = makeEnemy(700, 50);
    enemy->attack();
    EXPECT_TRUE(enemy->isAttacking);
    EXPECT_TRUE(enemy->hit(1, 600, true, true, 2000));
    EXPECT_TRUE(enemy->isStuning);
    EXPECT_FALSE(enemy->isAttacking); // the swing is cut off
    EXPECT_EQ(enemy->nowAnimationName, "Idle");
    ASSERT_EQ(enemy->childNodes.size(), 2u); // the label and the stun mark inside the enemy
    wait(500);
    // Hit again half-way through the first stun. If this restarted the timer, the stun would last
    // until 1500 ms.
    EXPECT_TRUE(enemy->hit(1, 600, true, true, 2000));
    enemy->runLeft();
    enemy->attack();
    EXPECT_FALSE(enemy->checkIsMovingLeft());
    EXPECT_TRUE(enemy->checkIsMovingRight()); // still knocked back
    EXPECT_FALSE(enemy->isAttacking);
    // This makes 990 ms since the first stun, and the next wait passes 1000.
    wait(490);
    EXPECT_TRUE(enemy->isStuning);
    wait(30);
    EXPECT_FALSE(enemy->isStuning); // one second after the first stun
    enemy->runLeft();
    EXPECT_TRUE(enemy->checkIsMovingLeft());
    // Running left mirrors the whole enemy, so the label inside it is mirrored once more to stay
    // readable.
    EXPECT_LT(enemy->infoNode->symbol->getScaleX(), 0); // the label reads the right way round
}

TEST_F(EnemyTest, DecisionsApproachBackOffAndPreferThePlayer)
{
    enum class Move { LEFT, RIGHT, ATTACK, STAND };
    struct Case {
        const char* what;
        double playerX; // the enemy stands at 600, facing right
        double memberX; // 0: no mercenary
        Move expected;
    };
    // At exactly 100 px the enemy still approaches, below that it backs off from a target behind
    // it. With the player at 300 and a mercenary at 900 both are 300 px away, and the player wins.
    // In the last case the player is nearer, 50 px against 100, but behind, so the mercenary ahead
    // is struck.
    const Case cases[] = {
        {"exactly 100 px behind: approach", 500, 0, Move::LEFT},
        {"99.9 px behind: back off", 500.1, 0, Move::RIGHT},
        {"far ahead: approach", 1000, 0, Move::RIGHT},
        {"player in reach ahead", 700, 0, Move::ATTACK},
        {"a tie goes to the player", 300, 900, Move::LEFT},
        {"a nearer mercenary is chased", 200, 900, Move::RIGHT},
        {"a mercenary in reach is struck first", 550, 700, Move::ATTACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = makePlayer(c.playerX);
        if (c.memberX != 0) {
            makeMember(c.memberX);
        }
        auto enemy = makeEnemy(600, 50);
        untilFirstDecision();
        // STAND is expected by no case, so an enemy that makes no decision fails the check.
        Move move = Move::STAND;
        if (enemy->isAttacking) {
            move = Move::ATTACK;
        } else if (enemy->checkIsMovingLeft()) {
            move = Move::LEFT;
        } else if (enemy->checkIsMovingRight()) {
            move = Move::RIGHT;
        }
        EXPECT_EQ(move, c.expected);
        if (move == Move::LEFT || move == Move::RIGHT) {
            EXPECT_EQ(enemy->nowAnimationName, "Run");
        }
        // Fighters left over from one case could be taken as targets in the next.
        enemy->remove();
        Battle::init();
        Marrowick::clearPlayerNodes();
    }
}

TEST_F(EnemyTest, EnemiesStandWhileThePlayerIsDownOrAbsent)
{
    auto enemy = makeEnemy(900, 50);
    untilFirstDecision(); // no player yet
    EXPECT_FALSE(enemy->checkIsMoving());
    EXPECT_EQ(enemy->nowAnimationName, "Idle");

    auto player = makePlayer(300);
    wait(400);
    EXPECT_TRUE(enemy->checkIsMovingLeft());

    // In reach, the enemy swings; the player goes down before the blow: the blow is cut off.
    enemy->stop();
    // Puts the enemy 100 px to the left of the player and facing right, the distance at which it
    // attacks.
    enemy->symbol->setX(200);
    enemy->symbol->setScaleX(0.5);
    player->increaseHP(1000);
    const double full = player->hp;
    enemy->attack();
    // HP is set directly, so the player's own animation does not change. The enemy has to notice
    // the zero by itself.
    player->hp = 0;
    wait(400);
    EXPECT_FALSE(enemy->isAttacking);
    EXPECT_EQ(enemy->nowAnimationName, "Idle");
    // HP alone does not bring the enemies back: they also wait for the "Revival" clip to end.
    player->hp = full;
    player->revival(1, 0, 0);
    wait(400);
    EXPECT_EQ(enemy->nowAnimationName, "Idle"); // still "Revival": the enemies wait
    ASSERT_TRUE(runUntil(*player, "Idle"));
    wait(400);
    EXPECT_TRUE(enemy->isAttacking); // back to the fight

    Marrowick::clearPlayerNodes(); // the player is gone
    wait(400);
    EXPECT_FALSE(enemy->isAttacking);
    EXPECT_FALSE(enemy->checkIsMoving());
}

TEST_F(EnemyTest, ABlowHurtsThePlayerAndMercenariesInReach)
{
    // Seen from the enemy at 600, the player is 100 px and the first mercenary 120 px ahead, while
    // the second is 200 px behind and out of reach.
    auto player = makePlayer(700);
    auto member = makeMember(720);
    auto behind = makeMember(400);
    auto enemy = makeEnemy(600, 1);
    player->increaseHP(1000);
    const double playerHp = player->hp;
    const double memberHp = member->hp;
    const double behindHp = behind->hp;
    untilFirstDecision();
    ASSERT_TRUE(enemy->isAttacking);
    // Set only once the swing has begun, so the enemy has already chosen to attack and the blow
    // itself meets a tumbling player.
    player->isTumbling = true; // the player's hit does not count; the mercenary's does
    // Stops with the swing, so that only this one blow is judged. The limit of 30 frames, 480 ms,
    // keeps the loop from running on.
    for (int i = 0; i < 30 && enemy->isAttacking; ++i) {
        frame();
    }
    EXPECT_EQ(player->hp, playerHp);
    EXPECT_LT(member->hp, memberHp);
    EXPECT_EQ(behind->hp, behindHp);
}

} // namespace
} // namespace gametest
