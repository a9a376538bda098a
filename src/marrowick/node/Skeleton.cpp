/*
 * Drives the figure through a set of animation clips, where the current clip's name,
 * nowAnimationName, doubles as state. Calls such as runLeft, attack and tumbling test that name,
 * the action flags and hp, then switch clips through changeAnimation. Frame handlers registered in
 * the constructor land the blow, release the arrow and choose what follows when a clip ends. Held
 * directions are recorded apart from actual movement, so a run can resume after a swing, roll or
 * knock-back. Damage enters through hit, which may lead to die_ and then to a passive revival or
 * the final death handler. Clip changes, runs and rolls are repeated on the trail's copies.
 */
#include "marrowick/node/Skeleton.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/FighterFx.hpp"
#include "marrowick/node/SkeletonAfterimageSystem.hpp"
#include "marrowick/node/SkeletonArrow.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/Text.hpp"

#include "Marrowick.hpp"
#include "rules/Random.hpp"
#include "rules/SkinTables.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using corvaneengine::CorvaneEngine;
using corvaneengine::Effect;
using corvaneengine::Node;
using corvaneengine::Symbol;

namespace {

int r(int n) { return rules::Random::shared().next(n); }

bool isAttackAnimation(const std::optional<std::string>& name)
{
    return name && (*name == "Attack1" || *name == "Attack2" || *name == "AttackBow");
}

// Indexes outside a table fall on its nearest row: with 23 rows, 30 gives 22 and -1 gives 0. The
// count must be at least 1, since std::clamp needs a low bound that is not above the high one.
int clampIndex(int index, std::size_t count) { return std::clamp(index, 0, static_cast<int>(count) - 1); }

// A selection from the server may name rows the tables lack; a frame number must exist.
rules::SkinSelection clampToTables(const rules::SkinSelection& skin)
{
    using rules::SkinTables;
    return {clampIndex(skin.head, SkinTables::HEAD_SKIN_INFOS.size()),
            clampIndex(skin.body, SkinTables::BODY_SKIN_INFOS.size()),
            clampIndex(skin.weapon, SkinTables::WEAPON_SKIN_INFOS.size()),
            clampIndex(skin.shield, SkinTables::SHIELD_SKIN_INFOS.size())};
}

} // namespace

// The clips must be in animationSymbols before setSkins and addFrameHandlers_ run, because both
// look them up with at(), which throws for a missing name.
Skeleton::Skeleton(double x, double y, double zIndex, SkinItemList skinItemDataSet, int afterimageCount)
    : Node(Source(), std::nullopt, std::nullopt, x, y, zIndex), skinItemDataSet(skinItemDataSet)
{
    symbol->setScale(0.5);
    for (const char* name : ANIMATION_NAMES) {
        auto clip = std::make_shared<Symbol>(std::string("Player") + name);
        clip->stop();
        clip->hide();
        // Appended before the pointer is moved into the map, as the move leaves clip null. The map
        // entry shares ownership of the clip with whatever else holds it.
        symbol->append(*clip);
        animationSymbols.emplace(name, std::move(clip));
    }
    // The trail starts without a target, since no shared_ptr owns the figure during construction;
    // appendTo supplies it.
    afterimageSystem = std::make_shared<SkeletonAfterimageSystem>(x, y, nullptr, afterimageCount);
    afterimageSystem->symbol->hide();
    if (CorvaneEngine::screen) {
        afterimageSystem->appendTo(CorvaneEngine::screen);
    }
    setSkins({});
    addHitArea(0, -100, 100, 200);
    addWeaponArea(200, -70, 300, 300);
    addFrameHandlers_();
}

void Skeleton::appendTo(const std::shared_ptr<Node>& parent)
{
    Node::appendTo(parent);
    // The trail follows the figure through a weak reference, which needs the shared_ptr that owns the
    // figure: attaching it is the first point where that surely exists.
    afterimageSystem->target = weak_from_this();
}

