// Arrows of the player and of the archers: one target at most, an end after
// 2 s, and no arrow outliving its battle. Also the work an actor starts from its
// construction.

#include "FighterFixture.hpp"

#include "marrowick/node/EnemyArrow.hpp"
#include "marrowick/node/SkeletonArrow.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Scene.hpp"

#include "Marrowick.hpp"

namespace gametest {
namespace {

using corvaneengine::CorvaneEngine;

class ArrowTest : public FighterTest {
protected:
    // A bowman that is not the player, so that enemies stand still around it.
    std::shared_ptr<Skeleton> makeBowman(double x)
    {
        auto bowman = makePlayer(x);
        Marrowick::playerSkeleton.reset();
        bowman->setSkins({0, 0, 11, 0});
        return bowman;
    }
};

TEST_F(ArrowTest, OneShotLeavesOnFrameNineAndStrikesOnlyTheFirstEnemy)
{
    auto bowman = makeBowman(500);
    auto first = makeEnemy(760, 50);
    auto second = makeEnemy(790, 50);
    const double hp = first->hp;
    takePlays();
    bowman->attack();
    EXPECT_EQ(bowman->nowAnimationName, "AttackBow");
    EXPECT_EQ(countOf(takePlays(), "shootArrow"), 1);
    const auto& clip = bowman->animationSymbols.at("AttackBow");
    while (clip->getFrame() < 8) {
        frame();
    }
    EXPECT_TRUE(Battle::arrows.empty());
    bowman->attack(); // refused until the shot ends
    frame();
    ASSERT_EQ(clip->getFrame(), 9);
    ASSERT_EQ(Battle::arrows.size(), 1u);
    EXPECT_FALSE(bowman->isAttacking);
    const auto arrow = Battle::arrows.front();
    EXPECT_EQ(arrow->zIndex, 33 - 45);
    bowman->attack();
    EXPECT_EQ(bowman->nowAnimationName, "AttackBow");

    for (int i = 0; i < 60 && arrow->symbol; ++i) {
        frame();
    }
    EXPECT_EQ(arrow->symbol, nullptr);
    EXPECT_LT(first->hp, hp);
    EXPECT_EQ(second->hp, hp);
    EXPECT_TRUE(Battle::arrows.empty());
    EXPECT_EQ(countOf(takePlays(), "humanArrowHit"), 1);
    ASSERT_TRUE(runUntil(*bowman, "Idle"));
    bowman->attack(); // a new shot once the last one ended
    EXPECT_EQ(bowman->nowAnimationName, "AttackBow");
}

TEST_F(ArrowTest, AnArrowThatMeetsNothingIsGoneAfterTwoSeconds)
{
    auto arrow = std::make_shared<SkeletonArrow>(640, GROUND_Y - 45, true, 10);
    EXPECT_TRUE(Battle::arrows.empty()); // listed once attached
    arrow->appendTo(CorvaneEngine::screen);
    EXPECT_LT(arrow->symbol->getScaleX(), 0);
    wait(1990);
    ASSERT_NE(arrow->symbol, nullptr);
    EXPECT_NEAR(arrow->symbol->getX(), 640 - 800 * 1.99, 20);
    EXPECT_EQ(Battle::arrows.size(), 1u);
    wait(20);
    EXPECT_EQ(arrow->symbol, nullptr);
    EXPECT_TRUE(Battle::arrows.empty());
}

TEST_F(ArrowTest, AnEnemyArrowFliesPastARefusingPlayerToAMercenaryEvenAfterItsShooterDied)
{
    auto player = makePlayer(600);
    auto member = makeMember(800);
    player->isBackDashing = true;
    const double playerHp = player->hp;
    const double memberHp = member->hp;
    auto archer = makeEnemy(300, 1, true); // shoots at once, the way it faces (right)
    for (int i = 0; i < 30 && Battle::arrows.empty(); ++i) {
        frame();
    }
    ASSERT_EQ(Battle::arrows.size(), 1u);
    const auto arrow = std::dynamic_pointer_cast<EnemyArrow>(Battle::arrows.front());
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->damage, 5);
    EXPECT_TRUE(archer->hit(1000, 0));
    takePlays();
    for (int i = 0; i < 60 && arrow->symbol; ++i) {
        frame();
    }
    EXPECT_EQ(arrow->symbol, nullptr);
    EXPECT_EQ(player->hp, playerHp);
    EXPECT_LT(member->hp, memberHp);
    EXPECT_EQ(countOf(takePlays(), "skeletonArrowHit"), 1);
}

TEST_F(ArrowTest, ClosingTheBattleEndsItsArrowsAndEnemies)
{
    auto player = makePlayer(600);
    auto battle = corvaneengine::Scene::create<Battle>();
    auto archer = makeEnemy(300, 1, true);
    for (int i = 0; i < 30 && Battle::arrows.empty(); ++i) {
        frame();
    }
    ASSERT_EQ(Battle::arrows.size(), 1u);
    const auto arrow = Battle::arrows.front();
    const double hp = player->hp;
    battle->close();
    EXPECT_TRUE(Battle::arrows.empty());
    EXPECT_TRUE(Battle::enemies.empty());
    EXPECT_EQ(Battle::hpBar, nullptr);
    EXPECT_EQ(arrow->symbol, nullptr);
    EXPECT_EQ(archer->symbol, nullptr);
    wait(2500); // the lobby: nothing of the battle strikes the skeleton
    EXPECT_EQ(player->hp, hp);
}

TEST_F(ArrowTest, ActorsStartTheirTimersAndMovementFromTheirConstruction)
{
    auto player = makePlayer(1000);
    takePlays();
    // Made as the battle makes them: constructed, appended, listed.
    auto archer = std::make_shared<Enemy>(200, GROUND_Y, rules::NameEntry{"Ilse", "en"}, 1, nullptr, true);
    archer->appendTo(CorvaneEngine::screen);
    auto soldier = std::make_shared<Enemy>(300, GROUND_Y, rules::NameEntry{"Ilse", "en"}, 1);
    soldier->appendTo(CorvaneEngine::screen);
    EXPECT_EQ(countOf(takePlays(), "shootArrow"), 1);         // the archer shoots as it is made
    EXPECT_EQ(soldier->infoNode->parentNode.lock(), soldier); // the label made in the constructor

    wait(410); // the soldier's decision tick started in its constructor
    EXPECT_TRUE(soldier->checkIsMovingRight());
    const double x = soldier->symbol->getX();
    wait(100);
    EXPECT_NEAR(soldier->symbol->getX(), x + 20, 4);
    ASSERT_FALSE(Battle::arrows.empty());
    const auto arrow = Battle::arrows.front();
    const double arrowX = arrow->symbol->getX();
    wait(100);
    EXPECT_NEAR(arrow->symbol->getX(), arrowX + 80, 8);

    wait(2000 - 610); // the archer's shot timer
    EXPECT_EQ(countOf(takePlays(), "shootArrow"), 1);
}

} // namespace
} // namespace gametest
