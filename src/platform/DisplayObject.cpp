/*
 * Holds what each node of the display tree has in common: its transform, its link to a parent and
 * its listeners. Coordinates go through localMatrix, which concatenatedMatrix multiplies up the
 * parent chain; the point conversions, bounds and hitTest build on these two. The public setters
 * and setTimelineTransform write the same fields, but only the setters clear isTimelineControlled.
 * Dispatch works from a snapshot and checks the object again before each listener, because a
 * listener may change the list or destroy the object.
 */
#include "DisplayObject.hpp"

#include "Clip.hpp"
#include "Container.hpp"
#include "HandlerFaults.hpp"
#include "Stage.hpp"

#include <algorithm>

namespace platform {

// One counter serves all objects, so an id taken from one object matches nothing when removed from
// another.
DisplayObject::ListenerId DisplayObject::nextListenerId_ = 1;

namespace {

const char* eventTypeName(EventType type)
{
    switch (type) {
    case EventType::MOUSE_DOWN:
        return "MOUSE_DOWN";
    case EventType::MOUSE_MOVE:
        return "MOUSE_MOVE";
    case EventType::MOUSE_UP:
        return "MOUSE_UP";
    case EventType::CLICK:
        return "CLICK";
    case EventType::MOUSE_WHEEL:
        return "MOUSE_WHEEL";
    case EventType::TOUCH_BEGIN:
        return "TOUCH_BEGIN";
    case EventType::TOUCH_MOVE:
        return "TOUCH_MOVE";
    case EventType::TOUCH_END:
        return "TOUCH_END";
    case EventType::TOUCH_TAP:
        return "TOUCH_TAP";
    case EventType::KEY_DOWN:
        return "KEY_DOWN";
    case EventType::KEY_UP:
        return "KEY_UP";
    case EventType::TEXT_INPUT:
        return "TEXT_INPUT";
    case EventType::TEXT_EDITING:
        return "TEXT_EDITING";
    }
    return "?";
}

} // namespace

DisplayObject::~DisplayObject() = default;

// Returns at once when this object's own flag is already set. Code that puts a set subtree under a
// cleared parent therefore has to call it on the parent, not on the child.
void DisplayObject::markMayAdvance()
{
    // A set flag has its parent's set too, so the climb ends at the first one.
    for (DisplayObject* p = this; p != nullptr && !p->mayAdvance_; p = p->parent_) {
        p->mayAdvance_ = true;
    }
}

std::string DisplayObject::describe() const
{
    if (!name.empty()) {
        return "\"" + name + "\"";
    }
    switch (kind()) {
    case Kind::CLIP:
        // A clip can lack a definition, so the pointer is tested before the linkage name is read.
        if (const auto* definition = static_cast<const Clip*>(this)->definition()) {
            return "clip " + definition->linkageName;
        }
        return "an empty clip";
    case Kind::STAGE:
        return "the stage";
    case Kind::SHAPE:
        return "a shape";
    case Kind::BITMAP:
        return "a bitmap";
    case Kind::TEXT:
        return "a text field";
    case Kind::CONTAINER:
        return "a container";
    }
    return "an object";
}

void DisplayObject::setX(double v)
{
    x_ = v;
    isTimelineControlled = false;
}

void DisplayObject::setY(double v)
{
    y_ = v;
    isTimelineControlled = false;
}

void DisplayObject::setScaleX(double v)
{
    scaleX_ = v;
    isTimelineControlled = false;
}

void DisplayObject::setScaleY(double v)
{
    scaleY_ = v;
    isTimelineControlled = false;
}

void DisplayObject::setRotation(double degrees)
{
    // Kept in -180..180 as read back by code that compares angles.
    double r = std::fmod(degrees, 360.0);
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 270 becomes -90, -190 becomes 170. 180 and -180 both stay as they are.
    if (r > 180) {
        r -= 360;
    } else if (r < -180) {
        r += 360;
    }
    rotation_ = r;
    isTimelineControlled = false;
}

void DisplayObject::setAlpha(double v)
{
    alpha_ = v;
    isTimelineControlled = false;
}

// Writes the fields directly, because going through the setters would clear isTimelineControlled.
// The rotation is stored as given, without the wrapping that setRotation does.
void DisplayObject::setTimelineTransform(double x, double y, double scaleX, double scaleY, double rotation,
                                         double alpha, const ColorTransform& color)
{
    x_ = x;
    y_ = y;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    rotation_ = rotation;
    alpha_ = alpha;
    colorTransform = color;
}

// The search starts at the object itself, so a stage returns itself; a detached subtree runs out
// of parents and gives null.
Stage* DisplayObject::stage() const
{
    const DisplayObject* object = this;
    while (object != nullptr) {
        if (object->kind() == Kind::STAGE) {
            return static_cast<Stage*>(const_cast<DisplayObject*>(object));
        }
        object = object->parent_;
    }
    return nullptr;
}

Matrix DisplayObject::localMatrix() const { return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_); }

