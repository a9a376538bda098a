// The eighteen skills of Skeleton: six strikes and moves, six timed buffs and
// six passives that revival sets up. Everything a skill starts belongs to a
// node (the figure, an effect, a fireball) and ends with it.

#include "marrowick/node/Skeleton.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/FighterFx.hpp"
#include "marrowick/node/SkeletonAfterimageSystem.hpp"
#include "marrowick/node/SkeletonFireBall.hpp"
#include "marrowick/scene/Battle.hpp"

#include "Marrowick.hpp"
#include "rules/Formulas.hpp"
#include "rules/Random.hpp"
#include "rules/SkillLevels.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using corvaneengine::CorvaneEngine;
using corvaneengine::Effect;
using corvaneengine::Node;
using corvaneengine::Sound;

namespace {

int r(int n) { return rules::Random::shared().next(n); }

// Knock-back of the strikes that hurl enemies away.
constexpr double HURL_SPEED = 2000;
// How fast the loops of the burning legs and of the berserker fade, in volume per frame.
constexpr double BURNING_FADE = 0.02;
constexpr double BERSERKER_FADE = 0.04;

} // namespace

// False means the figure's state refused the cast and nothing was started. Passives are not cast
// here: setUpPassives_ starts them.
bool Skeleton::skill(const std::string& type, int key, int level)
{
    if (!symbol || nowAnimationName == "Revival" || isAttacking || isTumbling || isBackDashing || hp <= 0) {
        return false;
    }
    level = rules::SkillLevels::clampLevel(level);
    // Number and duration are worked out once from the clamped level and handed on by value, so a
    // buff already running keeps the strength it was cast with.
    const double n = Marrowick::getSkillNumber(type, key, level);
    const double seconds = rules::Formulas::getBuffDuration(level);
    if (type == "Active") {
        switch (key) {
        case 1:
            stabSkill_(n);
            break;
        case 2:
            healSkill_(n);
            break;
        case 3:
            backDashSkill_();
            break;
        case 4:
            sweepSkill_(n);
            break;
        case 5:
            earthquakeSkill_(n);
            break;
        case 6:
            meteorSkill_(n);
            break;
        default:
            break;
        }
    } else if (type == "Buff") {
        switch (key) {
        case 1:
            defenceBuff_(n, seconds);
            break;
        case 2:
            speedBuff_(n, seconds);
            break;
        case 3:
            reflectBuff_(n, seconds);
            break;
        case 4:
            regenerationBuff_(n, seconds);
            break;
        case 5:
            burningLegsBuff_(n, seconds);
            break;
        case 6:
            berserkerBuff_(n, seconds);
            break;
        default:
            break;
        }
    }
    return true;
}

// Shared by the strikes, the fires and the passive fireballs. The damage function is called anew
// for each enemy struck, so a rolled damage can differ between enemies of one strike. The result
// is the number of enemies struck, which the fireball uses to decide whether it bursts.
int Skeleton::strikeEnemies_(const Node& area, bool isToIgnoreDistance, const std::function<double()>& damage,
                             bool isStun, double thrustSpeed, bool isToPlayHitSound)
{
    int struck = 0;
    const auto targets = Battle::enemies; // kills leave the list while it is walked
    for (const auto& enemy : targets) {
        // The symbols are tested again for each enemy, not once before the loop, because the calls
        // made for one enemy may change what is still there for the next.
        if (!symbol || !area.symbol || !enemy->symbol || enemy->hp <= 0 || !area.checkHit(*enemy, isToIgnoreDistance)) {
            continue;
        }
        // The x passed on is the figure's, not the area's, even when the area is an effect or a
        // fireball far away from it.
        enemy->hit(damage(), symbol->getX(), true, isStun, thrustSpeed);
        ++struck;
        if (isToPlayHitSound) {
            GameSound::play("humanHit" + std::to_string(r(3) + 1) + "_test", gameStore);
        }
    }
    return struck;
}

