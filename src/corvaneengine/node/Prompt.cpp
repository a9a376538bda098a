/*
 * Fills a popup page with a message and an emptied input, then wires OK and Cancel to it. The
 * input is read when OK is tapped, not when the dialog is built.
 */
#include "corvaneengine/node/Prompt.hpp"

#include "corvaneengine/Input.hpp"
#include "corvaneengine/Text.hpp"

namespace corvaneengine {

Prompt::Prompt(const std::string& message, std::function<void()> cancelHandler,
               std::function<void(const std::string& text)> callback)
{
    const auto page = openPage(PAGE_FRAME, "McPopupPromptContents");
    const std::shared_ptr<Input> input = page->findInput("PopupInputText", "");
    input->setContent("");
    page->findText("PopupMessage")->setContent(message);
    // The handler holds a share of the input, since the tap comes after this constructor has
    // returned.
    onButtonTap(*page, "BtnPopupOk", true, [input, callback] {
        if (callback) {
            callback(input->getContent());
        }
    });
    onButtonTap(*page, "BtnPopupCancel", true, std::move(cancelHandler));
}

Prompt::Prompt(const std::string& message, std::function<void(const std::string& text)> callback)
    : Prompt(message, std::function<void()>(), std::move(callback))
{}

} // namespace corvaneengine
