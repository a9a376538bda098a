/*
 * Shows the skeletons of one linked account as cards on a strip, and lets the player switch to one
 * or buy another. list_() feeds layOut_() from the server when the record has a veluneUserId,
 * otherwise from the record itself. Buying runs through buy_(), create_() and pay_(), which lists
 * again, while select_() stores the chosen skeleton, loads its data and opens a new lobby. These
 * steps share isRequesting_: while it is set, select_(), buy_() and create_() return at once. The
 * loading figure is ended apart from the page's guarded callbacks, so closing the page does not
 * leave it up.
 */
#include "marrowick/node/SubAccountPopup.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/GameDialog.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/CashShopPopup.hpp"
#include "marrowick/node/Confirm.hpp"
#include "marrowick/node/IdleSkeleton.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/MoneyHeader.hpp"
#include "marrowick/node/Prompt.hpp"
#include "marrowick/scene/Home.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Request.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"
#include "rules/Formulas.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

using corvaneengine::CorvaneEngine;
using corvaneengine::Event;

namespace {

constexpr const char* LOG_COMPONENT = "SubAccountPopup";
// Bitmap-cache sizes of the page and its header buttons (the sizes change nothing but the request).
constexpr double PANEL_WIDTH = 1280;
constexpr double PANEL_HEIGHT = 720;
constexpr double HEADER_BUTTON_SIZE = 90;
constexpr double CLOSE_SIZE = 128;
constexpr double PREVIEW_SCALE = 1.25;
constexpr double PREVIEW_Y = 10;

// Only logs; callers still test the pointer themselves, so absent art costs the page that one part
// and building goes on.
void missing(const std::string& what)
{
    corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + SubAccountPopup::SYMBOL + "\" lacks " + what);
}

corvaneengine::EventHandler handlerOf(std::function<void(const Event&)> handler)
{
    return corvaneengine::makeFunc<void(const Event&)>(std::move(handler));
}

// The message key is put together from the record: titleType "attack" with titleKey 3 gives
// "ACHIEVEMENT_ATTACK_TITLE_3_NAME". A card without a titleType gets one fixed text instead.
std::string titleOf(const rules::SkeletonRecord& card)
{
    if (!card.titleType) {
        return CorvaneEngine::msg("NO_SKELETON_TITLE");
    }
    std::string type = *card.titleType;
    // The unsigned char parameter matters: toupper() is undefined for the negative values a plain
    // char may hold.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    return CorvaneEngine::msg("ACHIEVEMENT_" + type + "_TITLE_" + std::to_string(card.titleKey) + "_NAME");
}

// The stored skeleton id is a number or its text; either names the same skeleton.
bool checkIsStoredSkeleton(const nlohmann::json& stored, std::int64_t id)
{
    if (stored.is_number_integer()) {
        return stored.get<std::int64_t>() == id;
    }
    // The text must be the plain decimal form: "42" matches 42, while "042" or a null value
    // matches nothing.
    return stored.is_string() && stored.get<std::string>() == std::to_string(id);
}

// Takes the loading figure down; it is held weakly, as the back key may have closed it.
std::function<void()> removerOf(std::weak_ptr<Loading> loading)
{
    return [loading = std::move(loading)] {
        // lock() keeps the figure alive for the length of remove(); when it has already gone, the
        // call does nothing.
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
    };
}

void alert(const char* key) { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg(key)); }

} // namespace

std::int64_t SubAccountPopup::priceFor(int accountCount)
{
    return rules::Formulas::getCrystalToSubAccount(accountCount);
}

double SubAccountPopup::leftLimitOf(double rightLimit, int accountCount)
{
    // Each account card after the first adds one step: with rightLimit 500, three accounts give
    // 500 - 2 x 323.2 = -146.4. max() holds the result at rightLimit for no or one account, so
    // leftLimit never exceeds rightLimit, which std::clamp in drag_() requires.
    return rightLimit - std::max(0, accountCount - 1) * CARD_STEP;
}

