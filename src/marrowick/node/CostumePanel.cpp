/*
 * Runs the costume page: four tabs of skins, a preview figure, and the requests that buy, raise
 * and save skins. Showing a tab goes through setTab, which clears the old items, and
 * createCostumeItems, which builds the new ones and selects and scrolls to the worn one. Tapping
 * an owned skin changes only wearingItemIndexes and the preview until save_ sends them. buy_,
 * levelUp_ and save_ share isRequesting_, so a panel starts no second request while one runs.
 * Their answers update the shared player records even when the panel has gone, and touch its art
 * only if it is still there.
 */
#include "marrowick/node/CostumePanel.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/GameSound.hpp"
#include "marrowick/WholeNumber.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Confirm.hpp"
#include "marrowick/node/IdleSkeleton.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/Skeleton.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/Effect.hpp"
#include "corvaneengine/node/Popup.hpp"
#include "corvaneengine/node/UIButton.hpp"
#include "rules/SkinItemRecord.hpp"
#include "rules/SkinTables.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::Node;

namespace {

constexpr const char* LOG_COMPONENT = "CostumePanel";
constexpr const char* TUTORIAL_KEY = "isDoneTutorialCostume";
constexpr double PREVIEW_SCALE = 1.3;
constexpr double FIRST_LIST_ITEM_X = 165;
constexpr double FIRST_THUMBNAIL_X = 60;
constexpr double FIRST_ROW_Y = 62;
constexpr double ROW_PITCH = 148;
constexpr std::uint32_t CRYSTAL_PRICE_COLOR = 0x00D488;
constexpr int GREYED = 128;
constexpr int FULL_COLOR = 255;
// Bitmap-cache sizes (they change nothing but the request).
constexpr double ITEM_WIDTH = 340;
constexpr double ITEM_HEIGHT = 148;
constexpr double THUMBNAIL_WIDTH = 150;
constexpr double LEVEL_UP_WIDTH = 280;
constexpr double LEVEL_UP_HEIGHT = 90;
constexpr double BUTTON_SIZE = 140;

void missing(const std::string& what)
{
    corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + MenuPanel::SYMBOL + "\" lacks " + what);
}

void alert(const char* key) { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg(key)); }

// Some names in the Japanese and Chinese fonts run past the card: those are drawn smaller, to the field's width.
void fitToField(corvaneengine::Text& text)
{
    const auto& field = *text.textField;
    const double width = field.textWidth();
    const auto font = text.getFont();
    // Leaves a text that fits, an empty one or one without a font as it is; the width test also
    // keeps the division below off zero.
    if (width <= field.width() || width <= 0 || !font) {
        return;
    }
    const bool isSwitched = CorvaneEngine::baseFont && CorvaneEngine::baseFont != CorvaneEngine::defaultFont;
    // A switched base font has a scale of its own, which the shrinking must multiply. A text 240
    // wide in a field of 180 gives 0.75, and with a base scale of 0.9 the result is 0.675.
    const double scale = isSwitched ? CorvaneEngine::baseFontScale : 1;
    text.setFont(*font, scale * field.width() / width);
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Points into the selection passed in, so the caller can write the new index through it; an
// unknown part gives null.
int* partOf(rules::SkinSelection& skin, const std::string& part)
{
    if (part == "head") {
        return &skin.head;
    }
    if (part == "body") {
        return &skin.body;
    }
    if (part == "weapon") {
        return &skin.weapon;
    }
    if (part == "shield") {
        return &skin.shield;
    }
    return nullptr;
}

// The pointer leads into the shared collection, so it is for immediate use. The answer handlers
// look the item up again instead of keeping it over a request.
rules::SkinItemRecord* ownedItem(const std::string& part, int index)
{
    auto& items = Marrowick::playerSkinItemDataSet;
    // The last matching record counts, as in the rules.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->type == part && it->key == index) {
            return &*it;
        }
    }
    return nullptr;
}

nlohmann::json callerFields(const corvaneengine::Store& gameStore)
{
    // The JSON library reads a list of pairs that start with a string as an object, so the callers
    // can add their own named fields to the result.
    return {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)}, {"secureKey", gameStore.get(GameStore::SECURE_KEY)}};
}

// The figure goes when the request ends, whether or not the panel is still there.
std::function<void()> showLoading()
{
    // Held weakly, so the returned function does not keep the figure alive and does nothing once
    // it is gone.
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    return [loading] {
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
    };
}

