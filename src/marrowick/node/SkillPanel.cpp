/*
 * Runs the skill page of a menu panel, where skills are inspected, dragged into equip slots and
 * raised for gold. Touching an icon selects its skill and, unless it is greyed, starts a drag; the
 * end of the drag picks a slot, and the drop updates both the slot and its entries in the game
 * store. Levels are read from the shared player record, which the answer to a level-up request
 * replaces before the page is redrawn. One drag and one level-up request can be open at a time,
 * and a drag has to be stopped before the panel goes, since its icon sits on the screen.
 */
#include "marrowick/node/SkillPanel.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/GameSound.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Loading.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/Effect.hpp"
#include "corvaneengine/node/Popup.hpp"
#include "corvaneengine/node/UIButton.hpp"
#include "rules/SkillLevels.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

using corvaneengine::Button;
using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::Node;

namespace {

constexpr const char* LOG_COMPONENT = "SkillPanel";
constexpr const char* TYPES[] = {"Active", "Buff", "Passive"};
// Bitmap-cache sizes (they change nothing but the request) and the information icon's scale.
constexpr double ICON_SIZE = 96;
constexpr double SLOT_SIZE = 116;
constexpr double LEVEL_UP_SIZE = 240;
constexpr double INFO_ICON_SCALE = 0.8;
constexpr int LOCKED_GREY = 128;

void missing(const std::string& what)
{
    corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + MenuPanel::SYMBOL + "\" lacks " + what);
}

// A result of 0 stands both for an unlearned skill and for a player record that is not there, so
// callers need no null check of their own.
int levelOf(const SkillPanel::Skill& skill)
{
    const auto& record = Marrowick::playerSkeletonData;
    return record ? rules::SkillLevels::clampLevel(record->skillLevels.get(skill.type, skill.key)) : 0;
}

// "SKILL_BUFF_3" for Buff 3: the stem of the skill's message keys.
std::string messageStem(const SkillPanel::Skill& skill)
{
    std::string type = skill.type;
    // The lambda takes an unsigned char because toupper is undefined for negative char values.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    return "SKILL_" + type + "_" + std::to_string(skill.key);
}

void alert(const std::string& key) { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg(key)); }

} // namespace

// ("Buff", 3) gives "BtnSkillBuff3". The same name finds the list button inside the page art and
// creates the loose icons for slots, dragging and the information box.
std::string SkillPanel::iconName(const std::string& type, int key) { return "BtnSkill" + type + std::to_string(key); }

// The stored pair is checked before use: a missing entry, a wrong JSON type, a key outside 1 to 6
// or a type without a level field makes the slot count as empty.
std::optional<SkillPanel::Skill> SkillPanel::readSlot(const corvaneengine::Store& store, int slot)
{
    const nlohmann::json type = store.get(GameStore::skillSlotKey(slot, "Type"));
    const nlohmann::json key = store.get(GameStore::skillSlotKey(slot, "Key"));
    if (!type.is_string() || !key.is_number_integer()) {
        return std::nullopt;
    }
    Skill skill{type.get<std::string>(), 0};
    // Read as 64 bits and narrowed after the range check. Narrowed first, a stored 4294967297
    // would typically turn into 1 and pass as a real key.
    const auto whole = key.get<std::int64_t>();
    if (whole < 1 || whole > 6) {
        return std::nullopt;
    }
    skill.key = static_cast<int>(whole);
    if (rules::SkillLevels::fieldName(skill.type, skill.key).empty()) {
        return std::nullopt;
    }
    return skill;
}

