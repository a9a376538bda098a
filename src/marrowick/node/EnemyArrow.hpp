#pragma once

#include "marrowick/node/Arrow.hpp"

#include <memory>

class Enemy;
class Skeleton;

// An archer's arrow: strikes the player or the first mercenary it meets whose hit counts.
class EnemyArrow : public Arrow {
public:
    // The shooter is held weakly; it may die while the arrow flies.
    EnemyArrow(double x, double y, bool isLeft, double damage, const std::shared_ptr<Enemy>& enemy);

    double damage = 0;
    std::weak_ptr<Enemy> enemy;

protected:
    void testHit_() override;

private:
    // Strikes the character when it stands alive in the arrow's way and its hit counts.
    bool strike_(Skeleton& character);
};
