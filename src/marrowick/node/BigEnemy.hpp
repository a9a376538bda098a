#pragma once

#include "marrowick/node/Enemy.hpp"

// The large soldier: drawn bigger, five times the HP, experience and gold of an
// enemy of its level, the same damage, always melee.
class BigEnemy : public Enemy {
public:
    static constexpr double SCALE = 0.7;
    static constexpr int FACTOR = 5;

    BigEnemy(double x, double y, const rules::NameEntry& nameInfo, int level, DieHandler dieHandler = {});
};
