/*
 * Tests an enemy's arrow against the player's skeleton first and then against the player's members
 * in list order, stopping at the first hit that counts. A counted hit plays a sound and removes
 * the arrow, so a single test wounds at most one character.
 */
#include "marrowick/node/EnemyArrow.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/Skeleton.hpp"

#include "Marrowick.hpp"
#include "rules/Random.hpp"

EnemyArrow::EnemyArrow(double x, double y, bool isLeft, double damage, const std::shared_ptr<Enemy>& enemy)
    : Arrow(x, y, isLeft), damage(damage), enemy(enemy)
{}

bool EnemyArrow::strike_(Skeleton& character)
{
    if (!symbol || !character.symbol || character.hp <= 0 || !checkHit(character)) {
        return false;
    }
    // lock() yields null once the shooter is gone; the damage is still dealt, just without a
    // striker.
    if (!character.hit(damage, enemy.lock())) {
        return false; // rolling, back-dashing or reviving: the arrow flies on
    }
    GameSound::play("skeletonArrowHit" + std::to_string(rules::Random::shared().next(2) + 1), gameStore);
    remove();
    return true;
}

void EnemyArrow::testHit_()
{
    if (const auto player = std::dynamic_pointer_cast<Skeleton>(Marrowick::playerSkeleton)) {
        if (strike_(*player)) {
            return;
        }
    }
    if (!Marrowick::playerMembers) {
        return;
    }
    // Loops over a copy, so that a hit which changes the live list cannot invalidate the
    // iteration.
    const auto members = *Marrowick::playerMembers;
    for (const auto& member : members) {
        const auto character = std::dynamic_pointer_cast<Skeleton>(member);
        if (character && strike_(*character)) {
            return;
        }
    }
}
