/*
 * Runs the mercenary page of a menu panel, which shows one of two sections at a time: the strip of
 * hired mercenaries, or the shop with its offers and countdown. Entering a section drops the nodes
 * of the last one and builds new ones from the shared records in Marrowick, so most changes are
 * shown by building the section again; a level-up refills just its own card. A tap leads through a
 * local check, a confirmation (not for a level-up) and one encrypted request, and the records
 * change only once a good answer is in. One flag keeps requests from overlapping.
 */
#include "marrowick/node/MemberPanel.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "Settings.hpp"
#include "marrowick/GameSound.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Confirm.hpp"
#include "marrowick/node/IdleSkeleton.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/Member.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/Effect.hpp"
#include "corvaneengine/node/GaugeBar.hpp"
#include "corvaneengine/node/Popup.hpp"
#include "corvaneengine/node/UIButton.hpp"
#include "rules/Formulas.hpp"
#include "rules/MemberOffers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <utility>

namespace {

using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::Symbol;

constexpr const char* LOG_COMPONENT = "MemberPanel";
// Bitmap-cache sizes (they change nothing but the request).
constexpr double CARD_WIDTH = 300;
constexpr double CARD_HEIGHT = 420;
constexpr double OFFER_WIDTH = 240;
constexpr double OFFER_HEIGHT = 420;
constexpr double TAB_WIDTH = 200;
constexpr double TAB_HEIGHT = 64;
constexpr double SMALL_BUTTON = 96;

void missing(const std::string& what) { corvaneengine::log::error(LOG_COMPONENT, "the page lacks " + what); }

void alert(const char* key) { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg(key)); }

// A field the art lacks is logged and skipped, so the rest of the card is still filled.
void setText(const Symbol& holder, const char* field, const std::string& value)
{
    if (const auto text = holder.findText(field)) {
        text->setContent(value);
    } else {
        missing(std::string("the text \"") + field + "\"");
    }
}

// The text field inside a text holder: holder/field.
void setHeldText(const Symbol& parent, const char* holder, const char* field, const std::string& value)
{
    if (const auto inner = parent.find(holder)) {
        setText(*inner, field, value);
    } else {
        missing(std::string("\"") + holder + "\"");
    }
}

// The frame label is the type followed directly by the key: a type "x" with key 3 gives "x3". The
// art of "MemberSkill" needs a frame under each such label.
std::string skillLabel(const rules::MemberRecord& member) { return member.skillType + std::to_string(member.skillKey); }

void showSkill(const Symbol& item, const rules::MemberRecord& member)
{
    if (const auto skill = item.find("MemberSkill")) {
        skill->stop(skillLabel(member));
    } else {
        missing("\"MemberSkill\"");
    }
}

// These are the levels gained per mercenary level, not the totals, so a level-up does not change
// them unless the answered record does.
void showFactors(const Symbol& item, const rules::MemberRecord& member)
{
    setText(item, "StatusAtt", "ATT *" + std::to_string(member.attackLevelPerLevel));
    setText(item, "StatusDef", "DEF *" + std::to_string(member.defenceLevelPerLevel));
    setText(item, "StatusHp", "HP *" + std::to_string(member.hpLevelPerLevel));
}

// The figure of a costume standing in a placeholder of a card, kept in nodes.
void placePreview(const std::shared_ptr<Symbol>& holder, const rules::SkinSelection& skin,
                  std::vector<std::shared_ptr<corvaneengine::Node>>& nodes)
{
    if (!holder) {
        missing("the preview's placeholder");
        return;
    }
    // The holder is wrapped in a node so that the figure can be appended to it. Both go into
    // nodes, because enterPage_ removes what is listed there and nothing else would take the
    // figure down.
    auto place = std::make_shared<corvaneengine::Node>(holder);
    auto figure = std::make_shared<IdleSkeleton>(0, MemberPanel::PREVIEW_Y, skin);
    place->append(figure);
    nodes.push_back(std::move(place));
    nodes.push_back(std::move(figure));
}