// A money change made by an answer: through the header while the panel shows it, else the record alone.
void spend(const std::weak_ptr<Node>& panel, bool isGold, std::int64_t amount)
{
    auto& record = Marrowick::playerSkeletonData;
    if (!record) {
        return;
    }
    // Subtracts from the amount held when the answer arrives, not when the request was sent. With
    // 500 gold at the tap, 450 at the answer and a price of 100, 350 is left.
    const std::int64_t left = (isGold ? record->gold : record->crystal) - amount;
    if (const auto open = std::dynamic_pointer_cast<MenuPanel>(panel.lock())) {
        isGold ? open->setGold(left) : open->setCrystal(left);
    } else {
        (isGold ? record->gold : record->crystal) = left;
    }
}

} // namespace

// Zero counts as a bonus: 5 gives "+5", 0 gives "+0" and -3 gives "-3", whose sign comes from
// to_string.
std::string CostumePanel::showNumber(std::int64_t value)
{
    return value < 0 ? std::to_string(value) : "+" + std::to_string(value);
}

// Items fill two rows column by column: index 5 is in column 2 and, by itemY, in the lower row at
// 62 + 148 = 210. Both views share the rows and differ in first x and pitch.
double CostumePanel::itemX(int index, bool isThumbnail)
{
    const int column = index / 2;
    return isThumbnail ? FIRST_THUMBNAIL_X + THUMBNAIL_PITCH * column : FIRST_LIST_ITEM_X + LIST_PITCH * column;
}

double CostumePanel::itemY(int index) { return FIRST_ROW_Y + ROW_PITCH * (index % 2); }

// The integer division rounds an odd count up to a whole column. Seven skins in the list view make
// 4 columns, so the limit is startLimit minus 3 pitches and the last column stops where the first
// one started. With very few skins the result lies right of startLimit, which placeList_ allows
// for.
double CostumePanel::endLimitXFor(double startLimit, int skinCount, bool isThumbnail)
{
    const double columns = (skinCount + 1) / 2;
    return startLimit - columns * (isThumbnail ? THUMBNAIL_PITCH : LIST_PITCH) + LIST_PITCH;
}

// Divides by VIEW_SCALE on the way to thumbnails and multiplies on the way back, each around a
// shifted origin. The result is capped only on the right; the left limit depends on the number of
// skins and is applied by placeList_.
double CostumePanel::listXAfterViewSwitch(double x, bool isToThumbnail)
{
    const double moved =
        isToThumbnail ? (x + LIST_PITCH) / VIEW_SCALE - 345 : (x + LIST_PITCH) * VIEW_SCALE - LIST_PITCH;
    return std::min(moved, LIST_HOME_X);
}

// Only horizontal movement counts, and a move of exactly TAP_DISTANCE is already a drag.
bool CostumePanel::checkIsTap(double startX, double endX) { return std::abs(endX - startX) < TAP_DISTANCE; }

