#pragma once

#include "Clip.hpp"
#include "Container.hpp"
#include "InputFieldEditor.hpp"

#include <map>
#include <memory>

namespace platform {

// The top of the display tree: a fixed-size stage holding the root clip.
// Stage coordinates run 0..width, 0..height whatever the window's size.
class Stage : public Container {
public:
    Stage(int width, int height);
    Kind kind() const override { return Kind::STAGE; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<Clip>& root() const { return root_; }

    // Delivers a pointer or key event: a pointer event goes to the topmost
    // touchable object under its stage point (the stage when none) and travels
    // out through its containers to the stage; key and text events go to the
    // focused object and out from it (to the stage alone when nothing has the
    // focus), wheel events to the stage. A release
    // (MOUSE_UP, TOUCH_END) is followed by CLICK / TOUCH_TAP aimed at the
    // deepest common ancestor of where that pointer was pressed and released.
    // A press on a selectable input field focuses it, elsewhere clears the
    // focus; presses, drags, keys and typed or composed text then edit the
    // focused input field (InputFieldEditor) unless a listener prevented the
    // default. Returns whether a listener prevented the default.
    bool deliver(InputEvent event);

    // The input field that takes typed text. Code may set it directly too; the
    // change takes effect (caret, system text input) at the next event or tick.
    std::weak_ptr<DisplayObject> focus;
    void setFocus(const std::shared_ptr<DisplayObject>& object);
    // The services input fields use; null ones are replaced by in-game stand-ins.
    void setServices(ClipboardService* clipboard, TextInputService* textInput);
    // Blinks the focused field's caret by the clock; the runtime calls it every tick.
    void updateCaret(std::int64_t nowMs);

private:
    // Sends event along target, its containers and the stage.
    void travel(InputEvent& event, const std::shared_ptr<DisplayObject>& target);
    std::shared_ptr<DisplayObject> pointerTarget(const InputEvent& event);
    // Brings the editor up to date with `focus`; returns the focused object on this stage, if any.
    std::shared_ptr<DisplayObject> syncFocus();
    void pressInput(const InputEvent& event, const std::shared_ptr<DisplayObject>& target);

    int width_;
    int height_;
    std::shared_ptr<Clip> root_;
    std::map<int, std::weak_ptr<DisplayObject>> pressTargets_; // by touch point (0: the mouse): where the press began
    InputFieldEditor editor_;
    std::weak_ptr<DisplayObject> editedFocus_; // the focus the editor was last told of
    bool isEditedFocusSet_ = false;            // editedFocus_ was told as an object (it may have gone since)
    int dragPointId_ = -1;                     // the pointer selecting in the focused field, or -1
};

} // namespace platform
