/*
 * Runs one enemy from construction through fighting to its delayed removal. The constructor
 * derives the stats from the level, builds one clip per animation, dresses them and starts the
 * timers. On each tick decide_ chooses between running, backing off and attacking, while an
 * archer's shots come from a timer of their own. attack() only starts a clip: frame handlers on
 * that clip land the blow or release the arrow, then clear isAttacking. hp, isAttacking, isStuning
 * and nowAnimationName tie these paths together, so code that cuts an attack short must clear
 * isAttacking itself.
 */
#include "marrowick/node/Enemy.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/node/EnemyArrow.hpp"
#include "marrowick/node/FighterFx.hpp"
#include "marrowick/node/Skeleton.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Effect.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "rules/Random.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Effect;
using corvaneengine::GaugeBar;
using corvaneengine::Node;
using corvaneengine::Symbol;

namespace {

constexpr double GROUND_Y = 470.05;
// Skin frames an enemy part clip has: heads and bodies 12, weapons and shields 10 (and the bow).
constexpr int HEAD_SKIN_COUNT = 12;
constexpr int WEAPON_SKIN_COUNT = 10;

// Draws from 0 to n - 1, so r(4) + 1 gives 1 to 4.
int r(int n) { return rules::Random::shared().next(n); }

// "" with chance 1 in n, else one of "2" to "n".
std::string soundSuffix(int n)
{
    // With n = 9, a draw of 0 gives no suffix, 1 gives "2" and 8 gives "9"; the suffix "1" is
    // never made.
    const int drawn = r(n);
    return drawn == 0 ? std::string() : std::to_string(drawn + 1);
}

// The living mercenaries' figures, as they stand now.
std::vector<std::shared_ptr<Skeleton>> members()
{
    // A fresh list of owning pointers lets callers hit members while looping, even if the shared
    // list changes meanwhile.
    std::vector<std::shared_ptr<Skeleton>> figures;
    if (Marrowick::playerMembers) {
        for (const auto& member : *Marrowick::playerMembers) {
            if (auto figure = std::dynamic_pointer_cast<Skeleton>(member); figure && figure->symbol) {
                figures.push_back(std::move(figure));
            }
        }
    }
    return figures;
}

} // namespace

// The last Node argument grows with y: 33 at y = 470.05 and 43 at y = 480.05.
Enemy::Enemy(double x, double y, const rules::NameEntry& nameInfo, int level, DieHandler dieHandler, bool isArrowMan)
    : Node(Source(), std::nullopt, std::nullopt, x, y, 8 + (y - GROUND_Y) + 25),
      level(level),
      isArrowMan(isArrowMan),
      dieHandler(std::move(dieHandler))
{
    symbol->setScale(0.5);
    // At level 3 this gives 130 HP, 20 damage (10 for an archer), 13 exp and 26 gold.
    maxHP = BASE_HP + HP_PER_LEVEL * level;
    hp = maxHP;
    damage = BASE_DAMAGE + DAMAGE_PER_LEVEL * level;
    if (isArrowMan) {
        damage /= 2;
    }
    exp = BASE_EXP + EXP_PER_LEVEL * level;
    gold = BASE_GOLD + GOLD_PER_LEVEL * level;

    // The label is a child node from the start. append needs the shared_ptr that owns the enemy, which
    // does not exist yet, so it is listed by hand and given its parent in appendTo.
    infoNode = std::make_shared<Node>("McEnemyInfo", std::nullopt, std::nullopt, 0, -400);
    symbol->append(*infoNode->symbol);
    childNodes.push_back(infoNode);
    std::shared_ptr<Symbol> gauge;
    if (const auto holder = infoNode->symbol->find("EnemyHp")) {
        gauge = holder->find("BarMiniHpGauge");
    }
    hpGaugeBar = std::make_shared<GaugeBar>(gauge, maxHP);
    const auto nameText = infoNode->symbol->findText("EnemyName");
    nameText->setContent(nameInfo.name + " Lv." + std::to_string(level));
    const auto font = MessageTable::nameFontFor(nameInfo.language);
    nameText->setFont(font.font, font.scale.value_or(1));

    for (const char* name : ANIMATION_NAMES) {
        const std::string animation = name;
        // Each kind skips the other kind's attack clip, so four of the five clips exist; code that
        // looks up a clip by name must allow for the missing one.
        if ((animation == "AttackBow" && !isArrowMan) || (animation == "Attack" && isArrowMan)) {
            continue;
        }
        auto clip = std::make_shared<Symbol>("Enemy" + animation);
        clip->stop();
        clip->hide();
        symbol->append(*clip);
        animationSymbols.emplace(animation, std::move(clip));
    }
    // Higher levels widen the choice of skins: level 1 draws from skins 0 to 2, weapons and
    // shields are all open from level 8, heads and bodies from level 10. The clips must already be
    // in animationSymbols, because setSkins without a clip dresses what it finds there.
    const int opened = level + 2;
    setSkins({r(std::min(opened, HEAD_SKIN_COUNT)), r(std::min(opened, HEAD_SKIN_COUNT)),
              isArrowMan ? BOW_WEAPON_INDEX : r(std::min(opened, WEAPON_SKIN_COUNT)),
              r(std::min(opened, WEAPON_SKIN_COUNT))});
    addHitArea(0, -100, 100, 200);
    addWeaponArea(200, -70, 200, 300);

    interval(CorvaneEngine::osName == "Android" ? 0.8 : 0.4, [this](const std::function<void()>&) { decide_(); });
    if (isArrowMan) {
        // decide_ never makes an archer attack, so after the first shot at the end of the
        // constructor this timer is what makes it shoot.
        interval(2, [this](const std::function<void()>&) {
            if (hp <= 0) {
                return;
            }
            if (checkIsPlayerDown_()) {
                standDown_();
            } else {
                attack();
            }
        });
    }
    idle();
    addFrameHandlers_();
    // The first shot does not wait for the timer. It comes after addFrameHandlers_, so the
    // handlers that release the arrow and end the attack are in place.
    if (isArrowMan) {
        attack();
    }
}

