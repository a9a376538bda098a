#pragma once

#include "corvaneengine/Node.hpp"
#include "corvaneengine/ScreenDrag.hpp"
#include "corvaneengine/Sound.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/GaugeBar.hpp"

#include <functional>
#include <memory>
#include <string>

// What the lobby's and the battle's option pages of "McOption" share: the
// account network's banner in "McOptionBanner"/"BannerSlot" and the music and
// sound-effect sliders. Each move of a knob saves its volume at once; the
// music knob also sets the volume of the music its page names, when one
// plays. Owned by its panel, whose life ends every handler it registers.
class OptionPage {
public:
    // A knob's x in the page's coordinates at volume 0 and at volume 1.
    static constexpr double KNOB_MIN_X = 259.8;
    static constexpr double KNOB_MAX_X = 534.8;
    // The banner picture's size.
    static constexpr double BANNER_WIDTH = 640;
    static constexpr double BANNER_HEIGHT = 360;
    static constexpr const char* BANNER_PATH = "/api/banner";

    // The music a page's knob follows, or null while none plays.
    using MusicOf = std::function<std::shared_ptr<corvaneengine::Sound>()>;

    // Builds the banner and both sliders on page, their handlers guarded by owner.
    OptionPage(const corvaneengine::Node& owner, corvaneengine::Store& gameStore,
               std::shared_ptr<corvaneengine::Symbol> page, MusicOf musicOf);
    OptionPage(const OptionPage&) = delete;
    OptionPage& operator=(const OptionPage&) = delete;

    // Lets go of the drags' handlers on the screen node; the owner's remove calls it.
    void endDrags();

    // The knob's x for a volume (held within 0..1), and the volume of a knob's x: 0 and 1
    // exactly at and beyond the ends.
    static double knobXOf(double volume);
    static double volumeOf(double knobX);
    // The banner request's platform field for this device: "ios", "android" or "steam".
    static std::string bannerPlatform();
    // Whether url leads to a web page (http or https, in any case).
    static bool checkIsWebLink(const std::string& url);

private:
    // One volume slider: a knob dragged along the gauge, saving the volume as it moves.
    struct Slider {
        std::shared_ptr<corvaneengine::Button> knob;
        std::shared_ptr<corvaneengine::GaugeBar> gauge;
        const char* storeKey = "";
        bool isMusic = false;
        double startKnobX = 0;
        double startTouchX = 0;
        corvaneengine::ScreenDrag drag;
    };

    void requestBanner_();
    void showBanner_(const std::string& answerText);
    void buildSlider_(Slider& slider, const char* knobName, const char* gaugeName, const char* storeKey, bool isMusic);
    void startDrag_(Slider& slider, double touchX);
    void drag_(Slider& slider, double touchX);

    const corvaneengine::Node& owner_;
    corvaneengine::Store& gameStore_;
    std::shared_ptr<corvaneengine::Symbol> page_;
    MusicOf musicOf_;
    std::shared_ptr<corvaneengine::Node> bannerSlot_;
    Slider bgmSlider_;
    Slider sfxSlider_;
};
