// The eighteen skills on the manual clock over the real effect clips and
// sounds: what each strike reaches, how long each buff lasts and how casts of
// one buff overlap, the loops the buffs start, and the passives of a battle.

#include "FighterFixture.hpp"

#include "marrowick/node/SkeletonAfterimageSystem.hpp"
#include "marrowick/node/SkeletonFireBall.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/node/Effect.hpp"

#include "Marrowick.hpp"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gametest {
namespace {

using corvaneengine::CorvaneEngine;

class SkillTest : public FighterTest {
protected:
    // The nodes on the screen of that kind, and of those the last of a clip; null when none shows.
    template <class T>
    static std::vector<std::shared_ptr<T>> onScreen(const std::string& clipName = {})
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : CorvaneEngine::screen->childNodes) {
            auto node = std::dynamic_pointer_cast<T>(child);
            if (node && (clipName.empty() || (node->symbol && node->symbol->name == clipName))) {
                found.push_back(std::move(node));
            }
        }
        return found;
    }
    static std::shared_ptr<corvaneengine::Node> effectOf(const std::string& clipName)
    {
        const auto found = onScreen<corvaneengine::Node>(clipName);
        return found.empty() ? nullptr : found.back();
    }
    static std::vector<std::shared_ptr<SkeletonFireBall>> fireBalls() { return onScreen<SkeletonFireBall>(); }
    // The voices of the buffs' looping sounds started so far.
    std::vector<platform::VoiceId> loopVoices() const
    {
        static const std::set<std::string> LOOPS = {"2-5burningLegBonesAcid", "2-5burningLegBonesBurn",
                                                    "2-6unbreakableBones"};
        std::vector<platform::VoiceId> voices;
        for (const auto& play : audio->plays) {
            if (LOOPS.contains(play.name)) {
                voices.push_back(play.voice);
            }
        }
        return voices;
    }
};

TEST_F(SkillTest, OnlyAFigureFreeToActUsesASkillAndPassivesInASlotDoNothing)
{
    auto fighter = makeFighter(640);
    const auto refusedWhile = [&](const char* what) {
        EXPECT_FALSE(fighter->skill("Buff", 1, 5)) << what;
        EXPECT_EQ(fighter->appendDefence, 0) << what;
    };
    fighter->attack(); // before its blow
    refusedWhile("attacking");
    ASSERT_TRUE(runUntil(*fighter, "Idle"));
    fighter->tumbling();
    refusedWhile("rolling");
    ASSERT_TRUE(runUntil(*fighter, "Idle"));
    fighter->revival(1, 0, 0);
    refusedWhile("reviving");
    ASSERT_TRUE(runUntil(*fighter, "Idle"));
    ASSERT_TRUE(fighter->skill("Active", 3, 1));
    refusedWhile("back-dashing");
    wait(300);

    takePlays();
    for (const auto& [type, key] : {std::pair{"Passive", 4}, std::pair{"Active", 0}, std::pair{"Buff", 7}}) {
        EXPECT_TRUE(fighter->skill(type, key, 20)) << type << key;
    }
    EXPECT_TRUE(takePlays().empty());
    EXPECT_EQ(fighter->nowAnimationName, "Idle");

    fighter->increaseHP(-fighter->maxHP);
    refusedWhile("down");
}