// The percentage of a level's experience, rounded, halves up; within 0..100.
int expPercent(std::int64_t into, std::int64_t span)
{
    // Keeps the division from a zero span, and shows 0 when the next level asks no more experience
    // than this one.
    if (span <= 0) {
        return 0;
    }
    // Adding 0.5 before the floor rounds halves up: 1 of 8 is 12.5, which becomes 13. It also
    // means 995 of 1000 already reads 100.
    const double percent = std::floor(static_cast<double>(into) * 100 / static_cast<double>(span) + 0.5);
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

// A member record with every field, else none (with the cause logged).
std::optional<rules::MemberRecord> parseMember(const std::string& text, const char* path)
{
    // Parsing with exceptions off turns text that is not JSON into a discarded value. That is not
    // null, so it goes on to parseStrict, while a plain null answer ends here as none, without a
    // log line.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_null()) {
        return std::nullopt;
    }
    std::string fault;
    auto member = rules::MemberRecord::parseStrict(json, fault);
    if (!member) {
        corvaneengine::log::warn(LOG_COMPONENT, std::string("the ") + path + " answer is no mercenary: " + fault);
    }
    return member;
}

// Finds the lobby or battle figure, as opposed to the record. The list is null until it has been
// built, and it holds base nodes, hence the cast. The returned pointer shares ownership, so the
// figure outlives its removal from the list while the caller holds it.
std::shared_ptr<Member> memberNodeOf(std::int64_t memberId)
{
    if (!Marrowick::playerMembers) {
        return nullptr;
    }
    for (const auto& node : *Marrowick::playerMembers) {
        if (auto member = std::dynamic_pointer_cast<Member>(node); member && member->memberData.id == memberId) {
            return member;
        }
    }
    return nullptr;
}

// The pointer leads into the vector itself, so it is good only until a record is added or erased.
// Look it up again after a request instead of keeping it.
rules::MemberRecord* memberRecordOf(std::int64_t memberId)
{
    for (rules::MemberRecord& record : Marrowick::playerMemberDataSet) {
        if (record.id == memberId) {
            return &record;
        }
    }
    return nullptr;
}

// The price is that of the level to be reached: a mercenary at level 4 pays
// getGoldToMemberLevel(5). Both the card and the tap use this, so the price shown is the price
// checked.
std::int64_t levelUpPrice(const rules::MemberRecord& member)
{
    return Marrowick::getGoldToMemberLevel(member.level + 1);
}

// The price of the next slot follows from the number already owned, so it has to be shown anew
// after each purchase.
std::int64_t slotPrice(const rules::SkeletonRecord& record)
{
    return rules::Formulas::getCrystalToMemberSlot(record.memberSlotCount);
}

} // namespace

std::string MemberPanel::offerCardName(int n) { return "MemberShopList" + std::to_string(n); }

std::int64_t MemberPanel::calculateMemberPrice(const rules::MemberRecord& memberData)
{
    return rules::MemberOffers::calculateMemberPrice(memberData);
}

std::string MemberPanel::getTimeLeftText(std::int64_t unixMs)
{
    // Division rounds toward zero, so times before 1970 are shifted first to round down: -1 ms
    // becomes second -1, not 0.
    const std::time_t now = static_cast<std::time_t>(unixMs >= 0 ? unixMs / 1000 : (unixMs - 999) / 1000);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) {
        return "00:00:00";
    }
    // The next midnight by the calendar, so that a day of 23 or 25 hours counts as long as it is.
    std::tm midnight = local;
    // The day may run past the end of the month here; mktime carries it over, so the 32nd of
    // December becomes the 1st of January.
    midnight.tm_mday += 1;
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    // Minus one lets mktime find out for itself whether summer time holds at that midnight.
    // Keeping the value of the current moment could put the result an hour off on a day the clocks
    // change.
    midnight.tm_isdst = -1;
    const std::time_t next = std::mktime(&midnight);
    // A failed mktime counts as no time left. At exactly midnight the next one is a whole day off,
    // so an ordinary day starts at "24:00:00".
    const long long left = next == static_cast<std::time_t>(-1) ? 0 : std::max<long long>(0, next - now);
    char text[32];
    // With 3725 seconds left this gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so
    // "01:02:05".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
    return text;
}

MemberPanel::MemberPanel()
{
    if (contents) {
        // The frame is set before the search, because the page's symbol is looked up among the
        // children of the frame then showing.
        contents->stop(MEMBER_PAGE);
        memberContentsSymbol = contents->find(PAGE_SYMBOL);
    }
    // Also covers a null contents, which makeTab below uses without a check. The panel then stays
    // without tabs, and showMembers and showShop return at once for the same reason.
    if (!memberContentsSymbol) {
        missing(std::string("\"Contents/") + PAGE_SYMBOL + "\"");
        return;
    }
    const auto makeTab = [this](const char* name, bool isList) -> std::shared_ptr<corvaneengine::Button> {
        const auto art = contents->find(name);
        if (!art) {
            missing(std::string("\"Contents/") + name + "\"");
            return nullptr;
        }
        auto tab = std::make_shared<corvaneengine::Button>(art, TAB_WIDTH, TAB_HEIGHT);
        tab->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this, isList](const Event&) {
                    // A tap on the tab already open does nothing, neither sound nor rebuild. Code
                    // that needs the same section built again calls showMembers or showShop
                    // directly.
                    if ((isList && page_ == Page::LIST) || (!isList && page_ == Page::SHOP)) {
                        return;
                    }
                    GameSound::play("tabClick", gameStore);
                    isList ? showMembers() : showShop();
                })));
        return tab;
    };
    memberButton = makeTab(LIST_TAB, true);
    shopButton = makeTab(SHOP_TAB, false);
    showMembers();
}

