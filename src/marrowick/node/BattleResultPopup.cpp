/*
 * Fills the result art from the player's record and the battle's figures, and turns a tap on OK
 * into the way back to the lobby. The constructor starts the sounds, has progressOf turn level and
 * experience into texts and gauge values, writes these into the art and wires the button. The tap
 * handler closes the popup through disappear(), which also ends the sound, and then constructs the
 * lobby and may open an alert over it.
 */
#include "marrowick/node/BattleResultPopup.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Text.hpp"

#include "Marrowick.hpp"

#include <algorithm>
#include <utility>

using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::Symbol;

namespace {

constexpr const char* LOG_COMPONENT = "BattleResultPopup";

// Logs a missing child by name and still returns the null, so callers test the result and the art
// error shows in the log.
std::shared_ptr<Symbol> findLogged(const Symbol& parent, const std::string& childName)
{
    auto child = parent.find(childName);
    if (!child) {
        corvaneengine::log::error(LOG_COMPONENT,
                                  "\"" + std::string(BattleResultPopup::SYMBOL) + "\" lacks \"" + childName + "\"");
    }
    return child;
}

// The text field sits one clip deeper, inside holder. A missing holder is logged and only this
// text is skipped.
void setHeldText(const Symbol& parent, const std::string& holder, const std::string& fieldName, const std::string& text)
{
    if (const auto child = findLogged(parent, holder)) {
        child->findText(fieldName)->setContent(text);
    }
}

} // namespace

BattleResultPopup::BattleResultPopup(std::int64_t rewardExp, bool isLevelUp, int killCount, std::int64_t rewardGold)
    : corvaneengine::Popup(SYMBOL, 0, 0, 640, 360, 99999)
{
    GameSound::play("openButton", gameStore);
    GameSound::play("UIPanelDown", gameStore);
    sound = std::make_shared<corvaneengine::Sound>("youDied");
    sound->setVolume(GameSound::soundVolume(gameStore));
    sound->play();

    // Without a record a default one is shown, and progressOf lifts its level to at least 1.
    const rules::SkeletonRecord record = Marrowick::playerSkeletonData.value_or(rules::SkeletonRecord{});
    const Progress progress = progressOf(record.level, record.exp);
    const auto contents = findLogged(*symbol, "McPopupContents");
    if (contents) {
        // The mark is looked up in both cases, so art without it is logged even after a level-up.
        if (const auto mark = findLogged(*contents, "McLevelUp"); mark && !isLevelUp) {
            mark->hide();
        }
        setHeldText(*contents, "LabelLv", "StatusLv", progress.levelText);
        contents->findText("LabelExp")->setContent(progress.expText);
        expGauge_ = std::make_shared<corvaneengine::GaugeBar>(findLogged(*contents, "BarExp"),
                                                              static_cast<double>(progress.gaugeMax));
        expGauge_->setValue(static_cast<double>(progress.gaugeValue));
        setHeldText(*contents, "LabelStatusExpPercent", "StatusExpPercent", progress.percentText);
        contents->findText("LabelGetExp")->setContent("+ " + std::to_string(rewardExp) + " exp");
        contents->findText("LabelKillEnemy")->setContent(std::to_string(killCount) + " kill");
        contents->findText("LabelGetGold")->setContent(std::to_string(rewardGold) + " gold");

        okButton_ = std::make_shared<corvaneengine::Button>(findLogged(*contents, "BtnPopupOk"));
        okButton_->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { tapOk_(); })));
    }
    // Comes after the texts, the gauge and the hidden mark, because it turns the art into cached
    // bitmaps.
    symbol->vectorOptimize();
}

// Worked example: level 3 with 350 exp has bounds 300 and 600, so span is 300 and within is 50.
// The percentage is (200 * 50 + 300) / 600 = 17 in integer division, where the exact share is
// 16.67. Experience outside the level gives an empty or a full gauge, while expText still shows
// the number as it was passed.
BattleResultPopup::Progress BattleResultPopup::progressOf(int level, std::int64_t exp)
{
    const int shownLevel = std::max(level, 1);
    const std::int64_t prev = Marrowick::getExpByLevel(shownLevel);
    const std::int64_t next = Marrowick::getExpByLevel(shownLevel + 1);
    const std::int64_t span = next - prev; // 100 x level: above 0
    const std::int64_t within = std::clamp<std::int64_t>(exp - prev, 0, span);
    Progress progress;
    progress.levelText = "Lv " + std::to_string(shownLevel);
    progress.expText = "EXP " + std::to_string(exp) + "/" + std::to_string(next);
    progress.gaugeValue = within;
    progress.gaugeMax = span;
    // Rounded to the nearest whole percent, halves up, in integers.
    progress.percentText = std::to_string((200 * within + span) / (2 * span)) + "%";
    return progress;
}

void BattleResultPopup::disappear()
{
    corvaneengine::Popup::disappear();
    GameSound::play("UIPanelUp", gameStore);
    if (sound) {
        sound->stop();
    }
}

void BattleResultPopup::tapOk_()
{
    // The button stays live while the popup plays out: one lobby, however many taps.
    if (isDisappearing) {
        return;
    }
    GameSound::play("positiveButton", gameStore);
    disappear();
    Battle::constructLobby();
    if (!CorvaneEngine::isLiteMode && gameStore.get(GameStore::IS_VIEWED_LITE_MODE_TUTORIAL) != true) {
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("PLEASE_TURN_ON_LITE_MODE"));
    }
    // Saved on every OK, whether or not the hint was shown.
    gameStore.save(GameStore::IS_VIEWED_LITE_MODE_TUTORIAL, true);
}