SubAccountPopup::SubAccountPopup() : corvaneengine::Popup(SYMBOL, PANEL_WIDTH, PANEL_HEIGHT, X, Y, Z_INDEX)
{
    GameDialog::playOpenSounds(gameStore);
    const auto contents = symbol->find("Contents");
    if (!contents) {
        missing("\"Contents\"");
    }
    const auto money = contents ? contents->find("McMenuMoney") : nullptr;
    if (!money) {
        missing("\"Contents/McMenuMoney\"");
    }
    goldText_ = MoneyHeader::findGold(money, LOG_COMPONENT);
    crystalText_ = MoneyHeader::findCrystal(money, LOG_COMPONENT);
    if (const auto& record = Marrowick::playerSkeletonData) {
        setGold(record->gold);
        setCrystal(record->crystal);
    }
    if (const auto art = money ? money->find("BtnMenuCashShop") : nullptr) {
        auto button = std::make_shared<corvaneengine::Button>(art, HEADER_BUTTON_SIZE, HEADER_BUTTON_SIZE);
        button->on("tap", handlerOf(guard([this](const Event&) { openCashShop(); })));
        // Header buttons are held here and not in cards_, because clearCards_() removes everything
        // in cards_ at each new listing.
        buttons_.push_back(std::move(button));
    } else {
        missing("\"McMenuMoney/BtnMenuCashShop\"");
    }
    if (const auto art = symbol->find("BtnMenuClose")) {
        auto button = std::make_shared<corvaneengine::Button>(art, CLOSE_SIZE, CLOSE_SIZE);
        button->on("tap", handlerOf(guard([this](const Event&) { disappear(); })));
        buttons_.push_back(std::move(button));
    } else {
        missing("\"BtnMenuClose\"");
    }
    strip_ = contents ? contents->find(STRIP) : nullptr;
    if (!strip_) {
        missing(std::string("\"Contents/") + STRIP + "\"");
        // Cards have nothing to stand on without the strip, so neither the touch handler nor the
        // listing is started. The header and the close button are already set up by now.
        return;
    }
    stripNode_ = std::make_shared<corvaneengine::Node>(strip_);
    rightLimit = strip_->getX();
    // Equal limits leave the drag no room, so a touch before the cards arrive cannot shift the
    // strip.
    leftLimit = rightLimit;
    strip_->on("touchstart", handlerOf(guard([this](const Event& event) { startDrag_(event.x); })));
    list_();
}

void SubAccountPopup::setGold(std::int64_t gold) { MoneyHeader::writeGold(gold, goldText_.get()); }

void SubAccountPopup::setCrystal(std::int64_t crystal) { MoneyHeader::writeCrystal(crystal, crystalText_.get()); }

void SubAccountPopup::openCashShop()
{
    corvaneengine::Popup::create<CashShopPopup>(guard([this] {
        // The amount is read when the callback runs and not when the shop opens, so the header
        // shows the record as it is by then.
        if (const auto& record = Marrowick::playerSkeletonData) {
            setCrystal(record->crystal);
        }
    }));
}

void SubAccountPopup::disappear()
{
    corvaneengine::Popup::disappear();
    GameDialog::playCloseSounds(gameStore);
}

void SubAccountPopup::remove()
{
    // The drag's callback holds a bare pointer to this page, unlike the guarded ones, so it must
    // be let go before the page is taken down.
    stripDrag_.release();
    corvaneengine::Popup::remove();
}

