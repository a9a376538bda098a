#pragma once

#include "corvaneengine/node/UI.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace corvaneengine {

// A UI centred on the screen that goes onto the screen node at once, just
// below the loading indicator (z-index 999998). Make popups with create(): a
// node can be appended only once something owns it, so create() makes it and
// appends it to the screen, which then keeps it until it is removed.
class Popup : public UI {
public:
    static constexpr double POPUP_Z_INDEX = 999998;
    static constexpr const char* DEFAULT_SYMBOL = "McPopup";

    // Null or none for symbolOrName gives "McPopup"; for x or y, the screen's centre.
    explicit Popup(Source symbolOrName = {}, std::optional<double> cacheWidth = std::nullopt,
                   std::optional<double> cacheHeight = std::nullopt, std::optional<double> x = std::nullopt,
                   std::optional<double> y = std::nullopt, double zIndex = POPUP_Z_INDEX);

    // Makes a T (Popup or a subclass) from args and appends it to CorvaneEngine::screen.
    template <class T = Popup, class... Args>
    static std::shared_ptr<T> create(Args&&... args)
    {
        auto popup = std::make_shared<T>(std::forward<Args>(args)...);
        popup->appendTo(CorvaneEngine::screen);
        return popup;
    }

protected:
    // The dialogs' pages: stops the page book "McPopupContents" on frame and gives its child
    // pageName (this popup's own clip when either is missing; the lookups that follow log it).
    std::shared_ptr<Symbol> openPage(int frame, const std::string& pageName);
    // A tap on the page's button buttonName makes the dialog disappear, then runs action (if any).
    // With isOnce a tap after the dialog began to disappear does nothing at all.
    void onButtonTap(const Symbol& page, const std::string& buttonName, bool isOnce, std::function<void()> action);
};

} // namespace corvaneengine
