#pragma once

#include "corvaneengine/node/Popup.hpp"

#include <functional>
#include <string>

namespace corvaneengine {

// The standard dialog with a message, a one-line text input (empty, no
// placeholder), OK and Cancel, on page 3 of "McPopup". OK and Cancel each act
// once, and only one of them: the first starts the disappearing, then OK calls
// the callback with the text entered (empty when nothing was typed), Cancel the
// optional cancel handler. Make it with Popup::create<Prompt>(...).
class Prompt : public Popup {
public:
    Prompt(const std::string& message, std::function<void()> cancelHandler,
           std::function<void(const std::string& text)> callback);
    // Without a cancel handler.
    Prompt(const std::string& message, std::function<void(const std::string& text)> callback);

    // The frame of "McPopupContents" that holds this dialog's page.
    static constexpr int PAGE_FRAME = 3;
};

} // namespace corvaneengine
