// Pictures of the skills in a real battle over the real art, for reviewing it:
// each of the eighteen at the frame that tells what it does, used from the
// battle's skill slots, and three mercenaries fighting beside the skeleton.
// Runs only when MARROWICK_SHOTS_DIR names the folder to write to and a
// display is there (xvfb-run); the built library must exist.

#include "BattleFixture.hpp"
#include "BattleShotStage.hpp"

#include "marrowick/GameStore.hpp"
#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/Member.hpp"
#include "marrowick/node/SkeletonAfterimageSystem.hpp"
#include "marrowick/node/SkeletonFireBall.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Store.hpp"

#include "Marrowick.hpp"
#include "platform/MemoryHttpService.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;

// Drives a real battle frame by frame and saves a picture at chosen moments. SetUp starts the
// stage and puts one skeleton with every skill on the screen, and startBattle then writes three
// skills to the stored slots and creates the battle that reads the scene from there. After that a
// test places enemies, uses slots, steps frames and shoots, in that order, since placeEnemies and
// use both need a running battle. The skeleton outlives the battles of a test, so its health and
// position carry on until something changes them.
class SkillShotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp here, so player and battle stay null and the test body
        // does not run. TearDown is still called, which is why it asks the same question.
        if (!stage.isReady()) {
            GTEST_SKIP() << stage.skipReason;
        }
        stage.start(11);
        corvaneengine::EncryptionRequest::encryptionKey = "MRW-SHOT";
        std::string error;
        ASSERT_TRUE(stage.loadMessages(error)) << error;

        rules::SkeletonRecord record;
        record.id = 41;
        record.level = 12;
        record.exp = Marrowick::getExpByLevel(12);
        record.attackLevel = 6;
        record.hpLevel = 300;
        // Three types times six keys gives all eighteen skills level 10, so a test can put any of
        // them in a slot.
        for (const char* type : {"Active", "Buff", "Passive"}) {
            for (int key = 1; key <= 6; ++key) {
                record.skillLevels.set(type, key, 10);
            }
        }
        Marrowick::playerSkeletonData = record;
        Battle::createLobby = [] { corvaneengine::Scene::create<gametest::TestLobby>(); };

        player = std::make_shared<Skeleton>(560, 470.05, 33, &Marrowick::playerSkinItemDataSet);
        player->appendTo(CorvaneEngine::screen);
        player->setSkins({4, 6, 3, 2});
        Marrowick::playerSkeleton = player;
    }
    void TearDown() override
    {
        if (stage.isReady()) {
            // The factory, like the key above, is shared beyond this fixture, so it is cleared
            // here. The battle and the skeleton are released while the stage is still running.
            Battle::createLobby = nullptr;
            battle.reset();
            player.reset();
            stage.stop();
            corvaneengine::Store::forgetRunSecretsForTests();
        }
    }

    // A battle with the three skills of one type in its slots, from its HUD on, the player at x.
    void startBattle(const std::string& type, std::array<int, 3> keys, double x = 560)
    {
        // The slot settings go into the store before the battle is created. Slots count from 1 and
        // the array from 0, so with keys {4, 5, 6} slot 1 gets key 4, and use(1) means skill 4 of
        // that type.
        corvaneengine::Store store(GameStore::NAME);
        for (int slot = 1; slot <= 3; ++slot) {
            store.save(GameStore::skillSlotKey(slot, "Type"), type);
            store.save(GameStore::skillSlotKey(slot, "Key"), keys[static_cast<std::size_t>(slot - 1)]);
        }
        // True from the second call in a test on, when the battle before is still held.
        if (battle) {
            // Back through a lobby, as between two battles of a run.
            battle.reset();
            corvaneengine::Scene::create<gametest::TestLobby>();
            player->appear();
            stage.frames(420); // the buffs of the last battle run out
        }
        player->symbol->setX(x);
        for (const auto& copy : player->afterimageSystem->afterimages) {
            copy->symbol->setX(x); // the trail comes along
        }
        battle = corvaneengine::Scene::create<Battle>();
        // Steps until the gold display exists, which stands for the HUD being up. The limit of 600
        // frames keeps a battle that never gets there from hanging the test.
        for (int i = 0; i < 600 && !battle->gold; ++i) {
            stage.frames(1);
        }
        ASSERT_TRUE(battle->gold);
    }
    // Enemies of the battle standing at those x.
    void placeEnemies(const std::vector<double>& xs, int level = 8)
    {
        for (const double x : xs) {
            battle->createEnemy(level);
            // The enemy just created is expected at the back of the list. Calls add up: enemies
            // still alive from an earlier call stay where they are.
            Battle::enemies.back()->symbol->setX(x);
        }
    }
    // Takes slots 1 to 3. Any other number, 0 included, ends beyond the list after the cast, and
    // at() throws.
    void use(int slot) { battle->useSkillHandlers.at(static_cast<std::size_t>(slot - 1))(); }
    // EXPECT rather than ASSERT, so one failed picture does not cost the test its later ones.
    void shoot(const std::string& name) { EXPECT_TRUE(stage.shoot(name)) << name; }
    static bool checkIsOnScreen(const std::string& clipName)
    {
        for (const auto& child : CorvaneEngine::screen->childNodes) {
            // Children without a symbol are passed over before the name is read.
            if (child->symbol && child->symbol->name == clipName) {
                return true;
            }
        }
        return false;
    }
    static bool checkIsFireBallFlying()
    {
        for (const auto& child : CorvaneEngine::screen->childNodes) {
            if (std::dynamic_pointer_cast<SkeletonFireBall>(child)) {
                return true;
            }
        }
        return false;
    }

    // Declared before the stage, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse, so the server outlives the stage.
    platform::MemoryHttpService server;
    gametest::BattleShotStage stage{std::filesystem::path(MARROWICK_BINARY_DIR) / "assets", &server};
    std::shared_ptr<Skeleton> player;
    std::shared_ptr<Battle> battle;
};