// The loop stays listed in buffLoops_ until fadeLoop_ takes it out. Each call makes its own Sound,
// so two overlapping casts hold two separate loops of the same name.
std::shared_ptr<Sound> Skeleton::startLoop_(const std::string& name)
{
    auto loop = std::make_shared<Sound>(name, true);
    loop->setVolume(GameSound::soundVolume(gameStore));
    loop->play();
    buffLoops_.push_back(loop);
    return loop;
}

void Skeleton::fadeLoop_(const std::shared_ptr<Sound>& loop, double perFrame)
{
    // Erased by pointer, so a loop of the same name started by another cast stays listed and keeps
    // playing.
    std::erase(buffLoops_, loop);
    loop->fadeOut(perFrame);
}

void Skeleton::showTrail_(std::initializer_list<std::array<int, 3>> colours)
{
    afterimageSystem->symbol->show();
    std::size_t i = 0;
    // Colours and copies are paired by index. Surplus colours are dropped, and copies beyond the
    // last colour keep the tint they had.
    for (const auto& colour : colours) {
        if (i >= afterimageSystem->afterimages.size()) {
            break;
        }
        if (const auto& copy = afterimageSystem->afterimages[i]; copy->symbol) {
            copy->symbol->colorize(colour[0], colour[1], colour[2]);
        }
        ++i;
    }
}

void Skeleton::hideTrail_()
{
    if (afterimageSystem->symbol) {
        afterimageSystem->symbol->hide();
    }
}

// append makes the aura a child node of the figure; prepend then puts its symbol ahead of the
// figure's other child symbols. Callers that must end the aura early keep a weak pointer to it.
std::shared_ptr<Node> Skeleton::addAura_(const std::string& name)
{
    auto aura = std::make_shared<Node>(name);
    aura->symbol->setScale(2);
    aura->symbol->disableTouch();
    append(aura);
    symbol->prepend(*aura->symbol);
    return aura;
}

void Skeleton::showHeal_(double n, bool isSparkleTrio)
{
    const double x = symbol->getX();
    const double y = symbol->getY();
    if (isSparkleTrio) {
        for (const auto& [dx, dy] : {std::pair{-20.0, -10.0}, std::pair{-40.0, -70.0}, std::pair{40.0, -40.0}}) {
            createEffect("FxActiveSkill2")->symbol->setPosition(x + dx, y + dy);
        }
    } else {
        // The offsets scatter the sparkles so that repeated heals do not land on one spot. A roll
        // of 10 gives dx = 10 - 20 = -10, and the same roll gives dy = 10 - 20 - 40 = -50, above
        // the figure's origin.
        const double dx = r(40) - 20;
        const double dy = r(40) - 20 - 40;
        createEffect("FxActiveSkill2")->symbol->setPosition(x + dx, y + dy);
    }
    // This is where the HP is really raised; showHealNumber_ merely displays a number, so a heal
    // needs both calls.
    increaseHP(n);
}

void Skeleton::showHealNumber_(double n, bool isPlain)
{
    const double x = symbol->getX() + r(40) - 20;
    const double y = symbol->getY() - 200 + r(40) - 20;
    if (isPlain) {
        fighterfx::showPlainNumber("McHitDamagesRecovery", x, y, n);
    } else {
        fighterfx::showDamageNumber("McHitDamagesRecovery", x, y, n);
    }
}

// --- Active skills ---

void Skeleton::stabSkill_(double n)
{
    changeAnimation("Attack2");
    superStop();
    GameSound::play("1-1stab", gameStore);
    const auto effect = createEffect("FxActiveSkill1");
    effect->addWeaponArea(500, -80, 1000, 100);
    // The handler is wrapped by two guards, the figure's and the effect's, because it uses both.
    // The area is captured as a raw pointer: a shared one would let the effect keep itself alive
    // through its own symbol's handler, so the effect's guard has to stay.
    effect->symbol->addFrameHandler(5, effect->guard(guard([this, area = effect.get(), n] {
        strikeEnemies_(
            *area, true, [n] { return n; }, true, HURL_SPEED, true);
    })));
}

void Skeleton::healSkill_(double n)
{
    GameSound::play("1-2hoibok", gameStore);
    showHeal_(n, true);
    showHealNumber_(n, true);
}

