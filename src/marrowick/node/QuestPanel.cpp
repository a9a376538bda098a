/*
 * Shows one card per quest slot and collects the gold of finished quests from the server.
 * fillCard_ reads a slot's quest and initQuestPanel writes it into the card, arming the claim
 * button when the target is reached. A tap runs claim_, which disarms the card, sends the request
 * and, on a valid answer, replaces the player's record, shows the reward, draws the slot's quest
 * again and refills the card. A card's claimHandler is the state the steps share: while it is
 * empty, claim_ does nothing.
 */
#include "marrowick/node/QuestPanel.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/GameDialog.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/RewardPopup.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"
#include "rules/Quests.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <utility>

namespace {

using corvaneengine::CorvaneEngine;

constexpr const char* LOG_COMPONENT = "QuestPanel";
// Bitmap-cache sizes of the panel and its close button (the sizes change nothing but the request).
constexpr double PANEL_WIDTH = 1000;
constexpr double PANEL_HEIGHT = 600;
constexpr double CLOSE_SIZE = 128;
constexpr int GOLD_ICON_FRAME = 1;
// Rewards from this much gold on show the larger heap of coins.
constexpr std::int64_t LARGE_GOLD = 5000;

// Missing art is logged and skipped throughout, so one absent child does not stop the rest of the
// panel from being built.
void missing(const std::string& what)
{
    corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + QuestPanel::SYMBOL + "\" lacks " + what);
}

// Writes a text that sits one level down, in a named holder clip; a missing holder and a missing
// field give the same log line.
void setHeldText(const corvaneengine::Symbol& parent, const std::string& holder, const std::string& field,
                 const std::string& content)
{
    const auto child = parent.find(holder);
    const auto label = child ? child->findText(field) : nullptr;
    if (!label) {
        missing("\"" + holder + "/" + field + "\"");
        return;
    }
    label->setContent(content);
}

void setText(const corvaneengine::Symbol& parent, const std::string& field, const std::string& content)
{
    if (const auto label = parent.findText(field)) {
        label->setContent(content);
    } else {
        missing("\"" + field + "\"");
    }
}

// The Marrowick statics of one slot.
void alertUnknownError() { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("UNKNOWN_ERROR")); }

// The popup's OK: the reward raised the measure of the gold achievements.
void claimGoldSteps()
{
    // Runs when the popup's OK is pressed, so the record may be gone by then, and the total is the
    // one held at that moment rather than when the popup opened.
    if (Marrowick::playerSkeletonData) {
        Marrowick::unlockAchievement("GOLD", Marrowick::playerSkeletonData->totalGoldAmount);
    }
}

// The answer to a claim as the record it must be: the claiming skeleton's whole record; none for
// anything else, a refusal included.
std::optional<rules::SkeletonRecord> paidRecord(const std::string& text, std::int64_t skeletonId)
{
    try {
        const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
        // Malformed text arrives as a discarded value because parsing does not throw here. That
        // and a JSON null end without a log line of their own; the caller shows the same alert for
        // each empty result.
        if (answer.is_discarded() || answer.is_null()) {
            return std::nullopt;
        }
        std::string fault;
        auto record = rules::SkeletonRecord::parseStrict(answer, fault);
        if (!record) {
            corvaneengine::log::warn(LOG_COMPONENT, "claim answer is no skeleton record: " + fault);
            return std::nullopt;
        }
        // The caller puts this record in place of the player's, so one with another id must not
        // get through.
        if (record->id != skeletonId) {
            corvaneengine::log::warn(LOG_COMPONENT, "claim answer is another skeleton's record");
            return std::nullopt;
        }
        return record;
    } catch (const std::exception& e) {
        // An exception must not leave the answer handler: it becomes an empty result, which the
        // caller treats like any other unusable answer.
        corvaneengine::log::error(LOG_COMPONENT, std::string("claim answer not read: ") + e.what());
        return std::nullopt;
    }
}

} // namespace

