#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Popup.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvaneengine {
class Button;
}

// The crystal shop "McCashShop": the six packs of the crystal product table
// and a close button, above the lobby and the growth panels and below the
// dialogs. A tap on a pack buys it (CrystalPurchase; on the desktop it only
// plays the button sound). The shop shows no crystal count: an opener that
// shows one passes a disappear handler that reads it again from
// playerSkeletonData. Make it with corvaneengine::Popup::create<CashShopPopup>(handler).
class CashShopPopup : public corvaneengine::Popup {
public:
    static constexpr const char* SYMBOL = "McCashShop";
    static constexpr double X = 640;
    static constexpr double Y = 390;
    static constexpr double Z_INDEX = 99999;
    // The pack icon inside each pack button, one frame per pack.
    static constexpr const char* ICON = "McCashShopIcon";
    static constexpr const char* CLOSE_BUTTON = "BtnMenuClose";
    // The button clip of pack 1 to 6 inside "Contents": "BtnCashShopItem" followed by the number.
    static std::string packButtonName(int pack);

    // disappearHandler, optional, runs at every disappear() after the closing sounds. Without
    // one the shop is the lobby's open panel (Lobby::nowPanel) until it is removed.
    explicit CashShopPopup(std::function<void()> disappearHandler = {});
    ~CashShopPopup() override;

    // Buys the product (CrystalPurchase::buy): nothing on the desktop or while a purchase runs.
    void purchase(const std::string& productId);
    // The base closing, then "closeButton" and "UIPanelUp", then the disappear handler, on every call.
    void disappear() override;
    // The base removal, then the garbage-collection hint; the lobby's open panel no longer.
    void remove() override;

    corvaneengine::Store gameStore{GameStore::NAME};
    std::function<void()> disappearHandler;

private:
    // Clears Lobby::nowPanel while it still names this shop opened without a handler.
    void forgetAsOpenPanel_();

    std::vector<std::shared_ptr<corvaneengine::Button>> buttons_;
};