void Skeleton::backDashSkill_()
{
    GameSound::play("1-3backdash", gameStore);
    changeAnimation("BackDash");
    superStop();
    isBackDashing = true;
    const double speed = speedOf_(BACK_DASH_SPEED);
    // Backwards without turning: the figure keeps facing where it faced.
    if (checkIsFacingLeft()) {
        moveFigureRight_(speed, MAX_X, false);
        // The copies get the same speed, bound and unturned facing as the figure, so the trail
        // follows the same path.
        afterimageSystem->runMovement([speed](Node& copy) { copy.moveRight(speed, MAX_X, false); });
    } else {
        moveFigureLeft_(speed, MIN_X, false);
        afterimageSystem->runMovement([speed](Node& copy) { copy.moveLeft(speed, MIN_X, false); });
    }
    delay(0.2, [this] {
        superStop();
        // Cleared before the animation check below. If that early return came first, the flag
        // would stay set and skill would go on refusing casts.
        isBackDashing = false;
        // A battle start or a lobby entrance meanwhile has the figure's next animation already.
        if (nowAnimationName != "BackDash" && nowAnimationName != "Tumbling") {
            return;
        }
        // The running flags may have changed during the dash, so they are read now: a run still
        // wanted is taken up again, and otherwise the figure idles unless it is tumbling.
        if (isRunningLeft) {
            runLeft();
        } else if (isRunningRight) {
            runRight();
        } else if (!isTumbling) {
            idle();
        }
    });
}

void Skeleton::sweepSkill_(double n)
{
    changeAnimation("Attack1");
    superStop();
    GameSound::play("1-4bulggotgarugi", gameStore);
    const auto effect = createEffect("FxActiveSkill4");
    effect->addWeaponArea(500, -80, 1000, 400);
    effect->symbol->addFrameHandler(4, effect->guard(guard([this, area = effect.get(), n] {
        // Here n is a percentage of a fresh damage roll, unlike the stab, where n is the damage
        // itself. A roll of 50 with n = 150 deals 50 * 150 / 100 = 75.
        strikeEnemies_(*area, true, [this, n] { return rollDamage_() * n / 100; });
    })));
}

void Skeleton::earthquakeSkill_(double n)
{
    GameSound::play("1-5earthquake", gameStore);
    const auto crack = createEffect("FxActiveSkill5Crack", 0);
    crack->addWeaponArea(0, 0, 1400, 300);
    // Frame 1 is entered as the crack starts, in the next frame of the loop.
    crack->symbol->addFrameHandler(1, crack->guard(guard([this, area = crack.get(), n] {
        strikeEnemies_(
            *area, true, [n] { return n; }, true, HURL_SPEED);
    })));
    createEffect("FxActiveSkill5Dust");
}

void Skeleton::meteorSkill_(double n)
{
    GameSound::play("1-6meteor", gameStore);
    const auto fireBall = createEffect("FxActiveSkill6FireBall");
    fireBall->symbol->setAngle(-45);
    // The place is fixed at the cast. The impact comes at frame 25 of the fireball, and the figure
    // may have moved by then, but the dust and its area still appear where the skill was cast.
    const double castX = symbol->getX();
    const double castY = symbol->getY();
    fireBall->symbol->addFrameHandler(25, fireBall->guard(guard([this, castX, castY, n] {
        const auto dust = createEffect("FxActiveSkill6Dust");
        // Position and area are set before the strike, because the strike tests this node at once
        // instead of waiting for a frame of its own.
        dust->symbol->setPosition(castX, castY);
        dust->addWeaponArea(0, 0, 2000, 1000);
        strikeEnemies_(*dust, true, [this, n] { return rollDamage_() * n / 100; });
    })));
}

// --- Buff skills: each cast undoes what it did at its own end, which nothing cancels ---

void Skeleton::defenceBuff_(double n, double seconds)
{
    GameSound::play("2-1defense", gameStore);
    createEffect("FxBuffSkill1", 99, 1);
    // holdTint_ is paired with releaseTint_ in the delayed end below. The reflect and berserker
    // buffs use the same pair, so a new early exit must not skip the release.
    holdTint_(102, 73, 0);
    appendDefence = n;
    delay(seconds, [this] {
        releaseTint_();
        appendDefence = 0;
    });
}

