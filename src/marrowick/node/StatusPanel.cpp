/*
 * Builds the status page from the clips of the panel's contents, fills it from
 * Marrowick::playerSkeletonData and turns taps into server requests. Spending a point, buying a
 * level and renaming share one path: the tap handler tests its conditions, send_ posts, and
 * recordOf judges the answer. An accepted record replaces the shared one first; then the
 * bookkeeping that needs no panel runs, and last the page is redrawn from the new record. No new
 * level or price is worked out by adding to old figures here. The show methods read the shared
 * record without testing it, so they may run only once a record is present.
 */
#include "marrowick/node/StatusPanel.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/GameSound.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Confirm.hpp"
#include "marrowick/node/IdleSkeleton.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/Prompt.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Effect.hpp"
#include "corvaneengine/node/GaugeBar.hpp"
#include "corvaneengine/node/Popup.hpp"
#include "corvaneengine/node/UIButton.hpp"
#include "rules/Formulas.hpp"
#include "rules/SkeletonRecord.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using corvaneengine::CorvaneEngine;
using corvaneengine::Event;

namespace {

constexpr const char* LOG_COMPONENT = "StatusPanel";
constexpr const char* STATUS_LEVEL_UP_PATH = "/statusLevelUp";
constexpr const char* SKELETON_LEVEL_UP_PATH = "/skeletonLevelUp";
constexpr const char* CHANGE_NAME_PATH = "/changeName";
// The preview node doubles the figure's own 0.5, so it stands at scale 1.
constexpr double PREVIEW_SCALE = 2;

// Reports a clip the page should hold. The builders carry on after it, so one absent clip costs
// only its own part of the page; the member stays null and later code tests it before use.
void missing(const std::string& what)
{
    corvaneengine::log::error(LOG_COMPONENT, std::string("the status page lacks ") + what);
}

// A whole figure as the page shows it.
std::string whole(double value) { return std::to_string(static_cast<std::int64_t>(std::ceil(value))); }

// The answer as the caller's own skeleton record, or none: null, another record or anything
// malformed is a refusal.
std::optional<rules::SkeletonRecord> recordOf(const std::string& text)
{
    // With false as the third argument a syntax error yields a discarded value instead of an
    // exception, which would otherwise leave the request's answer handler.
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded()) {
        corvaneengine::log::warn(LOG_COMPONENT, "the answer is no JSON (" + std::to_string(text.size()) + " bytes)");
        return std::nullopt;
    }
    // A plain null is treated as an ordinary refusal and stays out of the log, unlike the
    // malformed answers around it.
    if (answer.is_null()) {
        return std::nullopt;
    }
    std::string fault;
    std::optional<rules::SkeletonRecord> record = rules::SkeletonRecord::parseStrict(answer, fault);
    if (!record) {
        corvaneengine::log::warn(LOG_COMPONENT, "the answer is no skeleton record: " + fault);
        return std::nullopt;
    }
    // The id is compared with the record held at the time of the answer, not at the time of
    // sending, so an answer that comes back when another skeleton, or none, is current cannot
    // overwrite it.
    const auto& current = Marrowick::playerSkeletonData;
    if (!current || record->id != current->id) {
        corvaneengine::log::warn(LOG_COMPONENT, "the answer holds the record of another skeleton");
        return std::nullopt;
    }
    return record;
}

void alertUnknownError() { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("UNKNOWN_ERROR")); }

} // namespace

int StatusPanel::ExpProgress::percent() const
{
    // A level without width would divide by zero below; it counts as 0 percent.
    if (span <= 0) {
        return 0;
    }
    // Halves up, in whole numbers: (200 x gained + span) / (2 x span) rounds gained / span x 100.
    return static_cast<int>((200 * gained + span) / (2 * span));
}

// Turns total experience into progress within the level. If the level starts at 100 and the next
// at 250, a total of 175 gives a span of 150 and a gain of 75, which percent() shows as 50.
StatusPanel::ExpProgress StatusPanel::expProgressOf(int level, std::int64_t exp)
{
    const std::int64_t start = Marrowick::getExpByLevel(level);
    // The floor of 0 also serves the clamp below, whose upper bound must not be less than its
    // lower one.
    const std::int64_t span = std::max<std::int64_t>(Marrowick::getExpByLevel(level + 1) - start, 0);
    // A record below its level's start (or beyond the next) shows an empty (or full) bar.
    return {span, std::clamp<std::int64_t>(exp - start, 0, span)};
}