TEST_F(SkillTest, ABuffLastsThreePlusAThirdOfASecondPerLevelAboveOne)
{
    struct Case {
        int level;
        std::int64_t ms;
    };
    const Case cases[] = {{1, 3000}, {4, 4000}, {20, 9333}, {0, 2667}};
    auto fighter = makeFighter(640);
    for (const Case& c : cases) {
        ASSERT_TRUE(fighter->skill("Buff", 1, c.level));
        EXPECT_GT(fighter->appendDefence, 0) << c.level;
        EXPECT_TRUE(fighter->symbol->checkIsColorizing());
        wait(c.ms - 1);
        EXPECT_GT(fighter->appendDefence, 0) << c.level;
        wait(1);
        EXPECT_EQ(fighter->appendDefence, 0) << c.level;
        EXPECT_EQ(fighter->colorizeStackCount, 0) << c.level;
        EXPECT_FALSE(fighter->symbol->checkIsColorizing()) << c.level;
    }

    // Each buff undoes its own change at its end.
    ASSERT_TRUE(fighter->skill("Buff", 2, 5));
    ASSERT_TRUE(fighter->skill("Buff", 3, 5));
    ASSERT_TRUE(fighter->skill("Buff", 6, 5));
    EXPECT_EQ(fighter->appendSpeedPercent, 100);
    EXPECT_EQ(fighter->reverseDamagePercent, 50);
    EXPECT_GT(fighter->appendDamage, 0);
    EXPECT_TRUE(fighter->afterimageSystem->symbol->checkIsShowing());
    wait(4334);
    EXPECT_EQ(fighter->appendSpeedPercent, 0);
    EXPECT_EQ(fighter->reverseDamagePercent, 0);
    EXPECT_EQ(fighter->appendDamage, 0);
    EXPECT_FALSE(fighter->afterimageSystem->symbol->checkIsShowing());
    EXPECT_EQ(fighter->colorizeStackCount, 0);
}

TEST_F(SkillTest, AnEarlierCastsEndCutsALaterOneShortWhileTheTintWaitsForTheLast)
{
    auto fighter = makeFighter(640);
    ASSERT_TRUE(fighter->skill("Buff", 1, 1));
    wait(2000);
    ASSERT_TRUE(fighter->skill("Buff", 1, 1));
    EXPECT_EQ(fighter->colorizeStackCount, 2);
    wait(1000);
    EXPECT_EQ(fighter->appendDefence, 0); // the first cast's end, 1 s into the second
    EXPECT_TRUE(fighter->symbol->checkIsColorizing());
    wait(2000);
    EXPECT_FALSE(fighter->symbol->checkIsColorizing());
    EXPECT_EQ(fighter->colorizeStackCount, 0);
}

TEST_F(SkillTest, RecastingRegenerationHealsAtOnceAndRestartsItsSecondsUntilTheFirstEnd)
{
    auto fighter = makeFighter(640);
    fighter->increaseHP(10 - fighter->hp);
    takePlays();
    // Level 1: 5 HP a heal for 3 s.
    ASSERT_TRUE(fighter->skill("Buff", 4, 1));
    EXPECT_EQ(fighter->hp, 15);
    wait(1500);
    EXPECT_EQ(fighter->hp, 20);
    ASSERT_TRUE(fighter->skill("Buff", 4, 1));
    EXPECT_EQ(fighter->hp, 25);
    wait(999);
    EXPECT_EQ(fighter->hp, 25); // no heal 2 s after the first cast
    wait(1);
    EXPECT_EQ(fighter->hp, 30); // 1 s after the second
    wait(3000);
    EXPECT_EQ(fighter->hp, 30); // the first cast's end stopped the heals
    EXPECT_EQ(countOf(takePlays(), "2-4recoveringBones"), 4);
    EXPECT_FALSE(fighter->removeBuff4Interval);
}

TEST_F(SkillTest, OverlappingBurningAndBerserkerCastsAllFadeOutSoNoLoopPlaysOn)
{
    auto fighter = makeFighter(400);
    auto member = makeMember(800);
    auto fired = makeMember(1000);
    for (const auto& skeleton : {fighter, member, fired}) {
        ASSERT_TRUE(skeleton->skill("Buff", 5, 1));
        ASSERT_TRUE(skeleton->skill("Buff", 6, 1));
    }
    wait(500);
    for (const auto& skeleton : {fighter, member}) {
        ASSERT_TRUE(skeleton->skill("Buff", 5, 4));
        ASSERT_TRUE(skeleton->skill("Buff", 6, 4));
    }
    const auto voices = loopVoices();
    ASSERT_EQ(voices.size(), 15u);
    for (const auto voice : voices) {
        EXPECT_TRUE(audio->isPlaying(voice));
    }
    // A mercenary fired while its buffs run takes its loops with it.
    fired->remove();
    wait(4500 + 1000);
    for (const auto voice : voices) {
        EXPECT_FALSE(audio->isPlaying(voice)) << voice;
    }
    EXPECT_TRUE(fighter->childNodes.empty()); // the berserker auras went
    EXPECT_EQ(fighter->colorizeStackCount, 0);
}

