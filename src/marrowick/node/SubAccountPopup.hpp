#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/ScreenDrag.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/_Symbol/Event.hpp"
#include "corvaneengine/node/Popup.hpp"
#include "rules/SkeletonRecord.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class Loading;

namespace corvaneengine {
class Button;
class Symbol;
class Text;
} // namespace corvaneengine

// The skeletons linked to the player's account-network account, as cards on
// a strip dragged sideways, with an add card that buys one more for
// crystals; a card's select button switches the game to that skeleton. An
// unlinked skeleton sees its own card and an add card that asks for the
// link. Not the lobby's open panel. Make it with
// corvaneengine::Popup::create<SubAccountPopup>().
class SubAccountPopup : public corvaneengine::Popup {
public:
    static constexpr const char* SYMBOL = "McSubAccount";
    static constexpr double X = 640;
    static constexpr double Y = 390;
    static constexpr double Z_INDEX = 99999;
    static constexpr const char* STRIP = "McSubAccountList";
    static constexpr const char* CARD = "BtnSubAccount";
    // Card i (from 0) stands at (CARD_X + CARD_STEP x i, CARD_Y) on the strip.
    static constexpr double CARD_X = 166.6;
    static constexpr double CARD_STEP = 323.2;
    static constexpr double CARD_Y = 203.05;

    // The price of one more skeleton with accountCount skeletons listed.
    static std::int64_t priceFor(int accountCount);
    // How far left the strip may be dragged from rightLimit with accountCount account cards laid
    // out: the last account card and the add card come into view.
    static double leftLimitOf(double rightLimit, int accountCount);

    SubAccountPopup();

    // Write the amount into playerSkeletonData and show it in the header.
    void setGold(std::int64_t gold);
    void setCrystal(std::int64_t crystal);
    // The crystal shop over this page; its closing shows the record's crystals again.
    void openCashShop();
    // The base closing, then "closeButton" and "UIPanelUp".
    void disappear() override;
    // The base removal; a drag in progress lets go of the screen.
    void remove() override;

    corvaneengine::Store gameStore{GameStore::NAME};
    // The strip's x when the page was built, and as far left as it may go.
    double rightLimit = 0;
    double leftLimit = 0;
    // The account cards of the last listing, in the order shown.
    std::vector<rules::SkeletonRecord> accounts;
    // The price the add card shows.
    std::int64_t price = 0;

private:
    void list_();
    void layOut_(const std::vector<rules::SkeletonRecord>& cards, bool isLinked);
    void clearCards_();
    void addAccountCard_(const rules::SkeletonRecord& card, int index, bool isLinked);
    void addNewCard_(int index, bool isLinked);
    void startDrag_(double touchX);
    void drag_(double touchX);
    void select_(const rules::SkeletonRecord& card);
    void buy_();
    void create_(const std::string& name);
    void pay_(std::int64_t paidPrice, const std::weak_ptr<Loading>& loading);

    std::shared_ptr<corvaneengine::Symbol> strip_;
    std::shared_ptr<corvaneengine::Node> stripNode_;
    std::shared_ptr<corvaneengine::Text> goldText_;
    std::shared_ptr<corvaneengine::Text> crystalText_;
    std::vector<std::shared_ptr<corvaneengine::Node>> cards_;
    std::vector<std::shared_ptr<corvaneengine::Button>> buttons_;
    double dragStartX_ = 0;
    double dragStartTouchX_ = 0;
    corvaneengine::ScreenDrag stripDrag_;
    bool isRequesting_ = false;
};
