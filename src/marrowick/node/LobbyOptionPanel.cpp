/*
 * Builds the lobby's option page and carries out what its buttons ask for. The constructor
 * registers the panel as Lobby::nowPanel, selects the page and wires each button through
 * makeButton_, which ignores taps once the panel is disappearing. An event code travels from
 * askEventCode_ through a prompt to useEventCode_, which sends it and passes the answer to the
 * static applyEventCodeAnswer, so the result can be shown even after the panel has closed. Both
 * remove() and the destructor give up the registration.
 */
#include "marrowick/node/LobbyOptionPanel.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/WholeNumber.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/IntroPanel.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/Prompt.hpp"
#include "marrowick/node/SelectLanguagePopup.hpp"
#include "marrowick/node/SubAccountPopup.hpp"
#include "marrowick/node/VeluneLoginPopup.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Popup.hpp"

#include <nlohmann/json.hpp>

#include <utility>

using corvaneengine::Button;
using corvaneengine::CorvaneEngine;
using corvaneengine::Event;

namespace {

constexpr const char* LOG_COMPONENT = "LobbyOptionPanel";
// Bitmap-cache sizes of the close button and of the page's buttons.
constexpr double CLOSE_SIZE = 128;
constexpr double BUTTON_WIDTH = 278.55;
constexpr double BUTTON_HEIGHT = 63.45;

// Logs a missing child and still returns null, leaving each caller to decide how to go on without
// it.
std::shared_ptr<corvaneengine::Symbol> findLogged(const corvaneengine::Symbol& parent, const std::string& childName)
{
    auto child = parent.find(childName);
    if (!child) {
        corvaneengine::log::error(LOG_COMPONENT,
                                  std::string("\"") + LobbyOptionPanel::SYMBOL + "\" lacks \"" + childName + "\"");
    }
    return child;
}

// Letters, digits and "-._~" stay; every other byte becomes "%XX", so that the id stays one segment.
std::string encodePathSegment(const std::string& text)
{
    constexpr const char* HEX = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned char, because a negative value for a byte above 0x7F would index HEX out of
    // bounds below.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: "/" is 0x2F, so 2 and 15 pick "2" and "F", and "a/b" becomes
            // "a%2Fb".
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

} // namespace

LobbyOptionPanel::LobbyOptionPanel() : corvaneengine::UI(SYMBOL, std::nullopt, std::nullopt, X, Y, Z_INDEX)
{
    GameSound::play("openButton", gameStore);
    GameSound::play("UIPanelDown", gameStore);
    Lobby::nowPanel = this;

    if (const auto art = findLogged(*symbol, "BtnMenuClose")) {
        auto close = std::make_shared<Button>(art, CLOSE_SIZE, CLOSE_SIZE);
        close->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { disappear(); })));
        buttons_.push_back(std::move(close));
    }
    page_ = findLogged(*symbol, "Contents");
    // Without the page only the close button works; options_ stays null, which remove() allows
    // for.
    if (!page_) {
        return;
    }
    // The page's frame is chosen before any of its children are looked up.
    page_->stop(LOBBY_PAGE_FRAME);
    // Passes a getter instead of the sound, so that OptionPage sees whatever Lobby::bgm holds at
    // the time it asks.
    options_ = std::make_unique<OptionPage>(*this, gameStore, page_, [] { return Lobby::bgm; });

    if (CorvaneEngine::language == "en") {
        if (const auto label = page_->findText("LabelBgm")) {
            label->setContent("Music");
        }
    }

    makeButton_("BtnSubAccount", CorvaneEngine::msg("OPTION_SUB_ACCOUNT_BUTTON"), [this] {
        disappear();
        openSubAccount_();
    });
    makeButton_("BtnLanguage", CorvaneEngine::msg("OPTION_LANGUAGE_BUTTON"), [this] {
        disappear();
        corvaneengine::Popup::create<SelectLanguagePopup>();
    });
    // Both account buttons are built and the one that does not apply is then removed: a linked
    // player loses "BtnVeluneNetworkInit", anyone else loses "BtnVeluneNetwork".
    const bool isLinked = Marrowick::playerSkeletonData && Marrowick::playerSkeletonData->veluneUserId;
    const auto link =
        makeButton_("BtnVeluneNetworkInit", CorvaneEngine::msg("OPTION_CONNECT_TO_VELUNE_BUTTON"), [this] {
            disappear();
            openVeluneLogin_();
        });
    const auto view = makeButton_("BtnVeluneNetwork", CorvaneEngine::msg("OPTION_VIEW_VELUNE_ACCOUNT_BUTTON"),
                                  [] { openProfile_(); });
    (isLinked ? link : view)->remove();
    makeButton_("BtnCode", CorvaneEngine::msg("OPTION_EVENT_CODE_BUTTON"), [this] { askEventCode_(); });
    // Comparing with true makes an unset value count as off. The label names what a tap will do,
    // so it offers "off" while the mode is on.
    const bool isLiteModeOn = gameStore.get(GameStore::IS_LITE_MODE_ON) == true;
    makeButton_("BtnLiteMode",
                CorvaneEngine::msg(isLiteModeOn ? "OPTION_LITE_MODE_OFF_BUTTON" : "OPTION_LITE_MODE_ON_BUTTON"),
                [this] { switchLiteMode_(); });
    makeButton_("BtnCredit", CorvaneEngine::msg("OPTION_CONTACT_BUTTON"),
                [] { CorvaneEngine::openURL("mailto:" + Settings::CONTACT_EMAIL); });
    makeButton_("BtnIntroMovie", CorvaneEngine::msg("OPTION_INTRO_BUTTON"), [] { replayIntro_(); });
}