MemberPanel::~MemberPanel() { cards_.clear(); }

// The countdown and the drag handlers are ended here explicitly, since both would otherwise go on
// calling into the panel after it left the stage.
void MemberPanel::remove()
{
    MenuPanel::remove();
    stopCountdown_();
    stripDrag_.release();
    cards_.clear();
}

void MemberPanel::stopCountdown_()
{
    if (refreshListTimer) {
        // The member is emptied before the stop function runs, so a second call finds no timer and
        // does not stop it twice.
        const auto stop = std::move(refreshListTimer);
        refreshListTimer = nullptr;
        stop();
    }
}

// Tears down one section before the next is built. The drag goes first, since its handler moves
// the strip; the cards go too, since they share gauges and buttons with pageNodes_.
// memberContentsSymbol must not be null, which both callers check.
void MemberPanel::enterPage_(const char* label, const char* otherLabel)
{
    stripDrag_.release();
    cards_.clear();
    strip_ = nullptr;
    slotCards.clear();
    for (const auto& node : pageNodes_) {
        node->remove();
    }
    pageNodes_.clear();
    // Through the other section, so that every child of this one is made anew.
    memberContentsSymbol->stop(otherLabel);
    memberContentsSymbol->stop(label);
}

// Either tab may be null if its art was not found; the other one still switches.
void MemberPanel::showTabs_(bool isList)
{
    if (memberButton) {
        isList ? memberButton->active() : memberButton->inactive();
    }
    if (shopButton) {
        isList ? shopButton->inactive() : shopButton->active();
    }
}

// Builds the list section from scratch, whichever section is showing. It serves the tab, the
// constructor, and the answers to firing and slot purchases, where the number or order of cards
// has changed.
void MemberPanel::showMembers()
{
    if (!memberContentsSymbol) {
        return;
    }
    // Anything but a stored true, a key never saved included, shows the tutorial. It is saved at
    // once, so it comes up on the first visit only.
    if (gameStore.get(TUTORIAL_LIST_KEY) != nlohmann::json(true)) {
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("TUTORIAL_MEMBER"));
        gameStore.save(TUTORIAL_LIST_KEY, true);
    }
    stopCountdown_();
    enterPage_(LIST_LABEL, SHOP_LABEL);
    page_ = Page::LIST;
    showTabs_(true);

    const auto stripArt = memberContentsSymbol->find(STRIP);
    if (!stripArt) {
        missing(std::string("\"") + STRIP + "\"");
        return;
    }
    // Without a player record there are no slots, and the strip holds just the card that sells
    // one.
    const int slots = Marrowick::playerSkeletonData ? std::max(0, Marrowick::playerSkeletonData->memberSlotCount) : 0;
    startLimitX = stripArt->getX();
    // The strip may move left by one pitch for each slot after the first: with 4 slots by 3
    // pitches, which brings the last slot to where the first stood, the purchase card following
    // it. With 0 or 1 slots both limits are equal and the strip stays put.
    endLimitX = startLimitX - std::max(0, slots - 1) * SLOT_PITCH;
    startMouseX = 0;
    strip_ = std::make_shared<corvaneengine::Node>(stripArt);
    pageNodes_.push_back(strip_);
    for (int i = 0; i < slots; ++i) {
        buildSlotCard_(i, strip_);
    }
    // The purchase card takes the index after the last slot, so it always ends the strip.
    buildAddSlotCard_(slots, strip_);
    strip_->on("touchstart",
               corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event& event) { startDrag_(event); })));
}