SkillPanel::SkillPanel()
{
    // Anything but a stored true, a missing value included, shows the tutorial. The flag is saved
    // straight away, so the next panel does not show it again.
    if (gameStore.get(GameStore::IS_DONE_TUTORIAL_SKILL) != nlohmann::json(true)) {
        alert("TUTORIAL_SKILL");
        gameStore.save(GameStore::IS_DONE_TUTORIAL_SKILL, true);
    }
    contentsSymbol = contents;
    // Without the page art the members below stay null, which is why the other methods test them
    // before use.
    if (!contentsSymbol) {
        return;
    }
    contentsSymbol->stop(SKILL_PAGE);
    skillInfoInit = contentsSymbol->findText("LabelSkillInfoInit");
    skillInfoInit->setContent(CorvaneEngine::msg("SKILL_INFO_DESCRIPTION"));
    if (const auto info = contentsSymbol->find("SkillInfo")) {
        info->stop(CorvaneEngine::language == "en" ? 2 : 1);
        if (const auto spot = info->find("SkillInfoPostion")) {
            skillInfoPosition = std::make_shared<Node>(spot);
        } else {
            missing("\"Contents/SkillInfo/SkillInfoPostion\"");
        }
        labelSkillInfoLv = info->findText("LabelSkillInfoLv");
        labelSkillInfoName = info->findText("LabelSkillInfoName");
        labelSkillInfoDesc1 = info->findText("LabelSkillInfoDesc1");
        labelSkillInfoDesc2 = info->findText("LabelSkillInfoDesc2");
        for (const auto& text : {labelSkillInfoLv, labelSkillInfoName, labelSkillInfoDesc1, labelSkillInfoDesc2}) {
            text->setContent("");
        }
    } else {
        missing("\"Contents/SkillInfo\"");
    }

    for (const char* type : TYPES) {
        for (int key = 1; key <= 6; ++key) {
            // Three types with six keys each make the eighteen list buttons, found by name in the
            // page art.
            createSkillButton(type, key);
        }
    }

    for (int index = 0; index < SLOT_COUNT; ++index) {
        // Slots count from 0 in the arrays and from 1 in the art and the store: index 0 is
        // "BtnSkillEquip1" and is read with slot number 1.
        const std::string name = "BtnSkillEquip" + std::to_string(index + 1);
        const auto art = contentsSymbol->find(name);
        if (!art) {
            missing("\"Contents/" + name + "\"");
            // A slot without art leaves a null entry in equips and the others are still set up, so
            // each later use of an entry has to allow for null.
            continue;
        }
        equips[index] = std::make_shared<Button>(art, SLOT_SIZE, SLOT_SIZE);
        equips[index]->addHitArea(0, 0, SLOT_AREA_SIZE, SLOT_AREA_SIZE);
        if (const auto skill = readSlot(gameStore, index + 1)) {
            // Filling only draws the slot. Saving is left to drop_, so restoring the stored skills
            // here writes nothing back.
            fillSlot_(index, *skill);
        } else {
            equips[index]->inactive();
        }
    }

    if (const auto art = contentsSymbol->find(LEVEL_UP_BUTTON)) {
        levelUpButton = std::make_shared<corvaneengine::UIButton>(art, LEVEL_UP_SIZE, LEVEL_UP_SIZE);
        // Taps reach it while it is shown inactive too: without a selection it answers with a sound.
        levelUpButton->on(
            "tap", corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { levelUpSelected(); })));
        showLevelUpPrice_(std::nullopt);
    } else {
        missing(std::string("\"Contents/") + LEVEL_UP_BUTTON + "\"");
    }
}

// The drag's icon and touch handlers are attached to the screen, not to this panel, so they have
// to be released explicitly.
SkillPanel::~SkillPanel() { stopDrag_(); }

