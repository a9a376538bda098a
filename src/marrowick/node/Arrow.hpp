#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Store.hpp"

#include <memory>

// What the player's and the enemies' arrows share: the "PlayerArrow" clip on the
// battle's depth by its height, a flight at SPEED without a bound from the moment
// it is made, a hit test each time the looping clip enters frame 1, and an end
// 2 s after launch. An arrow belongs to the battle (Battle::arrows) from its
// attachment to its removal.
class Arrow : public corvaneengine::Node {
public:
    static constexpr double SPEED = 800;
    // Seconds an arrow that met nothing flies.
    static constexpr double LIFE_SECOND = 2;

    Arrow(double x, double y, bool isLeft);

    // Joins the battle's list too.
    void appendTo(const std::shared_ptr<corvaneengine::Node>& parent) override;
    // Leaves the battle's list too.
    void remove() override;

    corvaneengine::Store gameStore{GameStore::NAME};
    bool isLeft = false;

protected:
    // One hit test; the arrow is removed when it strikes.
    virtual void testHit_() = 0;
};