// Slot i shows record i, and slots past the last record show the empty frame. Firing a mercenary
// therefore moves all later ones up by one, which is why the whole section is rebuilt then.
void MemberPanel::buildSlotCard_(int index, const std::shared_ptr<corvaneengine::Node>& strip)
{
    auto card = std::make_shared<corvaneengine::Node>(SLOT_CARD, std::nullopt, std::nullopt,
                                                      SLOT_PITCH * index + SLOT_X, SLOT_Y);
    strip->append(card);
    pageNodes_.push_back(card);
    slotCards.push_back(card);
    const auto& members = Marrowick::playerMemberDataSet;
    if (index >= static_cast<int>(members.size())) {
        card->symbol->stop(EMPTY_SLOT_FRAME);
        card->symbol->optimize(CARD_WIDTH, CARD_HEIGHT);
        // An empty slot gets no buttons and no entry in cards_.
        return;
    }
    const rules::MemberRecord& member = members[index];
    // The handlers below capture the id and not the record or its index, since records can move or
    // go between building the card and the tap.
    const std::int64_t memberId = member.id;
    card->symbol->stop(HIRED_SLOT_FRAME);
    const auto item = card->symbol->find(CARD_ITEM);
    if (!item) {
        missing(std::string("\"") + SLOT_CARD + "/" + CARD_ITEM + "\"");
        return;
    }
    placePreview(item->find("PreviewPosition"), member.skin, pageNodes_);
    Card view;
    view.item = item;
    if (const auto bar = item->find("McStatusExpBar")) {
        view.gauge = std::make_shared<corvaneengine::GaugeBar>(bar);
        pageNodes_.push_back(view.gauge);
    } else {
        missing("\"McStatusExpBar\"");
    }
    if (const auto art = item->find("BtnMemberLevelUp")) {
        view.levelUp = std::make_shared<corvaneengine::UIButton>(art);
        view.levelUp->active();
        view.levelUp->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this, memberId](const Event&) {
                             // The buttons lie on the strip, so a drag may end on one of them. The
                             // check keeps that from counting as a tap, here and on the other
                             // cards.
                             if (!checkIsScrolled_()) {
                                 levelUp_(memberId);
                             }
                         })));
        pageNodes_.push_back(view.levelUp);
    } else {
        missing("\"BtnMemberLevelUp\"");
    }
    if (const auto art = item->find("BtnMemberDelete")) {
        auto fire = std::make_shared<corvaneengine::Button>(art, SMALL_BUTTON, SMALL_BUTTON);
        fire->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this, memberId](const Event&) {
                     if (!checkIsScrolled_()) {
                         fire_(memberId);
                     }
                 })));
        pageNodes_.push_back(std::move(fire));
    } else {
        missing("\"BtnMemberDelete\"");
    }
    fillCard_(view, member);
    // Kept by id so that the answer to a level-up can find this card and refill it without
    // rebuilding the strip. Empty slots and cards without their item are not in here.
    cards_[memberId] = std::move(view);
    card->symbol->optimize(CARD_WIDTH, CARD_HEIGHT);
}

// Writes all that a level-up can change, both on first build and after one. The costume preview is
// not touched, and a gauge or button the art lacked is skipped.
void MemberPanel::fillCard_(const Card& card, const rules::MemberRecord& member)
{
    Symbol& item = *card.item;
    setText(item, "StatusLv", "Lv " + std::to_string(member.level));
    setText(item, "StatusName", member.name);
    showSkill(item, member);
    // The record holds total experience, while the gauge and percentage show the part within this
    // level. With 150 in total and levels at 100 and 300, the text reads "EXP 150/300", but the
    // gauge holds 50 of 200, or 25%.
    const std::int64_t from = Marrowick::getExpByLevel(member.level);
    const std::int64_t to = Marrowick::getExpByLevel(member.level + 1);
    // The gauge never leaves its range, whatever the record holds.
    const std::int64_t into = std::clamp<std::int64_t>(member.exp - from, 0, std::max<std::int64_t>(0, to - from));
    setText(item, "StatusExp", "EXP " + std::to_string(member.exp) + "/" + std::to_string(to));
    setHeldText(item, "LabelStatusExpPercent", "StatusExpPercent", std::to_string(expPercent(into, to - from)) + "%");
    if (card.gauge) {
        // The range is set before the value, so the value is not measured against the range of the
        // level before.
        card.gauge->maxValue = static_cast<double>(to - from);
        card.gauge->setValue(static_cast<double>(into));
    }
    showFactors(item, member);
    if (card.levelUp && card.levelUp->innerSymbol) {
        setHeldText(*card.levelUp->innerSymbol, "LabelGold", "Gold", std::to_string(levelUpPrice(member)));
    }
}