void Skeleton::addFrameHandlers_()
{
    // Each handler acts only while the figure lives and the clip is the current one.
    const auto on = [this](const std::string& name, int frame, std::function<void()> action) {
        const auto clip = animationSymbols.at(name);
        // Frame 0 stands for the clip's last frame, so end-of-clip handlers need not know its
        // length.
        const int at = frame > 0 ? frame : clip->frameCount;
        clip->addFrameHandler(at, guard([this, name, action = std::move(action)] {
                                  if (nowAnimationName == name) {
                                      action();
                                  }
                              }));
    };
    for (const char* swing : {"Attack1", "Attack2"}) {
        on(swing, 3, [this] {
            // With a speed buff the blow lands at frame 3 instead of 7. attackEnemy sets
            // isBlowDone_, which makes the frame 7 handler skip the same swing.
            if (appendSpeedPercent > 0 && !isBlowDone_) {
                attackEnemy();
            }
        });
        // A swing whose blow frame 3 passed before the speed buff began still strikes here, once.
        on(swing, 7, [this] {
            if (!isBlowDone_) {
                attackEnemy();
            }
        });
        on(swing, 0, [this, name = std::string(swing)] { endAttack_(name); });
    }
    on("AttackBow", 9, [this] {
        // The shot counts as done once the arrow leaves, even if there is no parent to put it on.
        // Its damage is rolled here, at release, so a later change to appendDamage does not alter
        // an arrow in flight.
        isAttacking = false;
        if (const auto parent = parentNode.lock(); parent && parent->symbol) {
            parent->append(std::make_shared<SkeletonArrow>(symbol->getX(), symbol->getY() - 45, checkIsFacingLeft(),
                                                           rollDamage_() + appendDamage));
        }
    });
    on("AttackBow", 0, [this] { endAttack_("AttackBow"); });
    on("Tumbling", 0, [this] {
        // The roll's movement ends first, and isTumbling must be false before runAgain_, because
        // run_ refuses to start while it is set.
        superStop();
        animationSymbols.at("Tumbling")->stop();
        afterimageSystem->stopAnimationSymbol("Tumbling");
        isTumbling = false;
        runAgain_(false);
    });
    for (const char* held : {"Appear", "BackDash"}) {
        // These two clips freeze on their last frame and choose no follow-up; whoever started them
        // decides what is shown next.
        on(held, 0, [this, name = std::string(held)] {
            animationSymbols.at(name)->stop();
            afterimageSystem->stopAnimationSymbol(name);
        });
    }
    on("Revival", 0, [this] {
        animationSymbols.at("Revival")->stop();
        afterimageSystem->stopAnimationSymbol("Revival");
        // Leaving "Revival" before the handler runs matters because running, attacking, rolling
        // and taking hits are refused under that name. The handler is cleared before the call, so
        // a later passive revival, which plays the same clip, does not report again.
        changeAnimation("Idle");
        if (const auto handler = std::exchange(revivalHandler, nullptr)) {
            handler(maxHP);
        }
    });
    on("Dead", 0, [this] { changeAnimation("DeadIdle"); });
    on("Run", 1, [this] {
        if (isFootstepMuted_) {
            return;
        }
        GameSound::play("skeletonFootstep" + std::to_string(r(6) + 1), gameStore);
    });
}

void Skeleton::endAttack_(const std::string& name)
{
    animationSymbols.at(name)->stop();
    afterimageSystem->stopAnimationSymbol(name);
    // nowAnimationName still names the finished swing here, so the run has to be forced past
    // run_'s check on attack clips.
    runAgain_(true);
}

void Skeleton::runAgain_(bool isForce)
{
    if (isRunningLeft) {
        runLeft(isForce);
    } else if (isRunningRight) {
        runRight(isForce);
    } else {
        idle();
    }
}

// The span only views the caller's list. Fetch it anew for each formula instead of keeping it,
// since growth of the vector would leave it dangling.
std::optional<std::span<const rules::SkinItemRecord>> Skeleton::skinItems_() const
{
    if (!skinItemDataSet) {
        return std::nullopt;
    }
    return std::span<const rules::SkinItemRecord>(*skinItemDataSet);
}

double Skeleton::rollDamage_() const
{
    return Marrowick::getDamageByAttackLevel(attackLevel, savedSkinData, skinItems_());
}

void Skeleton::dress(const rules::SkinSelection& skin, Symbol& clip)
{
    const rules::SkinSelection worn = clampToTables(skin);
    // Selections count from 0 and frames from 1, so body index 4 shows frame 5. A limb with only 3
    // frames then falls back to frame 1. The order of this array must match the first four entries
    // of PART_NAMES.
    const int frames[4] = {worn.head + 1, worn.body + 1, worn.weapon + 1, worn.shield + 1};
    for (std::size_t i = 0; i < PART_NAMES.size(); ++i) {
        const auto part = clip.find(PART_NAMES[i]);
        if (!part) {
            continue;
        }
        if (i < 4) {
            part->stop(frames[i]);
        } else {
            // A limb whose art has frames per body skin wears the body's; one frame serves every body.
            part->stop(frames[1] <= part->frameCount ? frames[1] : 1);
        }
        part->vectorOptimize(0.5, false);
    }
}

