/*
 * Keeps the ordered child list and each child's parent_ pointer in step, and answers bounds and
 * hit queries from that list. Both ways of adding end in insertChild, which first takes the child
 * from its old parent, so an object stands in one list at a time. Removal clears parent_ but
 * leaves the object alive for whoever still holds it.
 */
#include "Container.hpp"

#include <algorithm>
#include <cassert>

namespace platform {

Container::~Container()
{
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
}

std::shared_ptr<DisplayObject> Container::childAt(int index) const
{
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

std::shared_ptr<DisplayObject> Container::childByName(const std::string& childName) const
{
    for (const auto& child : children_) {
        if (child->name == childName) {
            return child;
        }
    }
    return nullptr;
}

int Container::childIndex(const DisplayObject* child) const
{
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Container::addChild(std::shared_ptr<DisplayObject> child)
{
    int index = numChildren();
    if (child && child->parent_ == this) {
        --index; // moving to the top of its own parent
    }
    addChildAt(std::move(child), index);
}

void Container::addChildAt(std::shared_ptr<DisplayObject> child, int index)
{
    assert(child && "addChildAt of null");
    if (!child) {
        return;
    }
#ifndef NDEBUG
    // Walks up the ancestors in debug builds only. A cycle would make the containers own each
    // other and turn every climb along parent_ into an endless loop.
    for (const DisplayObject* p = this; p != nullptr; p = p->parent_) {
        assert(p != child.get() && "a display object cannot contain itself");
    }
#endif
    // A move within the same parent skips this, so a timeline child that code merely reorders
    // stays under its timeline.
    if (child->parent_ != this) {
        // Code now owns the object; a timeline it came from lets it go.
        child->timelineDepth = -1;
        child->isTimelineControlled = false;
    }
    insertChild(std::move(child), index);
}

void Container::insertChild(std::shared_ptr<DisplayObject> child, int index)
{
    if (child->parent_ != nullptr) {
        child->parent_->removeChild(child.get());
    }
    // Clamped only after the removal, which may have shortened this very list: with three
    // children, moving the first to index 3 leaves two, so 3 becomes 2 and the child lands on top.
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    // Read before the move below, which leaves child empty.
    const bool mayAdvance = child->mayAdvance_;
    children_.insert(children_.begin() + index, std::move(child));
    if (mayAdvance) {
        markMayAdvance();
    }
}

void Container::removeChild(const DisplayObject* child)
{
    int index = childIndex(child);
    if (index >= 0) {
        removeChildAt(index);
    }
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index)
{
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    std::shared_ptr<DisplayObject> child = std::move(children_[static_cast<size_t>(index)]);
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    return child;
}

void Container::removeAllChildren()
{
    // The list is emptied before any child is released, so a destructor run from here finds this
    // container already without children.
    std::vector<std::shared_ptr<DisplayObject>> removed;
    removed.swap(children_);
    for (auto& child : removed) {
        child->parent_ = nullptr;
    }
}

void Container::swapChildren(const DisplayObject* first, const DisplayObject* second)
{
    int i = childIndex(first);
    int j = childIndex(second);
    if (i >= 0 && j >= 0) {
        std::swap(children_[static_cast<size_t>(i)], children_[static_cast<size_t>(j)]);
    }
}

Rect Container::localBounds() const
{
    Rect result;
    for (const auto& child : children_) {
        if (child->isVisible) {
            result = result.united(child->bounds(this));
        }
    }
    return result;
}

std::shared_ptr<DisplayObject> Container::hitTest(Point stagePoint)
{
    if (!isVisible) {
        return nullptr;
    }
    if (!isTouchChildren) {
        // The container stands for its whole content.
        if (!isTouchEnabled || !containsLocal(globalToLocal(stagePoint))) {
            return nullptr;
        }
        return weak_from_this().lock();
    }
    // Top first; iterate over a copy as hitTest is virtual and may be overridden.
    for (size_t i = children_.size(); i-- > 0;) {
        // Holds the child for the length of the call, even if an override takes it out of the
        // list.
        std::shared_ptr<DisplayObject> child = children_[i];
        if (auto hit = child->hitTest(stagePoint)) {
            return hit;
        }
    }
    return nullptr;
}

bool Container::containsLocal(Point local) const
{
    for (const auto& child : children_) {
        // The inverse of the child's matrix carries the point from this container's coordinates
        // into the child's own.
        if (child->isVisible && child->containsLocal(child->localMatrix().inverted().apply(local))) {
            return true;
        }
    }
    return false;
}

} // namespace platform
