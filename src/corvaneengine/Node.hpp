#pragma once

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Life.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/_Node/CollisionArea.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvaneengine {

// An element of the scene graph and the base of every visible object: one
// Symbol, child nodes in ascending z-index, hit and weapon rectangles,
// movement by frame functions, and delays and intervals that end by
// themselves once the node is removed. Nodes live in std::shared_ptr (make
// them with std::make_shared): a parent holds its children that way.
//
// Work that runs later hangs on the node's life, which exists from the first
// line of its constructor and ends at remove() or when the node is destroyed.
// delay, interval and the movement run while it lasts; guard wraps any other
// handler (a request's answer, a native answer, a frame script, an input
// handler on the screen) so that it does nothing once the node is removed, and
// holds the node while it runs. All of them work from a constructor, and their
// functions may capture `this`:
//
//     Walker::Walker() : Node("McWalker") {
//         moveLeft(SPEED);                           // walks from the moment it is made
//         delay(1, [this] { turn_(); });
//         interval(0.5, [this](const auto& stop) { if (++steps_ == 10) stop(); });
//     }
//     void RankPanel::load_() {
//         Request(url, "POST", fields, guard([this] { showError_(); }),
//                 guard([this](const std::string& text) { show_(text); }));
//     }
//
// Between its calls none of it keeps alive a node that nothing else holds,
// with one exception: a removed node's children are not removed, so when the
// removed node goes, each child with a pending delay, a running interval or
// movement is kept by that work until it ends or the child is removed.
class Node : public std::enable_shared_from_this<Node> {
public:
    // The z-index of an unordered node: placed on top of the siblings present when it is appended.
    static constexpr double UNORDERED_Z_INDEX = 999999;

    // What a node's symbol is made from: nothing (a new empty clip), an existing symbol
    // (adopted), a clip to wrap, or a name ("__SCREEN" or a library linkage name).
    struct Source {
        Source() = default;
        Source(std::nullptr_t) {}
        Source(std::shared_ptr<Symbol> symbol) : value(std::move(symbol)) {}
        Source(std::shared_ptr<platform::Clip> clip) : value(std::move(clip)) {}
        Source(std::string name) : value(std::move(name)) {}
        Source(const char* name) : value(std::string(name)) {}
        std::variant<std::monostate, std::shared_ptr<Symbol>, std::shared_ptr<platform::Clip>, std::string> value;
        // Nothing given: no value, or a null symbol or clip.
        bool isNone() const;
    };

    // x, y and the cache sizes apply to a symbol made here, not to an adopted one. With both
    // cache sizes given the symbol is optimized for the bitmap cache; isTouchEnable false makes
    // the clip touch-transparent. The node is attached nowhere until appendTo.
    explicit Node(Source symbolOrName = {}, std::optional<double> cacheWidth = std::nullopt,
                  std::optional<double> cacheHeight = std::nullopt, double x = 0, double y = 0,
                  double zIndex = UNORDERED_Z_INDEX, bool isTouchEnable = true);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Stores the z-index and, with a parent, moves the node among its siblings: down past
    // greater z-indexes, up past smaller ones.
    virtual void setZIndex(double zIndex);
    // Attaches this node above its future siblings' clips, then places it by z-index
    // (an unordered node stays on top). A node is appended once.
    virtual void appendTo(const std::shared_ptr<Node>& parent);
    virtual void append(const std::shared_ptr<Node>& child);
    // Stops movement, detaches and drops the clip, and leaves the parent's list (parentNode stays).
    // Children are not removed. A second call does nothing.
    virtual void remove();
    // Removes every child node, first to last.
    virtual void empty();
    virtual void on(const std::string& eventName, const EventHandler& handler);
    virtual void off(const std::string& eventName, const EventHandler& handler);
    // Registers (replacing an earlier one of the same direction) a frame function that moves the
    // node at speed units per second, clamped at the optional bound, where it rests until stopped.
    // With the flag the node turns to face the direction of travel.
    virtual void moveLeft(double speed, std::optional<double> toX = std::nullopt, bool isToChangeScaleX = true);
    virtual void moveRight(double speed, std::optional<double> toX = std::nullopt, bool isToChangeScaleX = true);
    virtual void moveTop(double speed, std::optional<double> toY = std::nullopt, bool isToChangeScaleY = true);
    virtual void moveBottom(double speed, std::optional<double> toY = std::nullopt, bool isToChangeScaleY = true);
    virtual void stopLeft();
    virtual void stopRight();
    virtual void stopTop();
    virtual void stopBottom();
    // stopLeft, stopRight, stopTop, stopBottom in that order.
    virtual void stop();
    virtual bool checkIsMovingLeft() const;
    virtual bool checkIsMovingRight() const;
    virtual bool checkIsMovingTop() const;
    virtual bool checkIsMovingBottom() const;
    virtual bool checkIsMoving() const;
    // Rectangles by centre and size in the node's unscaled local space.
    virtual void addHitArea(double x, double y, double width, double height);
    virtual void addWeaponArea(double x, double y, double width, double height);
    virtual std::vector<CollisionArea>& getHitAreas();
    // Whether a weapon area of this node overlaps a hit area of target (touching edges count),
    // with each side's areas scaled and mirrored by its own symbol's scale. Far pairs are rejected
    // by CorvaneEngine::maxCollisionWidth/Height unless isToIgnoreDistance.
    virtual bool checkHit(const Node& target, bool isToIgnoreDistance = false) const;
    // Calls func once after second seconds (rounded to whole ms, halves up) unless the node
    // was removed by then.
    virtual void delay(double second, std::function<void()> func);
    // Calls func every period while the node lives, passing the stop function, which is also
    // returned; calling it again does nothing.
    virtual std::function<void()> interval(double second, std::function<void(const std::function<void()>& stop)> func);
    // func wrapped so that it runs only until the node is removed or gone, with the node held for
    // the call; the wrapper takes func's arguments and returns nothing.
    template <class F>
    auto guard(F func) const
    {
        return life_.guard(std::move(func));
    }

    // The clip the node shows; null once the node is removed.
    std::shared_ptr<Symbol> symbol;
    // Draw rank among siblings; UNORDERED_Z_INDEX marks an unordered node.
    double zIndex = UNORDERED_Z_INDEX;
    // The node this one was appended to; still set after remove.
    std::weak_ptr<Node> parentNode;
    // Child nodes in draw order, the bottom one first.
    std::vector<std::shared_ptr<Node>> childNodes;
    std::vector<CollisionArea> hitAreas;
    std::vector<CollisionArea> weaponAreas;
    // The registered movement of each direction, or null.
    CorvaneEngine::FrameFunc moveLeftFunc;
    CorvaneEngine::FrameFunc moveRightFunc;
    CorvaneEngine::FrameFunc moveTopFunc;
    CorvaneEngine::FrameFunc moveBottomFunc;

private:
    // Rounded to the nearest whole millisecond, halves upward; never negative.
    static std::int64_t periodMs_(double second);
    // The node while it lives; shared with its owner when it has one.
    static std::shared_ptr<Node> lock_(const Life::Watch& watch);
    CorvaneEngine::FrameFunc makeMover_(std::function<void(Symbol&, double dt)> step);
    void swapWithSibling_(std::vector<std::shared_ptr<Node>>& siblings, std::size_t a, std::size_t b);

    Life life_{this};
    // Removed, or below a removed node: its children's own work keeps them once it goes.
    bool isInRemovedTree_ = false;
};

} // namespace corvaneengine