// With isToEquip the icon is a new loose one for a slot, never null, and the caller keeps and
// appends it. Without it the button wraps existing page art, is entered in skillButtonMap and is
// greyed if locked; null is returned when the art is missing.
std::shared_ptr<Button> SkillPanel::createSkillButton(const std::string& type, int key, bool isToEquip)
{
    const Skill skill{type, key};
    writeListLevel_(skill, levelOf(skill));
    std::shared_ptr<Button> button;
    if (isToEquip) {
        button = std::make_shared<Button>(iconName(type, key), ICON_SIZE, ICON_SIZE);
    } else if (const auto art = contentsSymbol ? contentsSymbol->find(iconName(type, key)) : nullptr) {
        button = std::make_shared<Button>(art, ICON_SIZE, ICON_SIZE);
    } else {
        missing("\"Contents/" + iconName(type, key) + "\"");
        return nullptr;
    }
    // The handler is stored in the button itself, so a shared pointer captured there would keep
    // the button alive for good.
    const std::weak_ptr<Button> touched = button;
    button->on("touchstart",
               corvaneengine::makeFunc<void(const Event&)>(
                   guard([this, touched, skill](const Event& event) { onSkillTouch_(touched, skill, event); })));
    if (!isToEquip) {
        skillButtonMap[type][key] = button;
        const auto& record = Marrowick::playerSkeletonData;
        if ((record ? record->skillLevels : rules::SkillLevels{}).checkIsLocked(type, key)) {
            button->symbol->multiplyColor(LOCKED_GREY, LOCKED_GREY, LOCKED_GREY);
        }
    }
    return button;
}

void SkillPanel::onSkillTouch_(const std::weak_ptr<Button>& touchedButton, const Skill& skill, const Event& event)
{
    const auto touched = touchedButton.lock();
    if (!touched || !touched->symbol) {
        return;
    }
    // A second finger starts afresh: never two pairs of handlers on the screen.
    stopDrag_();
    const int level = levelOf(skill);
    writeListLevel_(skill, level);
    GameSound::play("equipSlotDrag", gameStore);

    if (skillSelectedMark) {
        skillSelectedMark->remove();
    }
    skillSelectedMark =
        std::make_shared<Node>(SELECTED_MARK, std::nullopt, std::nullopt, 0, 0, Node::UNORDERED_Z_INDEX, false);
    // The mark becomes a child of the touched button, so it moves with it; the previous mark was
    // removed above, which leaves one mark at a time.
    skillSelectedMark->appendTo(touched);

    showInfo_(skill, level);

    // Only list buttons are ever greyed; the grey is what the chain showed the player.
    if (touched->symbol->checkIsColorizing()) {
        // A greyed skill can be read about but neither bought nor dragged: the selection is
        // cleared, the button goes inactive and the method returns before startDrag_.
        selectedSkillType.reset();
        selectedSkillKey = -1;
        showLevelUpPrice_(std::nullopt);
        return;
    }
    selectedSkillType = skill.type;
    selectedSkillKey = skill.key;
    showLevelUpPrice_(level);
    startDrag_(Drag{skill, level, touched, event.x, event.y}, event.x, event.y);
}

void SkillPanel::startDrag_(const Drag& drag, double x, double y)
{
    drag_ = drag;
    // The icon that follows the finger is a separate button, so the touched one stays in its place
    // until the drop decides what becomes of it.
    dragIcon =
        std::make_shared<Button>(iconName(drag.skill.type, drag.skill.key), ICON_SIZE, ICON_SIZE, x, y, DRAG_Z_INDEX);
    dragIcon->addWeaponArea(0, 0, SLOT_AREA_SIZE, SLOT_AREA_SIZE);
    dragIcon->appendTo(CorvaneEngine::screen);
    // Under the finger it must not take the touches meant for what lies beneath.
    dragIcon->symbol->disableTouch();
    // Hidden until moveDrag_ sees enough movement, so a plain tap that just selects a skill does
    // not flash an icon.
    dragIcon->symbol->hide();
    // The screen is listened to because the finger leaves the touched button during the drag.
    screenDrag_.start(
        *this, [this](const Event& event) { moveDrag_(event.x, event.y); },
        [this](const Event& event) { endDrag_(event); });
}

void SkillPanel::moveDrag_(double x, double y)
{
    // An event with NaN coordinates leaves the icon where it was, so a drag that ends without a
    // position is judged at the last known one.
    if (!drag_ || !dragIcon || !dragIcon->symbol || std::isnan(x) || std::isnan(y)) {
        return;
    }
    dragIcon->symbol->setPosition(x, y);
    // Moving beyond the distance on either axis is enough. Once shown, the icon stays visible even
    // if the finger comes back to the start.
    if (std::abs(x - drag_->startX) > DRAG_SHOW_DISTANCE || std::abs(y - drag_->startY) > DRAG_SHOW_DISTANCE) {
        dragIcon->symbol->show();
    }
}