TEST_F(SkillTest, StrikesFiveAndSixReachFarWhileTheBurningLegsBurnOnlyWhereTheyStand)
{
    auto fighter = makeFighter(200, 20);
    auto inFire = makeEnemy(230, 200);
    auto beyondFire = makeEnemy(520, 200);
    auto beyondQuake = makeEnemy(720, 200);
    const double full = inFire->hp;

    ASSERT_TRUE(fighter->skill("Buff", 5, 1));
    wait(500);
    EXPECT_LT(inFire->hp, full);
    EXPECT_EQ(beyondFire->hp, full);
    wait(3000);

    ASSERT_TRUE(fighter->skill("Active", 5, 1));
    frame();                         // the crack strikes as it starts
    EXPECT_LT(beyondFire->hp, full); // 320 px away
    EXPECT_EQ(beyondQuake->hp, full);

    ASSERT_TRUE(fighter->skill("Active", 6, 1));
    wait(1000);
    EXPECT_LT(beyondQuake->hp, full); // 520 px away
}

TEST_F(SkillTest, TheStabAndTheSweepReachFarAheadAndSwingTheirOwnBlowToo)
{
    auto fighter = makeFighter(200, 20);
    auto near = makeEnemy(250, 200);
    auto far = makeEnemy(650, 200);
    auto behind = makeEnemy(100, 200);
    const double full = far->hp;
    ASSERT_TRUE(fighter->skill("Active", 1, 1));
    EXPECT_EQ(fighter->nowAnimationName, "Attack2");
    ASSERT_TRUE(runUntil(*fighter, "Idle"));
    const double stabbed = full - far->hp;
    EXPECT_EQ(stabbed, 5);               // N at level 1, 450 px ahead
    EXPECT_GT(full - near->hp, stabbed); // and the swing's blow
    EXPECT_EQ(behind->hp, full);

    far->symbol->setX(650); // back from where the stab hurled it
    const double before = far->hp;
    ASSERT_TRUE(fighter->skill("Active", 4, 1));
    EXPECT_EQ(fighter->nowAnimationName, "Attack1");
    ASSERT_TRUE(runUntil(*fighter, "Idle"));
    EXPECT_GE(before - far->hp, 49); // 110 % of a roll of at least 0.7 x 70
    EXPECT_EQ(behind->hp, full);
}

TEST_F(SkillTest, TheMeteorLandsOnFrameTwentyFiveWhereItWasCastAndEveryKillCountsOnce)
{
    auto fighter = makeFighter(200, 50);
    std::vector<std::shared_ptr<Enemy>> targets;
    for (const double x : {150.0, 260.0, 600.0}) {
        targets.push_back(makeEnemy(x, 1));
    }
    ASSERT_TRUE(fighter->skill("Active", 6, 20));
    const auto ball = effectOf("FxActiveSkill6FireBall");
    ASSERT_TRUE(ball);
    fighter->symbol->setX(900); // the landing stays where the meteor was called
    int landedAt = 0;
    for (int i = 0; i < 60 && landedAt == 0; ++i) {
        frame();
        if (!kills.empty()) {
            landedAt = ball->symbol ? ball->symbol->getFrame() : -1;
        }
    }
    EXPECT_EQ(landedAt, 25);
    EXPECT_EQ(kills.size(), 3u);
    EXPECT_TRUE(Battle::enemies.empty());
    EXPECT_TRUE(effectOf("FxActiveSkill6Dust"));
}

