#pragma once

#include "ClipboardService.hpp"
#include "Geometry.hpp"
#include "MemoryClipboardService.hpp"
#include "TextInputService.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class TextField;

// What the user does to the focused input field: the stage hands it presses,
// drags, keys and input-method text after the listeners had their turn, and
// it edits the field (caret, selection, clipboard, composition) and switches
// the system's text input with the focus.
class InputFieldEditor {
public:
    // Half a blink of the caret, in milliseconds of the runtime's clock.
    static constexpr std::int64_t CARET_BLINK_MS = 530;

    // Null services: copy and paste stay inside the game; no system text input is switched.
    void setServices(ClipboardService* clipboard, TextInputService* textInput);

    // The focus moved from one field to another; either may be null (or not an input field).
    void focusChanged(TextField* from, TextField* to);
    // A press at a point in the field's own coordinates. A press that gives the
    // focus puts the caret at the end; a drag from it still selects from the press.
    void press(TextField& field, Point local, bool isGainingFocus);
    void drag(TextField& field, Point local);
    void release() { isDragging_ = false; }
    bool isDragging() const { return isDragging_; }

    // Shift and Control are followed whether or not a field has the focus.
    void keyDown(TextField* field, std::uint32_t keyCode);
    void keyUp(std::uint32_t keyCode);
    void textInput(TextField& field, const std::string& text);
    void textEditing(TextField& field, const std::string& composition);
    // Shows or hides the caret by the clock; the blink starts afresh after every change.
    void blink(TextField& field, std::int64_t nowMs);

private:
    void edited() { isCaretReset_ = true; }
    // The text as the field takes it (its line breaks); empty, and logged, for text that is not UTF-8.
    std::string fit(const TextField& field, const std::string& text) const;
    void moveCaret(TextField& field, std::size_t to);

    ClipboardService* clipboard_ = &ownClipboard_;
    TextInputService* textInput_ = nullptr;
    MemoryClipboardService ownClipboard_;
    bool isTextInputOn_ = false;
    bool isShiftDown_ = false;
    bool isControlDown_ = false;
    bool isDragging_ = false;
    std::size_t dragAnchor_ = 0;
    bool isCaretReset_ = true;
    std::int64_t blinkStartMs_ = 0;
};

} // namespace platform
