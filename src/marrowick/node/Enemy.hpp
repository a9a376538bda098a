#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/GaugeBar.hpp"

#include "marrowick/node/AnimationClips.hpp"

#include "rules/NameEntry.hpp"
#include "rules/SkinSelection.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class Skeleton;

// One human soldier of a level, melee or archer: chases the player's skeleton or
// the nearest mercenary on a decision tick, strikes or shoots, is knocked back
// and stunned, and dies once. Everything it starts runs on its own timers and
// clip frames and ends with its node.
class Enemy : public corvaneengine::Node {
public:
    static constexpr double BASE_HP = 70;
    static constexpr double HP_PER_LEVEL = 20;
    static constexpr double BASE_DAMAGE = 5;
    static constexpr double DAMAGE_PER_LEVEL = 5;
    static constexpr int BASE_EXP = 10;
    static constexpr int EXP_PER_LEVEL = 1;
    static constexpr int BASE_GOLD = 20;
    static constexpr int GOLD_PER_LEVEL = 2;
    static constexpr double SPEED = 200;
    static constexpr double THRUST_SPEED = 100;
    // The animation clips are "Enemy" followed by each name; a melee enemy has no "AttackBow",
    // an archer no "Attack".
    static constexpr std::array<const char*, 5> ANIMATION_NAMES = {"Idle", "Run", "Attack", "Dead", "AttackBow"};
    // The weapon skin of an archer.
    static constexpr int BOW_WEAPON_INDEX = 12;
    // Closer than this to its target (and out of reach) an enemy backs off.
    static constexpr double BACK_OFF_DISTANCE = 100;

    // Called once, at the enemy's death.
    using DieHandler = std::function<void(Enemy& enemy)>;

    // Builds and starts the enemy (its timers run from here); the caller appends and lists it.
    Enemy(double x, double y, const rules::NameEntry& nameInfo, int level, DieHandler dieHandler = {},
          bool isArrowMan = false);

    // Attaches the enemy; from here its label has the enemy as parentNode.
    void appendTo(const std::shared_ptr<corvaneengine::Node>& parent) override;

    // Without a clip: the selection on every animation clip; with one: on that clip only.
    void setSkins(const rules::SkinSelection& skin, const std::shared_ptr<corvaneengine::Symbol>& clip = nullptr);
    // Dresses the skins 0 to 11 once, so the shared bitmap cache holds them.
    void vectorOptimizeAllSkin();
    virtual void changeAnimation(const std::string& name);
    void idle();
    // Refused while attacking, stunned, dead or already moving that way.
    void runLeft();
    void runRight();
    // Refused while attacking, stunned or dead; goes the way the enemy faces.
    void attack();
    void increaseHP(double inc);
    // Damage from an attacker standing at x. false, changing nothing, when the enemy is already dead.
    bool hit(double damage, double x, bool isSkillAttack = false, bool isStun = false,
             double thrustSpeed = THRUST_SPEED);
    bool checkIsFacingLeft() const;

    double hp = 0;
    double maxHP = 0;
    double damage = 0;
    int exp = 0;
    int gold = 0;
    int level = 0;
    bool isArrowMan = false;
    bool isAttacking = false;
    bool isStuning = false;
    DieHandler dieHandler;
    std::optional<std::string> nowAnimationName;
    AnimationClips animationSymbols;
    std::shared_ptr<corvaneengine::Node> infoNode;
    std::shared_ptr<corvaneengine::GaugeBar> hpGaugeBar;
    corvaneengine::Store gameStore{GameStore::NAME};

private:
    // The player's skeleton, or null when there is none.
    static std::shared_ptr<Skeleton> player_();
    // No player, a player at 0 HP or reviving: the enemies stand.
    static bool checkIsPlayerDown_();
    // The shared_ptr that owns the enemy, or null outside one.
    std::shared_ptr<Enemy> self_();
    void decide_();
    void standDown_();
    void strike_();
    void showHitOn_(const Skeleton& victim);
    void addFrameHandlers_();
};
