#pragma once

#include "Geometry.hpp"

namespace platform {

// Switches the system's text input (on-screen keyboard, input method) on while
// an input field has the focus. Used on the loop's thread.
class TextInputService {
public:
    virtual ~TextInputService() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    // Where the caret is, in stage coordinates, so the input method's candidate
    // window can sit beside it.
    virtual void setCaretRect(const Rect& stageRect) = 0;
};

} // namespace platform
