#pragma once

#include "marrowick/node/Arrow.hpp"

#include <memory>

// The player's arrow: strikes the first living enemy of the battle it meets.
class SkeletonArrow : public Arrow {
public:
    static std::shared_ptr<SkeletonArrow> create(double x, double y, bool isLeft, double damage);
    // Use create, which launches the arrow.
    SkeletonArrow(double x, double y, bool isLeft, double damage);

    double damage = 0;

protected:
    void testHit_() override;
};