void Skeleton::speedBuff_(double n, double seconds)
{
    GameSound::play("2-2lightenedBones", gameStore);
    showTrail_({{189, 219, 28}, {132, 189, 38}, {0, 0, 0}});
    // Set before the run is restarted below; a run restarted first would still be using the old
    // percentage.
    appendSpeedPercent = n;
    // A held run takes the new speed at once.
    if (isRunningLeft) {
        runLeft();
    } else if (isRunningRight) {
        runRight();
    }
    delay(seconds, [this] {
        hideTrail_();
        appendSpeedPercent = 0;
    });
}

void Skeleton::reflectBuff_(double n, double seconds)
{
    GameSound::play("2-3sharpenedBones", gameStore);
    holdTint_(65, -20, 150);
    reverseDamagePercent = n;
    delay(seconds, [this] {
        releaseTint_();
        reverseDamagePercent = 0;
    });
}

void Skeleton::regenerationBuff_(double n, double seconds)
{
    const auto heal = [this, n] {
        GameSound::play("2-4recoveringBones", gameStore);
        showHeal_(n, false);
        showHealNumber_(n, false);
    };
    // The first heal comes at the cast itself and the interval adds one per second after it, so a
    // single cast heals at 0 s, 1 s, 2 s and so on.
    heal();
    // An earlier cast's timer is stopped before its handle is overwritten. Without this it would
    // go on healing with nothing left to stop it.
    stopAndForget_(removeBuff4Interval);
    removeBuff4Interval = interval(1, [heal](const std::function<void()>&) { heal(); });
    // Whichever heal timer runs at this end stops, a later cast's included.
    delay(seconds, [this] { stopAndForget_(removeBuff4Interval); });
}

void Skeleton::burningLegsBuff_(double n, double seconds)
{
    const auto acid = startLoop_("2-5burningLegBonesAcid");
    const auto burn = startLoop_("2-5burningLegBonesBurn");
    makeFire_(n);
    // Each cast has its own flag, shared between the delay that sets it and the interval that
    // reads it, so overlapping casts end separately. The loops fade at the first tick after the
    // flag is set, up to about 0.2 s past the nominal end.
    const auto isOver = std::make_shared<bool>(false);
    interval(0.2, [this, acid, burn, isOver, n](const std::function<void()>& stop) {
        if (*isOver) {
            fadeLoop_(acid, BURNING_FADE);
            fadeLoop_(burn, BURNING_FADE);
            stop();
            return;
        }
        makeFire_(n);
    });
    delay(seconds, [isOver] { *isOver = true; });
}

void Skeleton::makeFire_(double n)
{
    const auto fire = createEffect("FxBuffSkill5Fire");
    fire->addWeaponArea(0, -100, 150, 200);
    // The fire stays where it was made and burns whoever walks into it.
    for (const int frame : {1, 21, 41}) {
        // The area is tested at three moments of the animation, so one fire can burn the same
        // enemy up to three times, for n each time. Fires from successive ticks overlap and add to
        // that.
        fire->symbol->addFrameHandler(frame, fire->guard(guard([this, area = fire.get(), n] {
            strikeEnemies_(*area, false, [n] { return n; });
        })));
    }
}

void Skeleton::berserkerBuff_(double n, double seconds)
{
    const auto loop = startLoop_("2-6unbreakableBones");
    GameSound::play("2-6unbreakableBonesTriggered", gameStore);
    holdTint_(166, 0, 0);
    const auto aura = addAura_("FxBuffSkill6Berserker");
    showTrail_({{255, 0, 0}, {204, 0, 0}, {0, 0, 0}});
    // Rolled once at the cast, so the bonus stays the same until the buff ends. A roll of 80 with
    // n = 50 adds 40.
    appendDamage = rollDamage_() * n / 100;
    // The loop is held strongly because it must still be there to be faded. The aura is held
    // weakly, so the timer does not keep it alive once the figure has let it go.
    delay(seconds, [this, loop, weakAura = std::weak_ptr<Node>(aura)] {
        releaseTint_();
        if (const auto own = weakAura.lock()) {
            own->remove();
        }
        hideTrail_();
        appendDamage = 0;
        fadeLoop_(loop, BERSERKER_FADE);
    });
}

