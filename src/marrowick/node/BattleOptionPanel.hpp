#pragma once

#include "marrowick/GameStore.hpp"
#include "marrowick/node/OptionPage.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/UI.hpp"

#include <memory>
#include <string>

class Confirm;

// The battle's option panel, page 2 of "McOption": the account network's
// banner, the music and sound-effect volume sliders, and the give-up button,
// whose confirmed tap constructs the lobby (sending nothing) and then makes the
// panel disappear above it. The battle runs on behind it. The caller appends it.
class BattleOptionPanel : public corvaneengine::UI {
public:
    static constexpr const char* SYMBOL = "McOption";
    static constexpr int BATTLE_PAGE_FRAME = 2;
    static constexpr double KNOB_MIN_X = OptionPage::KNOB_MIN_X;
    static constexpr double KNOB_MAX_X = OptionPage::KNOB_MAX_X;
    static constexpr const char* BANNER_PATH = OptionPage::BANNER_PATH;

    BattleOptionPanel();

    // The base closing, then the close sounds, on every call.
    void disappear() override;
    // Also ends the sliders' handlers on the screen node and an open give-up question.
    void remove() override;

    static double knobXOf(double volume) { return OptionPage::knobXOf(volume); }
    static double volumeOf(double knobX) { return OptionPage::volumeOf(knobX); }
    static std::string bannerPlatform() { return OptionPage::bannerPlatform(); }

    corvaneengine::Store gameStore{GameStore::NAME};
    // Set once the give-up is confirmed: the battle's close leaves this panel to disappear by itself.
    bool isGivingUp = false;

private:
    void confirmGiveUp_();
    void giveUp_();

    std::shared_ptr<corvaneengine::Symbol> page_;
    std::shared_ptr<corvaneengine::Button> closeButton_;
    std::unique_ptr<OptionPage> options_;
    std::shared_ptr<corvaneengine::Button> giveUpButton_;
    std::weak_ptr<Confirm> confirm_;
};