// Fractions are rounded away from zero on both sides, because the sign is taken off before whole()
// rounds up: 2.1 shows as "(+3)" and -2.1 as "(-3)".
void StatusPanel::setPoint(corvaneengine::Text& text, double bonus)
{
    if (bonus == 0) {
        text.setContent("");
        return;
    }
    if (bonus > 0) {
        text.setContent("(+" + whole(bonus) + ")");
        text.setColor(BONUS_COLOR);
        return;
    }
    text.setContent("(-" + whole(-bonus) + ")");
    text.setColor(MALUS_COLOR);
}

StatusPanel::StatusPanel(std::function<void()> removeHandler_)
    : removeHandler(std::move(removeHandler_)),
      statusButtons_{{{ATTACK_TYPE, "ATT", "BtnStatusAtt", "LabelStatusAttPoint", "StatusAttPoint", {}, {}},
                      {DEFENCE_TYPE, "DEF", "BtnStatusDef", "LabelStatusDefPoint", "DefPoint", {}, {}},
                      {HP_TYPE, "HP", "BtnStatusHp", "LabelStatusHpPoint", "HpPoint", {}, {}}}}
{
    // Comes before the test of contents, so the tutorial alert appears and is marked as done even
    // when the page itself cannot be built.
    showTutorial_();
    // Without contents no button is made, so none of the tap handlers, some of which use contents
    // untested, can be reached.
    if (!contents) {
        return;
    }
    contents->stop(STATUS_PAGE);
    if (const auto holder = contents->find("LabelStatusLv")) {
        levelText_ = holder->findText("StatusLv");
    } else {
        missing("\"LabelStatusLv\"");
    }
    if (const auto holder = contents->find("LabelStatusName")) {
        nameText_ = holder->findText("StatusName");
    } else {
        missing("\"LabelStatusName\"");
    }
    expText_ = text_("StatusExp");
    pointText_ = text_("StatusPoint");
    if (const auto holder = contents->find("LabelStatusExpPercent")) {
        expPercentText_ = holder->findText("StatusExpPercent");
    } else {
        missing("\"LabelStatusExpPercent\"");
    }
    if (const auto bar = contents->find("BarStatusExp")) {
        expGauge_ = std::make_shared<corvaneengine::GaugeBar>(bar);
    } else {
        missing("\"BarStatusExp\"");
    }

    buildPreview_();
    buildRenameButton_();
    buildStatusButtons_();
    buildLevelUpButton_();

    // The buttons are already wired at this point. That is why each path from a tap to a request
    // tests the record or, for a rename, has passed such a test in an earlier step.
    if (!Marrowick::playerSkeletonData) {
        corvaneengine::log::error(LOG_COMPONENT, "opened without a signed-in skeleton");
        return;
    }
    showLevel_();
    showExp_();
    for (const StatusButton& status : statusButtons_) {
        showStatus_(status);
    }
    const rules::SkeletonRecord& record = *Marrowick::playerSkeletonData;
    const std::pair<const char*, const char*> bonuses[] = {
        {"StatusAttackAddPoint", "attack"}, {"StatusDefenceAddPoint", "defence"}, {"StatusHpAddPoint", "hp"}};
    // The bonuses depend on the worn skin and are written once here; no later step of this page
    // touches them.
    for (const auto& [field, stat] : bonuses) {
        if (const auto text = text_(field)) {
            setPoint(*text, Marrowick::getSkinAdditionalNumber(stat, record.skin, Marrowick::playerSkinItemDataSet));
        }
    }
    showPoint_();
    activateStatusButtons_();
    showLevelUpPrice_();
}

StatusPanel::~StatusPanel() = default;

// The handler is a member read after the base class has finished, so the panel object must still
// exist when MenuPanel::remove returns. An empty handler is skipped.
void StatusPanel::remove()
{
    MenuPanel::remove();
    if (removeHandler) {
        removeHandler();
    }
}

std::shared_ptr<corvaneengine::Text> StatusPanel::text_(const char* name) const
{
    // A missing field is logged by findText, and a detached one stands in.
    return contents ? contents->findText(name) : nullptr;
}

void StatusPanel::showTutorial_()
{
    // Anything but a stored true, such as a value never saved, counts as not yet shown.
    if (gameStore.get(GameStore::IS_DONE_TUTORIAL_STATUS) == true) {
        return;
    }
    corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("TUTORIAL_STATUS"));
    gameStore.save(GameStore::IS_DONE_TUTORIAL_STATUS, true);
}

