#include "corvaneengine/node/Confirm.hpp"

#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"

namespace corvaneengine {

Confirm::Confirm(const std::string& message, std::function<void()> callback)
{
    const auto book = symbol->find("McPopupContents");
    if (book) {
        book->stop(PAGE_FRAME);
    }
    const auto contents = book ? book->find("McPopupConfirmContents") : nullptr;
    const Symbol& page = contents ? *contents : *symbol; // a missing page is logged by findText and Button
    page.findText("PopupMessage")->setContent(message);

    const auto ok = std::make_shared<Button>(page.find("BtnPopupOk"));
    ok->on("tap", makeFunc<void(const Event&)>([this, alive = lifetime(), callback](const Event&) {
        if (alive.expired() || isDisappearing) {
            return;
        }
        const auto keep = weak_from_this().lock(); // disappearing may remove the dialog
        disappear();
        if (callback) {
            callback();
        }
    }));
    const auto cancel = std::make_shared<Button>(page.find("BtnPopupCancel"));
    cancel->on("tap", makeFunc<void(const Event&)>([this, alive = lifetime()](const Event&) {
        if (alive.expired()) {
            return;
        }
        const auto keep = weak_from_this().lock();
        disappear();
    }));
}

} // namespace corvaneengine
