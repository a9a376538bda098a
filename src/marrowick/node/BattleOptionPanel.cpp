#include "marrowick/node/BattleOptionPanel.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/node/Confirm.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Request.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Popup.hpp"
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

constexpr const char* LOG_COMPONENT = "BattleOptionPanel";

corvaneengine::EventHandler handlerOf(std::function<void(const Event&)> handler)
{
    return corvaneengine::makeFunc<void(const Event&)>(std::move(handler));
}

// A banner may only lead to a web page: the answer comes from outside.
bool checkIsWebLink(const std::string& url)
{
    std::string start = url.substr(0, 8);
    std::transform(start.begin(), start.end(), start.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return start.starts_with("http://") || start.starts_with("https://");
}

std::shared_ptr<corvaneengine::Symbol> findLogged(const corvaneengine::Symbol& parent, const std::string& childName)
{
    auto child = parent.find(childName);
    if (!child) {
        corvaneengine::log::error(LOG_COMPONENT,
                                  "\"" + std::string(BattleOptionPanel::SYMBOL) + "\" lacks \"" + childName + "\"");
    }
    return child;
}

} // namespace

BattleOptionPanel::BattleOptionPanel() : corvaneengine::UI(SYMBOL, std::nullopt, std::nullopt, 640, 390, 99999)
{
    GameSound::play("openButton", gameStore);
    GameSound::play("UIPanelDown", gameStore);

    closeButton_ = std::make_shared<Button>(findLogged(*symbol, "BtnMenuClose"), 128, 128);
    closeButton_->on("tap", handlerOf(guard([this](const Event&) { disappear(); })));

    page_ = findLogged(*symbol, "Contents");
    if (!page_) {
        return;
    }
    page_->stop(BATTLE_PAGE_FRAME);

    if (const auto banner = findLogged(*page_, "McOptionBanner")) {
        bannerSlot_ = std::make_shared<Node>(findLogged(*banner, "BannerSlot"));
        requestBanner_();
    }

    buildSlider_(bgmSlider_, "BgmScrollIcon", "BarBgmScrollLine", GameSound::BGM_VOLUME_KEY, true);
    buildSlider_(sfxSlider_, "SfxScrollIcon", "BarSfxScrollLine", GameSound::SOUND_VOLUME_KEY, false);

    giveUpButton_ = std::make_shared<Button>(findLogged(*page_, "BtnGoToLobby"), 278.55, 63.45);
    if (giveUpButton_->symbol && giveUpButton_->symbol->clip) {
        giveUpButton_->symbol->stop(1);
        if (const auto label = findLogged(*giveUpButton_->symbol, "LabelItemGreen")) {
            label->findText("Text")->setContent(CorvaneEngine::msg("OPTION_GIVE_UP_BUTTON"));
        }
    }
    giveUpButton_->on("tap", handlerOf(guard([this](const Event&) { confirmGiveUp_(); })));
}

void BattleOptionPanel::disappear()
{
    corvaneengine::UI::disappear();
    GameSound::play("closeButton", gameStore);
    GameSound::play("UIPanelUp", gameStore);
}

void BattleOptionPanel::remove()
{
    endDrag_(bgmSlider_);
    endDrag_(sfxSlider_);
    if (const auto question = confirm_.lock(); question && !question->isDisappearing) {
        question->remove();
    }
    corvaneengine::UI::remove();
}

double BattleOptionPanel::knobXOf(double volume) { return std::clamp(volume, 0.0, 1.0) * 275 + KNOB_MIN_X; }

double BattleOptionPanel::volumeOf(double knobX)
{
    // The ends give exactly 0 and 1, which the division does not.
    if (knobX <= KNOB_MIN_X) {
        return 0;
    }
    if (knobX >= KNOB_MAX_X) {
        return 1;
    }
    return (knobX - KNOB_MIN_X) / 275;
}

std::string BattleOptionPanel::bannerPlatform()
{
    if (CorvaneEngine::osName == "iOS") {
        return "ios";
    }
    return CorvaneEngine::isMobile ? "android" : "steam";
}

void BattleOptionPanel::requestBanner_()
{
    const nlohmann::json params = {
        {"appId", Settings::VELUNE_APP_ID}, {"platform", bannerPlatform()}, {"language", CorvaneEngine::language}};
    // Failures leave the slot empty and tell nobody.
    corvaneengine::Request(
        Settings::VELUNE_NETWORK_URL + BANNER_PATH, "POST", params, [] {},
        guard([this](const std::string& text) { showBanner_(text); }));
}

