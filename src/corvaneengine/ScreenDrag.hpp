#pragma once

#include "corvaneengine/Life.hpp"
#include "corvaneengine/_Symbol/Event.hpp"

#include <functional>
#include <memory>

namespace corvaneengine {

class Node;

// The "touchmove" and "touchend" handlers of one drag on the screen node, one pair at a time.
// A panel keeps one as a member and starts it from its touch start; the pair goes at the touch
// end, at release() (the panel's disappear or remove) and with the holder. Both handlers are
// guarded by the owner given to start, so they do nothing once it is removed.
class ScreenDrag {
public:
    using Handler = std::function<void(const Event&)>;

    ScreenDrag() = default;
    ~ScreenDrag();
    ScreenDrag(const ScreenDrag&) = delete;
    ScreenDrag& operator=(const ScreenDrag&) = delete;

    // Releases the pair held before, then puts onMove and the end on the screen node, guarded by
    // owner (a Node, a Scene or a Life). The end releases the pair before it calls onEnd, when
    // one is given. Without a screen node nothing is put there.
    template <class Owner>
    void start(const Owner& owner, Handler onMove, Handler onEnd = nullptr)
    {
        start_(owner.guard(std::move(onMove)), onEnd ? Handler(owner.guard(std::move(onEnd))) : Handler());
    }
    // Takes the pair off the screen node it was put on; nothing when none is held.
    void release();
    bool checkIsHeld() const { return move_ != nullptr; }

private:
    void start_(Handler onMove, Handler onEnd);

    Life life_{this};
    std::weak_ptr<Node> screen_;
    EventHandler move_;
    EventHandler end_;
};

} // namespace corvaneengine