CostumePanel::CostumePanel()
{
    // A missing value counts as not done, as does anything else but true. The flag is saved as
    // soon as the alert is opened, without waiting for it to be closed.
    if (gameStore.get(TUTORIAL_KEY) != nlohmann::json(true)) {
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("TUTORIAL_COSTUME"));
        gameStore.save(TUTORIAL_KEY, true);
    }
    if (!contents) {
        return;
    }
    // The page's frame is set before the finds below, which look for the clips of that page.
    contents->stop(COSTUME_PAGE);
    costumeSymbol = contents->find(COSTUME_SYMBOL);
    if (!costumeSymbol) {
        missing(std::string("\"Contents/") + COSTUME_SYMBOL + "\"");
        return;
    }
    if (const auto list = costumeSymbol->find(LIST_SYMBOL)) {
        costumeList = std::make_shared<Node>(list);
    } else {
        missing(std::string("\"") + COSTUME_SYMBOL + "/" + LIST_SYMBOL + "\"");
        return;
    }

    if (const auto position = contents->find("McCostumePreviewPosition")) {
        previewHolder_ = std::make_shared<Node>(position);
        position->setScale(PREVIEW_SCALE);
        previewSkeleton = std::make_shared<IdleSkeleton>(0, 0);
        previewHolder_->append(previewSkeleton);
    } else {
        missing("\"Contents/McCostumePreviewPosition\"");
    }
    // Runs once the preview figure exists, so that it is dressed too, and before the first tab,
    // whose items compare themselves with these indexes.
    initWearingItemIndexes();

    // A missing clip costs only its own button and a log entry. onTap is copied into the handler,
    // since the lambda's argument ends with this call.
    const auto makeButton = [this](const char* name, std::function<void()> onTap) {
        const auto art = contents->find(name);
        if (!art) {
            missing(std::string("\"Contents/") + name + "\"");
            return;
        }
        auto button = std::make_shared<corvaneengine::Button>(art, BUTTON_SIZE, BUTTON_SIZE);
        button->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([onTap](const Event&) { onTap(); })));
        buttons_.push_back(std::move(button));
    };
    makeButton("BtnSave", [this] { save_(); });
    makeButton("BtnCancel", [this] {
        GameSound::play("negativeButton", gameStore);
        // Cancel drops the skins tried on but not saved. The tab is then rebuilt so that selection
        // and scroll position return to the worn item.
        initWearingItemIndexes();
        showTab_(nowTabFrame);
    });

    // Read before the first setTab, which moves the list to LIST_HOME_X. The place the art gave
    // the list is the right-hand limit of scrolling from here on.
    startLimitX = costumeList->symbol->getX();
    costumeList->on("touchstart", corvaneengine::makeFunc<void(const Event&)>(
                                      guard([this](const Event& event) { onListTouchStart_(event); })));

    if (const auto art = contents->find(LEVEL_UP_BUTTON)) {
        levelUpButton = std::make_shared<corvaneengine::UIButton>(art, LEVEL_UP_WIDTH, LEVEL_UP_HEIGHT);
        // Stays inactive until select_ has an item whose price it can show.
        levelUpButton->inactive();
        if (const auto label = levelUpButton->innerSymbol->find("LabelGold")) {
            label->findText("Gold")->setContent("0");
        }
        levelUpButton->on("tap",
                          corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { levelUp_(); })));
    } else {
        missing(std::string("\"Contents/") + LEVEL_UP_BUTTON + "\"");
    }

    // Comes last: building the items uses the list, startLimitX, the worn indexes and the level-up
    // button.
    showHeadItems();
}

// In this and the three methods below, setTab has to come first, because it removes the old items
// and clears the selection that createCostumeItems may set. The number is the art's frame for the
// tab, and the string is the part name that also goes to the server.
void CostumePanel::showHeadItems()
{
    setTab(1);
    createCostumeItems("head", Settings::HEAD_SKIN_INFOS);
}

void CostumePanel::showBodyItems()
{
    setTab(2);
    createCostumeItems("body", Settings::BODY_SKIN_INFOS);
}

void CostumePanel::showWeaponItems()
{
    setTab(3);
    createCostumeItems("weapon", Settings::WEAPON_SKIN_INFOS);
}

void CostumePanel::showShieldItems()
{
    setTab(4);
    createCostumeItems("shield", Settings::SHIELD_SKIN_INFOS);
}

// Rebuilds a tab from its frame number, for Cancel and for a change of view. Any number other than
// 1 to 3 shows the shields.
void CostumePanel::showTab_(int frame)
{
    switch (frame) {
    case 1:
        showHeadItems();
        break;
    case 2:
        showBodyItems();
        break;
    case 3:
        showWeaponItems();
        break;
    default:
        showShieldItems();
        break;
    }
}

void CostumePanel::setTab(int frame)
{
    nowTabFrame = frame;
    if (!costumeSymbol || !costumeList) {
        return;
    }
    costumeSymbol->stop(frame);
    startMouseX = 0;
    // A drag of the old list ends with it.
    listDrag_.release();
    costumeList->symbol->setX(LIST_HOME_X);
    // The member is emptied before the nodes are removed, so code reached during a removal finds
    // no half-removed items in it.
    const auto oldItems = std::exchange(items_, {});
    for (const auto& item : oldItems) {
        item.node->remove();
    }
    // With no selection levelUp_ does nothing. wearingItemIndexes is left alone, so skins tried on
    // in one tab are kept while the others are visited.
    selectedCostumeItem.reset();
    selectedSkinType.reset();
    selectedSkinIndex = -1;
    wireTabButtons_();
}

