#pragma once

#include "corvaneengine/node/Popup.hpp"

#include <functional>
#include <string>

namespace corvaneengine {

// The standard dialog with a message and OK, on page 1 of "McPopup". OK acts
// once: it starts the disappearing, then calls the callback. Make it with
// Popup::create<Alert>(message, callback).
class Alert : public Popup {
public:
    // callback, optional, takes no arguments.
    explicit Alert(const std::string& message, std::function<void()> callback = {});

    // The frame of "McPopupContents" that holds this dialog's page.
    static constexpr int PAGE_FRAME = 1;
};

} // namespace corvaneengine
