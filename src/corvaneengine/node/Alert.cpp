/*
 * Fills the alert page with the message and wires OK to close the dialog once, before the callback
 * runs.
 */
#include "corvaneengine/node/Alert.hpp"

#include "corvaneengine/Text.hpp"

namespace corvaneengine {

Alert::Alert(const std::string& message, std::function<void()> callback)
{
    const auto page = openPage(PAGE_FRAME, "McPopupAlertContents");
    page->findText("PopupMessage")->setContent(message);
    onButtonTap(*page, "BtnPopupOk", true, std::move(callback));
}

} // namespace corvaneengine