void CostumePanel::wireTabButtons_()
{
    // The art may keep one button instance over the four tab frames or give each frame its own:
    // a button is made for each clip that is new on this frame, so none is wired twice.
    struct Wiring {
        const char* name;
        std::function<void()> onTap;
    };
    const Wiring wirings[] = {
        {"BtnViewTypeList", [this] { switchView_(false); }},
        {"BtnViewTypeThum", [this] { switchView_(true); }},
        {"BtnCostumeHead",
         [this] {
             // A tap on the open tab is ignored, here and in the three entries below, which keeps
             // its scroll position and selection.
             if (nowTabFrame != 1) {
                 GameSound::play("tabClick", gameStore);
                 showHeadItems();
             }
         }},
        {"BtnCostumeBody",
         [this] {
             if (nowTabFrame != 2) {
                 GameSound::play("tabClick", gameStore);
                 showBodyItems();
             }
         }},
        {"BtnCostumeWeapon",
         [this] {
             if (nowTabFrame != 3) {
                 GameSound::play("tabClick", gameStore);
                 showWeaponItems();
             }
         }},
        {"BtnCostumeShield",
         [this] {
             if (nowTabFrame != 4) {
                 GameSound::play("tabClick", gameStore);
                 showShieldItems();
             }
         }},
    };
    std::vector<std::shared_ptr<Node>> wired;
    for (const Wiring& wiring : wirings) {
        const auto art = costumeSymbol->find(wiring.name);
        if (!art) {
            missing(std::string("\"") + COSTUME_SYMBOL + "/" + wiring.name + "\"");
            continue;
        }
        // Compares the underlying clips and not the symbols: the same clip means the button
        // already made for it can serve this frame as well.
        const auto same = std::find_if(tabButtons_.begin(), tabButtons_.end(), [&art](const auto& button) {
            return button->symbol && button->symbol->clip == art->clip;
        });
        if (same != tabButtons_.end()) {
            wired.push_back(*same);
            continue;
        }
        auto button = std::make_shared<corvaneengine::Button>(art, BUTTON_SIZE, BUTTON_SIZE);
        const auto onTap = wiring.onTap;
        button->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([onTap](const Event&) { onTap(); })));
        wired.push_back(std::move(button));
    }
    // Replaced only after the loop, which still searches the old list. Buttons whose clips this
    // frame does not have are let go here.
    tabButtons_ = std::move(wired);
}

void CostumePanel::switchView_(bool isToThumbnail)
{
    if (isThumbnailMode == isToThumbnail || !costumeList) {
        return;
    }
    GameSound::play("tabClick", gameStore);
    // Set before the rebuild, because positions, item art and scroll limit are all chosen by it.
    isThumbnailMode = isToThumbnail;
    // Read before showTab_, which resets the list and may scroll it to the worn item. The
    // converted position is applied afterwards, when endLimitX fits the new view.
    const double x = costumeList->symbol->getX();
    showTab_(nowTabFrame);
    placeList_(listXAfterViewSwitch(x, isToThumbnail));
}

// The lower bound takes the smaller limit because endLimitX lies right of startLimitX when there
// are few skins, and std::clamp is undefined with its bounds reversed. Such a list simply stays at
// startLimitX.
void CostumePanel::placeList_(double x)
{
    if (!costumeList) {
        return;
    }
    // Never right of the first column nor left of the last, whatever moved it.
    costumeList->symbol->setX(std::clamp(x, std::min(endLimitX, startLimitX), startLimitX));
    // Each move changes which columns have passed the edge, so visibility is worked out again
    // every time.
    hideItemsUnderTheEdge_();
}

void CostumePanel::hideItemsUnderTheEdge_()
{
    // The page has no mask: an item that has slid a column left of the first column's place
    // lies wholly under the page's left side and is hidden, so none shows beyond the frame.
    const double pitch = isThumbnailMode ? THUMBNAIL_PITCH : LIST_PITCH;
    // With the list two pitches left of startLimitX, column 0 lies beyond the edge, column 1
    // exactly on it and column 2 right of it. The comparison below is strict, so only column 2 and
    // those after it are shown.
    const double edge = itemX(0, isThumbnailMode) + startLimitX - pitch;
    const double listX = costumeList->symbol->getX();
    for (const Item& item : items_) {
        if (!item.node->symbol) {
            continue;
        }
        if (item.node->symbol->getX() + listX > edge) {
            item.node->symbol->show();
        } else {
            item.node->symbol->hide();
        }
    }
}

void CostumePanel::createCostumeItems(const std::string& type, std::span<const rules::SkinInfo> skinInfos)
{
    if (!costumeList) {
        return;
    }
    const int count = static_cast<int>(skinInfos.size());
    // Set before the items are made, because the worn one scrolls the list from inside makeItem_
    // and is clamped by this limit.
    endLimitX = endLimitXFor(startLimitX, count, isThumbnailMode);
    for (int i = 0; i < count; ++i) {
        makeItem_(type, skinInfos[static_cast<std::size_t>(i)], i);
    }
    // Needed even if the worn item has scrolled the list: items made after it were not yet in
    // items_ then.
    hideItemsUnderTheEdge_();
}

