#include "marrowick/node/Arrow.hpp"

#include "marrowick/scene/Battle.hpp"

namespace {

constexpr double GROUND_Y = 470.05;
constexpr double CACHE_WIDTH = 223.25;
constexpr double CACHE_HEIGHT = 34.05;

} // namespace

Arrow::Arrow(double x, double y, bool isLeft)
    : Node("PlayerArrow", CACHE_WIDTH, CACHE_HEIGHT, x, y, 8 + (y - GROUND_Y) + 25), isLeft(isLeft)
{
    symbol->setScale(0.5);
    addWeaponArea(87, 0, 50, CACHE_HEIGHT);
    symbol->addFrameHandler(1, [watch = life_.watch()] {
        if (const auto arrow = corvaneengine::NodeLife<Arrow>::lock(watch); arrow && arrow->symbol) {
            arrow->testHit_();
        }
    });
}

void Arrow::start_()
{
    // Movement needs the shared_ptr that owns the arrow, so the flight starts here, not in the constructor.
    if (isLeft) {
        moveLeft(SPEED);
    } else {
        moveRight(SPEED);
    }
    Battle::keepArrow(std::static_pointer_cast<Node>(shared_from_this()));
    life_.delay(LIFE_SECOND, [](Arrow& arrow) { arrow.remove(); });
}

void Arrow::remove()
{
    const auto keepAlive = weak_from_this().lock();
    Node::remove();
    Battle::dropArrow(*this);
}
