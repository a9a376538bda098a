#pragma once

#include "marrowick/GameStore.hpp"
#include "marrowick/node/OptionPage.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/UI.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The lobby's option panel, page 1 of "McOption": the account network's
// banner and the volume sliders (shared with the battle's page), then the
// buttons to the sub-accounts, the language choice, the account-network link
// (or, once linked, the player's page there), the event code, lite mode, a
// mail to the support address and a replay of the intro. The sub-account,
// language and link buttons make the panel disappear as they open theirs.
// The caller appends it; it is the lobby's open panel until it is removed.
class LobbyOptionPanel : public corvaneengine::UI {
public:
    static constexpr const char* SYMBOL = "McOption";
    static constexpr int LOBBY_PAGE_FRAME = 1;
    static constexpr double X = 640;
    static constexpr double Y = 390;
    static constexpr double Z_INDEX = 99999;
    static constexpr const char* EVENT_CODE_PATH = "/useEventCode";

    LobbyOptionPanel();
    ~LobbyOptionPanel() override;

    // The base closing, then "closeButton" and "UIPanelUp", on every call.
    void disappear() override;
    // The base removal, the garbage-collection hint; the lobby's open panel no longer.
    void remove() override;

    // The player's page on the account network, the user id encoded as one path segment;
    // empty when the network's address is no web address.
    static std::string profilePageUrl(const std::string& veluneUserId);
    // An answer of /useEventCode sent for skeleton sentFor: the alert it calls for, and a record
    // of that skeleton (still the signed-in one) replaces playerSkeletonData.
    static void applyEventCodeAnswer(const std::string& text, std::int64_t sentFor);

    corvaneengine::Store gameStore{GameStore::NAME};
    // True while an event code's request runs: the button does nothing meanwhile.
    bool isUsingCode = false;

private:
    // A button over the page's child name, stopped at its frame 1, its label showing text, its
    // art cached after the text is set; onTap runs on a tap while the panel lives.
    std::shared_ptr<corvaneengine::Button> makeButton_(const std::string& name, const std::string& text,
                                                       std::function<void()> onTap);
    void askEventCode_();
    void useEventCode_(const std::string& code);
    void switchLiteMode_();
    static void replayIntro_();
    static void openProfile_();
    void openSubAccount_();
    void openVeluneLogin_();
    void forgetAsOpenPanel_();

    std::shared_ptr<corvaneengine::Symbol> page_;
    std::unique_ptr<OptionPage> options_;
    std::vector<std::shared_ptr<corvaneengine::Button>> buttons_;
};