void MemberPanel::buildAddSlotCard_(int index, const std::shared_ptr<corvaneengine::Node>& strip)
{
    auto card = std::make_shared<corvaneengine::Button>(ADD_SLOT_CARD, std::nullopt, std::nullopt,
                                                        SLOT_PITCH * index + SLOT_X, SLOT_Y);
    strip->append(card);
    pageNodes_.push_back(card);
    slotCards.push_back(card);
    // Without a player record there is no slot count to price from, so the art's own text stays.
    if (Marrowick::playerSkeletonData) {
        setHeldText(*card->symbol, "LabelCrystal", "Crystal",
                    std::to_string(slotPrice(*Marrowick::playerSkeletonData)));
    }
    card->symbol->optimize(CARD_WIDTH, CARD_HEIGHT);
    card->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) {
                 if (!checkIsScrolled_()) {
                     buySlot_();
                 }
             })));
}

void MemberPanel::startDrag_(const Event& event)
{
    if (!strip_ || !strip_->symbol) {
        return;
    }
    isScrolled_ = false;
    startMouseX = event.x;
    // The strip's place at the start of the touch is kept, and each move is worked out from it
    // rather than from the last move. Overshooting a limit thus leaves no error behind: the strip
    // is back under the finger once the finger returns.
    dragStripX_ = strip_->symbol->getX();
    // One pair of handlers at a time: a touch that began before ends here.
    stripDrag_.start(*this, [this](const Event& move) { moveDrag_(move); });
}

void MemberPanel::moveDrag_(const Event& event)
{
    // A position that is not a number would pass through the clamp unchanged, as every comparison
    // with it is false, and end up as the strip's x.
    if (!strip_ || !strip_->symbol || std::isnan(event.x)) {
        return;
    }
    const double travel = event.x - startMouseX;
    // Small jitters below this distance still count as a tap. Once the distance is reached the
    // flag stays set for the rest of the drag, even if the finger goes back to where it began.
    if (std::abs(travel) >= SCROLL_DISTANCE) {
        isScrolled_ = true;
    }
    // With limits of -900 and 0, a strip that started at -300 and is dragged by 500 stops at 0
    // instead of reaching 200.
    strip_->symbol->setX(std::clamp(dragStripX_ + travel, endLimitX, startLimitX));
}

void MemberPanel::showShop()
{
    if (!memberContentsSymbol) {
        return;
    }
    if (gameStore.get(TUTORIAL_SHOP_KEY) != nlohmann::json(true)) {
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("TUTORIAL_MEMBER_2"));
        gameStore.save(TUTORIAL_SHOP_KEY, true);
    }
    stopCountdown_();
    enterPage_(SHOP_LABEL, LIST_LABEL);
    page_ = Page::SHOP;
    showTabs_(false);

    std::vector<std::shared_ptr<Symbol>> cards;
    // Cards are numbered from 1 and offers from 0, so card n shows offer n - 1. A missing card is
    // pushed as null to keep that match for those after it.
    for (int n = 1; n <= rules::MemberOffers::OFFER_COUNT; ++n) {
        auto card = memberContentsSymbol->find(offerCardName(n));
        if (!card) {
            missing("\"" + offerCardName(n) + "\"");
        } else {
            // All cards are hidden first, and only those with an offer are shown again below, so a
            // short list of offers leaves no card with placeholder art.
            card->hide();
        }
        cards.push_back(std::move(card));
    }
    const auto countdown = memberContentsSymbol->findText(COUNTDOWN);
    if (countdown) {
        countdown->setContent("");
    } else {
        missing(std::string("\"") + COUNTDOWN + "\"");
    }
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        if (!cards[i] || i >= static_cast<int>(Marrowick::memberItemDataSet.size())) {
            continue;
        }
        cards[i]->show();
        injectMemberDataToItem(i, cards[i]);
        cards[i]->optimize(OFFER_WIDTH, OFFER_HEIGHT);
    }
    if (const auto art = memberContentsSymbol->find(REFRESH_BUTTON)) {
        auto refresh = std::make_shared<corvaneengine::Button>(art, SMALL_BUTTON, SMALL_BUTTON);
        refresh->on("tap",
                    corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { refreshOffers_(); })));
        pageNodes_.push_back(std::move(refresh));
    } else {
        missing(std::string("\"") + REFRESH_BUTTON + "\"");
    }
    if (countdown) {
        // The first text is written right away, as the interval would leave the field blank for a
        // second. The interval gives back the function that ends it, which stopCountdown_ later
        // calls.
        showCountdown_();
        refreshListTimer = interval(1, [this](const std::function<void()>&) { showCountdown_(); });
    }
}

