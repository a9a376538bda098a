/*
 * Fills an option page with a banner fetched over the network and two volume sliders. A touch on a
 * knob runs startDrag_, which notes where knob and finger began and hands the following moves to
 * drag_; drag_ turns the knob's x into a volume, shows it and saves it. The handlers hold
 * references to this object and its sliders, so they are guarded by the owner, which must outlive
 * the page object along with the store.
 */
#include "marrowick/node/OptionPage.hpp"

#include "marrowick/GameSound.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Request.hpp"
#include "corvaneengine/node/WebImage.hpp"

#include "Settings.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

using corvaneengine::Button;
using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::Node;

namespace {

constexpr const char* LOG_COMPONENT = "OptionPage";

corvaneengine::EventHandler handlerOf(std::function<void(const Event&)> handler)
{
    return corvaneengine::makeFunc<void(const Event&)>(std::move(handler));
}

std::shared_ptr<corvaneengine::Symbol> findLogged(const corvaneengine::Symbol& parent, const std::string& childName)
{
    auto child = parent.find(childName);
    if (!child) {
        corvaneengine::log::error(LOG_COMPONENT, "the option page lacks \"" + childName + "\"");
    }
    return child;
}

} // namespace

OptionPage::OptionPage(const Node& owner, corvaneengine::Store& gameStore, std::shared_ptr<corvaneengine::Symbol> page,
                       MusicOf musicOf)
    : owner_(owner), gameStore_(gameStore), page_(std::move(page)), musicOf_(std::move(musicOf))
{
    // Without a page nothing is built or requested, and both sliders keep null knobs and gauges.
    if (!page_) {
        return;
    }
    if (const auto banner = findLogged(*page_, "McOptionBanner")) {
        bannerSlot_ = std::make_shared<Node>(findLogged(*banner, "BannerSlot"));
        requestBanner_();
    }
    buildSlider_(bgmSlider_, "BgmScrollIcon", "BarBgmScrollLine", GameSound::BGM_VOLUME_KEY, true);
    buildSlider_(sfxSlider_, "SfxScrollIcon", "BarSfxScrollLine", GameSound::SOUND_VOLUME_KEY, false);
}

void OptionPage::endDrags()
{
    bgmSlider_.drag.release();
    sfxSlider_.drag.release();
}

// The knob's travel is 275 units, KNOB_MAX_X less KNOB_MIN_X: volume 0.5 gives 137.5 + 259.8 =
// 397.3.
double OptionPage::knobXOf(double volume) { return std::clamp(volume, 0.0, 1.0) * 275 + KNOB_MIN_X; }

double OptionPage::volumeOf(double knobX)
{
    // The ends give exactly 0 and 1, which the division does not.
    if (knobX <= KNOB_MIN_X) {
        return 0;
    }
    if (knobX >= KNOB_MAX_X) {
        return 1;
    }
    // The inverse of knobXOf: 397.3 gives 137.5 / 275, about 0.5.
    return (knobX - KNOB_MIN_X) / 275;
}

std::string OptionPage::bannerPlatform()
{
    // iOS is asked for first because the mobile test below would otherwise answer "android" for
    // it.
    if (CorvaneEngine::osName == "iOS") {
        return "ios";
    }
    return CorvaneEngine::isMobile ? "android" : "steam";
}

bool OptionPage::checkIsWebLink(const std::string& url)
{
    std::string start = url.substr(0, 8);
    std::transform(start.begin(), start.end(), start.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return start.starts_with("http://") || start.starts_with("https://");
}

void OptionPage::requestBanner_()
{
    const nlohmann::json params = {
        {"appId", Settings::VELUNE_APP_ID}, {"platform", bannerPlatform()}, {"language", CorvaneEngine::language}};
    // Failures leave the slot empty and tell nobody.
    corvaneengine::Request(
        Settings::VELUNE_NETWORK_URL + BANNER_PATH, "POST", params, [] {},
        owner_.guard([this](const std::string& text) { showBanner_(text); }));
}

void OptionPage::showBanner_(const std::string& answerText)
{
    // Parsing with exceptions off turns malformed text into a discarded value, which fails the
    // object test below.
    const nlohmann::json answer = nlohmann::json::parse(answerText, nullptr, false);
    if (!bannerSlot_ || !answer.is_object() || !answer.contains("src") || !answer["src"].is_string()) {
        return;
    }
    auto picture =
        std::make_shared<corvaneengine::WebImage>(answer["src"].get<std::string>(), BANNER_WIDTH, BANNER_HEIGHT);
    // The picture is shown before its link is looked at, so a banner with a missing or refused
    // link still appears but does not react to taps.
    bannerSlot_->append(picture);
    const auto href = answer.find("href");
    if (href == answer.end() || !href->is_string()) {
        return;
    }
    const std::string link = href->get<std::string>();
    // The answer comes from outside: it may only lead to a web page.
    if (!checkIsWebLink(link)) {
        corvaneengine::log::warn(LOG_COMPONENT, "a banner link that is no web page is not opened");
        return;
    }
    picture->on("tap", handlerOf(owner_.guard([link](const Event&) { CorvaneEngine::openURL(link); })));
}

void OptionPage::buildSlider_(Slider& slider, const char* knobName, const char* gaugeName, const char* storeKey,
                              bool isMusic)
{
    slider.storeKey = storeKey;
    slider.isMusic = isMusic;
    slider.knob = std::make_shared<Button>(findLogged(*page_, knobName), 55.9, 63.55);
    slider.gauge = std::make_shared<corvaneengine::GaugeBar>(findLogged(*page_, gaugeName), 100);
    const double volume = isMusic ? GameSound::bgmVolume(gameStore_) : GameSound::soundVolume(gameStore_);
    if (slider.knob->symbol) {
        slider.knob->symbol->setX(knobXOf(volume));
    }
    // The gauge counts from 0 to 100, so a stored volume of 0.3 shows as 30. The stored value is
    // clamped here and in knobXOf, which keeps knob and gauge together if it lies outside 0..1.
    slider.gauge->setValue(std::clamp(volume, 0.0, 1.0) * 100);
    slider.knob->on("touchstart",
                    handlerOf(owner_.guard([this, &slider](const Event& event) { startDrag_(slider, event.x); })));
}

void OptionPage::startDrag_(Slider& slider, double touchX)
{
    if (!slider.knob->symbol) {
        slider.drag.release();
        return;
    }
    // Both starting points are kept so that drag_ can work from the whole distance moved; the knob
    // does not jump to the finger when it is touched off centre.
    slider.startKnobX = slider.knob->symbol->getX();
    slider.startTouchX = touchX;
    // A second finger takes the knob over; the first one's handlers go.
    slider.drag.start(owner_, [this, &slider](const Event& event) { drag_(slider, event.x); });
}

void OptionPage::drag_(Slider& slider, double touchX)
{
    if (!slider.knob->symbol) {
        return;
    }
    // Example: knob at 397.3, touch from 600 to 655 gives x 452.3, volume 0.7 and gauge 70. A
    // finger that overshoots an end must come back by the excess before the knob moves again.
    const double x = std::clamp(slider.startKnobX + (touchX - slider.startTouchX), KNOB_MIN_X, KNOB_MAX_X);
    const double volume = volumeOf(x);
    slider.knob->symbol->setX(x);
    slider.gauge->setValue(volume * 100);
    gameStore_.save(slider.storeKey, volume);
    if (slider.isMusic && musicOf_) {
        // The music is asked for on each move, so a track that started or ended during the drag is
        // handled.
        if (const auto music = musicOf_()) {
            music->setVolume(volume);
        }
    }
}
