/*
 * Builds the shared frame of a growth panel and keeps the two pointers that name the open one,
 * menuPanel and Lobby::nowPanel. The constructor fills the header from the player's record, wires
 * the shop and close buttons, and then either plays the opening sound or replaces the panel
 * already open. Closing runs in two steps: disappear gives up menuPanel, and remove, through
 * forget_, clears whichever of the two still points here.
 */
#include "marrowick/node/MenuPanel.hpp"

#include "Marrowick.hpp"
#include "marrowick/GameDialog.hpp"
#include "marrowick/GameSound.hpp"
#include "marrowick/node/CashShopPopup.hpp"
#include "marrowick/node/MoneyHeader.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/Popup.hpp"

#include <string>

namespace {

constexpr const char* LOG_COMPONENT = "MenuPanel";
// Bitmap-cache sizes of the frame and its two header buttons.
constexpr double PANEL_WIDTH = 1280;
constexpr double PANEL_HEIGHT = 720;
constexpr double CASH_SHOP_SIZE = 90;
constexpr double CLOSE_SIZE = 128;

void missing(const std::string& what)
{
    corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + MenuPanel::SYMBOL + "\" lacks " + what);
}

} // namespace

MenuPanel::MenuPanel() : corvaneengine::UI(SYMBOL, PANEL_WIDTH, PANEL_HEIGHT, X, Y, Z_INDEX)
{
    using corvaneengine::Event;
    GameSound::play("openButton", gameStore);
    const auto money = symbol->find("McMenuMoney");
    if (!money) {
        missing("\"McMenuMoney\"");
    }
    // With no money clip both finders return null; setGold and setCrystal then still write the
    // record and just show nothing.
    goldText = MoneyHeader::findGold(money, LOG_COMPONENT);
    crystalText = MoneyHeader::findCrystal(money, LOG_COMPONENT);
    if (const auto& record = Marrowick::playerSkeletonData) {
        setGold(record->gold);
        setCrystal(record->crystal);
    }
    if (const auto art = money ? money->find("BtnMenuCashShop") : nullptr) {
        auto button = std::make_shared<corvaneengine::Button>(art, CASH_SHOP_SIZE, CASH_SHOP_SIZE);
        button->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { openCashShop(); })));
        // The member list shares ownership, so the button outlives this constructor.
        buttons_.push_back(std::move(button));
    } else {
        missing("\"McMenuMoney/BtnMenuCashShop\"");
    }
    if (const auto art = symbol->find("BtnMenuClose")) {
        auto button = std::make_shared<corvaneengine::Button>(art, CLOSE_SIZE, CLOSE_SIZE);
        button->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { disappear(); })));
        buttons_.push_back(std::move(button));
    } else {
        missing("\"BtnMenuClose\"");
    }
    contents = symbol->find(CONTENTS);
    if (!contents) {
        missing(std::string("\"") + CONTENTS + "\"");
    }
    if (!menuPanel) {
        GameSound::play("UIPanelDown", gameStore);
    } else {
        // Switching pages: the open panel goes without its closing, this one is already open.
        const auto previous = menuPanel->weak_from_this().lock();
        // Cleared before the old panel's remove runs; the local shared pointer keeps that panel
        // alive until its removal is done.
        menuPanel = nullptr;
        if (previous) {
            previous->remove();
        }
        symbol->playLabelFrame("Repeat");
    }
    // Set after the old panel's removal, whose forget_ clears Lobby::nowPanel if it still points
    // to the old panel. Both are raw pointers, so the destructor has to clear them too.
    menuPanel = this;
    Lobby::nowPanel = this;
}

MenuPanel::~MenuPanel() { forget_(); }

void MenuPanel::setGold(std::int64_t gold) { MoneyHeader::writeGold(gold, goldText.get()); }

void MenuPanel::setCrystal(std::int64_t crystal) { MoneyHeader::writeCrystal(crystal, crystalText.get()); }

void MenuPanel::openCashShop()
{
    // With a handler the shop is not the lobby's open panel: the back key closes this panel.
    corvaneengine::Popup::create<CashShopPopup>(guard([this] {
        if (const auto& record = Marrowick::playerSkeletonData) {
            setCrystal(record->crystal);
        }
    }));
}

void MenuPanel::disappear()
{
    corvaneengine::UI::disappear();
    GameDialog::playCloseSounds(gameStore);
    // From here a new panel opens as the first one, with its sound and without the jump to
    // "Repeat". A panel that has already been replaced leaves its successor's pointer alone.
    if (menuPanel == this) {
        menuPanel = nullptr;
    }
}

void MenuPanel::remove()
{
    corvaneengine::UI::remove();
    corvaneengine::CorvaneEngine::forceGarbageCollection();
    forget_();
}

void MenuPanel::forget_()
{
    if (menuPanel == this) {
        menuPanel = nullptr;
    }
    if (Lobby::nowPanel == this) {
        Lobby::nowPanel = nullptr;
    }
}
