#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/GaugeBar.hpp"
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
    // A knob's x in the page's coordinates at volume 0 and at volume 1.
    static constexpr double KNOB_MIN_X = 259.8;
    static constexpr double KNOB_MAX_X = 534.8;
    // The banner picture's size.
    static constexpr double BANNER_WIDTH = 640;
    static constexpr double BANNER_HEIGHT = 360;
    static constexpr const char* BANNER_PATH = "/api/banner";

    BattleOptionPanel();

    // The base closing, then the close sounds, on every call.
    void disappear() override;
    // Also ends the sliders' handlers on the screen node and an open give-up question.
    void remove() override;

    // The knob's x for a volume, and the volume of a knob's x (held within 0..1).
    static double knobXOf(double volume);
    static double volumeOf(double knobX);
    // The banner request's platform field for this device: "ios", "android" or "steam".
    static std::string bannerPlatform();

    corvaneengine::Store gameStore{GameStore::NAME};
    // Set once the give-up is confirmed: the battle's close leaves this panel to disappear by itself.
    bool isGivingUp = false;

private:
    // One volume slider: a knob dragged along the gauge, saving the volume as it moves.
    struct Slider {
        std::shared_ptr<corvaneengine::Button> knob;
        std::shared_ptr<corvaneengine::GaugeBar> gauge;
        const char* storeKey = "";
        bool isMusic = false;
        double startKnobX = 0;
        double startTouchX = 0;
        corvaneengine::EventHandler touchMove;
        corvaneengine::EventHandler touchEnd;
    };

    void requestBanner_();
    void showBanner_(const std::string& answerText);
    void buildSlider_(Slider& slider, const char* knobName, const char* gaugeName, const char* storeKey, bool isMusic);
    void startDrag_(Slider& slider, double touchX);
    void drag_(Slider& slider, double touchX);
    void endDrag_(Slider& slider);
    void confirmGiveUp_();
    void giveUp_();

    std::shared_ptr<corvaneengine::Symbol> page_;
    std::shared_ptr<corvaneengine::Button> closeButton_;
    std::shared_ptr<corvaneengine::Node> bannerSlot_;
    std::shared_ptr<corvaneengine::Button> giveUpButton_;
    Slider bgmSlider_;
    Slider sfxSlider_;
    std::weak_ptr<Confirm> confirm_;
};
