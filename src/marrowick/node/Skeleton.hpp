#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Sound.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Effect.hpp"

#include "marrowick/node/AnimationClips.hpp"

#include "rules/SkinItemRecord.hpp"
#include "rules/SkinSelection.hpp"

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Enemy;
class SkeletonAfterimageSystem;

// The player's character (and the base of a mercenary): one jointed figure over
// eleven animation clips that runs along the ground line, rolls, swings a weapon
// or shoots a bow, takes enemy blows, dies and may revive within a battle. It
// builds its own trail; the caller appends the figure.
class Skeleton : public corvaneengine::Node {
public:
    // Speeds in px/s before the speed buff.
    static constexpr double SPEED = 200;
    static constexpr double THRUST_SPEED = 100; // knock-back when hit
    static constexpr double TUMBLING_SPEED = 800;
    static constexpr double BACK_DASH_SPEED = 800;
    // The x range the figure keeps to.
    static constexpr double MIN_X = 0;
    static constexpr double MAX_X = 1280;
    // The animation clips are "Player" followed by each name.
    static constexpr std::array<const char*, 11> ANIMATION_NAMES = {"Idle",     "Run",      "Attack1",  "Attack2",
                                                                    "Dead",     "DeadIdle", "Revival",  "Appear",
                                                                    "Tumbling", "BackDash", "AttackBow"};
    // The seventeen parts of every animation clip; the first four show a skin each, and the limbs
    // show the body's skin frame where their art has one.
    static constexpr std::array<const char*, 17> PART_NAMES = {
        "Head",        "Body",         "Weapon",   "Shield",    "UpperArmLeft", "UpperArmRight",
        "ForeArmLeft", "ForeArmRight", "HandLeft", "HandRight", "ThighLeft",    "ThighRight",
        "CalfLeft",    "CalfRight",    "FootLeft", "FootRight", "Shadow"};

    // Called once with the full HP when the "Revival" clip ends.
    using RevivalHandler = std::function<void(double maxHP)>;
    // true: a passive life revived the figure (nothing to save); false: the final death, 1 s after it.
    using DieHandler = std::function<void(bool isNotToSaveResult)>;
    // The player's owned items (Marrowick's list, read at each use), or none for a mercenary.
    using SkinItemList = const std::vector<rules::SkinItemRecord>*;

    // Builds the figure and its trail (the trail goes to the screen node at once).
    explicit Skeleton(double x = 0, double y = 0, double zIndex = UNORDERED_Z_INDEX,
                      SkinItemList skinItemDataSet = nullptr, int afterimageCount = 3);

    // Attaches the figure; from here its trail follows it.
    void appendTo(const std::shared_ptr<corvaneengine::Node>& parent) override;

    // Without a clip: stores the selection (indexes clamped to the skin tables), recomputes maxHP,
    // heals to full and dresses every animation clip. With a clip: dresses that clip only.
    void setSkins(const rules::SkinSelection& skin, const std::shared_ptr<corvaneengine::Symbol>& clip = nullptr);
    // Shows the selection (clamped to the tables) on a clip of the seventeen parts, the limbs
    // on the body's frame when they have it and on their first otherwise, and caches
    // each part at base scale 0.5 without touch, so every figure wearing a part shares its picture.
    static void dress(const rules::SkinSelection& skin, corvaneengine::Symbol& clip);
    // Dresses every skin of every part once, so the shared bitmap cache holds them all.
    void vectorOptimizeAllSkin();
    // The lobby's entrance: stops, ends the passive timers, plays "Appear".
    void appear();
    // Battle start: levels, full HP, flags and buffs reset, passives set up, "Revival".
    void revival(int attackLevel, int defenceLevel, int hpLevel, int passive1Level = 0, int passive2Level = 0,
                 int passive3Level = 0, int passive4Level = 0, int passive5Level = 0, int passive6Level = 0,
                 RevivalHandler revivalHandler = {}, DieHandler dieHandler = {});
    void idle();
    // The player holds a direction; the held direction is recorded even when the run is refused.
    virtual void runLeft(bool isForce = false);
    virtual void runRight(bool isForce = false);
    // The player lets go of a direction; Node::stop calls both.
    void stopLeft() override;
    void stopRight() override;
    // One melee swing or one bow shot.
    void attack();
    // A roll in the facing direction.
    void tumbling();
    // Uses a skill ("Active", "Buff" or "Passive", key 1..6) at a level (held within 0..20); false,
    // doing nothing, when the figure is not free to act (reviving, attacking, rolling, back-dashing
    // or down), so that no cool-down starts. A type and key that name no Active or Buff skill do
    // nothing and give true.
    virtual bool skill(const std::string& type, int key, int level);
    // Changes HP by inc (negative for damage), held within 0..maxHP; never starts a death.
    virtual void increaseHP(double inc);
    // An enemy's blow or arrow from enemy (none when the shooter is gone). false when the hit does not
    // count: in "Revival", rolling, back-dashing, or already down.
    bool hit(double damage, const std::shared_ptr<Enemy>& enemy);
    // Removes the figure, then its trail.
    void remove() override;

    // Shows the named animation from frame 1 and hides the others; the trail follows.
    void changeAnimation(const std::string& name);
    // Stops both directions of movement of the figure and its trail copies; the held directions stay.
    void superStop();
    // The melee blow on every living enemy within the weapon area.
    void attackEnemy();
    // An effect at the figure's position, mirrored by its facing, on the screen node.
    std::shared_ptr<corvaneengine::Effect> createEffect(const std::string& name, double zIndex = UNORDERED_Z_INDEX,
                                                        double scale = 0.5);
    bool checkIsFacingLeft() const;

