#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/_Symbol/Event.hpp"
#include "corvaneengine/node/UI.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace corvaneengine {
class Button;
}

// The daily quest panel "McQuest": the three quest slots of Marrowick as
// three cards. A card whose target is reached offers its reward; its first
// tap claims it from the game server (/clearQuest), and a paid claim shows
// the reward popup and draws a new quest into the slot. A claim that fails
// leaves the card dead until the panel is opened again. The lobby's quest
// button makes one and appends it to the screen node; the back key closes
// it (Lobby::nowPanel) while it is open.
class QuestPanel : public corvaneengine::UI {
public:
    static constexpr const char* SYMBOL = "McQuest";
    static constexpr double X = 640;
    static constexpr double Y = 390;
    static constexpr double Z_INDEX = 99999;
    static constexpr const char* PATH = "/clearQuest";
    static constexpr const char* CLOSE_BUTTON = "BtnMenuClose";
    static constexpr const char* CLAIM_BUTTON = "BtnQuestStatus";
    // The card clip of slot 1 to 3 inside "Contents": "Quest" followed by the slot.
    static std::string cardName(int slot);

    // The "Image" frame of a type; 0 for a text outside the table (the frame is left as it is).
    static int imageFrame(std::string_view type);
    // The message keys of a card's title and description; the three status types share one title.
    static std::string titleKey(std::string_view type);
    static std::string descriptionKey(std::string_view type);
    // The reward popup's "Reward" frame for a reward in gold.
    static int rewardFrame(std::int64_t gold);

    QuestPanel();
    ~QuestPanel() override;

    // Fills the card questPanel (a node over "Quest<questIndex>") with a quest of type with
    // target amount and progress doneAmount, and makes its claim button anew: active with the
    // reward and a claim on its tap when the target is reached, else inactive with the progress.
    void initQuestPanel(const std::shared_ptr<corvaneengine::Node>& questPanel, int questIndex, const std::string& type,
                        int amount, int doneAmount);
    // The base closing, then "closeButton" and "UIPanelUp" (on the first call only).
    void disappear() override;
    // The base removal, then the garbage-collection hint; the lobby's open panel no longer.
    void remove() override;

    // The card node of slot 1 to 3, and its claim button as last made; null when the art lacks it.
    std::shared_ptr<corvaneengine::Node> card(int slot) const;
    std::shared_ptr<corvaneengine::Button> claimButton(int slot) const;

    corvaneengine::Store gameStore{GameStore::NAME};

private:
    struct Card {
        std::shared_ptr<corvaneengine::Node> node;
        std::shared_ptr<corvaneengine::Button> button;
        corvaneengine::EventHandler claimHandler;
    };

    void fillCard_(int slot);
    void claim_(int slot);
    void forgetAsOpenPanel_();

    std::array<Card, 3> cards_;
    std::shared_ptr<corvaneengine::Button> closeButton_;
};
