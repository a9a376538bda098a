/*
 * Keeps one pair of touch handlers on the screen node, storing the same handles it registered so
 * that release can take exactly those off again.
 */
#include "corvaneengine/ScreenDrag.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"

#include <utility>

namespace corvaneengine {

ScreenDrag::~ScreenDrag() { release(); }

void ScreenDrag::start_(Handler onMove, Handler onEnd)
{
    release();
    const std::shared_ptr<Node>& screen = CorvaneEngine::screen;
    if (!screen) {
        return;
    }
    move_ = makeFunc<void(const Event&)>(std::move(onMove));
    // Also guarded by this object's own life_, since the lambda uses this and the owner's guard
    // covers only onEnd.
    end_ = makeFunc<void(const Event&)>(life_.guard([this, onEnd = std::move(onEnd)](const Event& event) {
        // Kept for the rest of this call, whose handler is let go below.
        const EventHandler running = end_;
        release();
        if (onEnd) {
            onEnd(event);
        }
    }));
    screen_ = screen;
    screen->on("touchmove", move_);
    screen->on("touchend", end_);
}

void ScreenDrag::release()
{
    // The members are emptied before anything is taken off, so a repeated release finds nothing to
    // do. The weak screen_ may have expired, and then there is no node to clean up.
    const auto move = std::exchange(move_, nullptr);
    const auto end = std::exchange(end_, nullptr);
    const auto screen = std::exchange(screen_, {}).lock();
    if (!screen) {
        return;
    }
    if (move) {
        screen->off("touchmove", move);
    }
    if (end) {
        screen->off("touchend", end);
    }
}

} // namespace corvaneengine
