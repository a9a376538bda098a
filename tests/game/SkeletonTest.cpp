// The player's skeleton on the manual clock over the real character clips:
// the attack chain, rolls, hits and defence, deaths and revivals.

#include "FighterFixture.hpp"

#include "marrowick/node/SkeletonAfterimageSystem.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/Text.hpp"

#include "Marrowick.hpp"

#include "rules/SkinTables.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace gametest {
namespace {

// Adds a recorder of blows to the fighter fixture, so a test can state on which clip frames a
// swing took HP from its target.
class SkeletonTest : public FighterTest {
protected:
    // Frames while the skeleton shows the animation; the clip frames at which the enemy lost HP.
    std::vector<int> blowFrames(const Skeleton& skeleton, const std::string& animation, const Enemy& target,
                                int untilFrame = 0)
    {
        std::vector<int> frames;
        const auto& clip = skeleton.animationSymbols.at(animation);
        double hp = target.hp;
        // The count of 120 ends the loop when an animation never changes; otherwise it ends as
        // soon as the skeleton shows something else.
        for (int i = 0; i < 120 && skeleton.nowAnimationName == animation; ++i) {
            // Tested before stepping, so with untilFrame 10 the method returns while the swing is
            // still showing, and the caller can start the next attack inside it. With 0 the swing
            // plays to its end.
            if (untilFrame > 0 && clip->getFrame() >= untilFrame) {
                break;
            }
            frame();
            // Compares with the HP after the last recorded loss, so one blow gives one entry and
            // two blows in a swing would give two.
            if (target.hp < hp) {
                frames.push_back(clip->getFrame());
                hp = target.hp;
            }
        }
        return frames;
    }
};

TEST_F(SkeletonTest, AttackChainStrikesOnceASwingOnFrameSeven)
{
    auto skeleton = makeFighter(640);
    auto enemy = makeEnemy(740, 50);

    skeleton->attack();
    EXPECT_EQ(skeleton->nowAnimationName, "Attack1");
    EXPECT_TRUE(skeleton->isAttacking);
    frames(2);
    skeleton->attack(); // before the blow: refused, the swing goes on
    EXPECT_EQ(skeleton->nowAnimationName, "Attack1");
    // Frame 10 lies after the blow on frame 7 and before the end of the clip, which is the stretch
    // in which attack() continues the chain.
    EXPECT_EQ(blowFrames(*skeleton, "Attack1", *enemy, 10), std::vector<int>{7});
    // The flag covers only the time up to the blow: the clip is still "Attack1", yet the swing
    // counts as struck and the next attack is let through.
    EXPECT_FALSE(skeleton->isAttacking);

    skeleton->attack(); // after the blow of "Attack1": the chain goes on
    EXPECT_EQ(skeleton->nowAnimationName, "Attack2");
    EXPECT_EQ(blowFrames(*skeleton, "Attack2", *enemy, 10), std::vector<int>{7});
    skeleton->attack(); // after the blow of "Attack2": back to the first swing
    EXPECT_EQ(skeleton->nowAnimationName, "Attack1");
    // No frame limit here, so the swing plays out and the skeleton falls back to "Idle".
    EXPECT_EQ(blowFrames(*skeleton, "Attack1", *enemy), std::vector<int>{7});
    EXPECT_EQ(skeleton->nowAnimationName, "Idle");

    skeleton->attack(); // a fresh attack after a finished one
    // The swing before was "Attack1" too. A chain still running would give "Attack2" now, so this
    // shows that reaching "Idle" ends the chain.
    EXPECT_EQ(skeleton->nowAnimationName, "Attack1");
}

TEST_F(SkeletonTest, SpeedBuffMovesTheBlowToFrameThreeAndKeepsOneBlow)
{
    auto skeleton = makeFighter(640);
    auto enemy = makeEnemy(740, 50);
    skeleton->appendSpeedPercent = 30;
    skeleton->attack();
    // The list holds 3 alone, so the buffed swing does not strike again when it passes frame 7.
    EXPECT_EQ(blowFrames(*skeleton, "Attack1", *enemy), std::vector<int>{3});

    // A buff that begins after frame 3 of a swing leaves its blow on frame 7, still one.
    skeleton->appendSpeedPercent = 0;
    skeleton->attack();
    // Four frames take the swing past frame 3 with no blow dealt. If the buff moved the blow now,
    // the swing would miss altogether.
    frames(4);
    skeleton->appendSpeedPercent = 30;
    EXPECT_EQ(blowFrames(*skeleton, "Attack1", *enemy), std::vector<int>{7});
    EXPECT_FALSE(skeleton->isAttacking);
}

TEST_F(SkeletonTest, RollLockOpensHalfASecondAfterEachRoll)
{
    auto skeleton = makeFighter(300);
    skeleton->tumbling();
    EXPECT_EQ(skeleton->nowAnimationName, "Tumbling");
    EXPECT_TRUE(skeleton->isTumbling);
    EXPECT_TRUE(runUntil(*skeleton, "Idle", 60));
    EXPECT_FALSE(skeleton->isTumbling);
    EXPECT_GT(skeleton->symbol->getX(), 400); // rolled right at 800 px/s

    // Counts the roll as 15 frames of 16 ms, 240 ms; 60 ms more brings the next call to 0.3 s
    // after the first.
    wait(300 - 16 * 15);
    // Empties the list of sounds, so the count below belongs to the refused roll alone.
    takePlays();
    skeleton->tumbling(); // 0.3 s after the first: locked
    EXPECT_EQ(skeleton->nowAnimationName, "Idle");
    EXPECT_EQ(countOf(takePlays(), "tumble"), 0);
    wait(300);
    skeleton->tumbling(); // 0.6 s after the first
    EXPECT_EQ(skeleton->nowAnimationName, "Tumbling");
    EXPECT_EQ(countOf(takePlays(), "tumble"), 1);

    // Set by hand in place of a swing that has not struck yet.
    skeleton->isAttacking = true;
    // Long enough for the second roll and its lock to run out, so the lock is not what refuses the
    // next call.
    wait(600);
    skeleton->tumbling(); // never while a swing has not struck
    EXPECT_NE(skeleton->nowAnimationName, "Tumbling");
}

TEST_F(SkeletonTest, HitsDuringRollBackDashRevivalOrDeathAreRefused)
{
    auto skeleton = makePlayer(640);
    const double full = skeleton->hp;

    skeleton->tumbling();
    EXPECT_FALSE(skeleton->hit(30, nullptr));
    EXPECT_TRUE(runUntil(*skeleton, "Idle", 60));

    // No dash is played; the flag alone must make hit() refuse.
    skeleton->isBackDashing = true;
    EXPECT_FALSE(skeleton->hit(30, nullptr));
    skeleton->isBackDashing = false;

    skeleton->revival(1, 0, 0);
    EXPECT_EQ(skeleton->nowAnimationName, "Revival");
    EXPECT_FALSE(skeleton->hit(30, nullptr));
    // Checked after the roll, the dash and the revival together: none of the three refused hits
    // cost any HP.
    EXPECT_EQ(skeleton->hp, full);
    EXPECT_TRUE(runUntil(*skeleton, "Idle"));

    EXPECT_TRUE(skeleton->hit(10000, nullptr));
    // A blow far larger than the HP left stops at 0 instead of going below it.
    EXPECT_EQ(skeleton->hp, 0);
    EXPECT_FALSE(skeleton->hit(10, nullptr)); // already down
}

TEST_F(SkeletonTest, DamageAfterDefenceIsAtLeastOne)
{
    struct Case {
        double damage;
        double defence;
        double cost;
    };
    // What is left after defence is rounded up and is never less than 1: 7.2 - 10 is negative and
    // costs 1, 7.2 - 3 = 4.2 costs 5, 0.3 costs 1, and 20 stays 20.
    const Case cases[] = {{7.2, 10, 1}, {7.2, 3, 5}, {0.3, 0, 1}, {20, 0, 20}};
    auto skeleton = makePlayer(640);
    // The figure has some defence from level 0 and its skins. Subtracting it below makes the total
    // exactly the case's value, even if the tables change.
    const double baseDefence =
        Marrowick::getDefenceByDefenceLevel(0, skeleton->savedSkinData, Marrowick::playerSkinItemDataSet);
    for (const Case& c : cases) {
        // Refills the HP, so the cost of earlier cases cannot bring a later one down to 0.
        skeleton->increaseHP(skeleton->maxHP);
        skeleton->appendDefence = c.defence - baseDefence;
        const double before = skeleton->hp;
        takePlays();
        EXPECT_TRUE(skeleton->hit(c.damage, nullptr));
        EXPECT_EQ(before - skeleton->hp, c.cost) << c.damage << " against " << c.defence;
        EXPECT_EQ(countOf(takePlays(), "skeletonHit"), 1);
        // The HUD shows what is left.
        EXPECT_EQ(Battle::hpBar->symbol->find("LabelIngameCurrentHp")->findText("StatusAttPoint")->getContent(),
                  std::to_string(static_cast<int>(skeleton->hp)));
        wait(200); // the knock-back ends
    }
}

TEST_F(SkeletonTest, KnockBackPushesAwayFromTheAttackerWithinTheStage)
{
    auto skeleton = makePlayer(640);
    auto enemy = makeEnemy(700, 50);
    // Only the game's shared pointer is cleared; the local one keeps the figure alive for the rest
    // of the test.
    Marrowick::playerSkeleton.reset(); // the enemy stands
    skeleton->increaseHP(1000);
    EXPECT_TRUE(skeleton->hit(1, enemy));
    wait(300);
    // 640 less 10 px. The tolerance of 2 px leaves room for about one frame of 16 ms, which is 1.6
    // px at this speed.
    EXPECT_NEAR(skeleton->symbol->getX(), 630, 2); // 0.1 s at 100 px/s, to the left
    EXPECT_GT(skeleton->symbol->getScaleX(), 0);   // without turning
    EXPECT_FALSE(skeleton->checkIsMoving());
    EXPECT_EQ(skeleton->nowAnimationName, "Idle");

    // A push of 10 px from here would end at -5; the figure has to stop at the left edge, 0.
    skeleton->symbol->setX(5);
    EXPECT_TRUE(skeleton->hit(1, enemy));
    wait(300);
    EXPECT_EQ(skeleton->symbol->getX(), 0);

    enemy->remove(); // a removed attacker pushes right
    EXPECT_TRUE(skeleton->hit(1, enemy));
    wait(300);
    // The figure starts from 0, where the last push left it, so the same 10 px now lead to the
    // right.
    EXPECT_NEAR(skeleton->symbol->getX(), 10, 2);

    skeleton->symbol->setX(10);
    skeleton->runLeft();
    wait(500);
    EXPECT_EQ(skeleton->symbol->getX(), 0);
    skeleton->stopLeft();
    // Running keeps to the same range as being pushed: from 1270 the run ends at the stage's right
    // edge, 1280.
    skeleton->symbol->setX(1270);
    skeleton->runRight();
    wait(500);
    EXPECT_EQ(skeleton->symbol->getX(), 1280);
}

TEST_F(SkeletonTest, ReflectionStrikesOnlyALivingAttacker)
{
    auto skeleton = makePlayer(640);
    auto enemy = makeEnemy(700, 1);
    skeleton->increaseHP(1000);
    // Half of the 40 damage goes back. The test asks only that the enemy lost HP, so it does not
    // depend on the exact amount.
    skeleton->reverseDamagePercent = 50;
    const double before = enemy->hp;
    EXPECT_TRUE(skeleton->hit(40, enemy));
    EXPECT_LT(enemy->hp, before);

    ASSERT_TRUE(enemy->hit(10000, 0));
    ASSERT_EQ(kills.size(), 1u);
    wait(300);
    EXPECT_TRUE(skeleton->hit(40, enemy)); // the archer already died: nothing is dealt back
    // A blow dealt back to the dead enemy could report a second kill, so the count has to stay at
    // 1.
    EXPECT_EQ(kills.size(), 1u);
}

TEST_F(SkeletonTest, PassiveLifeRevivesAfterTwoSecondsAndTheFinalDeathIsReportedOnce)
{
    auto skeleton = makePlayer(640);
    // Collects the callback's arguments in order: true comes with a passive revival, false with
    // the final death.
    std::vector<bool> reports;
    // The eighth argument gives the passive lives, here one, as revivalCount shows below.
    skeleton->revival(1, 0, 0, 0, 0, 0, 0, 1, 0, {},
                      [&](bool isNotToSaveResult) { reports.push_back(isNotToSaveResult); });
    // The opening revival has to play out first, because hits are refused while "Revival" shows.
    ASSERT_TRUE(runUntil(*skeleton, "Idle"));
    ASSERT_EQ(skeleton->revivalCount, 1);

    takePlays();
    EXPECT_TRUE(skeleton->hit(10000, nullptr));
    EXPECT_EQ(skeleton->nowAnimationName, "Dead");
    EXPECT_EQ(countOf(takePlays(), "skeletonDisassembly"), 1);
    EXPECT_FALSE(skeleton->hit(10000, nullptr));
    // Stops 10 ms short of the two seconds; the 20 ms that follow cross them, which pins the delay
    // from both sides.
    wait(1990);
    EXPECT_EQ(skeleton->hp, 0);
    EXPECT_TRUE(reports.empty());
    wait(20);
    EXPECT_EQ(skeleton->nowAnimationName, "Revival");
    EXPECT_EQ(skeleton->hp, skeleton->maxHP);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(countOf(takePlays(), "3-5revival"), 1);
    // The life is used up, so the next death is the final one.
    EXPECT_EQ(skeleton->revivalCount, 0);

    EXPECT_FALSE(skeleton->hit(10000, nullptr)); // in "Revival"
    ASSERT_TRUE(runUntil(*skeleton, "Idle"));
    EXPECT_TRUE(skeleton->hit(10000, nullptr));
    EXPECT_FALSE(skeleton->hit(10000, nullptr));
    // The final death is reported after one second, half the wait of a revival: nothing at 990 ms,
    // the report by 1010 ms.
    wait(990);
    EXPECT_EQ(reports.size(), 1u);
    wait(20);
    // The brackets around the vector keep the macro from splitting the braces at their comma.
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(skeleton->nowAnimationName, "DeadIdle");
    EXPECT_FALSE(skeleton->hit(10000, nullptr));
    // Waits well past both delays to show that a final death brings neither a revival nor another
    // report.
    wait(3000);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(SkeletonTest, NoRevivalOnceTheBattleIsLeftOrTheFigureRemoved)
{
    auto skeleton = makePlayer(640);
    int reports = 0;
    // Two lives are in hand, so leaving the battle is the only thing that can prevent the revival.
    skeleton->revival(1, 0, 0, 0, 0, 0, 0, 2, 0, {}, [&](bool) { ++reports; });
    ASSERT_TRUE(runUntil(*skeleton, "Idle"));
    EXPECT_TRUE(skeleton->hit(10000, nullptr));
    // Halfway through the two seconds, with the revival already pending.
    wait(1000);
    Battle::hpBar.reset(); // the battle closed
    wait(1500);
    EXPECT_EQ(skeleton->hp, 0);
    EXPECT_EQ(skeleton->nowAnimationName, "DeadIdle");
    EXPECT_EQ(reports, 0);

    // A figure removed while its death report is pending reports nothing.
    makeHpBar();
    // The HP bar is there again, so this time only the removal of the figure can hold back the
    // report.
    auto other = makePlayer(300);
    // With 0 lives the death is final at once, and its report is due after one second; the figure
    // is removed before that.
    other->revival(1, 0, 0, 0, 0, 0, 0, 0, 0, {}, [&](bool) { ++reports; });
    ASSERT_TRUE(runUntil(*other, "Idle"));
    EXPECT_TRUE(other->hit(10000, nullptr));
    other->remove();
    wait(1500);
    EXPECT_EQ(reports, 0);
}

TEST_F(SkeletonTest, IncreaseHPStaysWithinRangeWithoutStartingADeath)
{
    auto skeleton = makePlayer(640);
    // Takes 10 off first, so the large gain that follows has something to fill and must stop at
    // maxHP.
    skeleton->increaseHP(-10);
    skeleton->increaseHP(1000);
    EXPECT_EQ(skeleton->hp, skeleton->maxHP);
    EXPECT_TRUE(skeleton->symbol->checkIsColorizing());
    wait(150);
    EXPECT_FALSE(skeleton->symbol->checkIsColorizing());
    // Both changes of HP started a colouring. The count is back at 0 only if each of them also
    // ended.
    EXPECT_EQ(skeleton->colorizeStackCount, 0);
    skeleton->increaseHP(-10000);
    EXPECT_EQ(skeleton->hp, 0);
    wait(1500);
    // hit() is what starts a death. Reaching 0 through increaseHP leaves the figure in "Idle",
    // even after the time a death report would take.
    EXPECT_EQ(skeleton->nowAnimationName, "Idle");
}

TEST_F(SkeletonTest, ServerSkinIndexesAreClampedToTheTables)
{
    auto skeleton = std::make_shared<Skeleton>(640, GROUND_Y, 33);
    // The order is head, body, weapon, shield. Values beyond a table go to its last index and
    // negative ones to 0, so 99, -5, 50 and 30 become 22, 0, 21 and 20.
    skeleton->setSkins({99, -5, 50, 30});
    EXPECT_EQ(skeleton->savedSkinData, (rules::SkinSelection{22, 0, 21, 20}));
    const auto& idle = skeleton->animationSymbols.at("Idle");
    // Clip frames count from 1 and skin indexes from 0, so index 22 shows frame 23.
    EXPECT_EQ(idle->find("Head")->getFrame(), 23);
    EXPECT_EQ(idle->find("Body")->getFrame(), 1);
    EXPECT_EQ(idle->find("Weapon")->getFrame(), 22);
    EXPECT_EQ(idle->find("Shield")->getFrame(), 21);
}

// The art a part of an animation clip shows on its present frame: the shape ids its clip places there.
std::vector<std::string> shownArt(const platform::Library& library, const std::string& animation,
                                  const std::string& part, int frame)
{
    std::vector<std::string> art;
    const auto clip = library.findClip("Player" + animation);
    if (!clip) {
        // An empty result also stands for an unknown clip; limbsShow reports it as a failure.
        return art;
    }
    for (const auto& placement : clip->placements) {
        if (placement.name != part) {
            continue;
        }
        if (const auto partClip = library.findClip(placement.ref)) {
            for (const auto& shape : partClip->placements) {
                // Both ends belong to the range, so a shape placed for one frame has equal first
                // and last frames.
                if (shape.firstFrame <= frame && frame <= shape.lastFrame) {
                    art.push_back(shape.ref);
                }
            }
        }
    }
    return art;
}

int wearerOf(std::string_view bodyName)
{
    const auto& bodies = rules::SkinTables::BODY_SKIN_INFOS;
    const auto found =
        std::find_if(bodies.begin(), bodies.end(), [&](const auto& info) { return info.englishName == bodyName; });
    // The position in the table is the index setSkins takes; -1 says that no body has the name.
    return found == bodies.end() ? -1 : static_cast<int>(found - bodies.begin());
}

TEST_F(SkeletonTest, TheWoodenBodyDressesTheLimbsInWoodAndEveryOtherBodyLeavesThemBone)
{
    const int wooden = wearerOf("Wooden Bones Body");
    // Stops here on -1, because setSkins would turn it into 0 and the test would go on with the
    // plain bones.
    ASSERT_GE(wooden, 0);
    auto skeleton = std::make_shared<Skeleton>(640, GROUND_Y, 33);
    // Dresses the one skeleton in the given body and collects, under keys such as "Run/Shadow",
    // the art its limbs show in each animation.
    const auto limbsShow = [&](int body) {
        skeleton->setSkins({3, body, 2, 1});
        std::map<std::string, std::vector<std::string>> art;
        for (const char* animation : Skeleton::ANIMATION_NAMES) {
            const auto& clip = skeleton->animationSymbols.at(animation);
            // Starts at the fifth part: the first four are not among the limbs compared here.
            for (std::size_t i = 4; i < Skeleton::PART_NAMES.size(); ++i) {
                const std::string part = Skeleton::PART_NAMES[i];
                // The frame comes from the live clip and the shapes from the library, so the test
                // compares what is really drawn and not mere frame numbers.
                const auto shown = shownArt(*library_, animation, part, clip->find(part)->getFrame());
                // Two empty lists would compare as equal, so a limb that shows nothing has to fail
                // here.
                EXPECT_FALSE(shown.empty()) << animation << "/" << part << " shows nothing for body " << body;
                art[std::string(animation) + "/" + part] = shown;
            }
        }
        return art;
    };

    const auto bone = limbsShow(0);
    for (int body = 1; body < static_cast<int>(rules::SkinTables::BODY_SKIN_INFOS.size()); ++body) {
        if (body != wooden) {
            EXPECT_EQ(limbsShow(body), bone) << "body " << body;
        }
    }
    const auto wood = limbsShow(wooden);
    for (const auto& [part, art] : wood) {
        // The shadow is in the list of parts but is no bone; it must keep its art under the wooden
        // body.
        if (part.ends_with("/Shadow")) {
            EXPECT_EQ(art, bone.at(part)) << part;
            continue;
        }
        EXPECT_NE(art, bone.at(part)) << part;
        ASSERT_EQ(art.size(), 1u) << part;
        EXPECT_NE(art.front().find("Wood"), std::string::npos) << part << " shows " << art.front();
    }
    // Changing out of the wooden body gives the bones back, in every clip.
    EXPECT_EQ(limbsShow(0), bone);
    // The skull and ribcage frames follow the selection as before.
    EXPECT_EQ(skeleton->animationSymbols.at("Run")->find("Body")->getFrame(), 1);
}

TEST_F(SkeletonTest, TrailCopiesHoldTheirLimbsStillOnTheFirstFrame)
{
    // The copies are silhouettes of frame 1; a limb left playing would run through the body frames.
    auto skeleton = makeFighter(200);
    skeleton->runRight();
    frames(40);
    for (const auto& clips : skeleton->afterimageSystem->animationSymbolMap) {
        for (const auto& [name, clip] : clips) {
            for (const char* part : Skeleton::PART_NAMES) {
                // A copy's clip need not contain every part, so absent ones are skipped.
                if (const auto found = clip->find(part)) {
                    EXPECT_EQ(found->getFrame(), 1) << name << "/" << part;
                }
            }
        }
    }
}

TEST_F(SkeletonTest, FirstRunStartMakesNoFootstepLaterEntriesOneEach)
{
    auto skeleton = makeFighter(200);
    const int runFrames = skeleton->animationSymbols.at("Run")->frameCount;
    takePlays();
    skeleton->runRight();
    // Stays inside the first pass through the clip, so the only entry into frame 1 so far is the
    // start itself.
    frames(runFrames - 2);
    EXPECT_EQ(countOf(takePlays(), "skeletonFootstep"), 0);
    frames(runFrames);
    EXPECT_EQ(countOf(takePlays(), "skeletonFootstep"), 1); // the loop re-entered frame 1
    // The clip has to be away from frame 1 here, or the restart below would not enter that frame
    // anew.
    ASSERT_NE(skeleton->animationSymbols.at("Run")->getFrame(), 1);
    skeleton->stopRight();
    EXPECT_EQ(skeleton->nowAnimationName, "Idle");
    skeleton->runRight(); // a later start enters frame 1 again
    // No frame has passed since runRight(), so the footstep comes from the call itself.
    EXPECT_EQ(countOf(takePlays(), "skeletonFootstep"), 1);
}

TEST_F(SkeletonTest, MovingOrRemovingTheFigureLetsGoOfNoHeldDirection)
{
    // Node's moveRight and remove stop the figure through stopRight, which is also the player letting go.
    auto skeleton = makeFighter(600);
    auto enemy = makeEnemy(500, 50);
    skeleton->runRight();
    EXPECT_TRUE(skeleton->hit(1, enemy)); // pushed right, away from the attacker
    EXPECT_TRUE(skeleton->isRunningRight);
    // Longer than the push of 0.1 s, so what still moves the figure is its own run.
    wait(150);
    EXPECT_TRUE(skeleton->checkIsMovingRight()); // the run goes on after the push
    EXPECT_EQ(skeleton->nowAnimationName, "Run");
    skeleton->remove();
    // remove() must end the movement without acting as a released key: the held direction and
    // "Run" both stay. Stopping through the skeleton's own stopRight would clear them and show
    // "Idle".
    EXPECT_TRUE(skeleton->isRunningRight);
    EXPECT_FALSE(skeleton->checkIsMoving());
    EXPECT_EQ(skeleton->nowAnimationName, "Run");
}

TEST_F(SkeletonTest, TrailCopiesFollowARunOneStepEachBehind)
{
    auto skeleton = makeFighter(200);
    // The skeleton holds the trail and the trail refers back weakly, so the two do not keep each
    // other alive.
    EXPECT_EQ(skeleton->afterimageSystem->target.lock(), skeleton);
    const auto& copies = skeleton->afterimageSystem->afterimages;
    ASSERT_EQ(copies.size(), 3u);
    skeleton->runRight();
    // At 110 ms the first copy has set off and the second has not; by 310 ms the third is moving
    // as well.
    wait(110);
    EXPECT_TRUE(copies[0]->checkIsMovingRight());
    EXPECT_FALSE(copies[1]->checkIsMovingRight());
    wait(200);
    EXPECT_TRUE(copies[2]->checkIsMovingRight());
    EXPECT_GT(copies[2]->symbol->getScaleX(), 0);
    skeleton->remove();
    // Removing the skeleton takes the trail's symbol along, so no copies stay behind on the stage.
    EXPECT_EQ(skeleton->afterimageSystem->symbol, nullptr);
}

} // namespace
} // namespace gametest