void SkillPanel::endDrag_(const Event& event)
{
    if (!drag_) {
        stopDrag_();
        return;
    }
    // The icon is moved before the hit test, so the test uses the place where the finger was
    // lifted.
    moveDrag_(event.x, event.y);
    int hit = -1;
    for (int index = 0; index < SLOT_COUNT && dragIcon; ++index) {
        if (equips[index] && dragIcon->checkHit(*equips[index], true)) {
            // When the icon overlaps two slots, the one with the lower index wins.
            hit = index;
            break;
        }
    }
    // Copied because stopDrag_ clears drag_. The hit test has to come before that call as well,
    // since it needs the icon that the call removes.
    const Drag drag = *drag_;
    stopDrag_();
    drop_(drag, hit);
}

// Can be called with no drag running and repeatedly: a missing icon is skipped and drag_ is simply
// reset again.
void SkillPanel::stopDrag_()
{
    screenDrag_.release();
    if (dragIcon) {
        dragIcon->remove();
        dragIcon.reset();
    }
    drag_.reset();
}

void SkillPanel::drop_(const Drag& drag, int slotIndex)
{
    if (slotIndex >= 0) {
        // The level is the one read at the touch. A refused drop leaves the target slot and its
        // stored skill as they were.
        if (drag.level == 0) {
            alert("CANNOT_EQUIP_LEVEL_0_SKILL");
        } else {
            GameSound::play("equipSlotPut", gameStore);
            fillSlot_(slotIndex, drag.skill);
            // Both entries are written together because readSlot treats a slot with one of them
            // missing as empty.
            gameStore.save(GameStore::skillSlotKey(slotIndex + 1, "Type"), drag.skill.type);
            gameStore.save(GameStore::skillSlotKey(slotIndex + 1, "Key"), drag.skill.key);
            auto effect = std::make_shared<corvaneengine::Effect>("FxSkillActive");
            effect->appendTo(equips[slotIndex]);
        }
    } else {
        GameSound::play("equipSlotNotPut", gameStore);
    }
    // A slot's own icon that was not replaced above was dragged off it (or refused elsewhere).
    const auto touched = drag.touched.lock();
    // Dragging slot 1's icon onto slot 3 gives slot 3 a new icon and leaves the old one in slot 1,
    // which is then emptied, so the skill moves. Dropped on its own slot, the icon has already
    // been replaced and nothing matches. An icon from the list matches no slot.
    for (int index = 0; index < SLOT_COUNT && touched; ++index) {
        if (equipSkillButtons[index] == touched) {
            emptySlot_(index);
        }
    }
}

void SkillPanel::fillSlot_(int slotIndex, const Skill& skill)
{
    const auto& slot = equips[slotIndex];
    if (!slot || !slot->symbol) {
        return;
    }
    slot->active();
    slot->symbol->findText("CoolTime")->setContent("");
    // The old icon is removed before its pointer is overwritten; otherwise it would stay in the
    // slot beneath the new one.
    if (equipSkillButtons[slotIndex]) {
        equipSkillButtons[slotIndex]->remove();
    }
    equipSkillButtons[slotIndex] = createSkillButton(skill.type, skill.key, true);
    equipSkillButtons[slotIndex]->appendTo(slot);
}

void SkillPanel::emptySlot_(int slotIndex)
{
    if (equipSkillButtons[slotIndex]) {
        equipSkillButtons[slotIndex]->remove();
        equipSkillButtons[slotIndex].reset();
    }
    if (equips[slotIndex]) {
        equips[slotIndex]->inactive();
    }
    // Both entries are removed along with the icon, so the slot is also empty the next time a
    // panel reads it.
    gameStore.remove(GameStore::skillSlotKey(slotIndex + 1, "Type"));
    gameStore.remove(GameStore::skillSlotKey(slotIndex + 1, "Key"));
}