Matrix DisplayObject::concatenatedMatrix() const
{
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p != nullptr; p = p->parent_) {
        // The parent's matrix goes on the left, so a point passes through the object's own
        // transform first and the root's last. With a child at x 10 under a parent at x 100 and
        // scaleX 2, local 0 becomes 10, then 120.
        m = p->localMatrix() * m;
    }
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }

Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rect DisplayObject::bounds(const DisplayObject* targetSpace) const
{
    Rect local = localBounds();
    // Empty content returns early, so that the object's position does not turn it into a rectangle
    // somewhere.
    if (local.isEmpty()) {
        return {};
    }
    if (targetSpace == this) {
        return local;
    }
    if (targetSpace == nullptr) {
        return localMatrix().applyToRect(local);
    }
    if (targetSpace == parent_) {
        return localMatrix().applyToRect(local);
    }
    // Goes up to the root and back down into the target's coordinates, which is meaningful only
    // when both objects hang under the same root.
    return (targetSpace->concatenatedMatrix().inverted() * concatenatedMatrix()).applyToRect(local);
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(Point stagePoint)
{
    // Only the object's own flags are tested here, not those of its ancestors.
    if (!isVisible || !isTouchEnabled) {
        return nullptr;
    }
    if (!containsLocal(globalToLocal(stagePoint))) {
        return nullptr;
    }
    // Gives null for an object no shared_ptr owns, where shared_from_this would throw.
    return weak_from_this().lock();
}

bool DisplayObject::containsLocal(Point local) const { return localBounds().contains(local.x, local.y); }

DisplayObject::ListenerId DisplayObject::addEventListener(EventType type, std::function<void(InputEvent&)> listener)
{
    ListenerId id = nextListenerId_++;
    listeners_.push_back({id, type, std::make_shared<std::function<void(InputEvent&)>>(std::move(listener))});
    return id;
}

// An unknown id is ignored. A listener may remove itself while it runs, since the dispatch
// snapshot still holds its function.
void DisplayObject::removeEventListener(ListenerId id)
{
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void DisplayObject::dispatchToListeners(InputEvent& event)
{
    // Snapshot: a listener may add or remove listeners (or drop this object) while we run.
    std::vector<std::pair<ListenerId, std::shared_ptr<std::function<void(InputEvent&)>>>> snapshot;
    for (const Listener& l : listeners_) {
        if (l.type == event.type) {
            snapshot.emplace_back(l.id, l.fn);
        }
    }
    if (snapshot.empty()) {
        return;
    }
    std::weak_ptr<DisplayObject> self = weak_from_this();
    // An object not owned by a shared_ptr has an expired weak pointer from the start; without this
    // flag it would be taken for destroyed and none of its listeners would run.
    bool isOwned = !self.expired();
    for (auto& [id, fn] : snapshot) {
        if (event.isImmediatePropagationStopped) {
            return;
        }
        // Has to come before listeners_ is touched, as that member is gone once the object is
        // destroyed.
        if (isOwned && self.expired()) {
            return;
        }
        // Looked up afresh each round, so a listener removed by an earlier one in this same
        // dispatch is skipped.
        bool isStillRegistered =
            std::any_of(listeners_.begin(), listeners_.end(), [id = id](const Listener& l) { return l.id == id; });
        if (!isStillRegistered) {
            continue;
        }
        HandlerFaults::call([&] { (*fn)(event); },
                            [&] {
                                // The listener may have dropped the last reference to this object.
                                const bool isGone = isOwned && self.expired();
                                return std::string(eventTypeName(event.type)) + " listener on " +
                                       (isGone ? std::string("a removed object") : describe());
                            });
    }
}

bool DisplayObject::hasListeners(EventType type) const
{
    return std::any_of(listeners_.begin(), listeners_.end(), [type](const Listener& l) { return l.type == type; });
}

} // namespace platform