void BattleOptionPanel::showBanner_(const std::string& answerText)
{
    const nlohmann::json answer = nlohmann::json::parse(answerText, nullptr, false);
    if (!bannerSlot_ || !answer.is_object() || !answer.contains("src") || !answer["src"].is_string()) {
        return;
    }
    auto picture =
        std::make_shared<corvaneengine::WebImage>(answer["src"].get<std::string>(), BANNER_WIDTH, BANNER_HEIGHT);
    bannerSlot_->append(picture);
    const auto href = answer.find("href");
    if (href == answer.end() || !href->is_string()) {
        return;
    }
    const std::string link = href->get<std::string>();
    if (!checkIsWebLink(link)) {
        corvaneengine::log::warn(LOG_COMPONENT, "a banner link that is no web page is not opened");
        return;
    }
    picture->on("tap", handlerOf(guard([link](const Event&) { CorvaneEngine::openURL(link); })));
}

void BattleOptionPanel::buildSlider_(Slider& slider, const char* knobName, const char* gaugeName, const char* storeKey,
                                     bool isMusic)
{
    slider.storeKey = storeKey;
    slider.isMusic = isMusic;
    slider.knob = std::make_shared<Button>(findLogged(*page_, knobName), 55.9, 63.55);
    slider.gauge = std::make_shared<corvaneengine::GaugeBar>(findLogged(*page_, gaugeName), 100);
    const double volume = isMusic ? GameSound::bgmVolume(gameStore) : GameSound::soundVolume(gameStore);
    if (slider.knob->symbol) {
        slider.knob->symbol->setX(knobXOf(volume));
    }
    slider.gauge->setValue(std::clamp(volume, 0.0, 1.0) * 100);
    slider.knob->on("touchstart",
                    handlerOf(guard([this, &slider](const Event& event) { startDrag_(slider, event.x); })));
}

void BattleOptionPanel::startDrag_(Slider& slider, double touchX)
{
    // A second finger takes the knob over; the first one's handlers go.
    endDrag_(slider);
    if (!slider.knob->symbol) {
        return;
    }
    slider.startKnobX = slider.knob->symbol->getX();
    slider.startTouchX = touchX;
    slider.touchMove = handlerOf(guard([this, &slider](const Event& event) { drag_(slider, event.x); }));
    slider.touchEnd = handlerOf(guard([this, &slider](const Event&) { endDrag_(slider); }));
    CorvaneEngine::screen->on("touchmove", slider.touchMove);
    CorvaneEngine::screen->on("touchend", slider.touchEnd);
}

void BattleOptionPanel::drag_(Slider& slider, double touchX)
{
    if (!slider.knob->symbol) {
        return;
    }
    const double x = std::clamp(slider.startKnobX + (touchX - slider.startTouchX), KNOB_MIN_X, KNOB_MAX_X);
    const double volume = volumeOf(x);
    slider.knob->symbol->setX(x);
    slider.gauge->setValue(volume * 100);
    gameStore.save(slider.storeKey, volume);
    if (slider.isMusic && Battle::bgm) {
        Battle::bgm->setVolume(volume);
    }
}

void BattleOptionPanel::endDrag_(Slider& slider)
{
    const auto move = std::exchange(slider.touchMove, nullptr);
    const auto end = std::exchange(slider.touchEnd, nullptr);
    if (CorvaneEngine::screen) {
        if (move) {
            CorvaneEngine::screen->off("touchmove", move);
        }
        if (end) {
            CorvaneEngine::screen->off("touchend", end);
        }
    }
}

void BattleOptionPanel::confirmGiveUp_()
{
    confirm_ = corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("REALLY_GIVE_UP_BATTLE"),
                                                     guard([this] { giveUp_(); }));
}

void BattleOptionPanel::giveUp_()
{
    // A second question answered OK must not build a second lobby.
    if (std::exchange(isGivingUp, true)) {
        return;
    }
    GameSound::play("giveUpButton", gameStore);
    // Nothing is sent: the battle's totals are dropped with it.
    Battle::constructLobby();
    disappear();
}