void CostumePanel::makeItem_(const std::string& type, const rules::SkinInfo& info, int index)
{
    const double x = itemX(index, isThumbnailMode);
    auto node = std::make_shared<Node>(isThumbnailMode ? THUMBNAIL_ITEM_SYMBOL : LIST_ITEM_SYMBOL,
                                       isThumbnailMode ? THUMBNAIL_WIDTH : ITEM_WIDTH, ITEM_HEIGHT, x, itemY(index));
    const Item item{node, type, index};
    const rules::SkinItemRecord* owned = ownedItem(type, index);
    // Level 0 stands for a skin the player does not own.
    const int level = owned ? owned->level : 0;
    if (!isThumbnailMode) {
        const auto name = node->symbol->findText("CostumeName");
        name->setContent(CorvaneEngine::msg(rules::SkinTables::nameKey(type, index)));
        fitToField(*name);
        writeItemTexts_(item, level);
    }
    node->appendTo(costumeList);

    if (const auto position = node->symbol->find("ItemPosition")) {
        // Builds the picture's symbol name from the part: "head" becomes "PlayerHead".
        std::string name = "Player" + upper(type.substr(0, 1)) + type.substr(1);
        auto picture = std::make_shared<corvaneengine::Symbol>(name);
        // Frames count from 1 and skins from 0, so skin 0 is on frame 1.
        picture->stop(index + 1);
        const bool isSmall = type == "head" || type == "weapon";
        picture->setScale(isSmall ? 0.3 : 0.5);
        if (type == "head") {
            picture->setPosition(0, 28);
        } else if (type == "weapon") {
            // The bow has an offset of its own among the weapons.
            index == rules::SkinTables::BOW_WEAPON_INDEX ? picture->setPosition(7, 5) : picture->setPosition(-15, 28);
        }
        // After the frame, scale and position have been chosen, as the picture is cached in that
        // state.
        picture->vectorOptimize();
        position->append(*picture);
    }

    // An owned skin has no price to show, so its marks are removed. For the others frame 1 of the
    // icon stands for gold and frame 2 for crystals, whose price also gets its own colour.
    if (owned) {
        for (const char* mark : {"McCostumeIconMoney", "LabelCostumeListGold"}) {
            if (const auto child = node->symbol->find(mark)) {
                child->remove();
            }
        }
    } else {
        if (const auto icon = node->symbol->find("McCostumeIconMoney")) {
            icon->stop(info.checkIsGoldPriced() ? 1 : 2);
        }
        if (const auto label = node->symbol->find("LabelCostumeListGold")) {
            const auto price = label->findText("Gold");
            price->setContent(std::to_string(info.price()));
            if (!info.checkIsGoldPriced()) {
                price->setColor(CRYSTAL_PRICE_COLOR);
            }
        }
    }

    // The worn skin is selected and brought towards the left side: an item at x asks for a list
    // position of -x, which placeList_ clamps to the limits.
    const std::optional<int> worn = wearingItemIndexes.indexOf(type);
    if (worn && *worn == index) {
        select_(item);
        placeList_(-x);
    } else if (const auto mark = node->symbol->find("ItemSelected")) {
        mark->hide();
    }
    if (!owned) {
        // Darkens the whole card to about half brightness; buy_ sets the full colour again after a
        // purchase.
        node->symbol->multiplyColor(GREYED, GREYED, GREYED);
    }
    node->on("touchend", corvaneengine::makeFunc<void(const Event&)>(
                             guard([this, item](const Event& event) { onItemTouchEnd_(item, event); })));
    items_.push_back(item);
}

// Also called after a purchase and after a level-up, so the card follows the record without a
// rebuild of the tab. A skin not owned reads "Lv 0".
void CostumePanel::writeItemTexts_(const Item& item, int level) const
{
    const auto& symbol = item.node->symbol;
    const rules::SkinInfo* info = rules::SkinTables::find(item.part, item.index);
    if (!symbol || !info) {
        return;
    }
    // The thumbnail carries no texts.
    if (isThumbnailMode) {
        return;
    }
    const auto write = [&symbol](const char* field, const std::string& value) {
        symbol->findText(field)->setContent(value);
    };
    // A skin not owned shows its level-1 bonuses.
    const int statLevel = std::max(level, 1);
    write("CostumeLv", "Lv " + std::to_string(level));
    write("CostumeStat1", "ATT " + showNumber(info->bonusAtLevel("attack", statLevel)));
    write("CostumeStat2", "DEF " + showNumber(info->bonusAtLevel("defence", statLevel)));
    write("CostumeStat3", "HP " + showNumber(info->bonusAtLevel("hp", statLevel)));
}

