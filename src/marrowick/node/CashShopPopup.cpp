/*
 * Builds the shop from the product table, one button clip per product, and ties its life to
 * whoever opened it. Each pack button carries its product id to purchase(), and the close button
 * calls disappear(). An opener with a handler is told at each closing; without one the shop
 * registers itself in Lobby::nowPanel and must take itself out again, which both remove() and the
 * destructor see to.
 */
#include "marrowick/node/CashShopPopup.hpp"

#include "marrowick/CrystalPurchase.hpp"
#include "marrowick/GameDialog.hpp"
#include "marrowick/GameSound.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"
#include "rules/CrystalProducts.hpp"

#include <utility>

namespace {

constexpr const char* LOG_COMPONENT = "CashShopPopup";
// Bitmap-cache sizes of the panel and its buttons (the sizes change nothing but the request).
constexpr double PANEL_WIDTH = 1000;
constexpr double PANEL_HEIGHT = 600;
constexpr double PACK_SIZE = 280;
constexpr double CLOSE_SIZE = 128;

void missing(const std::string& what)
{
    corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + CashShopPopup::SYMBOL + "\" lacks " + what);
}

} // namespace

std::string CashShopPopup::packButtonName(int pack) { return "BtnCashShopItem" + std::to_string(pack); }

CashShopPopup::CashShopPopup(std::function<void()> disappearHandler_)
    : corvaneengine::Popup(SYMBOL, PANEL_WIDTH, PANEL_HEIGHT, X, Y, Z_INDEX),
      disappearHandler(std::move(disappearHandler_))
{
    GameDialog::playOpenSounds(gameStore);
    using corvaneengine::Event;
    const auto contents = symbol->find("Contents");
    if (!contents) {
        missing("\"Contents\"");
    }
    // Counts from 1 and advances before any skip, so a missing button does not shift the others:
    // the third product still looks for "BtnCashShopItem3" and icon frame 3.
    int pack = 0;
    for (const rules::CrystalProduct& product : rules::CrystalProducts::LIST) {
        ++pack;
        const std::string name = packButtonName(pack);
        // Without "Contents" each pack is logged and skipped, and the close button is still made,
        // since it hangs on the symbol itself.
        const auto art = contents ? contents->find(name) : nullptr;
        if (!art) {
            missing("\"Contents/" + name + "\"");
            continue;
        }
        if (const auto icon = art->find(ICON)) {
            icon->stop(pack);
        } else {
            missing("\"" + name + "/" + ICON + "\"");
        }
        if (const auto label = art->findText("LabelItemName")) {
            label->setContent(product.itemName());
        }
        if (const auto label = art->findText("LabelCost")) {
            label->setContent(std::string(product.cost));
        }
        // Cached once its texts are set.
        auto button = std::make_shared<corvaneengine::Button>(art, PACK_SIZE, PACK_SIZE);
        // Copied into a string that the handler owns, so a later tap does not depend on the table
        // entry or on this loop.
        const std::string productId(product.id);
        button->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this, productId](const Event&) {
                       GameSound::play("positiveButton", gameStore);
                       purchase(productId);
                   })));
        buttons_.push_back(std::move(button));
    }
    if (const auto art = symbol->find(CLOSE_BUTTON)) {
        auto close = std::make_shared<corvaneengine::Button>(art, CLOSE_SIZE, CLOSE_SIZE);
        close->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { disappear(); })));
        buttons_.push_back(std::move(close));
    } else {
        missing(std::string("\"") + CLOSE_BUTTON + "\"");
    }
    // Opened from the lobby: the back key closes it.
    if (!disappearHandler) {
        Lobby::nowPanel = this;
    }
}

// Lobby::nowPanel is a bare pointer, so it must not outlive the shop. This covers a shop destroyed
// without remove(); after a remove() the call finds another value there and changes nothing.
CashShopPopup::~CashShopPopup() { forgetAsOpenPanel_(); }

void CashShopPopup::purchase(const std::string& productId) { CrystalPurchase::buy(productId); }

void CashShopPopup::disappear()
{
    // The base closing starts before the handler runs, so an opener that reads the shop's state in
    // its handler finds it already closing.
    corvaneengine::Popup::disappear();
    GameDialog::playCloseSounds(gameStore);
    if (disappearHandler) {
        // The handler may close the opener, and this shop with it; hold it for the call.
        const auto keep = weak_from_this().lock();
        disappearHandler();
    }
}

void CashShopPopup::remove()
{
    corvaneengine::Popup::remove();
    corvaneengine::CorvaneEngine::forceGarbageCollection();
    forgetAsOpenPanel_();
}

// Called from remove() and from the destructor, so it has to bear being run twice.
void CashShopPopup::forgetAsOpenPanel_()
{
    // A panel opened since is the open one now.
    if (!disappearHandler && Lobby::nowPanel == this) {
        Lobby::nowPanel = nullptr;
    }
}