void Skeleton::setSkins(const rules::SkinSelection& skin, const std::shared_ptr<Symbol>& clip)
{
    if (clip) {
        dress(skin, *clip);
        return;
    }
    // The selection is saved first because the HP formula reads it. This path also refills hp, so
    // a costume change without a clip is a full heal.
    savedSkinData = clampToTables(skin);
    maxHP = Marrowick::getHPByHPLevel(hpLevel, savedSkinData, skinItems_());
    hp = maxHP;
    for (const char* name : ANIMATION_NAMES) {
        setSkins(savedSkinData, animationSymbols.at(name));
    }
}

// Each pass goes through setSkins, so savedSkinData, maxHP and hp are left as the last pass set
// them. The weapon index stops at 21 and the shield at 20, which makes the last selection 22, 22,
// 21, 20.
void Skeleton::vectorOptimizeAllSkin()
{
    for (int i = 0; i <= 22; ++i) {
        setSkins({i, i, std::min(i, 21), std::min(i, 20)});
    }
}

void Skeleton::changeAnimation(const std::string& name)
{
    // Asking for the current clip does not restart it. Callers that want a fresh start must switch
    // to another name, which is why attack alternates its two swings.
    if (nowAnimationName == name) {
        return;
    }
    if (name == "Attack1" || name == "Attack2") {
        GameSound::play("swing" + std::to_string(r(4) + 1) + "_test", gameStore);
        // Each new swing gets one blow; without this reset both strike handlers would skip it.
        isBlowDone_ = false;
    } else if (name == "Tumbling") {
        GameSound::play("tumble" + std::to_string(r(3) + 1) + "_test", gameStore);
    }
    // Set before the clip is shown, because the frame handlers compare this name and one may fire
    // as the clip enters frame 1.
    nowAnimationName = name;
    // The run's first start after construction makes no footstep, whether or not the jump enters frame 1.
    isFootstepMuted_ = name == "Run" && !std::exchange(isRunEnteredBefore_, true);
    showAnimation(animationSymbols, name);
    isFootstepMuted_ = false;
    afterimageSystem->changeAnimation(name);
}

void Skeleton::appear()
{
    // Releasing the directions can switch to "Idle", so it has to come before "Appear" is shown.
    stop();
    stopPassiveTimers_();
    changeAnimation("Appear");
}

// The skin must be set beforehand, as the HP formula reads savedSkinData along with the new
// hpLevel. The previous handlers are replaced, and switching to "Revival" last blocks actions and
// hits until that clip ends.
void Skeleton::revival(int attackLevel, int defenceLevel, int hpLevel, int passive1Level, int passive2Level,
                       int passive3Level, int passive4Level, int passive5Level, int passive6Level,
                       RevivalHandler revivalHandler, DieHandler dieHandler)
{
    this->attackLevel = attackLevel;
    this->defenceLevel = defenceLevel;
    this->hpLevel = hpLevel;
    appendDefence = 0;
    appendDamage = 0;
    appendSpeedPercent = 0;
    reverseDamagePercent = 0;
    this->revivalHandler = std::move(revivalHandler);
    this->dieHandler = std::move(dieHandler);
    resetActionFlags_();
    maxHP = Marrowick::getHPByHPLevel(hpLevel, savedSkinData, skinItems_());
    hp = maxHP;
    setUpPassives_({passive1Level, passive2Level, passive3Level, passive4Level, passive5Level, passive6Level});
    stopAndForget_(removeBuff4Interval);
    changeAnimation("Revival");
}

void Skeleton::idle() { changeAnimation("Idle"); }

// The buff is a percentage: with 50, a base speed of 200 becomes 300.
double Skeleton::speedOf_(double baseSpeed) const { return baseSpeed * (1 + appendSpeedPercent / 100); }

// Facing is the sign of the x scale; a figure without a symbol counts as facing right.
bool Skeleton::checkIsFacingLeft() const { return symbol && symbol->getScaleX() < 0; }

void Skeleton::moveFigureLeft_(double speed, std::optional<double> toX, bool isToChangeScaleX)
{
    // The flag makes the overridden stopLeft and stopRight halt movement without dropping the held
    // direction. The former value is restored rather than cleared, so a nested call does not end
    // the outer one's protection.
    const bool wasInside = std::exchange(isInsideMove_, true);
    Node::moveLeft(speed, toX, isToChangeScaleX);
    isInsideMove_ = wasInside;
}

