/*
 * Gives dialogs their default clip and place, and the two steps their constructors share: openPage
 * selects the page, then onButtonTap wires its buttons.
 */
#include "corvaneengine/node/Popup.hpp"

#include "corvaneengine/node/Button.hpp"

namespace corvaneengine {

Popup::Popup(Source symbolOrName, std::optional<double> cacheWidth, std::optional<double> cacheHeight,
             std::optional<double> x, std::optional<double> y, double zIndex)
    : UI(symbolOrName.isNone() ? Source(DEFAULT_SYMBOL) : std::move(symbolOrName), cacheWidth, cacheHeight,
         x.value_or(CorvaneEngine::screenWidth / 2.0), y.value_or(CorvaneEngine::screenHeight / 2.0), zIndex)
{}

std::shared_ptr<Symbol> Popup::openPage(int frame, const std::string& pageName)
{
    const auto book = symbol->find("McPopupContents");
    if (book) {
        // The book is stopped on the frame before the search, so that the page is looked up among
        // that frame's children.
        book->stop(frame);
    }
    const auto page = book ? book->find(pageName) : nullptr;
    return page ? page : symbol;
}

void Popup::onButtonTap(const Symbol& page, const std::string& buttonName, bool isOnce, std::function<void()> action)
{
    const auto button = std::make_shared<Button>(page.find(buttonName));
    button->on("tap", makeFunc<void(const Event&)>(guard([this, isOnce, action](const Event&) {
                   // Closing doubles as the record of a first tap; without this test a second tap
                   // while the dialog closes would run action again.
                   if (isOnce && isDisappearing) {
                       return;
                   }
                   disappear();
                   if (action) {
                       action();
                   }
               })));
}

} // namespace corvaneengine
