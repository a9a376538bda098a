#pragma once

namespace corvaneengine {

// A rectangle in its owner's local coordinates at scale 1, used for hit and weapon areas.
struct CollisionArea {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    // The rectangle with centre (x, y) and the given size.
    static CollisionArea fromCenter(double x, double y, double width, double height)
    {
        return {x - width / 2, y - height / 2, x + width / 2, y + height / 2};
    }
};

} // namespace corvaneengine