// Only rewrites the text. Passing midnight starts the count over but does not change the offers
// here.
void MemberPanel::showCountdown_()
{
    if (page_ != Page::SHOP || !memberContentsSymbol) {
        return;
    }
    if (const auto countdown = memberContentsSymbol->findText(COUNTDOWN)) {
        countdown->setContent(getTimeLeftText(CorvaneEngine::getUnixTime()));
    }
}

void MemberPanel::injectMemberDataToItem(int memberDataIndex, const std::shared_ptr<Symbol>& memberItem)
{
    if (!memberItem || memberDataIndex < 0 ||
        memberDataIndex >= static_cast<int>(Marrowick::memberItemDataSet.size())) {
        return;
    }
    const rules::MemberRecord& offer = Marrowick::memberItemDataSet[memberDataIndex];
    placePreview(memberItem->find("MemberPreview"), offer.skin, pageNodes_);
    setText(*memberItem, "StatusLv", "Lv " + std::to_string(offer.level));
    if (const auto name = memberItem->findText("StatusName")) {
        name->setContent(offer.name);
        // Offer names come in different languages, so the font is chosen by the name's own
        // language; a font without a scale of its own is used at 1.
        const auto font = MessageTable::nameFontFor(offer.nameLanguage);
        name->setFont(font.font, font.scale.value_or(1));
    } else {
        missing("the text \"StatusName\"");
    }
    showFactors(*memberItem, offer);
    showSkill(*memberItem, offer);
    const auto art = memberItem->find("BtnMemberBuy");
    if (!art) {
        missing("\"BtnMemberBuy\"");
        return;
    }
    setHeldText(*art, "LabelCrystal", "Crystal", std::to_string(calculateMemberPrice(offer)));
    auto buy = std::make_shared<corvaneengine::Button>(art, SMALL_BUTTON * 2, SMALL_BUTTON);
    // The handler keeps the index, so buyOffer_ reads the offer that stands there when tapped.
    buy->on("tap", corvaneengine::makeFunc<void(const Event&)>(
                       guard([this, memberDataIndex](const Event&) { buyOffer_(memberDataIndex); })));
    pageNodes_.push_back(std::move(buy));
}

void MemberPanel::send_(const std::string& path, const nlohmann::json& extra,
                        std::function<void(const std::string&)> onAnswer)
{
    // Each action checks this flag before it sends, and it is cleared on failure as well as on
    // success. Leaving out either would block every later action of the panel.
    isRequesting_ = true;
    // The figure catches touches on the whole stage; the answer may come after the panel went.
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    // Runs before either handler, so the loading figure is gone and the flag is clear by the time
    // an alert or a rebuild comes up.
    const auto finish = [loading, done = guard([this] { isRequesting_ = false; })] {
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
        done();
    };
    nlohmann::json fields = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                             {"secureKey", gameStore.get(GameStore::SECURE_KEY)}};
    // Added after the player's id and key, so an extra field of the same name would replace them.
    for (const auto& [key, value] : extra.items()) {
        fields[key] = value;
    }
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + path, "POST", fields,
        [finish] {
            // A failed request never reaches onAnswer, so the local records stay as they were.
            finish();
            alert("UNKNOWN_ERROR");
        },
        [finish, onAnswer = std::move(onAnswer)](const std::string& text) {
            finish();
            onAnswer(text);
        });
}

void MemberPanel::levelUp_(std::int64_t memberId)
{
    const rules::MemberRecord* member = memberRecordOf(memberId);
    if (isRequesting_ || !member || !Marrowick::playerSkeletonData) {
        return;
    }
    const std::int64_t price = levelUpPrice(*member);
    if (Marrowick::playerSkeletonData->gold < price) {
        alert("NOT_ENOUGH_GOLD");
        return;
    }
    // Holds the part that touches the panel, apart from the record changes in the answer below,
    // which use only Marrowick and captured values. The other actions are split the same way.
    const auto show = guard([this](const rules::MemberRecord& levelled) {
        GameSound::play("levelUpButton", gameStore);
        setGold(Marrowick::playerSkeletonData ? Marrowick::playerSkeletonData->gold : 0);
        // The card may be gone if another section was opened while the request ran; the new level
        // then shows when the list is next built.
        const auto card = cards_.find(levelled.id);
        if (card == cards_.end()) {
            return;
        }
        fillCard_(card->second, levelled);
        if (const auto& button = card->second.levelUp) {
            auto fx = std::make_shared<corvaneengine::Effect>("FxLevelUpButton");
            fx->symbol->setScale(LEVEL_UP_FX_SCALE);
            button->append(fx);
        }
    });
    // The price is captured as it was before the level rose. Worked out in the answer from the new
    // record, it would be that of the following level.
    send_("/memberLevelUp", {{"memberId", memberId}}, [memberId, price, show](const std::string& text) {
        const auto levelled = parseMember(text, "/memberLevelUp");
        // Only the mercenary asked about, and only while it is still hired.
        rules::MemberRecord* record = levelled && levelled->id == memberId ? memberRecordOf(memberId) : nullptr;
        if (!record) {
            alert("UNKNOWN_ERROR");
            return;
        }
        *record = *levelled;
        // The figure carries its own copy of the record, so both have to be updated for it to
        // fight at the new level.
        if (const auto node = memberNodeOf(memberId)) {
            node->memberData = *levelled;
        }
        // The answer holds only the mercenary, so the gold is taken off locally, never below 0.
        // This comes before show, which reads the gold for the display.
        if (auto& player = Marrowick::playerSkeletonData) {
            player->gold = std::max<std::int64_t>(0, player->gold - price);
        }
        show(*levelled);
    });
}