// Slots count from 1, so slot 2 is "Quest2", while its entry in cards_ is at index 1.
std::string QuestPanel::cardName(int slot) { return "Quest" + std::to_string(slot); }

// Finds the picture frame by exact, case-sensitive match. 0 stands for an unlisted type, and
// initQuestPanel then leaves the picture on the frame it is on.
int QuestPanel::imageFrame(std::string_view type)
{
    static constexpr std::pair<std::string_view, int> FRAMES[] = {
        {"GOLD", 1}, {"ONE_GAME_GOLD", 2}, {"DEATH", 3}, {"LEVEL", 5}, {"ATT", 6}, {"DEF", 7}, {"HP", 8}, {"KILL", 9},
    };
    for (const auto& [name, frame] : FRAMES) {
        if (name == type) {
            return frame;
        }
    }
    return 0;
}

std::string QuestPanel::titleKey(std::string_view type)
{
    // The three status types share one title but keep separate descriptions: "ATT" gives
    // "QUEST_STATUS_NAME" here and "QUEST_ATT_DESCRIPTION" in descriptionKey, while "KILL" gives
    // "QUEST_KILL_NAME".
    if (type == "ATT" || type == "DEF" || type == "HP") {
        return "QUEST_STATUS_NAME";
    }
    return "QUEST_" + std::string(type) + "_NAME";
}

std::string QuestPanel::descriptionKey(std::string_view type) { return "QUEST_" + std::string(type) + "_DESCRIPTION"; }

int QuestPanel::rewardFrame(std::int64_t gold)
{
    // The limit itself belongs to the large heap: 4999 shows the small one, 5000 the large one.
    return gold < LARGE_GOLD ? RewardPopup::SMALL_GOLD_FRAME : RewardPopup::LARGE_GOLD_FRAME;
}

QuestPanel::QuestPanel() : corvaneengine::UI(SYMBOL, PANEL_WIDTH, PANEL_HEIGHT, X, Y, Z_INDEX)
{
    GameDialog::playOpenSounds(gameStore);
    using corvaneengine::Event;
    if (const auto art = symbol->find(CLOSE_BUTTON)) {
        closeButton_ = std::make_shared<corvaneengine::Button>(art, CLOSE_SIZE, CLOSE_SIZE);
        closeButton_->on("tap",
                         corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { disappear(); })));
    } else {
        missing(std::string("\"") + CLOSE_BUTTON + "\"");
    }
    const auto contents = symbol->find("Contents");
    if (!contents) {
        missing("\"Contents\"");
    }
    for (int slot = 1; slot <= rules::Quests::SLOT_COUNT; ++slot) {
        const auto art = contents ? contents->find(cardName(slot)) : nullptr;
        if (!art) {
            missing("\"Contents/" + cardName(slot) + "\"");
            // The slot keeps a null node; card then returns null for it, and the remaining slots
            // are still filled.
            continue;
        }
        cards_[static_cast<std::size_t>(slot - 1)].node = std::make_shared<corvaneengine::Node>(art);
        fillCard_(slot);
    }
    // This is a raw pointer, so remove and the destructor both have to give it up.
    Lobby::nowPanel = this;
}

QuestPanel::~QuestPanel() { forgetAsOpenPanel_(); }

std::shared_ptr<corvaneengine::Node> QuestPanel::card(int slot) const
{
    // A slot outside 1..SLOT_COUNT gives null instead of reaching past the array.
    return slot >= 1 && slot <= rules::Quests::SLOT_COUNT ? cards_[static_cast<std::size_t>(slot - 1)].node : nullptr;
}

std::shared_ptr<corvaneengine::Button> QuestPanel::claimButton(int slot) const
{
    return slot >= 1 && slot <= rules::Quests::SLOT_COUNT ? cards_[static_cast<std::size_t>(slot - 1)].button : nullptr;
}

void QuestPanel::fillCard_(int slot)
{
    // The quest is read afresh on each call, so after a slot changes it is enough to call this
    // again.
    const Marrowick::QuestSlot quest = Marrowick::questSlot(slot);
    initQuestPanel(card(slot), slot, quest.type, quest.amount, quest.doneAmount);
}

