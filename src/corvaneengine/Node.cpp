#include "corvaneengine/Node.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvaneengine {

bool Node::Source::isNone() const
{
    return std::visit(
        [](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return false;
            } else {
                return held == nullptr;
            }
        },
        value);
}

namespace {

// Extent of one side of an area after scaling (a negative scale mirrors it) and placing.
struct Span {
    double low;
    double high;
};

Span place(double position, double scale, double first, double second)
{
    const double a = position + first * scale;
    const double b = position + second * scale;
    return a <= b ? Span{a, b} : Span{b, a};
}

} // namespace

Node::Node(Source symbolOrName, std::optional<double> cacheWidth, std::optional<double> cacheHeight, double x, double y,
           double zIndex, bool isTouchEnable)
    : zIndex(zIndex)
{
    if (auto* adopted = std::get_if<std::shared_ptr<Symbol>>(&symbolOrName.value); adopted && *adopted) {
        symbol = std::move(*adopted);
        if (!isTouchEnable) {
            symbol->disableTouch();
        }
        return;
    }
    if (std::holds_alternative<std::shared_ptr<Symbol>>(symbolOrName.value)) {
        // Typically a child that find did not find: a fault of the assets, shown as an empty clip.
        platform::log::warn("Node", "made over a missing symbol; it shows an empty clip");
    }
    if (auto* clip = std::get_if<std::shared_ptr<platform::Clip>>(&symbolOrName.value); clip && *clip) {
        symbol = std::make_shared<Symbol>(std::move(*clip));
    } else if (auto* name = std::get_if<std::string>(&symbolOrName.value)) {
        symbol = std::make_shared<Symbol>(*name, x, y);
    } else {
        symbol = std::make_shared<Symbol>(nullptr, x, y);
    }
    if (cacheWidth && cacheHeight) {
        symbol->optimize(*cacheWidth, *cacheHeight, isTouchEnable);
    } else if (!isTouchEnable) {
        symbol->disableTouch();
    }
}

Node::~Node()
{
    if (!isInRemovedTree_) {
        return;
    }
    // The children of a removed node are not removed: what they still have to do keeps them.
    for (const auto& child : childNodes) {
        if (child) {
            child->isInRemovedTree_ = true;
            child->life_.keepWhileClaimed(child);
        }
    }
}

std::shared_ptr<Node> Node::lock_(const Life::Watch& watch) { return std::static_pointer_cast<Node>(watch.lock()); }

void Node::swapWithSibling_(std::vector<std::shared_ptr<Node>>& siblings, std::size_t a, std::size_t b)
{
    if (siblings[a]->symbol && siblings[b]->symbol) {
        siblings[a]->symbol->swapDrawOrder(*siblings[b]->symbol);
    }
    std::swap(siblings[a], siblings[b]);
}

void Node::setZIndex(double newZIndex)
{
    zIndex = newZIndex;
    const auto parent = parentNode.lock();
    if (!parent) {
        return;
    }
    auto& siblings = parent->childNodes;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
    if (found == siblings.end()) {
        return;
    }
    auto i = static_cast<std::size_t>(found - siblings.begin());
    while (i > 0 && siblings[i - 1]->zIndex > newZIndex) {
        swapWithSibling_(siblings, i - 1, i);
        --i;
    }
    while (i + 1 < siblings.size() && siblings[i + 1]->zIndex < newZIndex) {
        swapWithSibling_(siblings, i, i + 1);
        ++i;
    }
}

void Node::appendTo(const std::shared_ptr<Node>& parent)
{
    auto self = weak_from_this().lock();
    if (!parent || !self) {
        platform::log::error("Node", "appendTo needs a parent and a node held by std::shared_ptr");
        return;
    }
    if (!symbol) {
        platform::log::warn("Node", "a removed node is not attached again");
        return;
    }
    parentNode = parent;
    if (parent->symbol) {
        parent->symbol->append(*symbol);
    }
    parent->childNodes.push_back(std::move(self));
    if (zIndex != UNORDERED_Z_INDEX) {
        setZIndex(zIndex);
    }
}

void Node::append(const std::shared_ptr<Node>& child)
{
    if (child) {
        child->appendTo(weak_from_this().lock()); // a parent outside a shared_ptr is refused and logged
    }
}

void Node::remove()
{
    // The parent's list may hold the last reference to this node.
    const auto keepAlive = weak_from_this().lock();
    stop();
    if (symbol) {
        symbol->remove();
        symbol.reset();
    }
    life_.end();
    isInRemovedTree_ = true;
    if (const auto parent = parentNode.lock()) {
        auto& siblings = parent->childNodes;
        const auto found =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
        if (found != siblings.end()) {
            siblings.erase(found);
        }
    }
}

