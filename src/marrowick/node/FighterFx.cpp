/*
 * Draws the short feedback of a blow: a tint on the struck figure, a randomly varied spark and a
 * rising number. The spark and showDamageNumber go through Effect, which may come back without a
 * symbol, so both check it before dressing it. showPlainNumber builds an ordinary Node instead and
 * has to arrange its own removal.
 */
#include "marrowick/node/FighterFx.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Effect.hpp"

#include "rules/Random.hpp"

#include <memory>

namespace fighterfx {

using corvaneengine::CorvaneEngine;
using corvaneengine::Effect;

bool tintForHP(corvaneengine::Symbol& figure, double inc)
{
    if (inc == 0 || figure.checkIsColorizing()) {
        return false;
    }
    if (inc > 0) {
        figure.colorize2(100, 150, 0);
    } else {
        figure.colorize2(150, 0, 0);
    }
    return true;
}

void showHitSpark(double x, double y, bool isStrikerFacingLeft)
{
    auto& random = rules::Random::shared();
    const double sign = isStrikerFacingLeft ? -1 : 1;
    // A draw of 0 gives a scale of 0.5, 5 gives 1 and 9 gives 1.4.
    const double s = 1 + (random.next(10) - 5) / 10.0;
    // The spark scatters around a point 50 above y: draws of 0 put it at x - 20, y - 70.
    auto effect =
        std::make_shared<Effect>("FxHitDamages", true, x + random.next(40) - 20, y + random.next(40) - 20 - 50);
    if (effect->symbol) {
        effect->symbol->setScaleX(s * sign);
        effect->symbol->setScaleY(s);
        effect->symbol->setAngle(random.next(90) * sign);
    }
    if (CorvaneEngine::screen) {
        effect->appendTo(CorvaneEngine::screen);
    }
}

void showDamageNumber(const std::string& clipName, double x, double y, double damage)
{
    auto number = std::make_shared<Effect>(clipName, true, x, y);
    if (number->symbol) {
        if (const auto holder = number->symbol->find("HitDamages")) {
            holder->findText("HitDamages")->setContent(damage);
        }
    }
    if (CorvaneEngine::screen) {
        number->appendTo(CorvaneEngine::screen);
    }
}

void showPlainNumber(const std::string& clipName, double x, double y, double number)
{
    // Without a screen there is nothing to append to, so no clip is built at all.
    if (!CorvaneEngine::screen) {
        return;
    }
    auto clip = std::make_shared<corvaneengine::Node>(clipName, std::nullopt, std::nullopt, x, y);
    clip->symbol->disableTouch();
    if (const auto holder = clip->symbol->find("HitDamages")) {
        holder->findText("HitDamages")->setContent(number);
    }
    clip->appendTo(CorvaneEngine::screen);
    // The handler sits on the clip's own symbol, so it captures a raw pointer; a shared_ptr there
    // would make the clip own itself.
    clip->symbol->addFrameHandler(clip->symbol->frameCount, clip->guard([raw = clip.get()] { raw->remove(); }));
}

} // namespace fighterfx