void QuestPanel::initQuestPanel(const std::shared_ptr<corvaneengine::Node>& questPanel, int questIndex,
                                const std::string& type, int amount, int doneAmount)
{
    // A null node is an expected case, since fillCard_ passes on what card returns for a slot
    // without art.
    if (!questPanel || !questPanel->symbol || questIndex < 1 || questIndex > rules::Quests::SLOT_COUNT) {
        return;
    }
    Card& slotCard = cards_[static_cast<std::size_t>(questIndex - 1)];
    const corvaneengine::Symbol& art = *questPanel->symbol;
    setText(art, "QuestTitle", CorvaneEngine::msg(titleKey(type)));
    setText(art, "QusetDesc", CorvaneEngine::msg(descriptionKey(type), amount));
    if (const auto image = art.find("Image")) {
        if (const int frame = imageFrame(type); frame > 0) {
            image->stop(frame);
        }
    } else {
        missing("\"" + cardName(questIndex) + "/Image\"");
    }

    // The previous button's claim, if it was never tapped, must not outlive it.
    if (slotCard.button && slotCard.claimHandler) {
        slotCard.button->off("tap", slotCard.claimHandler);
    }
    // Cleared before the button art is looked up, so a card that turns out to lack it ends with
    // neither button nor handler.
    slotCard.claimHandler = {};
    slotCard.button = nullptr;
    const auto buttonArt = art.find(CLAIM_BUTTON);
    if (!buttonArt) {
        missing("\"" + cardName(questIndex) + "/" + CLAIM_BUTTON + "\"");
        return;
    }
    // A refill wraps the same art in a new Button, which is why the old one's handler had to be
    // taken off first.
    slotCard.button = std::make_shared<corvaneengine::Button>(buttonArt);
    if (const auto icon = buttonArt->find("McCostumeIconMoney")) {
        icon->stop(GOLD_ICON_FRAME);
    }
    // Reaching or passing the target counts: with a target of 10, 10 or 12 done can be claimed,
    // while 9 shows "9 / 10".
    if (amount <= doneAmount) {
        slotCard.button->active();
        setHeldText(*buttonArt, "LabelFinished", "StatusLevelUp", CorvaneEngine::msg("QUEST_DONE_BUTTON"));
        setHeldText(*buttonArt, "LabelReward", "Gold", std::to_string(Marrowick::getQuestRewardGold(type, amount)));
        // The handler is kept because off needs it again. It captures the slot number alone;
        // claim_ reads the quest at the time of the tap.
        slotCard.claimHandler = corvaneengine::makeFunc<void(const corvaneengine::Event&)>(
            guard([this, questIndex](const corvaneengine::Event&) { claim_(questIndex); }));
        slotCard.button->on("tap", slotCard.claimHandler);
    } else {
        // No handler is attached here, so an unfinished quest cannot start a claim.
        slotCard.button->inactive();
        setHeldText(*buttonArt, "LabelQuestStatus", "QuestStatus",
                    std::to_string(doneAmount) + " / " + std::to_string(amount));
    }
}