void Node::empty()
{
    while (!childNodes.empty()) {
        const auto first = childNodes.front();
        first->remove();
        // An override of remove that keeps the child listed must not make this loop forever.
        if (!childNodes.empty() && childNodes.front() == first) {
            childNodes.erase(childNodes.begin());
        }
    }
}

void Node::on(const std::string& eventName, const EventHandler& handler)
{
    if (symbol) {
        symbol->on(eventName, handler);
    }
}

void Node::off(const std::string& eventName, const EventHandler& handler)
{
    if (symbol) {
        symbol->off(eventName, handler);
    }
}

CorvaneEngine::FrameFunc Node::makeMover_(std::function<void(Symbol&, double dt)> step)
{
    auto func = std::make_shared<std::function<void(double)>>();
    std::weak_ptr<std::function<void(double)>> weakFunc = func;
    *func = [watch = life_.watch(), claim = life_.claim(), weakFunc, step = std::move(step)](double dt) {
        if (watch.checkIsGone()) {
            // The node was dropped without having been removed: take this movement out of the loop.
            if (const auto me = weakFunc.lock()) {
                CorvaneEngine::removeFrameFunc(me);
            }
            return;
        }
        const auto self = lock_(watch);
        if (self && self->symbol) {
            step(*self->symbol, dt);
        }
    };
    return func;
}

void Node::moveLeft(double speed, std::optional<double> toX, bool isToChangeScaleX)
{
    stopLeft();
    if (isToChangeScaleX && symbol) {
        symbol->setScaleX(-std::abs(symbol->getScaleX()));
    }
    moveLeftFunc = makeMover_([speed, toX](Symbol& s, double dt) {
        double x = s.getX() - speed * dt;
        if (toX && x < *toX) {
            x = *toX;
        }
        s.setX(x);
    });
    CorvaneEngine::addFrameFunc(moveLeftFunc);
}

void Node::moveRight(double speed, std::optional<double> toX, bool isToChangeScaleX)
{
    stopRight();
    if (isToChangeScaleX && symbol) {
        symbol->setScaleX(std::abs(symbol->getScaleX()));
    }
    moveRightFunc = makeMover_([speed, toX](Symbol& s, double dt) {
        double x = s.getX() + speed * dt;
        if (toX && x > *toX) {
            x = *toX;
        }
        s.setX(x);
    });
    CorvaneEngine::addFrameFunc(moveRightFunc);
}

void Node::moveTop(double speed, std::optional<double> toY, bool isToChangeScaleY)
{
    stopTop();
    if (isToChangeScaleY && symbol) {
        symbol->setScaleY(-std::abs(symbol->getScaleY()));
    }
    moveTopFunc = makeMover_([speed, toY](Symbol& s, double dt) {
        double y = s.getY() - speed * dt;
        if (toY && y < *toY) {
            y = *toY;
        }
        s.setY(y);
    });
    CorvaneEngine::addFrameFunc(moveTopFunc);
}

void Node::moveBottom(double speed, std::optional<double> toY, bool isToChangeScaleY)
{
    stopBottom();
    if (isToChangeScaleY && symbol) {
        symbol->setScaleY(std::abs(symbol->getScaleY()));
    }
    moveBottomFunc = makeMover_([speed, toY](Symbol& s, double dt) {
        double y = s.getY() + speed * dt;
        if (toY && y > *toY) {
            y = *toY;
        }
        s.setY(y);
    });
    CorvaneEngine::addFrameFunc(moveBottomFunc);
}

namespace {

void unregister(CorvaneEngine::FrameFunc& field)
{
    // Letting go of the movement may let go of the node that holds field.
    if (const auto func = std::move(field)) {
        CorvaneEngine::removeFrameFunc(func);
    }
}

} // namespace

void Node::stopLeft() { unregister(moveLeftFunc); }
void Node::stopRight() { unregister(moveRightFunc); }
void Node::stopTop() { unregister(moveTopFunc); }
void Node::stopBottom() { unregister(moveBottomFunc); }

void Node::stop()
{
    const auto keepAlive = weak_from_this().lock(); // the movement may be all that holds the node
    stopLeft();
    stopRight();
    stopTop();
    stopBottom();
}

bool Node::checkIsMovingLeft() const { return moveLeftFunc != nullptr; }
bool Node::checkIsMovingRight() const { return moveRightFunc != nullptr; }
bool Node::checkIsMovingTop() const { return moveTopFunc != nullptr; }
bool Node::checkIsMovingBottom() const { return moveBottomFunc != nullptr; }

