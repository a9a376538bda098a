#pragma once

#include "DisplayObject.hpp"

#include <memory>
#include <vector>

namespace platform {

// A display object with ordered children, the first drawn at the bottom.
class Container : public DisplayObject {
public:
    // Children that outlive their container (held elsewhere) are left without a parent.
    ~Container() override;
    Kind kind() const override { return Kind::CONTAINER; }

    bool isTouchChildren = true;

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    std::shared_ptr<DisplayObject> childAt(int index) const;
    std::shared_ptr<DisplayObject> childByName(const std::string& childName) const; // first match
    int childIndex(const DisplayObject* child) const;                               // -1 when not a child

    // Adding a child that has another parent takes it from there first; a child
    // coming from elsewhere belongs to code from then on (timelineDepth -1).
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    void removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeAllChildren();
    void swapChildren(const DisplayObject* first, const DisplayObject* second);

    Rect localBounds() const override;
    std::shared_ptr<DisplayObject> hitTest(Point stagePoint) override;
    bool containsLocal(Point local) const override;

protected:
    // Puts child at index (clamped) without touching its timeline flags; takes it from its old parent.
    void insertChild(std::shared_ptr<DisplayObject> child, int index);
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

} // namespace platform
