#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Sound.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/_Symbol/Event.hpp"
#include "corvaneengine/node/UI.hpp"
#include "corvaneengine/node/UIButton.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Skeleton;

// The hub between battles: the lobby music, the player's skeleton and the
// mercenaries (kept in Marrowick across scenes), the info label with level
// and name, and twelve buttons to the panels, the news and community pages
// and the battle. Each lobby checks for news, sends the store's purchases paid
// but never credited (phones) and shows the review and account-link reminders
// by launch count. The first lobby of the run installs
// the back key for the rest of the run. Make it with Scene::create<Lobby>();
// the caller has put the signed-in skeleton's records into Marrowick.
class Lobby : public corvaneengine::Scene {
public:
    // The lobby's ordinary buttons.
    static constexpr double UI_Z_INDEX = 9998;
    // The four growth buttons, above the growth panels so that they switch them.
    static constexpr double GROWTH_BUTTON_Z_INDEX = 99998;
    static constexpr double PLAYER_X = 640.35;
    static constexpr double PLAYER_Y = 470.05;
    static constexpr double PLAYER_Z_INDEX = 33;
    static constexpr double INFO_X = 640.35;
    static constexpr double INFO_Y = 320.05;
    static constexpr double INFO_Z_INDEX = 99;
    // The info label shows this long after the lobby opens, in seconds.
    static constexpr double INFO_DELAY_SECONDS = 0.5;
    // Where each button stands on the stage; its art is centred on its origin.
    struct ButtonSpot {
        const char* linkageName;
        double x;
        double y;
    };
    static constexpr std::array<ButtonSpot, 12> BUTTON_SPOTS = {{
        {"BtnLobbyRank", 59.8, 57.2},
        {"BtnLobbyQuest", 159.8, 57.2},
        {"BtnLobbyCashShop", 259.8, 57.2},
        {"BtnLobbyStatus", 74, 200},
        {"BtnLobbyCostume", 74, 318},
        {"BtnLobbyRevival", 1090, 642},
        {"BtnLobbySkill", 74, 436},
        {"BtnLobbyMember", 74, 554},
        {"BtnLobbyOption", 1220.2, 57.2},
        {"BtnLobbyNews", 1020.2, 57.2},
        {"BtnLobbyCommunity", 1120.2, 57.2},
        {"BtnLobbyPvP", 880, 646},
    }};
    // The launch counts at which the review and the account-link reminders show.
    static constexpr int REVIEW_REMINDER_LAUNCH_COUNT = 4;
    static constexpr int LINK_REMINDER_LAUNCH_COUNT = 7;

    // The lobby music ("lobby", looping) while a lobby is open; null between a lobby's close and
    // the next lobby.
    static inline std::shared_ptr<corvaneengine::Sound> bgm;
    // The one open lobby panel, or null: a panel sets it to itself when built and back to null
    // in its remove (and its destructor, should it go without one). Not owning. The back key
    // makes it disappear.
    static inline corvaneengine::UI* nowPanel = nullptr;

    Lobby();

    // Stops the music and removes the info label and the twelve buttons; the player's and the
    // mercenaries' nodes stay on the screen, and nowPanel is left as it is.
    void close() override;

    // The statics as before the first lobby of a run, the back key's handler let go (tests).
    static void init();

    // Writes "Lv " + level and the name of the signed-in record into the info label.
    void showPlayerInfo();

    corvaneengine::Store gameStore{GameStore::NAME};
    // The player's figure: Marrowick::playerSkeleton.
    std::shared_ptr<Skeleton> skeleton;
    // The info label over "McPlayerInfo".
    std::shared_ptr<corvaneengine::Node> skeletonInfo;
    std::shared_ptr<corvaneengine::UIButton> rankButton;
    std::shared_ptr<corvaneengine::UIButton> questButton;
    std::shared_ptr<corvaneengine::UIButton> cashShopButton;
    std::shared_ptr<corvaneengine::UIButton> statusButton;
    std::shared_ptr<corvaneengine::UIButton> costumeButton;
    std::shared_ptr<corvaneengine::UIButton> revivalButton;
    std::shared_ptr<corvaneengine::UIButton> skillButton;
    std::shared_ptr<corvaneengine::UIButton> memberButton;
    std::shared_ptr<corvaneengine::UIButton> optionButton;
    std::shared_ptr<corvaneengine::UIButton> newsButton;
    std::shared_ptr<corvaneengine::UIButton> communityButton;
    std::shared_ptr<corvaneengine::UIButton> pvpButton;

    // The account network's news and community pages.
    static std::string newsPageUrl();
    static std::string communityPageUrl();

private:
    void showFigures_();
    void makeButtons_();
    // The twelve buttons in the order they are made.
    std::vector<std::shared_ptr<corvaneengine::UIButton>> buttons_() const;
    // A button over the linkage name's art at zIndex, its art cached; onTap (may be empty) runs
    // on a tap while the lobby is open. Appended by the caller, once its art is set up.
    std::shared_ptr<corvaneengine::UIButton> makeButton_(const std::string& linkageName, double zIndex,
                                                         std::function<void()> onTap);
    void checkNews_();
    void openNews_();
    void showReminders_();
    static void installBackKey_();
    static void onBackKey_(const corvaneengine::Event& event);

    // The back key's handler on the screen node, installed by the first lobby of the run.
    static inline corvaneengine::EventHandler backKeyHandler_;
};