void StatusPanel::buildPreview_()
{
    const auto position = contents->find("CharacterPosition");
    if (!position) {
        missing("\"CharacterPosition\"");
        return;
    }
    previewPosition_ = std::make_shared<corvaneengine::Node>(position);
    previewPosition_->symbol->setScale(PREVIEW_SCALE);
    // Stays empty when nobody is signed in, so the figure is still built, without a chosen skin.
    std::optional<rules::SkinSelection> skin;
    if (Marrowick::playerSkeletonData) {
        skin = Marrowick::playerSkeletonData->skin;
    }
    previewSkeleton = std::make_shared<IdleSkeleton>(0, 0, skin);
    previewSkeleton->appendTo(previewPosition_);
}

void StatusPanel::buildRenameButton_()
{
    const auto art = contents->find("BtnRename");
    if (!art) {
        missing("\"BtnRename\"");
        return;
    }
    renameButton_ = std::make_shared<corvaneengine::UIButton>(art);
    renameButton_->on("tap",
                      corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { askRename_(); })));
}

void StatusPanel::buildStatusButtons_()
{
    // The tap handler keeps a reference to the array's own element, hence the loop by reference.
    // The elements live in a fixed array inside the panel, so the reference holds as long as the
    // panel does, and guard keeps the handler from running after that.
    for (StatusButton& status : statusButtons_) {
        const auto art = contents->find(status.artName);
        if (!art) {
            missing(std::string("\"") + status.artName + "\"");
            continue;
        }
        status.button = std::make_shared<corvaneengine::UIButton>(art);
        if (const auto label = status.button->innerSymbol->find(status.labelName)) {
            status.levelText = label->findText(status.fieldName);
        } else {
            missing(std::string("\"") + status.artName + "/" + status.labelName + "\"");
        }
        status.button->on("tap", corvaneengine::makeFunc<void(const Event&)>(
                                     guard([this, &status](const Event&) { spendPoint_(status); })));
    }
}

void StatusPanel::buildLevelUpButton_()
{
    const auto art = contents->find("BtnStatusLevelUp");
    if (!art) {
        missing("\"BtnStatusLevelUp\"");
        return;
    }
    levelUpButton_ = std::make_shared<corvaneengine::UIButton>(art);
    if (const auto label = levelUpButton_->innerSymbol->find("LabelGold")) {
        levelUpPriceText_ = label->findText("Gold");
    } else {
        missing("\"BtnStatusLevelUp/LabelGold\"");
    }
    // This button is active whatever the gold; buyLevel_ compares the price at the tap and answers
    // with an alert. The status buttons differ, as they follow the points left.
    levelUpButton_->active();
    levelUpButton_->on("tap",
                       corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { buyLevel_(); })));
}

void StatusPanel::showLevel_()
{
    const rules::SkeletonRecord& record = *Marrowick::playerSkeletonData;
    if (levelText_) {
        levelText_->setContent("Lv " + std::to_string(record.level));
    }
    if (nameText_) {
        nameText_->setContent(record.name);
    }
}

// The text shows totals while the bar and the percentage show progress within the level. With
// level starts at 100 and 250 and a total of 175, the text reads "EXP 175/250", the bar stands at
// 75 of 150 and the percentage is 50%.
void StatusPanel::showExp_()
{
    const rules::SkeletonRecord& record = *Marrowick::playerSkeletonData;
    const ExpProgress progress = expProgressOf(record.level, record.exp);
    if (expText_) {
        expText_->setContent("EXP " + std::to_string(record.exp) + "/" +
                             std::to_string(Marrowick::getExpByLevel(record.level + 1)));
    }
    if (expGauge_) {
        expGauge_->maxValue = static_cast<double>(progress.span);
        expGauge_->setValue(static_cast<double>(progress.gained));
    }
    if (expPercentText_) {
        expPercentText_->setContent(std::to_string(progress.percent()) + "%");
    }
}

