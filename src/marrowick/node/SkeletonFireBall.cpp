/*
 * Sends a scaled ball sideways and polls it on a repeating timer until it either leaves the x
 * range or its strike callback reports a hit, which adds a sound and a dust effect before the ball
 * is removed.
 */
#include "marrowick/node/SkeletonFireBall.hpp"

#include "marrowick/GameSound.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/node/Effect.hpp"

#include <memory>
#include <utility>

using corvaneengine::CorvaneEngine;

SkeletonFireBall::SkeletonFireBall(double x, double y, bool isLeft, Strike strike)
    : Node("FxPassiveSkill6", std::nullopt, std::nullopt, x, y), strike_(std::move(strike))
{
    symbol->setScale(SCALE);
    symbol->disableTouch();
    addWeaponArea(0, 0, 800, 400);
    if (isLeft) {
        moveLeft(SPEED);
    } else {
        moveRight(SPEED);
    }
    interval(TEST_SECOND, [this](const std::function<void()>& stop) { test_(stop); });
}

void SkeletonFireBall::test_(const std::function<void()>& stop)
{
    const double x = symbol->getX();
    if (x < MIN_X || x > MAX_X) {
        stop();
        remove();
        return;
    }
    // An empty strike function counts as a miss, so such a ball flies on until the range check
    // above ends it.
    if (!strike_ || !strike_(*this)) {
        return;
    }
    GameSound::play("3-6fireballExplosion", gameStore);
    auto dust = std::make_shared<corvaneengine::Effect>("FxPassiveSkill6Dust", false, x, symbol->getY(), 0);
    if (dust->symbol) {
        dust->symbol->setScale(SCALE);
    }
    if (CorvaneEngine::screen) {
        dust->appendTo(CorvaneEngine::screen);
    }
    stop();
    remove();
}