void Enemy::appendTo(const std::shared_ptr<Node>& parent)
{
    Node::appendTo(parent);
    // By now a shared_ptr owns the enemy, so weak_from_this works. A parent that is still alive is
    // left as it is.
    if (infoNode->parentNode.expired()) {
        infoNode->parentNode = weak_from_this();
    }
}

void Enemy::addFrameHandlers_()
{
    // Each handler acts only while the enemy lives and the clip is the current one.
    const auto on = [this](const std::string& name, int frame, std::function<void()> action) {
        const auto found = animationSymbols.find(name);
        if (found == animationSymbols.end()) {
            return;
        }
        // Frame 0 stands for the clip's last frame.
        const int at = frame > 0 ? frame : found->second->frameCount;
        found->second->addFrameHandler(at, guard([this, name, action = std::move(action)] {
                                           if (nowAnimationName == name) {
                                               action();
                                           }
                                       }));
    };
    // Clearing isAttacking lets runLeft, runRight and attack be accepted again. Going to Idle
    // matters too: changeAnimation ignores the current name, so a second "Attack" straight after
    // the first would not start.
    const auto endAttack = [this](const std::string& name) {
        return [this, name] {
            animationSymbols.at(name)->stop();
            isAttacking = false;
            idle();
        };
    };
    on("AttackBow", 9, [this] {
        if (const auto parent = parentNode.lock(); parent && parent->symbol) {
            // The arrow goes to the enemy's parent, not to the enemy, so it does not move along
            // with the shooter.
            parent->append(std::make_shared<EnemyArrow>(symbol->getX(), symbol->getY() - 45, checkIsFacingLeft(),
                                                        damage, self_()));
        }
    });
    on("AttackBow", 0, endAttack("AttackBow"));
    on("Attack", 7, [this] { strike_(); });
    on("Attack", 0, endAttack("Attack"));
    on("Dead", 0, [this] { animationSymbols.at("Dead")->stop(); });
}

std::shared_ptr<Enemy> Enemy::self_() { return std::static_pointer_cast<Enemy>(weak_from_this().lock()); }

