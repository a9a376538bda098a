#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Store.hpp"

#include <functional>

// A fireball of the sixth passive: flies ahead from where it was launched, at
// SPEED without a bound, and is tested every TEST_SECOND. The first test that
// strikes something bursts it; beyond either side of the stage it goes without
// a sound. It runs on its own timers, so it finishes its course whatever
// becomes of its caster.
class SkeletonFireBall : public corvaneengine::Node {
public:
    static constexpr double SPEED = 2000;
    static constexpr double TEST_SECOND = 0.1;
    // Beyond these x the ball has left the stage.
    static constexpr double MIN_X = -200;
    static constexpr double MAX_X = 1480;
    static constexpr double SCALE = 0.3;

    // Strikes what the ball's area overlaps; true when at least one enemy was struck.
    using Strike = std::function<bool(const corvaneengine::Node& ball)>;

    // Starts the flight and the tests at once; the caller appends the ball.
    SkeletonFireBall(double x, double y, bool isLeft, Strike strike);

    corvaneengine::Store gameStore{GameStore::NAME};

private:
    void test_(const std::function<void()>& stop);

    Strike strike_;
};
