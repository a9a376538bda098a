#pragma once

#include "marrowick/node/MenuPanel.hpp"

#include "corvaneengine/ScreenDrag.hpp"
#include "corvaneengine/_Symbol/Event.hpp"
#include "rules/SkinInfo.hpp"
#include "rules/SkinSelection.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvaneengine {
class Node;
class UIButton;
} // namespace corvaneengine

class IdleSkeleton;

// The costume page of the growth panel: the skins of one part at a time on
// four tabs, in a list that scrolls sideways and shows wide items (name,
// level, stats) or narrow thumbnails. Tapping an owned skin tries it on the
// preview, Save wears the edited set, Cancel goes back to the worn one; a
// skin not owned is bought for gold or crystals, an owned one's level raised
// for gold. The game server decides every purchase: only an answer that
// reads as the expected record changes anything, and it changes what was
// selected when it was sent. Open it with MenuPanel::open<CostumePanel>().
class CostumePanel : public MenuPanel {
public:
    static constexpr const char* COSTUME_SYMBOL = "McMenuCostume";
    static constexpr const char* LIST_SYMBOL = "McCostumeList";
    static constexpr const char* LIST_ITEM_SYMBOL = "McCostumeItem";
    static constexpr const char* THUMBNAIL_ITEM_SYMBOL = "McCostumeItemThum";
    static constexpr const char* LEVEL_UP_BUTTON = "BtnCostumeItemLevelUp";
    static constexpr const char* BUY_ITEM_PATH = "/buyItem";
    static constexpr const char* ITEM_LEVEL_UP_PATH = "/itemLevelUp";
    static constexpr const char* SAVE_SKIN_PATH = "/saveSkin";

    // Where a tab change puts the list, and the right-most x a view switch leaves it at.
    static constexpr double LIST_HOME_X = -342;
    static constexpr double LIST_PITCH = 365;
    static constexpr double THUMBNAIL_PITCH = 154;
    // A touch that ends this far in x from where it began, or farther, was a scroll.
    static constexpr double TAP_DISTANCE = 5;
    static constexpr double VIEW_SCALE = 2.37;

    CostumePanel();

    void showHeadItems();
    void showBodyItems();
    void showWeaponItems();
    void showShieldItems();
    // Switches the tab clip to frame (1 to 4), wires its buttons and empties the list.
    void setTab(int frame);
    // Fills the list with one item per row of the part's table.
    void createCostumeItems(const std::string& type, std::span<const rules::SkinInfo> skinInfos);
    // The edited set and the preview become the worn skin of the record.
    void initWearingItemIndexes();

    // The drag handlers leave with the closing: the back key can close the panel mid-drag.
    void disappear() override;
    void remove() override;

    // "+" before a value of 0 or more, the minus sign of a negative one.
    static std::string showNumber(std::int64_t value);
    // Position of item i in the list: two rows, filled column by column.
    static double itemX(int index, bool isThumbnail);
    static double itemY(int index);
    // The smallest x the list of n skins may take in a view.
    static double endLimitXFor(double startLimitX, int skinCount, bool isThumbnail);
    // Where a view switch puts a list that stood at x.
    static double listXAfterViewSwitch(double x, bool isToThumbnail);
    // A touch that began at startX and ends at endX is a tap, not a scroll.
    static bool checkIsTap(double startX, double endX);

    rules::SkinSelection wearingItemIndexes;
    std::shared_ptr<corvaneengine::Symbol> costumeSymbol;
    std::shared_ptr<corvaneengine::Node> costumeList;
    std::shared_ptr<IdleSkeleton> previewSkeleton;
    int nowTabFrame = 1;
    bool isThumbnailMode = false;
    double startMouseX = 0;
    double startLimitX = LIST_HOME_X;
    double endLimitX = LIST_HOME_X;
    std::shared_ptr<corvaneengine::Node> selectedCostumeItem;
    std::optional<std::string> selectedSkinType;
    int selectedSkinIndex = -1;
    std::shared_ptr<corvaneengine::UIButton> levelUpButton;

private:
    struct Item {
        std::shared_ptr<corvaneengine::Node> node;
        std::string part;
        int index = 0;
    };

    void showTab_(int frame);
    void wireTabButtons_();
    void makeItem_(const std::string& type, const rules::SkinInfo& info, int index);
    void writeItemTexts_(const Item& item, int level) const;
    void select_(const Item& item);
    void onItemTouchEnd_(const Item& item, const corvaneengine::Event& event);
    void switchView_(bool isToThumbnail);
    void placeList_(double x);
    void hideItemsUnderTheEdge_();

    void buy_(const Item& item);
    void levelUp_();
    void save_();

    void onListTouchStart_(const corvaneengine::Event& event);

    // A request of this page is waiting for its answer: its taps send nothing more.
    bool isRequesting_ = false;
    std::vector<Item> items_;
    std::shared_ptr<corvaneengine::Node> previewHolder_;
    std::vector<std::shared_ptr<corvaneengine::Node>> buttons_;
    std::vector<std::shared_ptr<corvaneengine::Node>> tabButtons_;
    double dragStartListX_ = 0;
    corvaneengine::ScreenDrag listDrag_;
};