void CostumePanel::select_(const Item& item)
{
    // The old mark is hidden only when another item takes over. The symbol is tested because a
    // removed node may have none left.
    if (selectedCostumeItem && selectedCostumeItem != item.node && selectedCostumeItem->symbol) {
        if (const auto mark = selectedCostumeItem->symbol->find("ItemSelected")) {
            mark->hide();
        }
    }
    if (const auto mark = item.node->symbol->find("ItemSelected")) {
        mark->show();
    }
    selectedCostumeItem = item.node;
    selectedSkinType = item.part;
    selectedSkinIndex = item.index;
    if (levelUpButton) {
        levelUpButton->active();
        const rules::SkinInfo* info = rules::SkinTables::find(item.part, item.index);
        const rules::SkinItemRecord* owned = ownedItem(item.part, item.index);
        if (const auto label = levelUpButton->innerSymbol->find("LabelGold"); label && info) {
            // The price depends on the current level, so it is written for each selection and
            // again by levelUp_ when the level changes.
            label->findText("Gold")->setContent(std::to_string(info->levelUpGold(owned ? owned->level : 0)));
        }
    }
}

void CostumePanel::onItemTouchEnd_(const Item& item, const Event& event)
{
    // startMouseX was set by the list's touchstart, while this touchend belongs to the item. A
    // finger that has dragged the list therefore ends here without selecting or buying.
    if (!checkIsTap(startMouseX, event.x)) {
        return;
    }
    const rules::SkinInfo* info = rules::SkinTables::find(item.part, item.index);
    const auto& record = Marrowick::playerSkeletonData;
    if (!info || !record) {
        return;
    }
    // Trying on an owned skin needs no request. The index goes into wearingItemIndexes, from which
    // the preview is dressed and which save_ later sends.
    if (ownedItem(item.part, item.index)) {
        select_(item);
        if (int* worn = partOf(wearingItemIndexes, item.part)) {
            *worn = item.index;
        }
        if (previewSkeleton) {
            previewSkeleton->setSkins(wearingItemIndexes);
        }
        return;
    }
    // Trying on sends nothing; a purchase waits for the answer of the last request.
    if (isRequesting_) {
        return;
    }
    // The price kind is tested first, so *info->gold is read only for a skin that has a gold
    // price. A crystal price that is absent counts as 0 in the next test.
    if (info->checkIsGoldPriced() && *info->gold > record->gold) {
        alert("NOT_ENOUGH_GOLD");
        return;
    }
    if (!info->checkIsGoldPriced() && info->crystal.value_or(0) > record->crystal) {
        corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("NOT_ENOUGH_CRYSTAL"),
                                              guard([this] { openCashShop(); }));
        return;
    }
    const std::string name = CorvaneEngine::msg(rules::SkinTables::nameKey(item.part, item.index));
    corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("DO_YOU_WANT_TO_BUY_ITEM", name),
                                          guard([this, item] { buy_(item); }));
}