void SkillPanel::showInfo_(const Skill& skill, int level)
{
    if (skillInfoInit) {
        skillInfoInit->setContent("");
    }
    if (skillInfoPosition) {
        // Takes away the icon of the skill shown before, which would otherwise pile up under the
        // new one.
        skillInfoPosition->empty();
        auto icon = std::make_shared<Node>(iconName(skill.type, skill.key), ICON_SIZE, ICON_SIZE, 0, 0,
                                           Node::UNORDERED_Z_INDEX, false);
        icon->symbol->setScale(INFO_ICON_SCALE);
        icon->appendTo(skillInfoPosition);
    }
    // The four labels are assigned together in the constructor, so testing the first one covers
    // them all.
    if (!labelSkillInfoLv) {
        return;
    }
    // An unlearned skill shows what its first level does.
    const int shown = std::max(level, 1);
    const std::string stem = messageStem(skill);
    labelSkillInfoLv->setContent("Lv " + std::to_string(shown));
    labelSkillInfoName->setContent(CorvaneEngine::msg(stem + "_NAME"));
    // Divided by 2.0 to keep the half: level 3 gives 1.5, where integer division would give 1.
    labelSkillInfoDesc1->setContent(CorvaneEngine::msg(stem + "_DESCRIPTION_1", shown / 2.0));
    labelSkillInfoDesc2->setContent(CorvaneEngine::msg(stem + "_DESCRIPTION_2",
                                                       Marrowick::getSkillNumber(skill.type, skill.key, level),
                                                       Marrowick::getSkillCoolTime(skill.type, skill.key, level)));
}

// No level means that nothing can be bought, either because no skill is selected or because the
// selected one is locked.
void SkillPanel::showLevelUpPrice_(std::optional<int> level)
{
    if (!levelUpButton) {
        return;
    }
    const bool canRise = level && *level < rules::SkillLevels::MAX_LEVEL;
    if (canRise) {
        levelUpButton->active();
    } else {
        levelUpButton->inactive();
    }
    if (const auto holder = levelUpButton->innerSymbol ? levelUpButton->innerSymbol->find("LabelGold") : nullptr) {
        // The price is that of the next level, so a skill at level 4 shows the cost of level 5. At
        // the highest level, or without a selection, it reads 0.
        holder->findText("Gold")->setContent(canRise ? std::to_string(Marrowick::getGoldToSkillLevel(*level + 1))
                                                     : std::string("0"));
    } else {
        missing(std::string("\"Contents/") + LEVEL_UP_BUTTON + "/LabelGold\"");
    }
}

void SkillPanel::greyLockedSkills_()
{
    const auto& record = Marrowick::playerSkeletonData;
    const rules::SkillLevels levels = record ? record->skillLevels : rules::SkillLevels{};
    for (const auto& [type, keys] : skillButtonMap) {
        for (const auto& [key, button] : keys) {
            if (!button || !button->symbol) {
                continue;
            }
            // The lock is compared with the grey now shown and the symbol is changed only where
            // they differ, so this can be run again after each level-up. Slot icons are not in the
            // map and are left alone.
            const bool isLocked = levels.checkIsLocked(type, key);
            if (isLocked && !button->symbol->checkIsColorizing()) {
                button->symbol->multiplyColor(LOCKED_GREY, LOCKED_GREY, LOCKED_GREY);
            } else if (!isLocked && button->symbol->checkIsColorizing()) {
                button->symbol->removeColorize();
            }
        }
    }
}

void SkillPanel::writeListLevel_(const Skill& skill, int level)
{
    if (contentsSymbol) {
        contentsSymbol->findText("LabelSkillLv" + skill.type + std::to_string(skill.key))
            ->setContent("Lv " + std::to_string(level));
    }
}