TEST_F(SkillTest, TheBackDashFromOneHundredStopsAtTheEdgeStillFacingRight)
{
    auto fighter = makeFighter(100);
    ASSERT_GT(fighter->symbol->getScaleX(), 0);
    takePlays();
    ASSERT_TRUE(fighter->skill("Active", 3, 1));
    EXPECT_EQ(fighter->nowAnimationName, "BackDash");
    EXPECT_TRUE(fighter->isBackDashing);
    EXPECT_FALSE(fighter->hit(30, nullptr)); // unhittable meanwhile
    wait(200);
    EXPECT_EQ(fighter->symbol->getX(), 0);
    EXPECT_GT(fighter->symbol->getScaleX(), 0);
    EXPECT_FALSE(fighter->isBackDashing);
    EXPECT_EQ(fighter->nowAnimationName, "Idle");
    EXPECT_EQ(countOf(takePlays(), "1-3backdash"), 1);

    // A battle starting within the dash keeps its "Revival", whose end builds the HUD.
    fighter->symbol->setX(600);
    ASSERT_TRUE(fighter->skill("Active", 3, 1));
    wait(100);
    int revived = 0;
    fighter->revival(1, 0, 0, 0, 0, 0, 0, 0, 0, [&](double) { ++revived; });
    wait(150);
    EXPECT_EQ(fighter->nowAnimationName, "Revival");
    EXPECT_FALSE(fighter->checkIsMoving());
    EXPECT_TRUE(runUntil(*fighter, "Idle"));
    EXPECT_EQ(revived, 1);
}

TEST_F(SkillTest, TheFireBallFliesAheadAndGoesOnItsHitOrPastTheStage)
{
    auto fighter = makeFighter(200, 20);
    auto behind = makeEnemy(100, 200);
    auto ahead = makeEnemy(800, 200);
    const double full = ahead->hp;
    takePlays();
    fighter->revival(20, 0, 0, 0, 0, 0, 0, 0, 20); // a ball every 0.5 s
    for (int i = 0; i < 120 && ahead->hp == full; ++i) {
        frame();
    }
    EXPECT_LT(ahead->hp, full);
    EXPECT_EQ(countOf(takePlays(), "3-6fireballExplosion"), 1);
    EXPECT_TRUE(fireBalls().empty()); // removed on its hit
    EXPECT_EQ(behind->hp, behind->maxHP);

    // With nobody ahead the next ball leaves the stage without a sound, even when the figure stops
    // launching them meanwhile.
    ahead->remove();
    Battle::dropEnemy(*ahead);
    for (int i = 0; i < 60 && fireBalls().empty(); ++i) {
        frame();
    }
    ASSERT_EQ(fireBalls().size(), 1u);
    fighter->appear();
    wait(1000);
    EXPECT_TRUE(fireBalls().empty());
    EXPECT_EQ(countOf(takePlays(), "3-6fireballExplosion"), 0);
}

TEST_F(SkillTest, CorruptPassiveLevelsAreHeldToTwenty)
{
    auto fighter = makeFighter(200);
    takePlays();
    fighter->revival(1, 0, 0, 0, 0, 0, 0, 1000, 1000);
    EXPECT_EQ(fighter->revivalCount, 20);
    wait(2000);
    EXPECT_EQ(countOf(takePlays(), "3-6fireballMove"), 4); // one every 0.5 s, the level-20 period
    fighter->appear();
    fighter->revival(1, 0, 0, -4, 0, 0, 0, -4, 0);
    EXPECT_EQ(fighter->appendExpPercent, 0);
    EXPECT_EQ(fighter->revivalCount, 0);
}

TEST_F(SkillTest, FireBodyAndAutoHealActEveryFiveSecondsUntilTheLobby)
{
    auto fighter = makeFighter(200, 10);
    auto far = makeEnemy(1100, 200);
    fighter->revival(10, 0, 0, 0, 0, 1, 1); // fire body 10 %, heal 10 HP
    ASSERT_TRUE(runUntil(*fighter, "Idle"));
    EXPECT_EQ(fighter->childNodes.size(), 1u); // the fire-body aura
    fighter->increaseHP(-30);
    const double hp = fighter->hp;
    const double full = far->hp;
    wait(5000);
    EXPECT_LT(far->hp, full); // wherever it stands
    EXPECT_EQ(fighter->hp, hp + 10);
    fighter->appear();
    EXPECT_TRUE(fighter->childNodes.empty());
    const double after = far->hp;
    wait(5000);
    EXPECT_EQ(far->hp, after);
    EXPECT_EQ(fighter->hp, hp + 10);
}

} // namespace
} // namespace gametest