void CostumePanel::buy_(const Item& item)
{
    const rules::SkinInfo* info = rules::SkinTables::find(item.part, item.index);
    // Checked again because time passes while the question is open, and the skin may have been
    // bought or another request started since the tap.
    if (isRequesting_ || !info || ownedItem(item.part, item.index)) {
        return;
    }
    isRequesting_ = true;
    nlohmann::json params = callerFields(gameStore);
    params["type"] = item.part;
    params["key"] = item.index;
    // The currency that does not apply is sent as the text "null", not as a JSON null.
    params["gold"] = info->gold ? nlohmann::json(*info->gold) : nlohmann::json("null");
    params["crystal"] = info->crystal ? nlohmann::json(*info->crystal) : nlohmann::json("null");

    const auto endLoading = showLoading();
    // The panel and the item may go before the answer comes, so the handlers hold them weakly and
    // carry the part, index and price as copies.
    const std::weak_ptr<Node> panel = weak_from_this();
    const std::weak_ptr<Node> itemNode = item.node;
    const auto done = guard([this] { isRequesting_ = false; });
    const std::string part = item.part;
    const int index = item.index;
    const bool isGold = info->checkIsGoldPriced();
    const std::int64_t price = info->price();
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + BUY_ITEM_PATH, "POST", params,
        [endLoading, done] {
            endLoading();
            done();
            alert("UNKNOWN_ERROR");
        },
        [endLoading, done, panel, itemNode, part, index, isGold, price](const std::string& text) {
            endLoading();
            done();
            // With exceptions switched off, malformed text gives a discarded value instead of a
            // throw, and the checks below deal with it.
            const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
            std::string error;
            std::optional<rules::SkinItemRecord> bought = rules::SkinItemRecord::parseStrict(answer, error);
            // Only the item that was asked for, at a level it can have, counts as bought.
            if (!bought || bought->type != part || bought->key != index || bought->level < 1) {
                corvaneengine::log::error(LOG_COMPONENT, "/buyItem answered no item of " + part + " " +
                                                             std::to_string(index) +
                                                             (error.empty() ? "" : ": " + error));
                alert("UNKNOWN_ERROR");
                return;
            }
            // A skin that has become owned in the meantime is neither paid for nor added a second
            // time.
            if (ownedItem(part, index)) {
                return;
            }
            spend(panel, isGold, price);
            Marrowick::playerSkinItemDataSet.push_back(*bought);
            const auto open = std::dynamic_pointer_cast<CostumePanel>(panel.lock());
            const auto node = itemNode.lock();
            if (open && node && node->symbol) {
                node->symbol->multiplyColor(FULL_COLOR, FULL_COLOR, FULL_COLOR);
                // The node is looked up among the current items, since a change of tab during the
                // request replaces them all.
                const auto found = std::find_if(open->items_.begin(), open->items_.end(),
                                                [&node](const Item& each) { return each.node == node; });
                if (found != open->items_.end()) {
                    open->writeItemTexts_(*found, bought->level);
                }
                for (const char* mark : {"McCostumeIconMoney", "LabelCostumeListGold"}) {
                    if (const auto child = node->symbol->find(mark)) {
                        child->remove();
                    }
                }
            }
            Marrowick::unlockAchievement("ITEM_COUNT",
                                         static_cast<std::int64_t>(Marrowick::playerSkinItemDataSet.size()));
            // Opened here because the panel, and its gameStore with it, may no longer exist.
            corvaneengine::Store store{GameStore::NAME};
            GameSound::play("itemPurchased", store);
        });
}

void CostumePanel::levelUp_()
{
    if (!selectedSkinType || selectedSkinIndex < 0 || isRequesting_) {
        return;
    }
    const std::string part = *selectedSkinType;
    const int index = selectedSkinIndex;
    const rules::SkinInfo* info = rules::SkinTables::find(part, index);
    const rules::SkinItemRecord* owned = ownedItem(part, index);
    const auto& record = Marrowick::playerSkeletonData;
    // A skin that is selected but not owned cannot be raised.
    if (!info || !owned || !record) {
        return;
    }
    // Kept by value for the answer to be checked against. From level 3 an answer of 4 is taken,
    // while 3 or 2 is refused, and so is any answer if the record no longer stands at 3.
    const int oldLevel = owned->level;
    const std::int64_t price = info->levelUpGold(oldLevel);
    if (record->gold < price) {
        alert("NOT_ENOUGH_GOLD");
        return;
    }
    isRequesting_ = true;
    nlohmann::json params = callerFields(gameStore);
    params["type"] = part;
    params["key"] = index;
    params["goldPerLevel"] = info->goldPerLevel;

    const auto endLoading = showLoading();
    const std::weak_ptr<Node> panel = weak_from_this();
    const std::weak_ptr<Node> itemNode = selectedCostumeItem;
    const auto done = guard([this] { isRequesting_ = false; });
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + ITEM_LEVEL_UP_PATH, "POST", params,
        [endLoading, done] {
            endLoading();
            done();
            alert("UNKNOWN_ERROR");
        },
        [endLoading, done, panel, itemNode, part, index, oldLevel, price](const std::string& text) {
            endLoading();
            done();
            const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
            // A missing field, or an answer that is no object, leaves this empty and ends in the
            // error branch.
            const std::optional<std::int64_t> level =
                answer.is_object() && answer.contains("level") ? WholeNumber::of(answer["level"]) : std::nullopt;
            rules::SkinItemRecord* item = ownedItem(part, index);
            // Only a whole level above the one it was raised from, of an item still owned.
            if (!level || *level <= oldLevel || *level > std::numeric_limits<int>::max() || !item ||
                item->level != oldLevel) {
                corvaneengine::log::error(LOG_COMPONENT, "/itemLevelUp answered no new level: " + text);
                alert("UNKNOWN_ERROR");
                return;
            }
            const int newLevel = static_cast<int>(*level);
            // Level and gold are updated before the panel is looked for, so a level-up answered
            // after closing still counts; only the sound, the effect and the texts are left out.
            item->level = newLevel;
            spend(panel, true, price);
            const auto open = std::dynamic_pointer_cast<CostumePanel>(panel.lock());
            if (!open) {
                return;
            }
            corvaneengine::Store store{GameStore::NAME};
            GameSound::play("levelUpButton", store);
            if (open->levelUpButton) {
                auto effect = std::make_shared<corvaneengine::Effect>("FxLevelUpButton");
                effect->appendTo(open->levelUpButton);
            }
            const auto node = itemNode.lock();
            // The node is tested inside the comparison so that an expired one matches nothing.
            const auto found = std::find_if(open->items_.begin(), open->items_.end(),
                                            [&node](const Item& each) { return node && each.node == node; });
            if (found != open->items_.end()) {
                open->writeItemTexts_(*found, newLevel);
            }
            // The price shown is the selection's: another item may be selected by now.
            if (open->selectedSkinType == part && open->selectedSkinIndex == index && open->levelUpButton) {
                if (const auto label = open->levelUpButton->innerSymbol->find("LabelGold")) {
                    if (const rules::SkinInfo* info = rules::SkinTables::find(part, index)) {
                        label->findText("Gold")->setContent(std::to_string(info->levelUpGold(newLevel)));
                    }
                }
            }
        });
}

