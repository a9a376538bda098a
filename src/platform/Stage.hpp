#pragma once

#include "Clip.hpp"
#include "Container.hpp"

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
    // out through its containers to the stage; key, wheel and text events go to
    // the stage (text first to the focused field, then out from it). A release
    // (MOUSE_UP, TOUCH_END) is followed by CLICK / TOUCH_TAP aimed at the
    // deepest common ancestor of where that pointer was pressed and released.
    // A press on an input field focuses it, elsewhere clears the focus; typed
    // text and BACKSPACE edit the focused input field unless a listener
    // prevented the default. Returns whether a listener prevented the default.
    bool deliver(InputEvent event);

    std::weak_ptr<DisplayObject> focus; // the input field that takes typed text

private:
    // Sends event along target, its containers and the stage.
    void travel(InputEvent& event, const std::shared_ptr<DisplayObject>& target);
    std::shared_ptr<DisplayObject> pointerTarget(const InputEvent& event);

    int width_;
    int height_;
    std::shared_ptr<Clip> root_;
    std::map<int, std::weak_ptr<DisplayObject>> pressTargets_; // by touch point (0: the mouse): where the press began
};

} // namespace platform