// Called when the page is built and again after a purchase. It does not test isRequesting_ but
// sets it, so a caller must have finished its own request first.
void SubAccountPopup::list_()
{
    const auto& record = Marrowick::playerSkeletonData;
    if (!record) {
        corvaneengine::log::error(LOG_COMPONENT, "opened without a signed-in skeleton");
        return;
    }
    if (!record->veluneUserId) {
        // With no veluneUserId there is nothing to ask the server for: the player's own record is
        // the whole list, and the cards get the handlers that only alert.
        layOut_({*record}, false);
        return;
    }
    isRequesting_ = true;
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    const auto endLoading = removerOf(loading);
    const nlohmann::json fields = {{"veluneUserId", *record->veluneUserId},
                                   {"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                                   {"secureKey", gameStore.get(GameStore::SECURE_KEY)}};
    corvaneengine::Request(
        Settings::SERVER_URL + "/loadAllAccounts", "POST", fields,
        [endLoading, ready = guard([this] { isRequesting_ = false; })] {
            // A failed listing shows no alert. The strip keeps what it held, which is nothing on
            // first opening, and the flag is cleared.
            endLoading();
            ready();
        },
        [endLoading, show = guard([this](const std::string& text) {
                         isRequesting_ = false;
                         std::string fault;
                         const auto cards = rules::SkeletonRecord::parseAccountCards(
                             nlohmann::json::parse(text, nullptr, false), fault);
                         // A list that does not parse is dropped whole: layOut_() is not reached,
                         // so earlier cards, price and limits stay in step with each other.
                         if (!cards) {
                             corvaneengine::log::warn(LOG_COMPONENT, "the account list is refused: " + fault);
                             return;
                         }
                         layOut_(*cards, true);
                     })](const std::string& text) {
            endLoading();
            show(text);
        });
}

// Returns the strip to its state before any listing. Position and left limit are reset along with
// the cards, or a shorter new list could start out dragged beyond its own range.
void SubAccountPopup::clearCards_()
{
    for (const auto& card : cards_) {
        card->remove();
    }
    cards_.clear();
    accounts.clear();
    leftLimit = rightLimit;
    if (strip_) {
        strip_->setX(rightLimit);
    }
}

// Rebuilds the strip from nothing. The list passed in must not be the accounts member itself,
// since clearCards_() empties that before it is copied from cards.
void SubAccountPopup::layOut_(const std::vector<rules::SkeletonRecord>& cards, bool isLinked)
{
    clearCards_();
    accounts = cards;
    const int count = static_cast<int>(accounts.size());
    for (int i = 0; i < count; ++i) {
        addAccountCard_(accounts[i], i, isLinked);
    }
    // Must be set before addNewCard_(), which writes price on the card. The unlinked list holds
    // just the player's own record, hence the price for one.
    price = isLinked ? priceFor(count) : priceFor(1);
    // The count doubles as the next free place: after two accounts (places 0 and 1) the add card
    // stands at x 166.6 + 2 x 323.2 = 813.
    addNewCard_(count, isLinked);
    leftLimit = leftLimitOf(rightLimit, count);
}

// Builds one account card from the card art, then the idle figure and the select button inside it.
// All three nodes go into cards_, so the next clearCards_() removes them together.
void SubAccountPopup::addAccountCard_(const rules::SkeletonRecord& card, int index, bool isLinked)
{
    auto node =
        std::make_shared<corvaneengine::Node>(CARD, std::nullopt, std::nullopt, CARD_X + CARD_STEP * index, CARD_Y);
    node->symbol->stop("Active");
    const auto item = node->symbol->find("McMemberListItem");
    if (!item) {
        missing(std::string("\"") + CARD + "/McMemberListItem\"");
    } else {
        item->findText("LabelMyTitleReward")->setContent(titleOf(card));
        item->findText("StatusName")->setContent(card.name);
        item->findText("StatusLv")->setContent("Lv " + std::to_string(card.level));
        item->findText("StatusAtt")->setContent("ATT " + std::to_string(card.attackLevel));
        item->findText("StatusDef")->setContent("DEF " + std::to_string(card.defenceLevel));
        item->findText("StatusHp")->setContent("HP " + std::to_string(card.hpLevel));
    }
    node->symbol->vectorOptimize();
    node->appendTo(stripNode_);
    cards_.push_back(node);
    // A card without its item art still takes its place on the strip, so the later cards keep
    // their positions, but it has no figure and no button.
    if (!item) {
        return;
    }
    if (const auto position = item->find("PreviewPosition")) {
        auto preview = std::make_shared<corvaneengine::Node>(position);
        preview->symbol->setScale(PREVIEW_SCALE);
        std::make_shared<IdleSkeleton>(0, PREVIEW_Y, card.skin)->appendTo(preview);
        cards_.push_back(std::move(preview));
    } else {
        missing("\"McMemberListItem/PreviewPosition\"");
    }
    if (const auto art = item->find("BtnSubAccountSelect")) {
        auto select = std::make_shared<corvaneengine::Button>(art);
        // The handler takes its own copy of the record, as the list it came from may be gone by
        // the time of the tap. An unlinked card can only be the current skeleton, so its button
        // needs no comparison.
        if (isLinked) {
            select->on("tap", handlerOf(guard([this, card](const Event&) { select_(card); })));
        } else {
            select->on("tap", handlerOf(guard([](const Event&) { alert("THAT_IS_SAME_ACCOUNT"); })));
        }
        cards_.push_back(std::move(select));
    } else {
        missing("\"McMemberListItem/BtnSubAccountSelect\"");
    }
}

// The add card uses the same art as the account cards but is set inactive and is itself the
// button. It counts as a card in cards_, so it is rebuilt with a new price at each listing.
void SubAccountPopup::addNewCard_(int index, bool isLinked)
{
    auto card =
        std::make_shared<corvaneengine::Button>(CARD, std::nullopt, std::nullopt, CARD_X + CARD_STEP * index, CARD_Y);
    card->inactive();
    if (const auto label = card->symbol->find("LabelNewSubAccount")) {
        label->findText("Crystal")->setContent(std::to_string(price));
    } else {
        missing(std::string("\"") + CARD + "/LabelNewSubAccount\"");
    }
    card->symbol->vectorOptimize();
    if (isLinked) {
        card->on("tap", handlerOf(guard([this](const Event&) { buy_(); })));
    } else {
        card->on("tap", handlerOf(guard([](const Event&) { alert("ADD_ACCOUNT_NEED_VELUNE_CONNECTED"); })));
    }
    card->appendTo(stripNode_);
    cards_.push_back(std::move(card));
}

void SubAccountPopup::startDrag_(double touchX)
{
    if (!strip_) {
        stripDrag_.release();
        return;
    }
    // Both starting points are kept, so drag_() can work from the whole distance moved and not
    // from step to step.
    dragStartX_ = strip_->getX();
    dragStartTouchX_ = touchX;
    // A second finger takes the strip over; the first one's handlers go.
    stripDrag_.start(*this, [this](const Event& event) { drag_(event.x); });
}

void SubAccountPopup::drag_(double touchX)
{
    if (strip_) {
        // With the strip at 500 and the touch at 300, a move to 250 gives 500 + (250 - 300) = 450.
        // Since the sum starts afresh each time, moving beyond a limit leaves no error behind when
        // the finger returns.
        strip_->setX(std::clamp(dragStartX_ + (touchX - dragStartTouchX_), leftLimit, rightLimit));
    }
}

// Switches the device to another skeleton. The flag it sets is not cleared here, because both
// outcomes leave this page: a failure leads to the exit, a success to a new lobby.
void SubAccountPopup::select_(const rules::SkeletonRecord& card)
{
    if (isRequesting_) {
        return;
    }
    if (checkIsStoredSkeleton(gameStore.get(GameStore::SKELETON_ID), card.id)) {
        alert("THAT_IS_SAME_ACCOUNT");
        return;
    }
    // From here on the device belongs to the chosen skeleton, also if the app ends.
    gameStore.save(GameStore::SKELETON_ID, card.id);
    // Id and key are saved as a pair, since the other requests here read both from the store to
    // name the current skeleton.
    gameStore.save(GameStore::SECURE_KEY, card.secureKey);
    isRequesting_ = true;
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    const auto endLoading = removerOf(loading);
    // There is no way back to the page after a failure: the store already names the chosen
    // skeleton while the records in memory may still be the former one's, so the alert is given a
    // callback that exits.
    const auto fail = [endLoading] {
        endLoading();
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("CONNECTION_ERROR"), [] { CorvaneEngine::exit(); });
    };
    const nlohmann::json fields = {{"id", card.id},
                                   {"secureKey", card.secureKey},
                                   {"pushKey", Marrowick::pushKey ? nlohmann::json(*Marrowick::pushKey) : nullptr},
                                   {"osName", CorvaneEngine::osName},
                                   {"language", CorvaneEngine::language}};
    // The switch ends the app or rebuilds the lobby even when this page was closed meanwhile.
    const auto closePage = guard([this] { disappear(); });
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + "/getSkeletonData", "POST", fields, fail,
        [fail, endLoading, closePage, id = card.id](const std::string& text) {
            // Only the chosen skeleton's bundle is taken: the device now belongs to it.
            const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
            const nlohmann::json loaded = answer.is_object() ? answer.value("skeletonData", nlohmann::json()) : nullptr;
            // The order of the tests matters: the id is compared before
            // loadPlayerRecordsFromJson() runs, so another skeleton's bundle is never loaded. A
            // missing id reads as null, which equals no number.
            if (!loaded.is_object() || loaded.value("id", nlohmann::json()) != id ||
                Marrowick::loadPlayerRecordsFromJson(answer) != Marrowick::LoadResult::LOADED) {
                fail();
                return;
            }
            endLoading();
            // The former player's nodes are cleared once the new records are in and before the new
            // Lobby is created.
            Marrowick::clearPlayerNodes();
            closePage();
            corvaneengine::Scene::create<Lobby>();
        });
}