// Covers a panel destroyed without remove(): Lobby::nowPanel is a plain pointer and would
// otherwise dangle.
LobbyOptionPanel::~LobbyOptionPanel() { forgetAsOpenPanel_(); }

// A button is returned even when its art is missing, so the constructor can call remove() on the
// result without a null check. The tap handler owns onTap, which was moved into it.
std::shared_ptr<Button> LobbyOptionPanel::makeButton_(const std::string& name, const std::string& text,
                                                      std::function<void()> onTap)
{
    const auto art = findLogged(*page_, name);
    if (art) {
        art->stop(1);
        // One button has its text field as a direct child, the others inside a label.
        const auto label = art->find("LabelItemGreen");
        if (const auto field = (label ? *label : *art).findText("Text")) {
            field->setContent(text);
        }
    }
    auto button = std::make_shared<Button>(art, BUTTON_WIDTH, BUTTON_HEIGHT);
    // A panel on its way out opens nothing more.
    button->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this, onTap = std::move(onTap)](const Event&) {
                   if (!isDisappearing) {
                       onTap();
                   }
               })));
    buttons_.push_back(button);
    return button;
}

void LobbyOptionPanel::disappear()
{
    corvaneengine::UI::disappear();
    GameSound::play("closeButton", gameStore);
    GameSound::play("UIPanelUp", gameStore);
}

void LobbyOptionPanel::remove()
{
    // Drags end before the base removal, while the panel still stands; options_ is null if the
    // page was not found.
    if (options_) {
        options_->endDrags();
    }
    corvaneengine::UI::remove();
    CorvaneEngine::forceGarbageCollection();
    forgetAsOpenPanel_();
}

void LobbyOptionPanel::forgetAsOpenPanel_()
{
    // A panel opened since is the open one now.
    if (Lobby::nowPanel == this) {
        Lobby::nowPanel = nullptr;
    }
}

std::string LobbyOptionPanel::profilePageUrl(const std::string& veluneUserId)
{
    const std::string url = Settings::VELUNE_NETWORK_URL + "/user/" + encodePathSegment(veluneUserId);
    // The finished address is checked as a whole, so a bad network setting yields an empty string,
    // which openProfile_ treats as "open nothing".
    return OptionPage::checkIsWebLink(url) ? url : std::string();
}

void LobbyOptionPanel::openProfile_()
{
    // Checked again at the tap, since the player's data may have changed since the button was
    // made.
    if (!Marrowick::playerSkeletonData || !Marrowick::playerSkeletonData->veluneUserId) {
        return;
    }
    const std::string url = profilePageUrl(*Marrowick::playerSkeletonData->veluneUserId);
    if (url.empty()) {
        corvaneengine::log::warn(LOG_COMPONENT, "the account network's address is no web address; no page opens");
        return;
    }
    CorvaneEngine::openURL(url);
}

void LobbyOptionPanel::openSubAccount_() { corvaneengine::Popup::create<SubAccountPopup>(); }

void LobbyOptionPanel::openVeluneLogin_() { corvaneengine::Popup::create<VeluneLoginPopup>(); }

void LobbyOptionPanel::askEventCode_()
{
    // Only spares the player a pointless prompt; the flag is set in useEventCode_, not here.
    if (isUsingCode) {
        return;
    }
    corvaneengine::Popup::create<Prompt>(CorvaneEngine::msg("PLEASE_ENTER_EVENT_CODE"),
                                         guard([this](const std::string& code) { useEventCode_(code); }));
}