void Skeleton::moveFigureRight_(double speed, std::optional<double> toX, bool isToChangeScaleX)
{
    const bool wasInside = std::exchange(isInsideMove_, true);
    Node::moveRight(speed, toX, isToChangeScaleX);
    isInsideMove_ = wasInside;
}

// The qualified calls bypass this class's overrides, so the held directions survive and no switch
// to "Idle" follows.
void Skeleton::stopFigure_()
{
    Node::stopLeft();
    Node::stopRight();
}

void Skeleton::runLeft(bool isForce) { run_(true, isForce); }

void Skeleton::runRight(bool isForce) { run_(false, isForce); }

void Skeleton::run_(bool isLeft, bool isForce)
{
    // isAttacking clears when the blow lands, while the swing's clip still plays on, so the clip
    // name is tested as well. isForce skips only that name test, for the moment the clip has
    // ended.
    if (nowAnimationName != "Revival" && (isForce || !isAttackAnimation(nowAnimationName)) && !isAttacking &&
        !isTumbling && !isBackDashing && hp > 0) {
        changeAnimation("Run");
        const double speed = speedOf_(SPEED);
        if (isLeft) {
            Node::stopRight();
            moveFigureLeft_(speed, MIN_X);
        } else {
            Node::stopLeft();
            moveFigureRight_(speed, MAX_X);
        }
        afterimageSystem->runMovement([speed, isLeft](Node& copy) {
            if (isLeft) {
                copy.stopRight();
                copy.moveLeft(speed, MIN_X);
            } else {
                copy.stopLeft();
                copy.moveRight(speed, MAX_X);
            }
        });
    }
    // A run that was accepted has already changed the name to "Run", so this applies to a refused
    // one: the figure turns on the spot during its swing, from scale 0.5 to -0.5 for left.
    if (isAttackAnimation(nowAnimationName) && symbol) {
        const double scale = std::abs(symbol->getScaleX());
        symbol->setScaleX(isLeft ? -scale : scale);
    }
    // Recorded even after a refusal; runAgain_ and the end of a knock-back read these flags to
    // resume the run.
    isRunningLeft = isLeft;
    isRunningRight = !isLeft;
}

void Skeleton::stopLeft() { release_(true); }

void Skeleton::stopRight() { release_(false); }

void Skeleton::release_(bool isLeft)
{
    const auto stopFigureSide = [this, isLeft] { isLeft ? Node::stopLeft() : Node::stopRight(); };
    // Here the call comes from Node's own movement code and not from the player letting go, so the
    // held flags and the animation stay as they are.
    if (isInsideMove_) {
        stopFigureSide();
        return;
    }
    (isLeft ? isRunningLeft : isRunningRight) = false;
    // A roll keeps its momentum after the key is released. With the held flag cleared, the roll's
    // end then goes to "Idle" instead of a run.
    if (!isTumbling) {
        stopFigureSide();
    }
    afterimageSystem->runMovement([isLeft](Node& copy) { isLeft ? copy.stopLeft() : copy.stopRight(); });
    // If right is held, left is pressed and right is then released, the figure is already moving
    // left and must keep its run clip.
    const bool isMovingOtherWay = isLeft ? checkIsMovingRight() : checkIsMovingLeft();
    if (nowAnimationName != "Revival" && !isAttacking && !isTumbling && !isBackDashing && !isMovingOtherWay && hp > 0) {
        idle();
    }
}

void Skeleton::superStop()
{
    stopFigure_();
    afterimageSystem->runMovement([](Node& copy) {
        copy.stopLeft();
        copy.stopRight();
    });
}

void Skeleton::attack()
{
    // "AttackBow" is refused by name until its clip ends. The arrow clears isAttacking at frame 9,
    // but a second shot then could not restart the clip, so its release frame would not come round
    // to clear the flag.
    if (nowAnimationName == "Revival" || nowAnimationName == "AttackBow" || isAttacking || isTumbling ||
        isBackDashing || hp <= 0) {
        return;
    }
    isAttacking = true;
    superStop();
    if (savedSkinData.weapon == rules::SkinTables::BOW_WEAPON_INDEX) {
        GameSound::play("shootArrow" + std::to_string(r(4) + 1), gameStore);
        changeAnimation("AttackBow");
    } else {
        // After the blow lands, another call may cut in before the clip ends: "Attack1" goes to
        // "Attack2", and from there or from any other clip back to "Attack1".
        changeAnimation(nowAnimationName == "Attack1" ? "Attack2" : "Attack1");
    }
}

