#pragma once

#include "marrowick/node/MenuPanel.hpp"

#include "corvaneengine/ScreenDrag.hpp"
#include "corvaneengine/_Symbol/Event.hpp"
#include "rules/SkeletonRecord.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace corvaneengine {
class Node;
class Store;
class UIButton;
} // namespace corvaneengine

// The skill page of the growth panel: the eighteen skills with their levels,
// greyed while the lock chain (rules::SkillLevels::checkIsLocked, the server's
// rule too) keeps them shut; the information of the touched skill; skill
// levels bought for gold up to 20; and three equip slots, kept in the device's
// store for the battle, filled by dragging a skill onto one and emptied by
// dragging its icon off.
//
// A drag lives from the touch start on a skill to the next touch end anywhere:
// its move and end handlers sit on the screen node, one pair at most, and go
// with the drag or with the panel, whichever ends first.
class SkillPanel : public MenuPanel {
public:
    static constexpr const char* SELECTED_MARK = "McSkillIconSelected";
    static constexpr const char* LEVEL_UP_BUTTON = "BtnCostumeItemLevelUp";
    static constexpr const char* LEVEL_UP_PATH = "/skillLevelUp";
    // Above the growth panel, below the growth buttons.
    static constexpr double DRAG_Z_INDEX = 98999;
    // The drag icon shows once the touch is more than this far from its start in x or in y.
    static constexpr double DRAG_SHOW_DISTANCE = 5;
    // Side of the slots' hit areas and of the drag icon's weapon area, centred on their origins.
    static constexpr double SLOT_AREA_SIZE = 80;
    static constexpr int SLOT_COUNT = 3;

    struct Skill {
        std::string type;
        int key = 0;
    };

    SkillPanel();
    ~SkillPanel() override;

    // The skill a slot (1..3) of the store holds; none while either key is absent or the pair
    // names no skill.
    static std::optional<Skill> readSlot(const corvaneengine::Store& store, int slot);
    // "BtnSkill" + type + key: the page's list button and the library icon share it.
    static std::string iconName(const std::string& type, int key);

    // The list button over the page's own clip (registered and greyed by the lock chain), or
    // with isToEquip a slot copy made from the library icon; both start a drag when touched.
    std::shared_ptr<corvaneengine::Button> createSkillButton(const std::string& type, int key, bool isToEquip = false);
    // The level-up button's tap.
    void levelUpSelected();
    // Both end a running drag without a drop first: a closing panel takes no drop.
    void disappear() override;
    void remove() override;

    std::shared_ptr<corvaneengine::Symbol> contentsSymbol;
    std::shared_ptr<corvaneengine::Text> skillInfoInit;
    std::shared_ptr<corvaneengine::Node> skillInfoPosition;
    std::shared_ptr<corvaneengine::Text> labelSkillInfoLv;
    std::shared_ptr<corvaneengine::Text> labelSkillInfoName;
    std::shared_ptr<corvaneengine::Text> labelSkillInfoDesc1;
    std::shared_ptr<corvaneengine::Text> labelSkillInfoDesc2;
    // type -> key -> the list button.
    std::map<std::string, std::map<int, std::shared_ptr<corvaneengine::Button>>> skillButtonMap;
    // Slot 1..3 at index 0..2, and the copy each shows (or null).
    std::array<std::shared_ptr<corvaneengine::Button>, SLOT_COUNT> equips;
    std::array<std::shared_ptr<corvaneengine::Button>, SLOT_COUNT> equipSkillButtons;
    std::shared_ptr<corvaneengine::Node> skillSelectedMark;
    // The skill the level-up button acts on; none and -1 while nothing is selected.
    std::optional<std::string> selectedSkillType;
    int selectedSkillKey = -1;
    std::shared_ptr<corvaneengine::UIButton> levelUpButton;
    // The icon under the finger while a drag lives, else null.
    std::shared_ptr<corvaneengine::Button> dragIcon;

private:
    struct Drag {
        Skill skill;
        int level = 0;
        std::weak_ptr<corvaneengine::Button> touched;
        double startX = 0;
        double startY = 0;
    };

    void onSkillTouch_(const std::weak_ptr<corvaneengine::Button>& touched, const Skill& skill,
                       const corvaneengine::Event& event);
    void startDrag_(const Drag& drag, double x, double y);
    void moveDrag_(double x, double y);
    void endDrag_(const corvaneengine::Event& event);
    // Unregisters the drag's handlers and removes its icon.
    void stopDrag_();
    void drop_(const Drag& drag, int slotIndex);
    void fillSlot_(int slotIndex, const Skill& skill);
    void emptySlot_(int slotIndex);
    void showInfo_(const Skill& skill, int level);
    void showLevelUpPrice_(std::optional<int> level);
    void greyLockedSkills_();
    void writeListLevel_(const Skill& skill, int level);
    void onLevelUpAnswer_(const Skill& skill, const rules::SkeletonRecord& record);

    std::optional<Drag> drag_;
    corvaneengine::ScreenDrag screenDrag_;
    bool isLevelUpRunning_ = false;
};