void LobbyOptionPanel::useEventCode_(const std::string& code)
{
    // Tests and sets in one step. Two prompts could be opened before either code is sent, and then
    // only the first one submitted goes out.
    if (std::exchange(isUsingCode, true)) {
        return;
    }
    const nlohmann::json skeletonId = gameStore.get(GameStore::SKELETON_ID);
    // Remembered now, because another skeleton may be signed in by the time the answer arrives. An
    // id that is no whole number counts as 0 in that comparison.
    const std::int64_t sentFor = WholeNumber::of(skeletonId).value_or(0);
    nlohmann::json fields = nlohmann::json::object();
    fields["skeletonId"] = skeletonId;
    fields["secureKey"] = gameStore.get(GameStore::SECURE_KEY);
    // Sent as typed, an empty code too: the server decides what it names.
    fields["code"] = code;
    const auto loading = corvaneengine::Loading::create<Loading>();
    // The callbacks have separate lifetimes: endLoading is bound to the loading figure, endUse to
    // this panel, and refuse and take to the current scene. Closing the panel therefore does not
    // silence the answer.
    const auto endLoading = loading->guard([figure = loading.get()] { figure->remove(); });
    const auto endUse = guard([this] { isUsingCode = false; });
    // The answer is the lobby's news even should the panel have closed meanwhile; it ends with the lobby.
    std::function<void()> refuse = [] { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("UNKNOWN_ERROR")); };
    std::function<void(const std::string&)> take = [sentFor](const std::string& text) {
        applyEventCodeAnswer(text, sentFor);
    };
    // Without a current scene both callbacks stay unguarded and run whenever the answer comes.
    if (const corvaneengine::Scene* scene = CorvaneEngine::nowScene) {
        refuse = scene->guard(std::move(refuse));
        take = scene->guard(std::move(take));
    }
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + EVENT_CODE_PATH, "POST", fields,
        [endLoading, endUse, refuse] {
            // The loading figure goes and the button is freed before the alert opens; the success
            // path keeps the same order.
            endLoading();
            endUse();
            refuse();
        },
        [endLoading, endUse, take](const std::string& text) {
            endLoading();
            endUse();
            take(text);
        });
}

void LobbyOptionPanel::applyEventCodeAnswer(const std::string& text, std::int64_t sentFor)
{
    // With exceptions off, malformed text parses to a discarded value. That is neither an object
    // nor null, so it ends in the warning and the general alert below.
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_object() && answer.contains("isNotExists") && answer["isNotExists"] == true) {
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("NOT_EXISTS_EVENT_CODE"));
        return;
    }
    // Points into answer and is valid only as long as answer lives; null when there is no record.
    const nlohmann::json* record =
        answer.is_object() && answer.contains("skeletonData") ? &answer["skeletonData"] : nullptr;
    // The gift belongs to the skeleton that sent the code, and only while it is the one signed in.
    const bool isSameSkeleton = record && record->is_object() && Marrowick::playerSkeletonData &&
                                WholeNumber::of(record->value("id", nlohmann::json())) == sentFor &&
                                Marrowick::playerSkeletonData->id == sentFor;
    // The record is applied only after the ids match. If the code was sent for skeleton 7 and 9 is
    // signed in now, a record for 7 is dropped and the general alert appears.
    if (!isSameSkeleton || !Marrowick::replacePlayerSkeletonDataFromJson(*record)) {
        // JSON null is the server's refusal (used, expired, too many tries); anything else is a fault.
        if (!answer.is_null()) {
            corvaneengine::log::warn(LOG_COMPONENT, "the /useEventCode answer is neither the record nor a refusal");
        }
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("UNKNOWN_ERROR"));
        return;
    }
    corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("SUCCESS_USING_EVENT_CODE"));
}

void LobbyOptionPanel::switchLiteMode_()
{
    const bool isOn = gameStore.get(GameStore::IS_LITE_MODE_ON) == true;
    // Saved before the alert opens, because the alert's callback exits the game.
    gameStore.save(GameStore::IS_LITE_MODE_ON, !isOn);
    // The new setting takes effect at the next start.
    corvaneengine::Popup::create<Alert>(
        CorvaneEngine::msg(isOn ? "OPTION_LITE_MODE_OFF_DONE" : "OPTION_LITE_MODE_ON_DONE"),
        [] { CorvaneEngine::exit(); });
}

void LobbyOptionPanel::replayIntro_()
{
    const std::shared_ptr<corvaneengine::Sound> music = Lobby::bgm;
    if (music) {
        music->stop();
    }
    // The cartoon outlives the panel; it resumes the music of the lobby it was started from,
    // and only while that lobby still stands.
    const auto intro = std::make_shared<IntroPanel>([lobbyMusic = std::weak_ptr(music)] {
        // Null if the sound is gone or there was none to begin with. A sound that no longer equals
        // Lobby::bgm belongs to a lobby since replaced, so it stays silent.
        const auto music = lobbyMusic.lock();
        if (music && music == Lobby::bgm) {
            music->play();
        }
    });
    intro->appendTo(CorvaneEngine::screen);
}