void SkillPanel::levelUpSelected()
{
    // Covers a locked skill too, since touching one clears the selection.
    if (!selectedSkillType) {
        GameSound::play("negativeButton", gameStore);
        return;
    }
    // One request at a time: a second tap before the answer sends nothing.
    if (isLevelUpRunning_) {
        return;
    }
    // The skill is copied now because the player may select another before the answer comes; the
    // result must go to the one that was paid for.
    const Skill skill{*selectedSkillType, selectedSkillKey};
    const auto& record = Marrowick::playerSkeletonData;
    if (!record) {
        return;
    }
    const int level = levelOf(skill);
    if (level >= rules::SkillLevels::MAX_LEVEL) {
        return;
    }
    // Gold equal to the price is enough.
    if (record->gold < Marrowick::getGoldToSkillLevel(level + 1)) {
        alert("NOT_ENOUGH_GOLD");
        return;
    }

    // Set after the checks above, so their early returns cannot leave it on. It is cleared by
    // refuse or by onLevelUpAnswer_, and a new way out of the request must clear it too.
    isLevelUpRunning_ = true;
    const std::int64_t skeletonId = record->id;
    const nlohmann::json fields = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                                   {"secureKey", gameStore.get(GameStore::SECURE_KEY)},
                                   {"type", skill.type},
                                   {"key", skill.key}};
    // The figure may outlive the panel (the back key): held weakly, removed by the answer.
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    // Captures just the weak figure and not the panel, so the loading figure is removed even when
    // the panel has gone.
    const auto endLoading = [loading] {
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
    };
    const auto refuse = guard([this] {
        isLevelUpRunning_ = false;
        alert("UNKNOWN_ERROR");
    });
    const auto apply =
        guard([this, skill](const rules::SkeletonRecord& answered) { onLevelUpAnswer_(skill, answered); });
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + LEVEL_UP_PATH, "POST", fields,
        [endLoading, refuse] {
            endLoading();
            refuse();
        },
        // The record follows the answer even when the panel has gone meanwhile.
        [endLoading, refuse, apply, skeletonId](const std::string& text) {
            endLoading();
            // Exceptions are turned off: text that is not JSON gives a discarded value, which is
            // not an object and so ends in refuse.
            const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
            const auto& current = Marrowick::playerSkeletonData;
            // The answer and the current record must both carry the id the request was made for,
            // since the player's record may have changed while it was under way. The order
            // matters: contains comes before the lookup, and the null test before current->id.
            const bool isTheCallersRecord = answer.is_object() && answer.contains("id") &&
                                            answer["id"] == nlohmann::json(skeletonId) && current &&
                                            current->id == skeletonId;
            // The replacement is tried only after the id check has passed, so an answer for
            // another record changes nothing.
            if (!isTheCallersRecord || !Marrowick::replacePlayerSkeletonDataFromJson(answer)) {
                refuse();
                return;
            }
            apply(*Marrowick::playerSkeletonData);
        });
}

void SkillPanel::onLevelUpAnswer_(const Skill& skill, const rules::SkeletonRecord& record)
{
    isLevelUpRunning_ = false;
    GameSound::play("levelUpButton", gameStore);
    if (levelUpButton) {
        auto effect = std::make_shared<corvaneengine::Effect>("FxLevelUpButton");
        effect->appendTo(levelUpButton);
    }
    // The level comes from the answered record and is not counted up locally, so the page shows
    // what the server granted.
    const int level = rules::SkillLevels::clampLevel(record.skillLevels.get(skill.type, skill.key));
    writeListLevel_(skill, level);
    // The information and the button show the skill selected now; they follow the answer only
    // when that is still the skill it was bought for.
    if (selectedSkillType == skill.type && selectedSkillKey == skill.key) {
        showInfo_(skill, level);
        showLevelUpPrice_(level);
    }
    setGold(record.gold);
    greyLockedSkills_();
}

// The drag is stopped before the base class takes the panel away, because its icon and handlers on
// the screen would otherwise stay active. remove does the same for the other way out.
void SkillPanel::disappear()
{
    stopDrag_();
    MenuPanel::disappear();
}

void SkillPanel::remove()
{
    stopDrag_();
    MenuPanel::remove();
}
