#include "Stage.hpp"

#include "TextField.hpp"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

bool isPress(EventType type) { return type == EventType::MOUSE_DOWN || type == EventType::TOUCH_BEGIN; }

bool isRelease(EventType type) { return type == EventType::MOUSE_UP || type == EventType::TOUCH_END; }

bool isPointer(EventType type) {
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

void eraseLastCharacter(std::string& text) {
    if (text.empty()) {
        return;
    }
    size_t end = text.size() - 1;
    // Step back over UTF-8 continuation bytes to the start of the last character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.erase(end);
}

// Edits an input field's text keeping the format it shows.
void replaceText(TextField& field, const std::string& text) {
    TextField::Resolved f = field.textFormat();
    field.setText(text);
    field.setTextFormat({f.font, f.size, f.color, f.align, f.leading, f.isBold});
}

} // namespace

Stage::Stage(int width, int height) : width_(width), height_(height), root_(std::make_shared<Clip>()) {
    name = "stage";
    addChild(root_);
}

std::shared_ptr<DisplayObject> Stage::pointerTarget(const InputEvent& event) {
    if (auto hit = hitTest({event.stageX, event.stageY})) {
        return hit;
    }
    return weak_from_this().lock();
}

void Stage::travel(InputEvent& event, const std::shared_ptr<DisplayObject>& target) {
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

bool Stage::deliver(InputEvent event) {
    if (isPointer(event.type)) {
        std::shared_ptr<DisplayObject> target = pointerTarget(event);
        int pointId = event.touchPointId;
        if (isPress(event.type)) {
            pressTargets_[pointId] = target;
            auto* field = dynamic_cast<TextField*>(target.get());
            if (field != nullptr && field->isInput) {
                focus = target;
            } else {
                focus.reset();
            }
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
    std::shared_ptr<DisplayObject> field = focus.lock();
    if (field && field->stage() != this) {
        field.reset();
    }
    auto* textField = dynamic_cast<TextField*>(field.get());
    if ((event.type == EventType::TEXT_INPUT || event.type == EventType::TEXT_EDITING) && field) {
        travel(event, field);
        if (!event.isDefaultPrevented && textField != nullptr && textField->isInput) {
            if (event.type == EventType::TEXT_INPUT) {
                textField->composition.clear();
                replaceText(*textField, textField->text() + event.text);
            } else {
                textField->composition = event.text;
            }
        }
        return event.isDefaultPrevented;
    }
    travel(event, self);
    if (event.type == EventType::KEY_DOWN && event.keyCode == KeyCode::BACKSPACE && !event.isDefaultPrevented &&
        textField != nullptr && textField->isInput && textField->composition.empty()) {
        std::string text = textField->text();
        eraseLastCharacter(text);
        replaceText(*textField, text);
    }
    return event.isDefaultPrevented;
}

} // namespace platform
