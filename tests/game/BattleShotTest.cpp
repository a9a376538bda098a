// Pictures of a battle over the real art, for reviewing it: the fight at the
// enemy cap with the HUD and three filled skill slots, the option panel over
// it, the result popup after the final death, and the HUD's HP bar at a
// quarter, a half and full. Runs only when
// MARROWICK_SHOTS_DIR names the folder to write to and a display is there
// (xvfb-run); the built library must exist.

#include "BattleFixture.hpp"
#include "BattleShotStage.hpp"

#include "marrowick/GameStore.hpp"
#include "marrowick/node/BattleOptionPanel.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Store.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "platform/MemoryHttpService.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using corvaneengine::CorvaneEngine;

class BattleShotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!stage.isReady()) {
            GTEST_SKIP() << stage.skipReason;
        }
        stage.start(5);
        corvaneengine::EncryptionRequest::encryptionKey = "MRW-SHOT";
        std::string error;
        const auto messages = MessageTable::load(
            MARROWICK_SOURCE_DIR "/assets/messages.json",
            {"help@example.test", "tw@example.test", "https://velune.test", "https://makers.test"}, error);
        ASSERT_TRUE(messages) << error;
        CorvaneEngine::msgs = *messages;

        rules::SkeletonRecord record;
        record.id = 41;
        record.level = 8;
        record.exp = Marrowick::getExpByLevel(8) + 400;
        record.attackLevel = 3;
        record.hpLevel = 2000;
        record.skillLevels.active1 = 10;
        record.skillLevels.buff3 = 4;
        record.skillLevels.passive1 = 2;
        Marrowick::playerSkeletonData = record;
        corvaneengine::Store store(GameStore::NAME);
        store.save(GameStore::skillSlotKey(1, "Type"), "Active");
        store.save(GameStore::skillSlotKey(1, "Key"), 1);
        store.save(GameStore::skillSlotKey(2, "Type"), "Buff");
        store.save(GameStore::skillSlotKey(2, "Key"), 3);
        store.save(GameStore::skillSlotKey(3, "Type"), "Passive");
        store.save(GameStore::skillSlotKey(3, "Key"), 1);
        store.save(GameStore::BGM_VOLUME, 0.6);
        store.save(GameStore::SOUND_VOLUME, 0.3);
        Battle::createLobby = [] { corvaneengine::Scene::create<gametest::TestLobby>(); };

        player = std::make_shared<gametest::TestSkeleton>(560, 470.05, 33, &Marrowick::playerSkinItemDataSet);
        player->appendTo(CorvaneEngine::screen);
        player->setSkins({4, 6, 3, 2});
        Marrowick::playerSkeleton = player;
    }
    void TearDown() override
    {
        if (stage.isReady()) {
            Battle::createLobby = nullptr;
            player.reset();
            stage.stop();
            corvaneengine::Store::forgetRunSecretsForTests();
        }
    }
    void shoot(const std::string& name) { EXPECT_TRUE(stage.shoot(name)) << name; }
    void tapAt(double x, double y)
    {
        stage.runtime->pointerDown(x, y);
        stage.runtime->pointerUp(x, y);
        stage.frames(1);
    }

    platform::MemoryHttpService server;
    gametest::BattleShotStage stage{std::filesystem::path(MARROWICK_BINARY_DIR) / "assets", &server};
    std::shared_ptr<gametest::TestSkeleton> player;
};

TEST_F(BattleShotTest, AFightAtTheEnemyCapThenItsOptionsThenItsResult)
{
    auto battle = corvaneengine::Scene::create<Battle>();
    for (int i = 0; i < 600 && !battle->gold; ++i) {
        stage.frames(1);
    }
    ASSERT_TRUE(battle->gold);
    // Three kills for the labels, and skill slot 1 in its cool-down.
    for (int i = 0; i < 3; ++i) {
        battle->createEnemy(9);
        Battle::enemies.back()->hit(1e9, 0);
    }
    battle->useSkillHandlers[0]();
    while (static_cast<int>(Battle::enemies.size()) < Battle::enemyCap()) {
        stage.frames(1);
    }
    stage.frames(150); // the last ones walk in
    battle->useSkillHandlers[0]();
    stage.frames(90);
    shoot("battle-at-enemy-cap");

    tapAt(1220.2, 57.2);
    ASSERT_FALSE(server.requests.empty());
    server.fail(server.lastIndex()); // no banner today
    stage.frames(40);
    shoot("battle-option-panel");

    for (const auto& panel : std::vector(CorvaneEngine::screen->childNodes)) {
        if (const auto options = std::dynamic_pointer_cast<BattleOptionPanel>(panel)) {
            options->remove();
        }
    }
    player->hit(1e12, nullptr);
    stage.frames(70);
    ASSERT_FALSE(server.requests.empty());
    const std::string& url = server.requests.back().url;
    ASSERT_NE(url.find(Battle::SAVE_RESULT_PATH), std::string::npos);
    rules::SkeletonRecord after = *Marrowick::playerSkeletonData;
    after.level = 9; // below every achievement step, so that no claim covers the popup
    after.exp = Marrowick::getExpByLevel(9) + 390;
    server.answer(server.lastIndex(),
                  nlohmann::json{{"skeletonData", after.toJson()}, {"memberDataSet", nlohmann::json::array()}}.dump());
    stage.frames(50);
    shoot("battle-result-popup");
}

TEST_F(BattleShotTest, TheHpBarAtAQuarterAHalfAndFull)
{
    auto battle = corvaneengine::Scene::create<Battle>();
    for (int i = 0; i < 600 && !battle->gold; ++i) {
        stage.frames(1);
    }
    ASSERT_TRUE(Battle::hpGaugeBar);
    for (int percent : {25, 50, 100}) {
        Battle::hpGaugeBar->setValue(Battle::hpGaugeBar->maxValue * percent / 100);
        stage.frames(1);
        shoot("battle-hp-bar-" + std::to_string(percent));
    }
}

} // namespace
