#pragma once

#include "marrowick/node/Arrow.hpp"

// The player's arrow: strikes the first living enemy of the battle it meets.
class SkeletonArrow : public Arrow {
public:
    SkeletonArrow(double x, double y, bool isLeft, double damage);

    double damage = 0;

protected:
    void testHit_() override;
};