void CostumePanel::save_()
{
    GameSound::play("positiveButton", gameStore);
    if (isRequesting_) {
        return;
    }
    isRequesting_ = true;
    nlohmann::json params = callerFields(gameStore);
    // All four parts are sent each time, including those that were not changed.
    params["headItemKey"] = wearingItemIndexes.head;
    params["bodyItemKey"] = wearingItemIndexes.body;
    params["weaponItemKey"] = wearingItemIndexes.weapon;
    params["shieldItemKey"] = wearingItemIndexes.shield;

    const auto endLoading = showLoading();
    const std::weak_ptr<Node> panel = weak_from_this();
    const auto done = guard([this] { isRequesting_ = false; });
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + SAVE_SKIN_PATH, "POST", params,
        [endLoading, done] {
            endLoading();
            done();
            alert("UNKNOWN_ERROR");
        },
        [endLoading, done, panel](const std::string& text) {
            endLoading();
            done();
            // A refusal answers null: the worn skin stays as it was.
            if (!Marrowick::replacePlayerSkeletonData(text)) {
                alert("UNKNOWN_ERROR");
                return;
            }
            const rules::SkeletonRecord& record = *Marrowick::playerSkeletonData;
            // The player's figure may be absent or of another type; the cast then gives null and
            // only the record has changed.
            if (const auto skeleton = std::dynamic_pointer_cast<Skeleton>(Marrowick::playerSkeleton)) {
                skeleton->setSkins(record.skin);
            }
            if (const auto open = std::dynamic_pointer_cast<MenuPanel>(panel.lock())) {
                // The answer replaces the whole record, so the header's gold and crystals are
                // written from it again.
                open->setGold(record.gold);
                open->setCrystal(record.crystal);
            }
        });
}

void CostumePanel::onListTouchStart_(const Event& event)
{
    if (!costumeList) {
        listDrag_.release();
        return;
    }
    // Each move is measured from the start of the drag and not from the last move, so clamping at
    // a limit adds up no error. With the list at -300, a finger going from 500 to 450 asks for
    // -350.
    dragStartListX_ = costumeList->symbol->getX();
    startMouseX = event.x;
    // One pair of handlers at a time: a touch that starts before the last one ended replaces it.
    listDrag_.start(*this, [this](const Event& move) { placeList_(dragStartListX_ + (move.x - startMouseX)); });
}

void CostumePanel::disappear()
{
    // Released before the base closing, so a finger still down cannot scroll a panel that is on
    // its way out.
    listDrag_.release();
    MenuPanel::disappear();
}

void CostumePanel::remove()
{
    listDrag_.release();
    MenuPanel::remove();
}

// Returns to the skin in the player's record, at construction and on Cancel. Without a record the
// indexes keep their values, and the preview is dressed from those.
void CostumePanel::initWearingItemIndexes()
{
    if (const auto& record = Marrowick::playerSkeletonData) {
        wearingItemIndexes = record->skin;
    }
    if (previewSkeleton) {
        previewSkeleton->setSkins(wearingItemIndexes);
    }
}