void Skeleton::attackEnemy()
{
    // Both flags change even if nobody is struck: a miss uses up the swing and frees the figure
    // for its next action.
    isBlowDone_ = true;
    isAttacking = false;
    const auto targets = Battle::enemies; // kills leave the list while it is walked
    for (const auto& enemy : targets) {
        if (!symbol || enemy->hp <= 0 || !checkHit(*enemy)) {
            continue;
        }
        fighterfx::showHitSpark(enemy->symbol->getX(), enemy->symbol->getY(), checkIsFacingLeft());
        // Damage is rolled anew for each enemy, so one swing can deal different amounts.
        enemy->hit(rollDamage_() + appendDamage, symbol->getX());
        GameSound::play("humanHit" + std::to_string(r(3) + 1) + "_test", gameStore);
    }
}

void Skeleton::tumbling()
{
    if (nowAnimationName == "Revival" || isAttacking || hp <= 0 || !isCanTumbling) {
        return;
    }
    isTumbling = true;
    isCanTumbling = false;
    // The lock runs from the start of the roll, not from its end, while isTumbling lasts until the
    // clip's last frame.
    delay(0.5, [this] { isCanTumbling = true; });
    changeAnimation("Tumbling");
    const double speed = speedOf_(TUMBLING_SPEED);
    if (checkIsFacingLeft()) {
        moveFigureLeft_(speed, MIN_X);
        afterimageSystem->runMovement([speed](Node& copy) { copy.moveLeft(speed, MIN_X); });
    } else {
        moveFigureRight_(speed, MAX_X);
        afterimageSystem->runMovement([speed](Node& copy) { copy.moveRight(speed, MAX_X); });
    }
}

void Skeleton::increaseHP(double inc)
{
    // With 90 of 100 HP, an increase of 25 stops at 100. The tint below still goes by the
    // requested amount, not by the HP actually gained.
    hp = std::clamp(hp + inc, 0.0, maxHP);
    if (symbol && fighterfx::tintForHP(*symbol, inc)) {
        ++colorizeStackCount;
        delay(0.1, [this] { releaseTint_(); });
    }
    showHpOnHud_();
}

void Skeleton::holdTint_(int r, int g, int b)
{
    if (symbol) {
        symbol->colorize2(r, g, b);
    }
    ++colorizeStackCount;
}

void Skeleton::releaseTint_()
{
    // Tints may overlap: with two holders the first release leaves the colour on and the second
    // clears it. Holding the count at 0 keeps a surplus release from making a later tint end
    // early.
    if (--colorizeStackCount <= 0) {
        colorizeStackCount = 0;
        if (symbol) {
            symbol->removeColorize();
        }
    }
}

void Skeleton::showHpOnHud_()
{
    // Mercenaries share this class, so only the figure registered as the player's writes to the
    // HUD.
    if (Marrowick::playerSkeleton.get() != this || !Battle::hpBar) {
        return;
    }
    if (Battle::hpGaugeBar) {
        Battle::hpGaugeBar->setValue(hp);
    }
    if (Battle::hpBar->symbol) {
        if (const auto label = Battle::hpBar->symbol->find("LabelIngameCurrentHp")) {
            label->findText("StatusAttPoint")->setContent(hp);
        }
    }
}

bool Skeleton::hit(double damage, const std::shared_ptr<Enemy>& enemy)
{
    // A figure that is down takes nothing more, so it dies once.
    if (hp <= 0 || !symbol) {
        return false;
    }
    // Rounded up before defence is taken off, with a floor of 1. A blow of 12.3 becomes 13; total
    // defence of 8 leaves 5, and total defence of 20 still lets 1 through.
    damage = std::ceil(damage);
    if (nowAnimationName == "Revival" || isTumbling || isBackDashing) {
        return false;
    }
    GameSound::play("skeletonHit" + std::to_string(r(4) + 1) + "_test", gameStore);
    damage -= Marrowick::getDefenceByDefenceLevel(defenceLevel, savedSkinData, skinItems_()) + appendDefence;
    if (damage < 1) {
        damage = 1;
    }
    const double x = symbol->getX();
    const double y = symbol->getY();
    fighterfx::showDamageNumber("McHitDamagesMe", x + r(40) - 20, y - 200 + r(40) - 20, damage);
    increaseHP(-damage);
    const bool isAttackerThere = enemy && enemy->symbol;
    // The reflected share is taken from the damage after defence and is dealt even if this blow
    // was fatal: 5 damage at 40 percent returns 2.
    if (reverseDamagePercent != 0 && isAttackerThere && enemy->hp > 0) {
        enemy->hit(damage * reverseDamagePercent / 100, x, true);
    }
    if (hp <= 0) {
        die_();
        return true;
    }
    if (isAttackerThere && enemy->symbol->getX() > x) {
        moveFigureLeft_(THRUST_SPEED, MIN_X, false);
    } else {
        moveFigureRight_(THRUST_SPEED, MAX_X, false);
    }
    // At 100 px/s for 0.1 s the push covers about 10 px, or less at the edge of the range.
    delay(0.1, [this] {
        // Another blow may have killed the figure during the push; returning here keeps the death
        // clip from being replaced by a run or "Idle".
        if (hp <= 0) {
            superStop();
            return;
        }
        // The push ends here even when the run below is refused (an attack under way).
        stopFigure_();
        if (isRunningLeft) {
            runLeft();
        } else if (isRunningRight) {
            runRight();
        } else {
            stop();
            if (!isAttacking && !isTumbling) {
                idle();
            }
        }
    });
    return true;
}