// Writes two places for one status: the derived figure on the page and the raw level on the
// button. Either may be absent without stopping the other.
void StatusPanel::showStatus_(const StatusButton& status)
{
    const rules::SkeletonRecord& record = *Marrowick::playerSkeletonData;
    // Held as a std::string so that the comparisons below match the text; comparing two const char
    // pointers would compare addresses.
    std::string type = status.type;
    if (type == ATTACK_TYPE) {
        if (const auto text = text_("StatusAttack")) {
            // Both ends of the range are rounded up, so 10.2 to 14.7 reads "11-15".
            text->setContent("ATTACK : " + whole(Marrowick::getMinDamageByAttackLevel(record.attackLevel)) + "-" +
                             whole(Marrowick::getMaxDamageByAttackLevel(record.attackLevel)));
        }
        if (status.levelText) {
            status.levelText->setContent(std::to_string(record.attackLevel));
        }
    } else if (type == DEFENCE_TYPE) {
        if (const auto text = text_("StatusDefence")) {
            text->setContent("DEFENCE : " + whole(Marrowick::getDefenceByDefenceLevel(record.defenceLevel)));
        }
        if (status.levelText) {
            status.levelText->setContent(std::to_string(record.defenceLevel));
        }
    } else {
        if (const auto text = text_("StatusHp")) {
            text->setContent("HP : " + whole(Marrowick::getHPByHPLevel(record.hpLevel)));
        }
        if (status.levelText) {
            status.levelText->setContent(std::to_string(record.hpLevel));
        }
    }
}

void StatusPanel::showPoint_()
{
    if (pointText_) {
        pointText_->setContent("POINT: " + std::to_string(Marrowick::playerSkeletonData->levelPoint));
    }
}

// Prices the next level with the same call that buyLevel_ uses for its test, so the figure shown
// is the figure compared.
void StatusPanel::showLevelUpPrice_()
{
    if (levelUpPriceText_) {
        levelUpPriceText_->setContent(
            std::to_string(Marrowick::getGoldToLevel(Marrowick::playerSkeletonData->level + 1)));
    }
}

// Must run again after each change of levelPoint: spending the last point turns all three buttons
// off, and a record with new points turns them back on.
void StatusPanel::activateStatusButtons_()
{
    const bool hasPoints = Marrowick::playerSkeletonData->levelPoint > 0;
    for (StatusButton& status : statusButtons_) {
        if (!status.button) {
            continue;
        }
        if (hasPoints) {
            status.button->active();
        } else {
            status.button->inactive();
        }
    }
}

// The shared request path. Callers test isRequesting_ before calling, since send_ itself does not
// refuse a second request. What must happen even if the panel has gone belongs in takeRecord,
// which therefore must not capture the panel; whatever touches the panel belongs in onPanel.
void StatusPanel::send_(const std::string& path, nlohmann::json fields, std::function<void()> takeRecord,
                        std::function<void()> onPanel)
{
    // Set before anything is sent, so a further tap finds the request running. Both answer
    // handlers clear it through ready.
    isRequesting_ = true;
    fields["skeletonId"] = gameStore.get(GameStore::SKELETON_ID);
    fields["secureKey"] = gameStore.get(GameStore::SECURE_KEY);
    // The figure outlives the panel should the back key close it meanwhile: held weakly.
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    // Left without guard on purpose of its captures: it holds only the weak pointer, so the
    // loading figure is taken away even when the panel went first.
    const auto endLoading = [loading] {
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
    };
    // These two reach into the panel, so they are wrapped and do nothing once it is gone.
    const auto ready = guard([this] { isRequesting_ = false; });
    const auto show = guard(std::move(onPanel));
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + path, "POST", fields,
        [endLoading, ready] {
            // The figure and the flag are cleared before the alert, so the page accepts taps again
            // after a failure. The record stays as it was.
            endLoading();
            ready();
            alertUnknownError();
        },
        [endLoading, ready, show, takeRecord = std::move(takeRecord)](const std::string& text) {
            endLoading();
            ready();
            // An answer that arrived can still be a refusal; it then ends like a failed request,
            // with the old record kept and the page not redrawn.
            std::optional<rules::SkeletonRecord> record = recordOf(text);
            if (!record) {
                alertUnknownError();
                return;
            }
            // Replaced before the callbacks run, because both read the new values from
            // playerSkeletonData. Any reference into the old record shows the new contents from
            // here on.
            Marrowick::playerSkeletonData = std::move(*record);
            // rename_ passes an empty function, which would throw if called.
            if (takeRecord) {
                takeRecord();
            }
            show();
        });
}