// --- Passives, set up at every battle start ---

void Skeleton::setUpPassives_(const std::array<int, 6>& levels)
{
    std::array<int, 6> held{};
    std::transform(levels.begin(), levels.end(), held.begin(), rules::SkillLevels::clampLevel);
    // Keys count from 1 and the array from 0: key 3 reads held[2]. Each use below first tests that
    // the level is above 0, so no number is asked for an unlearned passive.
    const auto number = [&held](int key) { return Marrowick::getSkillNumber("Passive", key, held[key - 1]); };
    // A battle starts them afresh; none of an earlier battle runs twice.
    stopPassiveTimers_();
    appendExpPercent = held[0] > 0 ? number(1) : 0;
    appendGoldPercent = held[1] > 0 ? number(2) : 0;
    // Revivals are counted whole, so a number of 2.5 gives 2.
    revivalCount = held[4] > 0 ? static_cast<int>(std::floor(number(5))) : 0;

    if (held[2] > 0) {
        const double n = number(3);
        const auto aura = addAura_("FxPassiveSkill3");
        // No area is tested here: each tick hits the living enemies of the battle wherever they
        // stand, with a separate roll for each.
        const auto stop = interval(5, [this, n](const std::function<void()>&) {
            const auto targets = Battle::enemies; // kills leave the list while it is walked
            for (const auto& enemy : targets) {
                if (symbol && enemy->hp > 0) {
                    enemy->hit(rollDamage_() * n / 100, symbol->getX(), true);
                }
            }
        });
        // One handle ends both the timer and the aura, so that neither is left behind without the
        // other.
        removeFireBodyInterval = [stop, weakAura = std::weak_ptr<Node>(aura)] {
            stop();
            if (const auto own = weakAura.lock()) {
                own->remove();
            }
        };
    }
    if (held[3] > 0) {
        const double n = number(4);
        removeAutoHealInterval = interval(5, [this, n](const std::function<void()>&) {
            // The tick is skipped while the figure is down but the timer is not stopped, so
            // healing goes on by itself after a revival.
            if (hp <= 0) {
                return;
            }
            GameSound::play("1-2hoibok", gameStore);
            showHeal_(n, true);
            showHealNumber_(n, false);
        });
    }
    if (held[5] > 0) {
        // For this passive the number is the time between launches in seconds, not a strength.
        removeFireBallInterval = interval(number(6), [this](const std::function<void()>&) { launchFireBall_(); });
    }
}

void Skeleton::launchFireBall_()
{
    if (!symbol || !CorvaneEngine::screen) {
        return;
    }
    GameSound::play("3-6fireballMove", gameStore);
    const bool isLeft = checkIsFacingLeft();
    // The ball starts 50 ahead of the figure on the side it faces: from x = 600 facing left it
    // starts at 550.
    const double x = symbol->getX() + (isLeft ? -50 : 50);
    const double y = symbol->getY() - 50;
    // The ball outlives its caster: it finishes its flight, striking only while the caster is there.
    const auto caster = std::weak_ptr<Node>(weak_from_this());
    auto fireBall = std::make_shared<SkeletonFireBall>(x, y, isLeft, [caster](const Node& ball) {
        // Locking keeps the caster alive for the whole strike. When it is gone the callback
        // reports a miss, so the ball flies on to the edge of the stage.
        const auto self = std::dynamic_pointer_cast<Skeleton>(caster.lock());
        if (!self || !self->symbol) {
            return false;
        }
        // Each enemy takes half of its own damage roll; a roll of 60 deals 30. A count above 0
        // tells the ball to burst.
        return self->strikeEnemies_(ball, false, [&self] { return self->rollDamage_() / 2; }) > 0;
    });
    // Appended to the screen and not to the figure, so removing the figure does not take the ball
    // with it.
    fireBall->appendTo(CorvaneEngine::screen);
}