void Skeleton::die_()
{
    stop();
    changeAnimation("Dead");
    GameSound::play("skeletonDisassembly", gameStore);
    stopAndForget_(removeBuff4Interval);
    // With a revival left, the passive timers keep running through the two seconds on the ground;
    // they end only on the final death.
    if (revivalCount > 0) {
        delay(2, [this] {
            // The passive life is not spent if something else has restored hp in the meantime or
            // the HP bar is gone.
            if (hp <= 0 && Battle::hpBar) {
                reviveByPassive_();
            }
        });
        return;
    }
    stopPassiveTimers_();
    delay(1, [this] {
        // Taking the handler out before calling it means the final death is reported at most once.
        if (const auto handler = std::exchange(dieHandler, nullptr)) {
            handler(false);
        }
    });
}

void Skeleton::reviveByPassive_()
{
    --revivalCount;
    // hp must rise above 0 before the flags reopen the actions, since running, attacking and
    // rolling all test it. Going through increaseHP also updates the HUD. dieHandler is kept,
    // because a later death still has to report.
    increaseHP(maxHP);
    resetActionFlags_();
    changeAnimation("Revival");
    GameSound::play("3-5revival", gameStore);
    if (dieHandler) {
        const auto handler = dieHandler; // the handler may replace itself
        handler(true);
    }
}

void Skeleton::stopAndForget_(std::function<void()>& stop)
{
    if (stop) {
        // Emptied before the call, so a stop function that leads back here finds nothing and
        // cannot run twice.
        const auto running = std::exchange(stop, nullptr);
        running();
    }
}

void Skeleton::resetActionFlags_()
{
    isAttacking = false;
    isRunningLeft = false;
    isRunningRight = false;
    isTumbling = false;
    isBackDashing = false;
    isCanTumbling = true;
}

void Skeleton::stopPassiveTimers_()
{
    stopAndForget_(removeFireBodyInterval);
    stopAndForget_(removeAutoHealInterval);
    stopAndForget_(removeFireBallInterval);
}

// Without a symbol the effect is placed at 0, 0. Without a screen node it is returned unattached,
// and the caller must keep the pointer to hold on to it.
std::shared_ptr<Effect> Skeleton::createEffect(const std::string& name, double zIndex, double scale)
{
    auto effect =
        std::make_shared<Effect>(name, false, symbol ? symbol->getX() : 0, symbol ? symbol->getY() : 0, zIndex);
    if (effect->symbol) {
        effect->symbol->setScaleX(checkIsFacingLeft() ? -scale : scale);
        effect->symbol->setScaleY(scale);
    }
    if (CorvaneEngine::screen) {
        effect->appendTo(CorvaneEngine::screen);
    }
    return effect;
}

void Skeleton::remove()
{
    // Removal may drop the last outside reference to the figure, and the lines after it still use
    // members. Locking the weak pointer gives null for a figure no shared_ptr owns, where
    // shared_from_this would throw.
    const auto keepAlive = weak_from_this().lock();
    const bool wasInside = std::exchange(isInsideMove_, true); // a removal lets go of no held direction
    Node::remove();
    isInsideMove_ = wasInside;
    if (afterimageSystem) {
        afterimageSystem->remove();
    }
    // The buffs' ends died with the figure; their loops must not play on.
    for (const auto& loop : std::exchange(buffLoops_, {})) {
        loop->fadeOut(0.04);
    }
}