// Checks the balance and asks for a name; nothing is sent until create_() gets that name.
void SubAccountPopup::buy_()
{
    if (isRequesting_ || !Marrowick::playerSkeletonData) {
        return;
    }
    // An exact balance is enough: 100 crystals pay a price of 100, while 99 lead to the offer to
    // open the shop.
    if (Marrowick::playerSkeletonData->crystal < price) {
        corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("NOT_ENOUGH_CRYSTAL"),
                                              guard([this] { openCashShop(); }));
        return;
    }
    corvaneengine::Popup::create<Prompt>(CorvaneEngine::msg("ENTER_SKELETON_NAME"),
                                         guard([this](const std::string& name) { create_(name); }));
}

void SubAccountPopup::create_(const std::string& name)
{
    const auto& record = Marrowick::playerSkeletonData;
    // Tested again because the prompt stood open since buy_() made its checks; the link is needed
    // as well, for the veluneUserId field.
    if (isRequesting_ || !record || !record->veluneUserId) {
        return;
    }
    isRequesting_ = true;
    // The price is fixed here, so the amount charged stays the one in force when the creation
    // began, even if the member changes.
    const std::int64_t paidPrice = price;
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    const auto endLoading = removerOf(loading);
    // Shared by every refusal of the creation. The figure and the alert do not depend on the page;
    // only clearing the flag does.
    const auto refuse = [endLoading, ready = guard([this] { isRequesting_ = false; })](const std::string& message) {
        endLoading();
        ready();
        corvaneengine::Popup::create<Alert>(message);
    };
    const nlohmann::json fields = {{"name", name},
                                   {"pushKey", Marrowick::pushKey ? nlohmann::json(*Marrowick::pushKey) : nullptr},
                                   {"osName", CorvaneEngine::osName},
                                   {"language", CorvaneEngine::language},
                                   {"veluneUserId", *record->veluneUserId},
                                   {"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                                   {"secureKey", gameStore.get(GameStore::SECURE_KEY)}};
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + "/createSkeleton", "POST", fields,
        [refuse] { refuse(CorvaneEngine::msg("UNKNOWN_ERROR")); },
        [refuse, loading, endLoading, page = weak_from_this(), paidPrice](const std::string& text) {
            // Parsing with exceptions off turns broken text into a value that is not an object, so
            // it ends in the unknown-error branch below.
            const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
            if (answer.is_object() && answer.contains("validErrors")) {
                refuse(Home::validationMessage(answer.at("validErrors")));
                return;
            }
            // parseStrict() serves only as a test here: its result is not kept, and the new
            // skeleton reaches the strip through the listing after the payment.
            std::string fault;
            if (!answer.is_object() ||
                !rules::SkeletonRecord::parseStrict(answer.value("savedData", nlohmann::json()), fault)) {
                refuse(CorvaneEngine::msg("UNKNOWN_ERROR"));
                return;
            }
            // The figure stays up while the payment runs; a page closed meanwhile takes it down here.
            const auto open = std::dynamic_pointer_cast<SubAccountPopup>(page.lock());
            // A page that still exists but has no symbol is treated like one that is gone, and
            // then no payment is sent.
            if (!open || !open->symbol) {
                endLoading();
                return;
            }
            // isRequesting_ is still set and the figure still up; pay_() takes over ending both.
            open->pay_(paidPrice, loading);
        });
}

// Second half of a purchase, to be entered with the flag set and the loading figure showing. The
// stored id and key name the skeleton that pays, not the new one.
void SubAccountPopup::pay_(std::int64_t paidPrice, const std::weak_ptr<Loading>& loading)
{
    const auto endLoading = removerOf(loading);
    const auto ready = guard([this] { isRequesting_ = false; });
    const nlohmann::json fields = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                                   {"secureKey", gameStore.get(GameStore::SECURE_KEY)},
                                   {"crystal", paidPrice}};
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + "/buySubAccount", "POST", fields,
        [endLoading, ready] {
            endLoading();
            ready();
            alert("UNKNOWN_ERROR");
        },
        [endLoading, ready, show = guard([this] {
                                if (const auto& record = Marrowick::playerSkeletonData) {
                                    setCrystal(record->crystal);
                                }
                                list_();
                            })](const std::string& text) {
            endLoading();
            // Must come before show(): list_() sets the flag again for its own request, and
            // clearing it afterwards would let taps through during the listing.
            ready();
            const auto payerId = Marrowick::playerSkeletonData ? Marrowick::playerSkeletonData->id : 0;
            const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
            // The answer has to carry the payer's own id before it may replace the record. This
            // happens outside the guarded part, so the new balance is taken even if the page has
            // closed.
            if (!answer.is_object() || answer.value("id", nlohmann::json()) != payerId ||
                !Marrowick::replacePlayerSkeletonDataFromJson(answer)) {
                alert("UNKNOWN_ERROR");
                return;
            }
            show();
        });
}