TEST_F(SkillShotTest, TheSixActiveSkills)
{
    startBattle("Active", {1, 2, 3}, 760);
    placeEnemies({900, 1020, 1160});
    stage.frames(20);
    use(1);
    stage.frames(5); // the stab strikes on its fifth frame
    shoot("active1-stab");
    stage.frames(60);
    // Health is taken away first so that the heal has something to restore.
    player->increaseHP(-200);
    stage.frames(10);
    use(2);
    stage.frames(10);
    shoot("active2-heal");
    stage.frames(40);
    use(3);
    stage.frames(8);
    shoot("active3-back-dash");

    startBattle("Active", {4, 5, 6});
    // Seen from the player at 560, three enemies stand to the right and two to the left.
    placeEnemies({700, 820, 1000, 250, 120});
    stage.frames(20);
    use(1);
    stage.frames(4); // the sweep strikes on its fourth frame
    shoot("active4-sweep");
    stage.frames(60);
    use(2);
    stage.frames(6);
    shoot("active5-earthquake");
    stage.frames(80);
    placeEnemies({760, 900, 350});
    stage.frames(10);
    use(3);
    // Still before the landing; the 9 frames further down make 27, two past it.
    stage.frames(18);
    shoot("active6-meteor-falling");
    stage.frames(9); // landed on its 25th frame
    shoot("active6-meteor-landing");
}

TEST_F(SkillShotTest, TheSixBuffs)
{
    startBattle("Buff", {1, 2, 3});
    placeEnemies({740, 900});
    stage.frames(20);
    use(1);
    stage.frames(12);
    shoot("buff1-defence");
    stage.frames(200);
    // The skeleton is already running when the buff is used, and keeps on through the picture.
    player->runLeft();
    stage.frames(10);
    use(2);
    stage.frames(30);
    shoot("buff2-speed");
    player->stopLeft();
    stage.frames(30);
    // The run moved the skeleton, so it is set to 640, midway between the new enemies at 560 and
    // 720.
    player->symbol->setX(640);
    placeEnemies({560, 720});
    stage.frames(200);
    use(3);
    // The next blow the skeleton takes is dealt back.
    const double hp = player->hp;
    // Enemies choose when to strike, so this waits for the first change in health, for 200 frames
    // at most.
    for (int i = 0; i < 200 && player->hp == hp; ++i) {
        stage.frames(1);
    }
    stage.frames(12);
    shoot("buff3-reflection");

    startBattle("Buff", {4, 5, 6}, 900);
    placeEnemies({300, 1150});
    player->increaseHP(-1500);
    stage.frames(20);
    use(1);
    stage.frames(10);
    shoot("buff4-regeneration");
    stage.frames(30);
    player->runLeft();
    use(2);
    stage.frames(50);
    shoot("buff5-burning-legs");
    player->stopLeft();
    player->increaseHP(player->maxHP);
    stage.frames(400); // the burning legs have burnt out
    // Walks a copy of the list, so an enemy leaving it when killed cannot upset the loop.
    for (const auto& enemy : std::vector(Battle::enemies)) {
        enemy->hit(1e9, 0);
    }
    stage.frames(70);
    player->runRight();
    use(3);
    stage.frames(35);
    shoot("buff6-berserker");
    player->stopRight();
}