void Enemy::setSkins(const rules::SkinSelection& skin, const std::shared_ptr<Symbol>& clip)
{
    if (!clip) {
        for (const auto& [name, animation] : animationSymbols) {
            setSkins(skin, animation);
        }
        return;
    }
    // The bow's index 12 lies outside the 0 to 9 of the other weapons, so it bypasses the clamp,
    // which would turn it into 9. Frames count from 1, so the bow is frame 13.
    const int weapon =
        skin.weapon == BOW_WEAPON_INDEX ? BOW_WEAPON_INDEX : std::clamp(skin.weapon, 0, WEAPON_SKIN_COUNT - 1);
    const int frames[4] = {std::clamp(skin.head, 0, HEAD_SKIN_COUNT - 1) + 1,
                           std::clamp(skin.body, 0, HEAD_SKIN_COUNT - 1) + 1, weapon + 1,
                           std::clamp(skin.shield, 0, WEAPON_SKIN_COUNT - 1) + 1};
    for (std::size_t i = 0; i < Skeleton::PART_NAMES.size(); ++i) {
        const auto part = clip->find(Skeleton::PART_NAMES[i]);
        if (!part) {
            continue;
        }
        // Only the first four parts have a skin frame; any further part is optimized as it stands.
        if (i < 4) {
            part->stop(frames[i]);
        }
        part->vectorOptimize(0.5, false, true);
    }
}

void Enemy::vectorOptimizeAllSkin()
{
    for (int i = 0; i < HEAD_SKIN_COUNT; ++i) {
        // Weapons and shields stay at 9 for i = 10 and 11. The enemy is left wearing the last set:
        // 11, 11, 9, 9.
        setSkins({i, i, std::min(i, WEAPON_SKIN_COUNT - 1), std::min(i, WEAPON_SKIN_COUNT - 1)});
    }
}

void Enemy::changeAnimation(const std::string& name)
{
    if (nowAnimationName == name) {
        return;
    }
    if (name == "Attack") {
        CorvaneEngine::playSound("swing" + std::to_string(r(4) + 1) + "_test", 0.6 * GameSound::soundVolume(gameStore));
    }
    nowAnimationName = name;
    showAnimation(animationSymbols, name);
}

void Enemy::idle() { changeAnimation("Idle"); }

bool Enemy::checkIsFacingLeft() const { return symbol && symbol->getScaleX() < 0; }

void Enemy::runLeft()
{
    if (isAttacking || isStuning || hp <= 0 || checkIsMovingLeft()) {
        return;
    }
    changeAnimation("Run");
    stopRight();
    moveLeft(SPEED);
    if (infoNode->symbol) {
        // A child is mirrored with its parent; a scale of -1 on the label cancels a negative scale
        // on the enemy, so the name stays readable.
        infoNode->symbol->setScaleX(-1);
    }
}

void Enemy::runRight()
{
    if (isAttacking || isStuning || hp <= 0 || checkIsMovingRight()) {
        return;
    }
    changeAnimation("Run");
    stopLeft();
    moveRight(SPEED);
    if (infoNode->symbol) {
        infoNode->symbol->setScaleX(1);
    }
}

void Enemy::attack()
{
    if (isAttacking || isStuning || hp <= 0) {
        return;
    }
    isAttacking = true;
    stop();
    if (isArrowMan) {
        GameSound::play("shootArrow" + std::to_string(r(4) + 1), gameStore);
    }
    changeAnimation(isArrowMan ? "AttackBow" : "Attack");
}

std::shared_ptr<Skeleton> Enemy::player_()
{
    auto player = std::dynamic_pointer_cast<Skeleton>(Marrowick::playerSkeleton);
    return player && player->symbol ? player : nullptr;
}

bool Enemy::checkIsPlayerDown_()
{
    const auto player = player_();
    return !player || player->hp <= 0 || player->nowAnimationName == "Revival";
}

void Enemy::standDown_()
{
    stop();
    // The switch to Idle keeps the attack clip's end handler from acting, so the flag has to be
    // cleared here or the enemy could not run or attack again.
    isAttacking = false;
    idle();
}

void Enemy::decide_()
{
    if (hp <= 0) {
        return;
    }
    if (checkIsPlayerDown_()) {
        standDown_();
        return;
    }
    // Not null here: checkIsPlayerDown_ has just ruled that out.
    const auto player = player_();
    const double ownX = symbol->getX();
    double targetX = player->symbol->getX();
    double distance = std::abs(targetX - ownX);
    if (!isArrowMan && checkHit(*player)) {
        attack();
        return;
    }
    // Any living member within reach is attacked at once, even if another target is nearer.
    // Otherwise the nearest one becomes the target, and the player keeps a tie.
    for (const auto& member : members()) {
        if (member->hp <= 0) {
            continue;
        }
        if (!isArrowMan && checkHit(*member)) {
            attack();
            return;
        }
        const double memberX = member->symbol->getX();
        if (std::abs(memberX - ownX) < distance) {
            distance = std::abs(memberX - ownX);
            targetX = memberX;
        }
    }
    // With the enemy at 500, the player at 700 and a member at 420, the target is 420 at distance
    // 80. That is under 100, so the enemy runs right, away from it. At equal x no order is given.
    const bool isNear = distance < BACK_OFF_DISTANCE;
    if (targetX < ownX) {
        isNear ? runRight() : runLeft();
    } else if (targetX > ownX) {
        isNear ? runLeft() : runRight();
    }
}