    corvaneengine::Store gameStore{GameStore::NAME};
    AnimationClips animationSymbols;
    // None until the first change.
    std::optional<std::string> nowAnimationName;
    rules::SkinSelection savedSkinData;
    SkinItemList skinItemDataSet = nullptr;
    // Levels of the last revival.
    int attackLevel = 0;
    int defenceLevel = 0;
    int hpLevel = 0;
    double maxHP = 0;
    double hp = 0;
    // Set by the buffs, 0 otherwise: flat defence, damage on blows and arrows, percent of speed,
    // percent of damage taken that strikes the attacker back.
    double appendDefence = 0;
    double appendDamage = 0;
    double appendSpeedPercent = 0;
    double reverseDamagePercent = 0;
    // Extra experience and gold per kill in percent (passives 1 and 2).
    double appendExpPercent = 0;
    double appendGoldPercent = 0;
    // Revivals left in this battle (passive 5).
    int revivalCount = 0;
    // Stop functions of the passive timers and of the regeneration pulse, or none.
    std::function<void()> removeFireBodyInterval;
    std::function<void()> removeAutoHealInterval;
    std::function<void()> removeFireBallInterval;
    std::function<void()> removeBuff4Interval;
    bool isAttacking = false;
    bool isRunningLeft = false;
    bool isRunningRight = false;
    bool isTumbling = false;
    bool isCanTumbling = true;
    bool isBackDashing = false;
    // Holders of a colour tint; the tint is cleared when the count returns to 0.
    int colorizeStackCount = 0;
    RevivalHandler revivalHandler;
    DieHandler dieHandler;
    std::shared_ptr<SkeletonAfterimageSystem> afterimageSystem;

protected:
    // The current speed of a base speed, with the speed buff.
    double speedOf_(double baseSpeed) const;
    // Movement of the figure alone, without the player-level checks of stopLeft and stopRight.
    void moveFigureLeft_(double speed, std::optional<double> toX, bool isToChangeScaleX = true);
    void moveFigureRight_(double speed, std::optional<double> toX, bool isToChangeScaleX = true);
    void stopFigure_();
    // Ends the timers of passives 3, 4 and 6.
    void stopPassiveTimers_();
    // Calls a stop function once and forgets it; nothing when none is kept.
    static void stopAndForget_(std::function<void()>& stop);
    // Clears the action flags and opens the roll lock.
    void resetActionFlags_();
    // The figure's own costume items as the formulas take them.
    std::optional<std::span<const rules::SkinItemRecord>> skinItems_() const;
    // One damage roll of a blow or an arrow.
    double rollDamage_() const;
    // One more holder of an additive tint on the figure, and one less (the last clears it).
    void holdTint_(int r, int g, int b);
    void releaseTint_();

private:
    // A looping sound of a buff cast at the sound volume, owned by that cast until it fades.
    std::shared_ptr<corvaneengine::Sound> startLoop_(const std::string& name);
    void fadeLoop_(const std::shared_ptr<corvaneengine::Sound>& loop, double perFrame);
    // The trail shown, its copies painted in the colours given (as many as it has), or hidden.
    void showTrail_(std::initializer_list<std::array<int, 3>> colours);
    void hideTrail_();
    // A clip node at the bottom of the figure's own clip, behind the animations.
    std::shared_ptr<corvaneengine::Node> addAura_(const std::string& name);
    // Every living enemy of the battle, walked on a copy, that area's weapon areas overlap; each hit
    // rechecks the HP, as a death earlier in the walk may have taken the enemy.
    int strikeEnemies_(const corvaneengine::Node& area, bool isToIgnoreDistance, const std::function<double()>& damage,
                       bool isStun = false, double thrustSpeed = 100, bool isToPlayHitSound = false);
    // Sparkles (three at fixed offsets, or one at random) and n HP.
    void showHeal_(double n, bool isSparkleTrio);
    // The healed HP above the figure: a plain clip, or an effect suppressed near a running one.
    void showHealNumber_(double n, bool isPlain);
    void stabSkill_(double n);
    void healSkill_(double n);
    void backDashSkill_();
    void sweepSkill_(double n);
    void earthquakeSkill_(double n);
    void meteorSkill_(double n);
    void defenceBuff_(double n, double seconds);
    void speedBuff_(double n, double seconds);
    void reflectBuff_(double n, double seconds);
    void regenerationBuff_(double n, double seconds);
    void burningLegsBuff_(double n, double seconds);
    void berserkerBuff_(double n, double seconds);
    void makeFire_(double n);
    void setUpPassives_(const std::array<int, 6>& levels);
    void launchFireBall_();

    void addFrameHandlers_();
    void endAttack_(const std::string& name);
    void die_();
    void reviveByPassive_();
    void runAgain_(bool isForce);
    // A run or a release of one direction, left or right.
    void run_(bool isLeft, bool isForce);
    void release_(bool isLeft);
    void showHpOnHud_();

    // While set, stopLeft and stopRight stop the figure's movement only (Node calls them from
    // moveLeft, moveRight and remove).
    bool isInsideMove_ = false;
    // The blow of the swing under way has landed.
    bool isBlowDone_ = false;
    // "Run" has been shown since construction; while muted, entering its frame 1 plays no footstep.
    bool isRunEnteredBefore_ = false;
    bool isFootstepMuted_ = false;
    // The looping sounds of buff casts still running; they fade when the figure is removed.
    std::vector<std::shared_ptr<corvaneengine::Sound>> buffLoops_;
};
