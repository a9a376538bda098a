#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace platform {

class DisplayObject;

enum class EventType {
    MOUSE_DOWN,
    MOUSE_MOVE,
    MOUSE_UP,
    CLICK,
    MOUSE_WHEEL,
    TOUCH_BEGIN,
    TOUCH_MOVE,
    TOUCH_END,
    TOUCH_TAP,
    KEY_DOWN,
    KEY_UP,
    TEXT_INPUT,
    TEXT_EDITING,
};

// Key codes as the game reads them: letters as their capital character
// codes, digits as their characters, and these.
namespace KeyCode {
inline constexpr std::uint32_t BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ESCAPE = 27, SPACE = 32,
                               END = 35, HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, DELETE_KEY = 46;
// The device's back key (Android's code); Escape produces it under mobile simulation.
inline constexpr std::uint32_t BACK = 16777238;
} // namespace KeyCode

// One platform event, delivered to listeners from the target outward to the stage.
struct InputEvent {
    EventType type = EventType::MOUSE_DOWN;
    double stageX = std::numeric_limits<double>::quiet_NaN();
    double stageY = std::numeric_limits<double>::quiet_NaN();
    double wheelDelta = std::numeric_limits<double>::quiet_NaN();
    int touchPointId = 0;
    std::uint32_t keyCode = 0;
    std::string text; // TEXT_INPUT, TEXT_EDITING

    std::shared_ptr<DisplayObject> target;  // the touched object (the stage for key events)
    DisplayObject* currentTarget = nullptr; // the object whose listeners run now

    bool isPropagationStopped = false;          // no further objects on the way out
    bool isImmediatePropagationStopped = false; // no further listeners at all
    bool isDefaultPrevented = false;            // e.g. the back key does not leave the app
    void stopPropagation() { isPropagationStopped = true; }
    void stopImmediatePropagation() { isPropagationStopped = isImmediatePropagationStopped = true; }
    void preventDefault() { isDefaultPrevented = true; }
};

} // namespace platform