void Enemy::strike_()
{
    // Holding self keeps the enemy in existence through the hit calls below. One swing can strike
    // the player and several members.
    const auto self = self_();
    if (const auto player = player_(); player && player->hp > 0 && checkHit(*player) && player->hit(damage, self)) {
        showHitOn_(*player);
    }
    for (const auto& member : members()) {
        if (symbol && member->hp > 0 && checkHit(*member) && member->hit(damage, self)) {
            showHitOn_(*member);
        }
    }
}

void Enemy::showHitOn_(const Skeleton& victim)
{
    if (!victim.symbol || !CorvaneEngine::screen) {
        return;
    }
    fighterfx::showHitSpark(victim.symbol->getX(), victim.symbol->getY(), checkIsFacingLeft());
}

void Enemy::increaseHP(double inc)
{
    // A blow of 200 against 130 HP leaves 0, not -70, and healing stops at maxHP.
    hp = std::clamp(hp + inc, 0.0, maxHP);
    if (symbol && fighterfx::tintForHP(*symbol, inc)) {
        delay(0.1, [this] { symbol->removeColorize(); });
    }
    hpGaugeBar->setValue(hp);
}

bool Enemy::hit(double damage, double x, bool isSkillAttack, bool isStun, double thrustSpeed)
{
    // A dead enemy is not struck again: its death is reported once.
    if (hp <= 0 || !symbol) {
        return false;
    }
    // Damage is rounded up and is at least 1: 7.2 counts as 8, 0.3 as 1.
    damage = std::max(1.0, std::ceil(damage));
    increaseHP(-damage);
    const double ownX = symbol->getX();
    fighterfx::showDamageNumber("McHitDamagesEnemy", ownX + r(40) - 20, symbol->getY() - 240 + r(40) - 20, damage);
    if (hp <= 0) {
        const auto keepAlive = weak_from_this().lock(); // the battle's list may have held the last reference
        const double volume = GameSound::soundVolume(gameStore);
        CorvaneEngine::playSound("humanDeath" + soundSuffix(9) + "_test", volume);
        CorvaneEngine::playSound("humanDeathScream" + soundSuffix(9) + "_test", volume);
        stop();
        isAttacking = false;
        changeAnimation("Dead");
        // The node stays for a moment so that the death clip can be seen. This path returns before
        // the knockback.
        delay(1, [this] { remove(); });
        if (dieHandler) {
            const auto handler = dieHandler; // the battle may let go of this enemy inside the call
            handler(*this);
        }
        return true;
    }
    if (r(3) == 0) {
        GameSound::play("humanHitScream" + soundSuffix(8) + "_test", gameStore);
    }
    // A stun breaks off an attack, and since Idle silences that clip's end handler, isAttacking is
    // cleared by hand. A skill hit without stun sends only a non-attacking enemy to Idle; a plain
    // hit leaves the animation alone.
    if (isStun) {
        isAttacking = false;
        isStuning = true;
        auto stun = std::make_shared<Effect>("FxStun", false, 0, -300);
        if (stun->symbol) {
            stun->symbol->setScale(2);
        }
        append(stun); // inside the enemy, so the mark follows it
        delay(1, [this] { isStuning = false; });
        idle();
    } else if (!isAttacking && isSkillAttack) {
        idle();
    }
    // The push goes away from the attacker: at 300, struck from 400, the enemy moves left.
    if (ownX < x) {
        moveLeft(thrustSpeed, std::nullopt, false);
    } else {
        moveRight(thrustSpeed, std::nullopt, false);
    }
    // This ends any run as well as the push; a later decide_ tick starts the run again.
    delay(0.1, [this] { stop(); });
    return true;
}