void MemberPanel::fire_(std::int64_t memberId)
{
    if (isRequesting_ || !memberRecordOf(memberId)) {
        return;
    }
    const auto rebuild = guard([this] {
        if (const auto& record = Marrowick::playerSkeletonData) {
            setGold(record->gold);
            setCrystal(record->crystal);
        }
        showMembers();
    });
    corvaneengine::Popup::create<Confirm>(
        CorvaneEngine::msg("DO_YOU_WANT_TO_REALLY_REMOVE_MEMBER"), guard([this, memberId, rebuild] {
            // Checked a second time, because another request may have started while the
            // confirmation stood open. The other confirmed actions do the same.
            if (isRequesting_) {
                return;
            }
            send_("/removeMember", {{"memberId", memberId}}, [memberId, rebuild](const std::string& text) {
                // The answer here is the player's whole record, so gold, crystals and counters
                // come from it and nothing is subtracted locally.
                if (!Marrowick::replacePlayerSkeletonData(text)) {
                    alert("UNKNOWN_ERROR");
                    return;
                }
                // The figure is taken off the list before it is removed from the stage; node still
                // owns it in between. There may be none, if the lobby has not built its figures.
                if (const auto node = memberNodeOf(memberId)) {
                    auto& nodes = *Marrowick::playerMembers;
                    nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
                    node->remove();
                }
                auto& records = Marrowick::playerMemberDataSet;
                records.erase(std::remove_if(records.begin(), records.end(),
                                             [memberId](const rules::MemberRecord& r) { return r.id == memberId; }),
                              records.end());
                // Has to follow the erasing of the record, or the list would be built with the
                // fired mercenary still in it.
                rebuild();
                Marrowick::unlockAchievement("REMOVE_MEMBER", Marrowick::playerSkeletonData->removeMemberCount);
            });
        }));
}

void MemberPanel::buySlot_()
{
    const auto& record = Marrowick::playerSkeletonData;
    if (isRequesting_ || !record) {
        return;
    }
    // Too few crystals lead to the cash shop instead of a plain alert, as in the other two crystal
    // purchases; too little gold for a level-up only alerts.
    if (record->crystal < slotPrice(*record)) {
        corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("NOT_ENOUGH_CRYSTAL"),
                                              guard([this] { openCashShop(); }));
        return;
    }
    const auto rebuild = guard([this] {
        if (const auto& player = Marrowick::playerSkeletonData) {
            setGold(player->gold);
            setCrystal(player->crystal);
        }
        showMembers();
    });
    corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("DO_YOU_WANT_TO_BUY_MEMBER_SLOT"), guard([this, rebuild] {
                                              if (isRequesting_) {
                                                  return;
                                              }
                                              send_("/buyMemberSlot", nlohmann::json::object(),
                                                    [rebuild](const std::string& text) {
                                                        if (!Marrowick::replacePlayerSkeletonData(text)) {
                                                            alert("UNKNOWN_ERROR");
                                                            return;
                                                        }
                                                        // The replaced record brings the new slot count, so
                                                        // the rebuilt strip gains a card and the purchase
                                                        // card its next price.
                                                        rebuild();
                                                    });
                                          }));
}

