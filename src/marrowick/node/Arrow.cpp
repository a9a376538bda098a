/*
 * Starts an arrow's flight, hit tests and lifetime at construction, then keeps the battle's list
 * in step with its attachment and removal.
 */
#include "marrowick/node/Arrow.hpp"

#include "marrowick/scene/Battle.hpp"

namespace {

constexpr double GROUND_Y = 470.05;
constexpr double CACHE_WIDTH = 223.25;
constexpr double CACHE_HEIGHT = 34.05;

} // namespace

// Depth follows height: y 470.05 gives 33 and y 480.05 gives 43.
Arrow::Arrow(double x, double y, bool isLeft)
    : Node("PlayerArrow", CACHE_WIDTH, CACHE_HEIGHT, x, y, 8 + (y - GROUND_Y) + 25), isLeft(isLeft)
{
    symbol->setScale(0.5);
    addWeaponArea(87, 0, 50, CACHE_HEIGHT);
    symbol->addFrameHandler(1, guard([this] { testHit_(); }));
    if (isLeft) {
        moveLeft(SPEED);
    } else {
        moveRight(SPEED);
    }
    delay(LIFE_SECOND, [this] { remove(); });
}

void Arrow::appendTo(const std::shared_ptr<Node>& parent)
{
    Node::appendTo(parent);
    // The battle's list holds the arrow by the shared_ptr that owns it, which attaching needs too.
    if (const auto self = weak_from_this().lock(); self && symbol && parent && parentNode.lock() == parent) {
        Battle::keepArrow(self);
    }
}

void Arrow::remove()
{
    // Leaving the parent or the battle's list may release the last owner, so this reference keeps
    // the object alive until dropArrow has finished with it.
    const auto keepAlive = weak_from_this().lock();
    Node::remove();
    Battle::dropArrow(*this);
}
