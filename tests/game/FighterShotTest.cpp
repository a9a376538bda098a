// Pictures of a fight over the real art, for reviewing it: the player's skeleton
// among enemies on the battle background, with an arrow in flight, and a reward. Runs only when
// MARROWICK_SHOTS_DIR names the folder to write to and a display is there
// (xvfb-run); the built library must exist.

#include "BattleShotStage.hpp"

#include "marrowick/node/BigEnemy.hpp"
#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/RewardPopup.hpp"
#include "marrowick/node/Skeleton.hpp"
#include "marrowick/node/SkeletonArrow.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/node/GaugeBar.hpp"

#include "Marrowick.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;

constexpr double GROUND_Y = 470.05;

class FighterShotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!stage.isReady()) {
            GTEST_SKIP() << stage.skipReason;
        }
        stage.start(3);
        Battle::hpBar = std::make_shared<Node>("McIngameHpBar", 553, 100, 610.8, 58.4, Battle::UI_Z_INDEX, false);
        CorvaneEngine::screen->append(Battle::hpBar);
        Battle::hpGaugeBar = std::make_shared<corvaneengine::GaugeBar>(Battle::hpBar->symbol->find("BarIngameHpGauge"));
    }
    void TearDown() override
    {
        if (stage.isReady()) {
            stage.stop();
        }
    }
    void frames(int n) { stage.frames(n); }
    void shoot(const std::string& name) { EXPECT_TRUE(stage.shoot(name)) << name; }
    std::shared_ptr<Enemy> enlist(std::shared_ptr<Enemy> enemy)
    {
        enemy->appendTo(CorvaneEngine::screen);
        enemy->dieHandler = [](Enemy& dead) { Battle::dropEnemy(dead); };
        Battle::enemies.push_back(enemy);
        return enemy;
    }

    gametest::BattleShotStage stage{std::filesystem::path(MARROWICK_BINARY_DIR) / "assets"};
};

TEST_F(FighterShotTest, ASkeletonAmongEnemiesWithAnArrowInFlight)
{
    auto skeleton = std::make_shared<Skeleton>(560, GROUND_Y, 33, &Marrowick::playerSkinItemDataSet);
    skeleton->appendTo(CorvaneEngine::screen);
    Marrowick::playerSkeleton = skeleton;
    skeleton->setSkins({4, 6, 3, 2});
    skeleton->revival(30, 5, 40);
    frames(70);

    enlist(std::make_shared<Enemy>(680, GROUND_Y + 12, rules::NameEntry{"Brann", "en"}, 6));
    enlist(std::make_shared<Enemy>(420, GROUND_Y - 10, rules::NameEntry{"Ilse", "en"}, 3));
    enlist(std::make_shared<BigEnemy>(900, GROUND_Y + 4, rules::NameEntry{"Gorm", "en"}, 9));
    enlist(std::make_shared<Enemy>(160, GROUND_Y - 20, rules::NameEntry{"Oda", "en"}, 10, nullptr, true));
    frames(14); // the archer's first arrow is on its way
    skeleton->attack();
    frames(7);
    shoot("fight-blow");

    frames(40);
    skeleton->setSkins({10, 12, 11, 8});
    skeleton->runLeft();
    frames(12);
    skeleton->stopLeft();
    skeleton->attack();
    frames(11);
    shoot("fight-arrows");

    frames(50);
    shoot("fight-later");

    // An achievement step reached in the fight: its reward over the battle.
    RewardPopup::show(RewardPopup::LARGE_CRYSTAL_FRAME, "Bone Collector", "+50", [] {});
    frames(40);
    shoot("reward-popup");
}

} // namespace