// Claims a slot's reward in two halves: this call takes the claim off the card and sends the
// request, and the answer handler applies the payment later, from copies taken now.
void QuestPanel::claim_(int slot)
{
    Card& slotCard = cards_[static_cast<std::size_t>(slot - 1)];
    // Gone before anything else: a second tap claims nothing, and after a failure the card stays
    // dead until the panel is opened again.
    if (!slotCard.claimHandler) {
        return;
    }
    if (slotCard.button) {
        slotCard.button->off("tap", slotCard.claimHandler);
    }
    // Emptied after off, which still needs the handler to find what to remove.
    slotCard.claimHandler = {};
    if (!Marrowick::playerSkeletonData) {
        return;
    }

    // What the answer applies to: the quest as it was claimed, for the skeleton that claimed it.
    const Marrowick::QuestSlot quest = Marrowick::questSlot(slot);
    // Copied because the slot may hold another quest when the answer comes; the handler compares
    // against these values.
    const std::string type = quest.type;
    const int amount = quest.amount;
    const std::int64_t skeletonId = Marrowick::playerSkeletonData->id;
    const std::int64_t rewardGold = Marrowick::getQuestRewardGold(type, amount);
    const std::string title = CorvaneEngine::msg(titleKey(type));

    // The answer may come after the figure or the panel went: both held weakly. The payment
    // is applied even when the panel was closed meanwhile, so that a paid quest is never
    // left claimable; only the card's refill needs the panel.
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    // shared_from_this requires that a shared pointer owns the panel, as it does once the panel
    // has been made and a tap can reach it.
    const std::weak_ptr<QuestPanel> panel = std::static_pointer_cast<QuestPanel>(shared_from_this());
    // Both outcomes call this first, so the loading figure is gone before an alert or the reward
    // appears. If the figure no longer exists, nothing happens.
    const auto dropLoading = [loading] {
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
    };
    const nlohmann::json params = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                                   {"secureKey", gameStore.get(GameStore::SECURE_KEY)},
                                   {"rewardGold", rewardGold}};
    // The first handler takes a failed request, the second the answer text; neither is guarded by
    // the panel, so both run even when it is gone.
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + PATH, "POST", params,
        [dropLoading] {
            dropLoading();
            alertUnknownError();
        },
        [dropLoading, panel, slot, type, amount, skeletonId, rewardGold, title](const std::string& text) {
            dropLoading();
            auto record = paidRecord(text, skeletonId);
            if (!record) {
                alertUnknownError();
                return;
            }
            if (!Marrowick::playerSkeletonData || Marrowick::playerSkeletonData->id != skeletonId) {
                // Paid to a skeleton no longer shown; its quests are not these.
                return;
            }
            // Replaces the whole record before the popup opens, so claimGoldSteps finds the new
            // gold total when OK is pressed.
            Marrowick::playerSkeletonData = std::move(*record);
            RewardPopup::show(rewardFrame(rewardGold), title,
                              CorvaneEngine::msg("QUEST_REWARD_DESCRIPTION", rewardGold), claimGoldSteps);
            const Marrowick::QuestSlot now = Marrowick::questSlot(slot);
            // Example: if a "KILL" quest for 50 was claimed and the slot now holds "LEVEL" for 10,
            // the new quest stays and no other is drawn. Progress is not compared, since it may
            // have grown while the request ran.
            if (now.type != type || now.amount != amount) {
                corvaneengine::log::warn(LOG_COMPONENT, "quest slot " + std::to_string(slot) +
                                                            " changed while its claim ran; it is kept");
                return;
            }
            // Comes before the refill, because fillCard_ shows whatever the slot holds when it is
            // called.
            Marrowick::drawQuest(slot);
            // A panel that is still owned but has no symbol is left alone too, as there is no art
            // to write to.
            if (const auto open = panel.lock(); open && open->symbol) {
                open->fillCard_(slot);
            }
        });
}

void QuestPanel::disappear()
{
    // Read before the base call, after which a first closing could no longer be told from a
    // repeated one.
    const bool wasDisappearing = isDisappearing;
    corvaneengine::UI::disappear();
    // The back key and the close button may both reach a closing panel: one set of sounds.
    if (!wasDisappearing) {
        GameDialog::playCloseSounds(gameStore);
    }
}

void QuestPanel::remove()
{
    corvaneengine::UI::remove();
    CorvaneEngine::forceGarbageCollection();
    // The destructor repeats this call, which covers a panel that goes without remove; a second
    // run finds nothing left to clear.
    forgetAsOpenPanel_();
}

void QuestPanel::forgetAsOpenPanel_()
{
    // A panel opened since is the open one now.
    if (Lobby::nowPanel == this) {
        Lobby::nowPanel = nullptr;
    }
}
