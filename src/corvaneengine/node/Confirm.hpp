#pragma once

#include "corvaneengine/node/Popup.hpp"

#include <functional>
#include <string>

namespace corvaneengine {

// The standard dialog with a message, OK and Cancel, on page 2 of "McPopup".
// OK acts once: it starts the disappearing, then calls the callback. Cancel
// only closes, and calls disappear() on every tap (the base acts once; an
// override's own steps run again). Make it with Popup::create<Confirm>(...).
class Confirm : public Popup {
public:
    Confirm(const std::string& message, std::function<void()> callback);

    // The frame of "McPopupContents" that holds this dialog's page.
    static constexpr int PAGE_FRAME = 2;
};

} // namespace corvaneengine
