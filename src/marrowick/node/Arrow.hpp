#pragma once

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/NodeLife.hpp"

#include <memory>
#include <utility>

// What the player's and the enemies' arrows share: the "PlayerArrow" clip on the
// battle's depth by its height, a flight at SPEED without a bound, a hit test
// each time the looping clip enters frame 1, and an end 2 s after launch. An
// arrow belongs to the battle (Battle::arrows) from its launch to its removal.
class Arrow : public corvaneengine::Node {
public:
    static constexpr double SPEED = 800;
    // Seconds an arrow that met nothing flies.
    static constexpr double LIFE_SECOND = 2;

    Arrow(double x, double y, bool isLeft);

    // Leaves the battle's list too.
    void remove() override;

    corvaneengine::Store gameStore{"gameStore"};
    bool isLeft = false;

protected:
    // Makes an arrow of type T and launches it; the caller appends it.
    template <class T, class... Args>
    static std::shared_ptr<T> launch_(Args&&... args)
    {
        auto arrow = std::make_shared<T>(std::forward<Args>(args)...);
        arrow->start_();
        return arrow;
    }
    // One hit test; the arrow is removed when it strikes.
    virtual void testHit_() = 0;

    corvaneengine::NodeLife<Arrow> life_{*this};

private:
    void start_();
};