bool Node::checkIsMoving() const
{
    return checkIsMovingLeft() || checkIsMovingRight() || checkIsMovingTop() || checkIsMovingBottom();
}

void Node::addHitArea(double x, double y, double width, double height)
{
    hitAreas.push_back(CollisionArea::fromCenter(x, y, width, height));
}

void Node::addWeaponArea(double x, double y, double width, double height)
{
    weaponAreas.push_back(CollisionArea::fromCenter(x, y, width, height));
}

std::vector<CollisionArea>& Node::getHitAreas() { return hitAreas; }

bool Node::checkHit(const Node& target, bool isToIgnoreDistance) const
{
    if (!symbol || !target.symbol) {
        return false;
    }
    // Owner comparison: two empty parents count as the same, as do two references to one parent.
    const bool isSameParent =
        !parentNode.owner_before(target.parentNode) && !target.parentNode.owner_before(parentNode);
    const Symbol& mine = *symbol;
    const Symbol& theirs = *target.symbol;
    const double myX = isSameParent ? mine.getX() : mine.getRealX();
    const double myY = isSameParent ? mine.getY() : mine.getRealY();
    const double theirX = isSameParent ? theirs.getX() : theirs.getRealX();
    const double theirY = isSameParent ? theirs.getY() : theirs.getRealY();

    if (!isToIgnoreDistance) {
        const double maxWidth = CorvaneEngine::maxCollisionWidth;
        const double maxHeight = CorvaneEngine::maxCollisionHeight;
        if (maxWidth != -1 && std::abs(myX - theirX) > maxWidth) {
            return false;
        }
        if (maxHeight != -1 && std::abs(myY - theirY) > maxHeight) {
            return false;
        }
    }

    const double mySx = mine.getScaleX();
    const double mySy = mine.getScaleY();
    const double theirSx = theirs.getScaleX();
    const double theirSy = theirs.getScaleY();
    for (const CollisionArea& hit : target.hitAreas) {
        const Span hx = place(theirX, theirSx, hit.left, hit.right);
        const Span hy = place(theirY, theirSy, hit.top, hit.bottom);
        for (const CollisionArea& weapon : weaponAreas) {
            const Span wx = place(myX, mySx, weapon.left, weapon.right);
            const Span wy = place(myY, mySy, weapon.top, weapon.bottom);
            if (hx.low <= wx.high && hx.high >= wx.low && hy.low <= wy.high && hy.high >= wy.low) {
                return true;
            }
        }
    }
    return false;
}

std::int64_t Node::periodMs_(double second)
{
    const double ms = std::floor(second * 1000 + 0.5);
    return ms > 0 ? static_cast<std::int64_t>(ms) : 0;
}

void Node::delay(double second, std::function<void()> func)
{
    struct DelayState {
        platform::TimerService* timers = nullptr;
        platform::TimerService::TimerId id = 0;
        std::function<void()> func;
        Life::Claim claim;
    };
    auto state = std::make_shared<DelayState>();
    state->timers = &platform::Runtime::current().timers();
    state->func = std::move(func);
    state->claim = life_.claim();
    state->id = state->timers->start(periodMs_(second), [state, watch = life_.watch()] {
        // Stopping the timer lets go of this lambda; work only on locals from here.
        const auto keep = state;
        keep->timers->stop(keep->id);
        if (const auto self = lock_(watch)) {
            keep->func();
        }
    });
}

std::function<void()> Node::interval(double second, std::function<void(const std::function<void()>& stop)> func)
{
    struct IntervalState {
        platform::TimerService* timers = nullptr;
        platform::TimerService::TimerId id = 0;
        bool isStopped = false;
        std::function<void(const std::function<void()>&)> func;
        std::function<void()> stop;
        Life::Claim claim;
    };
    auto state = std::make_shared<IntervalState>();
    state->timers = &platform::Runtime::current().timers();
    state->func = std::move(func);
    state->claim = life_.claim();
    // The stop function holds the state weakly: the state lives exactly as long as its timer.
    std::weak_ptr<IntervalState> weakState = state;
    state->stop = [weakState] {
        const auto s = weakState.lock();
        if (!s || s->isStopped) {
            return;
        }
        s->isStopped = true;
        s->timers->stop(s->id);
    };
    state->id = state->timers->start(periodMs_(second), [state, watch = life_.watch()] {
        const auto keep = state; // stopping the timer lets go of this lambda
        if (keep->isStopped) {
            return;
        }
        const auto self = lock_(watch);
        if (!self) {
            keep->stop();
            return;
        }
        keep->func(keep->stop);
    });
    return state->stop;
}

} // namespace corvaneengine