TEST_F(SkillShotTest, TheSixPassives)
{
    startBattle("Passive", {1, 2, 3});
    placeEnemies({720, 860, 1000, 380, 240});
    // Two kills, their experience and gold raised by passives 1 and 2.
    for (int i = 0; i < 2; ++i) {
        // The front is read anew for each hit, so the second kill counts on the first enemy having
        // left the list by then.
        Battle::enemies.front()->hit(1e9, 0);
    }
    stage.frames(70);
    shoot("passive1-passive2-kills");
    // The fire body burns every enemy every 5 s, counted from the revival.
    for (int i = 0; i < 400 && Battle::enemies.front()->hp == Battle::enemies.front()->maxHP; ++i) {
        stage.frames(1);
    }
    stage.frames(6);
    shoot("passive3-fire-body");

    startBattle("Passive", {4, 5, 6});
    player->increaseHP(-1500);
    // The automatic heal has no call to count frames from, so it is recognised by its effect clip
    // appearing on the screen.
    for (int i = 0; i < 400 && !checkIsOnScreen("FxActiveSkill2"); ++i) {
        stage.frames(1);
    }
    stage.frames(8);
    shoot("passive4-auto-heal");
    placeEnemies({1000, 1150}, 30);
    for (int i = 0; i < 400 && !checkIsFireBallFlying(); ++i) {
        stage.frames(1);
    }
    stage.frames(4);
    shoot("passive6-fireball");
    // Once no fireball is left among the screen's children it has ended its flight, and three more
    // frames show the burst.
    for (int i = 0; i < 60 && checkIsFireBallFlying(); ++i) {
        stage.frames(1);
    }
    stage.frames(3);
    shoot("passive6-fireball-burst");
    // Far more damage than the skeleton has health, to bring on the revival. The picture after 60
    // frames shows it down, and the loop below then waits for the animation to change.
    player->hit(1e12, nullptr);
    stage.frames(60);
    shoot("passive5-down");
    for (int i = 0; i < 200 && player->nowAnimationName != "Revival"; ++i) {
        stage.frames(1);
    }
    stage.frames(28); // rising
    shoot("passive5-revival");
}

TEST_F(SkillShotTest, ThreeMercenariesFightBesideTheSkeleton)
{
    const struct {
        const char* name;
        const char* language;
        rules::SkinSelection skin;
        const char* skillType;
        int skillKey;
    } hired[] = {
        {"Ash", "en", {3, 5, 7, 2}, "Active", 4},
        {"미르", "ko", {9, 12, 11, 6}, "Buff", 6},
        {"ハル", "ja", {15, 18, 4, 9}, "Passive", 3},
    };
    Marrowick::playerMembers.emplace();
    std::int64_t id = 100;
    for (const auto& h : hired) {
        rules::MemberRecord record;
        // The same id as the skeleton record in SetUp, which ties the mercenaries to this player.
        record.skeletonId = 41;
        // Raised before use, so the three get 101, 102 and 103.
        record.id = ++id;
        record.name = h.name;
        record.nameLanguage = h.language;
        record.level = 14;
        record.attackLevelPerLevel = 2;
        record.defenceLevelPerLevel = 2;
        record.hpLevelPerLevel = 4;
        record.skin = h.skin;
        record.skillType = h.skillType;
        record.skillKey = h.skillKey;
        Marrowick::playerMemberDataSet.push_back(record);
        Marrowick::createMember(record);
    }
    // No battle has been started yet, so this picture shows the mercenaries outside one.
    stage.frames(40);
    shoot("mercenaries-in-the-lobby-entrance");
    startBattle("Active", {1, 5, 6});
    placeEnemies({60, 200, 900, 1100, 1240}, 10);
    stage.frames(90);
    shoot("mercenaries-fighting");
    // Slot 2 holds active skill 5 here.
    use(2);
    stage.frames(100);
    shoot("mercenaries-fighting-later");
}

} // namespace
