#include "Stage.hpp"

#include "TextField.hpp"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

bool isPress(EventType type) { return type == EventType::MOUSE_DOWN || type == EventType::TOUCH_BEGIN; }

bool isRelease(EventType type) { return type == EventType::MOUSE_UP || type == EventType::TOUCH_END; }

bool isPointer(EventType type)
{
    switch (type) {
    case EventType::MOUSE_DOWN:
    case EventType::MOUSE_MOVE:
    case EventType::MOUSE_UP:
    case EventType::CLICK:
    case EventType::TOUCH_BEGIN:
    case EventType::TOUCH_MOVE:
    case EventType::TOUCH_END:
    case EventType::TOUCH_TAP:
        return true;
    default:
        return false;
    }
}

TextField* asField(const std::shared_ptr<DisplayObject>& object) { return dynamic_cast<TextField*>(object.get()); }

} // namespace

Stage::Stage(int width, int height) : width_(width), height_(height), root_(std::make_shared<Clip>())
{
    name = "stage";
    addChild(root_);
}

std::shared_ptr<DisplayObject> Stage::pointerTarget(const InputEvent& event)
{
    if (auto hit = hitTest({event.stageX, event.stageY})) {
        return hit;
    }
    return weak_from_this().lock();
}

void Stage::travel(InputEvent& event, const std::shared_ptr<DisplayObject>& target)
{
    event.target = target;
    // The way out is fixed before any listener runs, so changes to the tree
    // made by listeners do not change who hears this event.
    std::vector<std::shared_ptr<DisplayObject>> path;
    bool isUnderStage = false;
    for (DisplayObject* object = target.get(); object != nullptr; object = object->parent()) {
        if (object == this) {
            isUnderStage = true;
            break;
        }
        path.push_back(object->weak_from_this().lock());
    }
    if (!isUnderStage && target) {
        path.clear(); // not on this stage: only the stage hears it
    }
    for (const auto& object : path) {
        if (!object) {
            continue;
        }
        event.currentTarget = object.get();
        object->dispatchToListeners(event);
        if (event.isPropagationStopped) {
            event.currentTarget = nullptr;
            return;
        }
    }
    std::shared_ptr<DisplayObject> keepAlive = weak_from_this().lock();
    event.currentTarget = this;
    dispatchToListeners(event);
    event.currentTarget = nullptr;
}

bool Stage::deliver(InputEvent event)
{
    if (isPointer(event.type)) {
        std::shared_ptr<DisplayObject> target = pointerTarget(event);
        int pointId = event.touchPointId;
        if (isPress(event.type)) {
            pressTargets_[pointId] = target;
            pressInput(event, target);
        } else if ((event.type == EventType::MOUSE_MOVE || event.type == EventType::TOUCH_MOVE) &&
                   pointId == dragPointId_) {
            if (std::shared_ptr<DisplayObject> focused = syncFocus(); focused && editor_.isDragging()) {
                editor_.drag(*asField(focused), focused->globalToLocal({event.stageX, event.stageY}));
            }
        }
        if (isRelease(event.type) && pointId == dragPointId_) {
            editor_.release();
            dragPointId_ = -1;
        }
        travel(event, target);
        bool isPrevented = event.isDefaultPrevented;
        if (!isRelease(event.type)) {
            return isPrevented;
        }
        auto pressed = pressTargets_.find(pointId);
        if (pressed == pressTargets_.end()) {
            return isPrevented;
        }
        std::shared_ptr<DisplayObject> press = pressed->second.lock();
        pressTargets_.erase(pressed);
        if (!press || !target || press->stage() != this || target->stage() != this) {
            return isPrevented; // one end left the stage meanwhile
        }
        std::unordered_set<const DisplayObject*> pressChain;
        for (const DisplayObject* object = press.get(); object != nullptr; object = object->parent()) {
            pressChain.insert(object);
        }
        DisplayObject* common = target.get();
        while (common != nullptr && pressChain.count(common) == 0) {
            common = common->parent();
        }
        if (common == nullptr) {
            return isPrevented;
        }
        InputEvent click;
        click.type = event.type == EventType::TOUCH_END ? EventType::TOUCH_TAP : EventType::CLICK;
        click.stageX = event.stageX;
        click.stageY = event.stageY;
        click.touchPointId = event.touchPointId;
        travel(click, common->weak_from_this().lock());
        return isPrevented || click.isDefaultPrevented;
    }

    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    std::shared_ptr<DisplayObject> field = syncFocus();
    TextField* textField = asField(field);
    if ((event.type == EventType::TEXT_INPUT || event.type == EventType::TEXT_EDITING) && field) {
        travel(event, field);
        if (!event.isDefaultPrevented && textField != nullptr) {
            if (event.type == EventType::TEXT_INPUT) {
                editor_.textInput(*textField, event.text);
            } else {
                editor_.textEditing(*textField, event.text);
            }
        }
        return event.isDefaultPrevented;
    }
    const bool isKey = event.type == EventType::KEY_DOWN || event.type == EventType::KEY_UP;
    travel(event, isKey && field ? field : self);
    if (event.type == EventType::KEY_DOWN) {
        editor_.keyDown(event.isDefaultPrevented ? nullptr : textField, event.keyCode);
    } else if (event.type == EventType::KEY_UP) {
        editor_.keyUp(event.keyCode);
    }
    return event.isDefaultPrevented;
}

void Stage::pressInput(const InputEvent& event, const std::shared_ptr<DisplayObject>& target)
{
    std::shared_ptr<DisplayObject> before = syncFocus();
    TextField* field = asField(target);
    if (field == nullptr || !field->isInput || !field->isSelectable) {
        focus.reset();
        syncFocus();
        return;
    }
    const bool isGaining = before != target;
    setFocus(target);
    dragPointId_ = event.touchPointId;
    editor_.press(*field, target->globalToLocal({event.stageX, event.stageY}), isGaining);
}

void Stage::setFocus(const std::shared_ptr<DisplayObject>& object)
{
    focus = object;
    syncFocus();
}

void Stage::setServices(ClipboardService* clipboard, TextInputService* textInput)
{
    editor_.setServices(clipboard, textInput);
}

std::shared_ptr<DisplayObject> Stage::syncFocus()
{
    std::shared_ptr<DisplayObject> now = focus.lock();
    if (now && now->stage() != this) {
        // A focused object taken off the stage loses the focus.
        focus.reset();
        now.reset();
    }
    std::shared_ptr<DisplayObject> told = editedFocus_.lock();
    // A told focus that no longer exists changed too: the system's text input must still stop.
    if (now != told || (!told && isEditedFocusSet_)) {
        editor_.focusChanged(asField(told), asField(now));
        editedFocus_ = now;
        isEditedFocusSet_ = now != nullptr;
        dragPointId_ = -1;
    }
    return now;
}

void Stage::updateCaret(std::int64_t nowMs)
{
    std::shared_ptr<DisplayObject> field = syncFocus();
    if (TextField* textField = asField(field)) {
        editor_.blink(*textField, nowMs);
    }
}

} // namespace platform
