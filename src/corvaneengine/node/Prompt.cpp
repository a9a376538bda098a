#include "corvaneengine/node/Prompt.hpp"

#include "corvaneengine/Input.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"

namespace corvaneengine {

Prompt::Prompt(const std::string& message, std::function<void()> cancelHandler,
               std::function<void(const std::string& text)> callback)
{
    const auto book = symbol->find("McPopupContents");
    if (book) {
        book->stop(PAGE_FRAME);
    }
    const auto contents = book ? book->find("McPopupPromptContents") : nullptr;
    const Symbol& page = contents ? *contents : *symbol; // a missing page is logged by findText and Button
    const std::shared_ptr<Input> input = page.findInput("PopupInputText", "");
    input->setContent("");
    page.findText("PopupMessage")->setContent(message);

    const auto ok = std::make_shared<Button>(page.find("BtnPopupOk"));
    ok->on("tap", makeFunc<void(const Event&)>([this, alive = lifetime(), input, callback](const Event&) {
        if (alive.expired() || isDisappearing) {
            return;
        }
        const auto keep = weak_from_this().lock(); // disappearing may remove the dialog
        disappear();
        if (callback) {
            callback(input->getContent());
        }
    }));
    const auto cancel = std::make_shared<Button>(page.find("BtnPopupCancel"));
    cancel->on("tap", makeFunc<void(const Event&)>([this, alive = lifetime(), cancelHandler](const Event&) {
        if (alive.expired() || isDisappearing) {
            return;
        }
        const auto keep = weak_from_this().lock();
        disappear();
        if (cancelHandler) {
            cancelHandler();
        }
    }));
}

Prompt::Prompt(const std::string& message, std::function<void(const std::string& text)> callback)
    : Prompt(message, std::function<void()>(), std::move(callback))
{
}

} // namespace corvaneengine
