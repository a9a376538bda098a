#include "corvaneengine/node/Confirm.hpp"

#include "corvaneengine/Text.hpp"

namespace corvaneengine {

Confirm::Confirm(const std::string& message, std::function<void()> callback)
{
    const auto page = openPage(PAGE_FRAME, "McPopupConfirmContents");
    page->findText("PopupMessage")->setContent(message);
    onButtonTap(*page, "BtnPopupOk", true, std::move(callback));
    // Cancel only closes; every tap reaches disappear(), which starts the section once.
    onButtonTap(*page, "BtnPopupCancel", false, nullptr);
}

} // namespace corvaneengine
