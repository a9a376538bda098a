/*
 * Each hit test lets the arrow damage at most one enemy, the first living one in list order that
 * it overlaps; the arrow then plays one of the hit sounds and removes itself.
 */
#include "marrowick/node/SkeletonArrow.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/node/Enemy.hpp"
#include "marrowick/scene/Battle.hpp"

#include "rules/Random.hpp"

SkeletonArrow::SkeletonArrow(double x, double y, bool isLeft, double damage) : Arrow(x, y, isLeft), damage(damage) {}

void SkeletonArrow::testHit_()
{
    const auto targets = Battle::enemies; // a kill leaves the list
    for (const auto& enemy : targets) {
        if (enemy->hp > 0 && checkHit(*enemy)) {
            enemy->hit(damage, symbol->getX());
            GameSound::play("humanArrowHit" + std::to_string(rules::Random::shared().next(2) + 1), gameStore);
            remove();
            return;
        }
    }
}
