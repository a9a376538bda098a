#pragma once

#include "Geometry.hpp"
#include "InputEvent.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Container;
class Stage;

// Base of everything in the display tree. Owned through shared_ptr by its
// parent container (and by whoever else holds it); parent is a plain
// back-pointer cleared on removal.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    enum class Kind { SHAPE, BITMAP, TEXT, CONTAINER, CLIP, STAGE };

    virtual ~DisplayObject();
    virtual Kind kind() const = 0;

    std::string name;
    // For the log: the name in quotes, else what it is ("clip McPanel", "the stage").
    std::string describe() const;

    // Setters used by code also take the object out of timeline control, so
    // the timeline does not undo what code set.
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; } // degrees
    double alpha() const { return alpha_; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    bool isVisible = true;
    ColorTransform colorTransform;
    BlendMode blendMode = BlendMode::NORMAL;

    // Touch flags: isTouchEnabled lets this object be the target of input;
    // a container's isTouchChildren lets its children be targets.
    bool isTouchEnabled = true;

    Container* parent() const { return parent_; }
    Stage* stage() const; // the stage this object is under, or null
    Matrix localMatrix() const;
    Matrix concatenatedMatrix() const; // local to stage
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds of the drawn content in this object's own coordinates.
    virtual Rect localBounds() const = 0;
    // Bounds in the coordinates of target (null: the parent's).
    Rect bounds(const DisplayObject* targetSpace = nullptr) const;
    // Topmost touchable object at the stage point, or null; only the object
    // itself and its descendants are considered.
    virtual std::shared_ptr<DisplayObject> hitTest(Point stagePoint);
    // Whether the drawn content covers a point in local coordinates.
    virtual bool containsLocal(Point local) const;

    // Listeners of input and other events aimed at or travelling through this object.
    using ListenerId = std::uint64_t;
    ListenerId addEventListener(EventType type, std::function<void(InputEvent&)> listener);
    void removeEventListener(ListenerId id);
    // Calls the listeners of event.type in registration order; honours stop flags.
    // Listeners added during the call wait for the next event; removed ones do not run.
    void dispatchToListeners(InputEvent& event);
    bool hasListeners(EventType type) const;

    // The timeline that placed this object (depth, placement id), or -1 when added by code.
    int timelineDepth = -1;
    bool isTimelineControlled = false; // cleared by the transform setters above
    void setTimelineTransform(double x, double y, double scaleX, double scaleY, double rotation, double alpha,
                              const ColorTransform& color);

protected:
    friend class Container;
    friend class Runtime;
    Container* parent_ = nullptr;
    // Set while this object or anything under it may move on in a tick (a clip not yet started or
    // playing more than one frame); set up the parent chain whenever it becomes so, cleared by the
    // runtime's walk once everything under it stands still, so still subtrees are not walked.
    bool mayAdvance_ = true;
    void markMayAdvance();
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;

private:
    struct Listener {
        ListenerId id;
        EventType type;
        std::shared_ptr<std::function<void(InputEvent&)>> fn; // shared so a dispatch survives removal
    };
    std::vector<Listener> listeners_;
    static ListenerId nextListenerId_;
};

} // namespace platform