void MemberPanel::buyOffer_(int index)
{
    const auto& record = Marrowick::playerSkeletonData;
    if (isRequesting_ || !record || index < 0 || index >= static_cast<int>(Marrowick::memberItemDataSet.size())) {
        return;
    }
    // Copied, not referenced: the confirmation and the answer come later, when the list may hold
    // something else at this index.
    const rules::MemberRecord offer = Marrowick::memberItemDataSet[index];
    const std::int64_t price = calculateMemberPrice(offer);
    if (record->crystal < price) {
        corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("NOT_ENOUGH_CRYSTAL"),
                                              guard([this] { openCashShop(); }));
        return;
    }
    // Each mercenary takes a slot, so with 3 slots and 3 hired the purchase ends here, before
    // anything is asked or sent.
    if (record->memberSlotCount <= static_cast<int>(Marrowick::playerMemberDataSet.size())) {
        alert("NOT_ENOUGH_SLOT");
        return;
    }
    const auto show = guard([this] {
        if (const auto& player = Marrowick::playerSkeletonData) {
            setCrystal(player->crystal);
        }
        showShop();
    });
    const auto answer = [index, offer, price, show](const std::string& text) {
        const auto hired = parseMember(text, "/buyMember");
        // A well-formed record is not enough: the hired mercenary needs a positive id, by which
        // levelling and firing find it later.
        if (!hired || hired->id <= 0) {
            alert("UNKNOWN_ERROR");
            return;
        }
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("BUY_MEMBER_DONE"));
        Marrowick::playerMemberDataSet.push_back(*hired);
        // The lobby's figures exist once the lobby built them; it builds them from the records otherwise.
        if (Marrowick::playerMembers) {
            Marrowick::createMember(*hired);
        }
        auto& player = Marrowick::playerSkeletonData;
        if (player) {
            ++player->buyMemberCount;
            player->crystal = std::max<std::int64_t>(0, player->crystal - price);
        }
        auto& offers = Marrowick::memberItemDataSet;
        // A new offer takes the place only if the bought one is still there. If the list changed
        // in the meantime, the offer now at this index was not bought and stays.
        if (index < static_cast<int>(offers.size()) && offers[index] == offer) {
            offers[index] = Marrowick::createRandomMemberData();
        }
        // Saved after the replacement, so the bought offer does not come back when the stored list
        // is read. A store of its own is opened here because this answer captures nothing of the
        // panel but show.
        corvaneengine::Store(GameStore::NAME)
            .save(GameStore::MEMBER_ITEM_DATA_SET_JSON, Marrowick::getMemberItemDataSetJSON());
        show();
        if (player) {
            Marrowick::unlockAchievement("BUY_MEMBER", player->buyMemberCount);
        }
        Marrowick::unlockAchievement("MEMBER_COUNT", static_cast<std::int64_t>(Marrowick::playerMemberDataSet.size()));
        GameSound::play("mercenaryRecruited", corvaneengine::Store(GameStore::NAME));
    };
    corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("DO_YOU_WANT_TO_BUY_MEMBER"), guard([this, offer, answer] {
                                              if (isRequesting_) {
                                                  return;
                                              }
                                              // The offer is sent as the copy made at the tap, so
                                              // what is bought is what the player was asked about.
                                              send_("/buyMember", {{"memberDataJson", offer.toJson().dump()}}, answer);
                                          }));
}

void MemberPanel::refreshOffers_()
{
    const auto& record = Marrowick::playerSkeletonData;
    if (isRequesting_ || !record) {
        return;
    }
    if (record->crystal < rules::Formulas::MEMBER_REFRESH_CRYSTAL) {
        corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("NOT_ENOUGH_CRYSTAL"),
                                              guard([this] { openCashShop(); }));
        return;
    }
    const auto show = guard([this] {
        if (const auto& player = Marrowick::playerSkeletonData) {
            setCrystal(player->crystal);
        }
        showShop();
    });
    corvaneengine::Popup::create<Confirm>(
        CorvaneEngine::msg("DO_YOU_WANT_TO_REFRESH_MEMBER_LIST"), guard([this, show] {
            if (isRequesting_) {
                return;
            }
            send_("/refreshMemberList", nlohmann::json::object(), [show](const std::string& text) {
                // The server's record carries the crystals it took.
                if (!Marrowick::replacePlayerSkeletonData(text)) {
                    alert("UNKNOWN_ERROR");
                    return;
                }
                // The new offers are drawn only after the player's record was replaced, then
                // saved, then shown; a failed answer leaves the old offers standing.
                Marrowick::createMemberItemDataSet();
                corvaneengine::Store(GameStore::NAME)
                    .save(GameStore::MEMBER_ITEM_DATA_SET_JSON, Marrowick::getMemberItemDataSetJSON());
                show();
            });
        }));
}