void StatusPanel::spendPoint_(StatusButton& status)
{
    if (isRequesting_ || !Marrowick::playerSkeletonData || Marrowick::playerSkeletonData->levelPoint <= 0) {
        return;
    }
    // Copied into strings for the first callback, which may run after the panel and its status
    // entry are gone. The second callback may hold the entry by reference because it runs only
    // while the panel is there.
    const std::string goalType = status.goalType;
    const std::string type = status.type;
    send_(
        STATUS_LEVEL_UP_PATH, {{"type", type}},
        [goalType, type] {
            const rules::SkeletonRecord& record = *Marrowick::playerSkeletonData;
            // The quest counts the single purchase, while the achievement gets the level reached:
            // an attack level going from 4 to 5 reports 1 to the "ATT" quest and 5 to the "ATT"
            // achievement.
            Marrowick::increaseQuestAmount(goalType, 1);
            const int level = type == ATTACK_TYPE    ? record.attackLevel
                              : type == DEFENCE_TYPE ? record.defenceLevel
                                                     : record.hpLevel;
            Marrowick::unlockAchievement(goalType, level);
        },
        [this, &status] { onPointSpent_(status); });
}

void StatusPanel::onPointSpent_(StatusButton& status)
{
    GameSound::play("levelUpButton", gameStore);
    if (status.button) {
        std::make_shared<corvaneengine::Effect>("FxStatusUpButton")->appendTo(status.button);
    }
    // Only the status that was bought is redrawn, but the points are shared, so the count and all
    // three buttons are refreshed as well.
    showStatus_(status);
    showPoint_();
    activateStatusButtons_();
}

void StatusPanel::buyLevel_()
{
    if (isRequesting_ || !Marrowick::playerSkeletonData) {
        return;
    }
    const rules::SkeletonRecord& record = *Marrowick::playerSkeletonData;
    // Gold equal to the price is enough. This test only spares a request; the gold is not reduced
    // here but arrives with the answer's record.
    if (record.gold < Marrowick::getGoldToLevel(record.level + 1)) {
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("NOT_ENOUGH_GOLD"));
        return;
    }
    send_(
        SKELETON_LEVEL_UP_PATH, nlohmann::json::object(),
        [] {
            const rules::SkeletonRecord& bought = *Marrowick::playerSkeletonData;
            Marrowick::increaseQuestAmount("LEVEL", 1);
            Marrowick::unlockAchievement("LEVEL", bought.level);
            Marrowick::update3rdPartyLeaderboardScore(bought.level);
        },
        [this] { onLevelBought_(); });
}

// A new level moves the experience span, the points, the gold and the next price at once, so all
// of them are redrawn from the answer's record. contents needs no test, since this is reached only
// through a button found in it.
void StatusPanel::onLevelBought_()
{
    GameSound::play("levelUpButton", gameStore);
    if (levelUpButton_) {
        std::make_shared<corvaneengine::Effect>("FxLevelUpButton")->appendTo(levelUpButton_);
    }
    showLevel_();
    if (const auto bar = contents->find("BarStatusExp")) {
        expGauge_ = std::make_shared<corvaneengine::GaugeBar>(bar);
    }
    showExp_();
    showPoint_();
    activateStatusButtons_();
    setGold(Marrowick::playerSkeletonData->gold);
    showLevelUpPrice_();
}

// First step of a chain of popups: confirm, check the crystals, ask for the name, send. Each step
// is guarded, so closing the panel between two popups ends the chain.
void StatusPanel::askRename_()
{
    if (isRequesting_) {
        return;
    }
    corvaneengine::Popup::create<Confirm>(
        CorvaneEngine::msg("REALLY_CHANGE_NAME"), guard([this] {
            // Tested inside the callback, when the player confirms, because the record may have
            // changed while the popup stood open.
            if (!Marrowick::playerSkeletonData) {
                return;
            }
            // Too few crystals lead to a second question that offers the cash shop; the rename
            // ends there and has to be started again.
            if (Marrowick::playerSkeletonData->crystal < rules::Formulas::RENAME_CRYSTAL) {
                corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("NOT_ENOUGH_CRYSTAL"),
                                                      guard([this] { openCashShop(); }));
                return;
            }
            askName_();
        }));
}

void StatusPanel::askName_()
{
    corvaneengine::Popup::create<Prompt>(CorvaneEngine::msg("ENTER_SKELETON_NAME"),
                                         guard([this](const std::string& name) { rename_(name); }));
}

void StatusPanel::rename_(const std::string& name)
{
    // Tested again because the flag was last read before the popups opened, and another request
    // may have begun since.
    if (isRequesting_) {
        return;
    }
    // The name is sent as entered and judged by the server. There is no quest or achievement to
    // count, so the first callback is empty.
    send_(CHANGE_NAME_PATH, {{"name", name}}, {}, [this] {
        // The new lobby shows the new name; the old one, closed, no longer hears the remove handler.
        corvaneengine::Scene::create<Lobby>();
        disappear();
    });
}
