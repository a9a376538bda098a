#pragma once

#include "marrowick/node/MenuPanel.hpp"

#include "corvaneengine/ScreenDrag.hpp"
#include "corvaneengine/Symbol.hpp"
#include "rules/MemberRecord.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <map>

namespace corvaneengine {
class Button;
class GaugeBar;
class Node;
class UIButton;
struct Event;
} // namespace corvaneengine

// The mercenary page of the growth panel (page 4 of "Contents"), two pages
// behind two tabs in "McMenuMember". "List": one card per mercenary slot on a
// strip dragged sideways, where a mercenary is levelled up for gold or fired,
// and a card that buys one more slot. "Shop": the day's four offers, the
// paid refresh of the offers and the time left until the next local
// midnight. A page is rebuilt whole after every change, by jumping
// "McMenuMember" to the other label and back.
//
// Every answer acts on what was chosen when its request went out (the
// mercenary's id, the offer's index), changes anything only when it parses
// as the record it should be, and once the panel is gone still updates the
// records in Marrowick while leaving the panel's nodes alone. One request at
// a time: taps that would send another while one runs do nothing.
class MemberPanel : public MenuPanel {
public:
    static constexpr const char* PAGE_SYMBOL = "McMenuMember";
    static constexpr const char* LIST_LABEL = "List";
    static constexpr const char* SHOP_LABEL = "Shop";
    static constexpr const char* LIST_TAB = "BtnMemberList";
    static constexpr const char* SHOP_TAB = "BtnMemberShop";
    static constexpr const char* STRIP = "McMemberList";
    static constexpr const char* SLOT_CARD = "BtnMemberListSlot";
    static constexpr const char* ADD_SLOT_CARD = "BtnMemberAddSlot";
    static constexpr const char* CARD_ITEM = "McMemberListItem";
    static constexpr const char* REFRESH_BUTTON = "BtnMemberRefresh";
    static constexpr const char* COUNTDOWN = "LabelMemberShopTime";
    // The offer card n (1 to 4) in the shop page: "MemberShopList" followed by n.
    static std::string offerCardName(int n);
    // Cards along the strip: x of card i is SLOT_PITCH x i + SLOT_X.
    static constexpr double SLOT_PITCH = 322.7;
    static constexpr double SLOT_X = 156.35 - 10;
    static constexpr double SLOT_Y = 187.975;
    // A slot card's frames.
    static constexpr int EMPTY_SLOT_FRAME = 1;
    static constexpr int HIRED_SLOT_FRAME = 2;
    // A touch on the strip that travels this far (stage units) is a scroll, not a tap on a card.
    static constexpr double SCROLL_DISTANCE = 5;
    static constexpr double LEVEL_UP_FX_SCALE = 0.57;
    static constexpr double PREVIEW_Y = 10;
    static constexpr const char* TUTORIAL_LIST_KEY = "isDoneTutorialMember";
    static constexpr const char* TUTORIAL_SHOP_KEY = "isDoneTutorialMember2";

    MemberPanel();
    ~MemberPanel() override;

    // Shows and builds the list page; shows and builds the shop page.
    void showMembers();
    void showShop();
    // Fills an offer card from memberItemDataSet at that index and wires its buy button.
    void injectMemberDataToItem(int memberDataIndex, const std::shared_ptr<corvaneengine::Symbol>& memberItem);
    // Crystals for an offer (the shared rule the game server charges by).
    static std::int64_t calculateMemberPrice(const rules::MemberRecord& memberData);
    // The time from unixMs until the next local midnight as "HH:MM:SS" ("24:00:00" at
    // midnight itself; a day of a daylight-saving change is as long as the clock makes it).
    static std::string getTimeLeftText(std::int64_t unixMs);

    // MenuPanel's removal, then the countdown and the strip's drag handlers stop.
    void remove() override;

    std::shared_ptr<corvaneengine::Symbol> memberContentsSymbol;
    std::shared_ptr<corvaneengine::Button> memberButton;
    std::shared_ptr<corvaneengine::Button> shopButton;
    // The strip's drag: its x and the touch's x at the touch start, and the strip's x range.
    double startMouseX = 0;
    double startLimitX = 0;
    double endLimitX = 0;
    // Stops the one-second countdown; empty while the shop page is not shown.
    std::function<void()> refreshListTimer;

    // The list page's cards along the strip, slot 0 first and the add-slot card last.
    std::vector<std::shared_ptr<corvaneengine::Node>> slotCards;

    // Whether a request of this panel is running (its taps do nothing meanwhile).
    bool checkIsRequesting() const { return isRequesting_; }
    // Whether the strip's drag handlers are on the screen node.
    bool checkIsDragging() const { return stripDrag_.checkIsHeld(); }

private:
    enum class Page { NONE, LIST, SHOP };
    // A hired mercenary's card on the strip, rewritten after its level-up.
    struct Card {
        std::shared_ptr<corvaneengine::Symbol> item;
        std::shared_ptr<corvaneengine::GaugeBar> gauge;
        std::shared_ptr<corvaneengine::UIButton> levelUp;
    };

    void stopCountdown_();
    // Jumps the page clip to label (from the other label, so its children are new) and drops
    // the nodes of the page built before.
    void enterPage_(const char* label, const char* otherLabel);
    void showTabs_(bool isList);
    void buildSlotCard_(int index, const std::shared_ptr<corvaneengine::Node>& strip);
    void buildAddSlotCard_(int index, const std::shared_ptr<corvaneengine::Node>& strip);
    void fillCard_(const Card& card, const rules::MemberRecord& member);
    void startDrag_(const corvaneengine::Event& event);
    void moveDrag_(const corvaneengine::Event& event);
    // Whether a tap on a card now ends a scroll of the strip instead.
    bool checkIsScrolled_() const { return isScrolled_; }
    void showCountdown_();

    void levelUp_(std::int64_t memberId);
    void fire_(std::int64_t memberId);
    void buySlot_();
    void buyOffer_(int index);
    void refreshOffers_();

    // Sends path with the caller's fields and extra while the loading figure shows; an error
    // shows UNKNOWN_ERROR. onAnswer gets the answer text even once the panel is gone: it
    // updates the records and guards what touches the panel.
    void send_(const std::string& path, const nlohmann::json& extra, std::function<void(const std::string&)> onAnswer);

    Page page_ = Page::NONE;
    bool isRequesting_ = false;
    bool isScrolled_ = false;
    // Nodes of the page shown now: the strip and its cards, the offer cards' previews.
    std::vector<std::shared_ptr<corvaneengine::Node>> pageNodes_;
    std::shared_ptr<corvaneengine::Node> strip_;
    // The cards of the list page shown now, by mercenary id.
    std::map<std::int64_t, Card> cards_;
    double dragStripX_ = 0;
    corvaneengine::ScreenDrag stripDrag_;
};
