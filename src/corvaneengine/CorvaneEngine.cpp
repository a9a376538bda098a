#include "corvaneengine/CorvaneEngine.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/NumberText.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Sound.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/_Symbol/BitmapCache.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"

#include "platform/HandlerFaults.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/Shape.hpp"
#include "protocol/RequestCipher.hpp"
#include "protocol/Utf16.hpp"
#include "protocol/Utf8.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <random>

namespace corvaneengine {

namespace {

// The link schemes openURL takes before a deployment allows its store pages' own.
std::unordered_set<std::string> webAndMailSchemes() { return {"http", "https", "mailto"}; }

// Every static field of the engine with its start value: the state before init() and after
// resetForTests(). Members go in dependency order: what is destroyed last at exit comes first.
struct EngineState {
    std::vector<CorvaneEngine::FrameFunc> frameFuncs;
    std::vector<std::shared_ptr<Sound>> playingSounds;
    std::string osName = "Unknown";
    bool isMobile = false;
    std::shared_ptr<NativeBridge> nativeBridge;
    bool isLiteMode = false;
    int screenWidth = 0;
    int screenHeight = 0;
    std::shared_ptr<Node> screen;
    Scene* nowScene = nullptr;
    std::unordered_map<std::string, CorvaneEngine::MessageEntry> msgs;
    std::shared_ptr<Store> settingStore;
    std::string language;
    std::optional<std::string> defaultFont;
    std::optional<std::string> baseFont;
    double baseFontScale = 1;
    double maxCollisionWidth = -1;
    double maxCollisionHeight = -1;
    bool isActive = true;
    double lastFrameTime = 0;
    std::uint64_t frameListenerId = 0;
    std::uint64_t activationListenerId = 0;
    std::unordered_set<std::string> loggedMissingKeys;
    std::unordered_set<std::string> urlSchemes = webAndMailSchemes(); // lower case
    std::unordered_map<const void*, std::source_location> frameFuncOrigins;
    bool isStarted = false; // last, so that it is cleared last
};

EngineState engineState;

// Puts one field back to its start value.
template <class T>
void restoreStartValue(T EngineState::*field)
{
    engineState.*field = EngineState{}.*field;
}

} // namespace

std::vector<CorvaneEngine::FrameFunc>& CorvaneEngine::frameFuncs = engineState.frameFuncs;
std::vector<std::shared_ptr<Sound>>& CorvaneEngine::playingSounds = engineState.playingSounds;
std::string& CorvaneEngine::osName = engineState.osName;
bool& CorvaneEngine::isMobile = engineState.isMobile;
std::shared_ptr<NativeBridge>& CorvaneEngine::nativeBridge = engineState.nativeBridge;
bool& CorvaneEngine::isLiteMode = engineState.isLiteMode;
int& CorvaneEngine::screenWidth = engineState.screenWidth;
int& CorvaneEngine::screenHeight = engineState.screenHeight;
std::shared_ptr<Node>& CorvaneEngine::screen = engineState.screen;
Scene*& CorvaneEngine::nowScene = engineState.nowScene;
std::unordered_map<std::string, CorvaneEngine::MessageEntry>& CorvaneEngine::msgs = engineState.msgs;
std::shared_ptr<Store>& CorvaneEngine::settingStore = engineState.settingStore;
std::string& CorvaneEngine::language = engineState.language;
std::optional<std::string>& CorvaneEngine::defaultFont = engineState.defaultFont;
std::optional<std::string>& CorvaneEngine::baseFont = engineState.baseFont;
double& CorvaneEngine::baseFontScale = engineState.baseFontScale;
double& CorvaneEngine::maxCollisionWidth = engineState.maxCollisionWidth;
double& CorvaneEngine::maxCollisionHeight = engineState.maxCollisionHeight;
bool& CorvaneEngine::isActive = engineState.isActive;
bool& CorvaneEngine::isStarted_ = engineState.isStarted;
double& CorvaneEngine::lastFrameTime_ = engineState.lastFrameTime;
std::uint64_t& CorvaneEngine::frameListenerId_ = engineState.frameListenerId;
std::uint64_t& CorvaneEngine::activationListenerId_ = engineState.activationListenerId;
std::unordered_set<std::string>& CorvaneEngine::loggedMissingKeys_ = engineState.loggedMissingKeys;
std::unordered_set<std::string>& CorvaneEngine::urlSchemes_ = engineState.urlSchemes;
std::unordered_map<const void*, std::source_location>& CorvaneEngine::frameFuncOrigins_ = engineState.frameFuncOrigins;

namespace {

const char* const SETTING_STORE_NAME = "__SETTING";
constexpr double BAND_Z_INDEX = 9999999;
constexpr platform::Argb BAND_COLOR = 0xFF000000;

double wallClockSeconds() { return static_cast<double>(platform::Runtime::current().clock().nowMs()) / 1000.0; }

// The scheme a URL begins with, in lower case: a letter, then letters, digits, '+', '-' or '.', up
// to the first ':'. Empty when it begins with none (a path, a space, an option).
std::string schemeOf(const std::string& url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        return {};
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool isOther = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!isLetter && (i == 0 || !isOther)) {
            return {};
        }
        scheme += static_cast<char>(isLetter ? c | 0x20 : c);
    }
    return scheme;
}

std::string placeholderText(const nlohmann::json& value)
{
    if (value.is_null()) {
        return "null";
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return value.dump();
    }
    if (value.is_number()) {
        return numberText(value.get<double>());
    }
    return value.dump(); // Booleans as true/false; structures as their JSON text
}

// Fills both placeholders in one pass, so a value that itself contains a placeholder stays as it is.
std::string fillPlaceholders(const std::string& text, const nlohmann::json& arg1, const nlohmann::json& arg2)
{
    static const std::string FIRST = "::arg1::";
    static const std::string SECOND = "::arg2::";
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, FIRST.size(), FIRST) == 0) {
            result += placeholderText(arg1);
            at += FIRST.size();
        } else if (text.compare(at, SECOND.size(), SECOND) == 0) {
            result += placeholderText(arg2);
            at += SECOND.size();
        } else {
            result += text[at++];
        }
    }
    return result;
}

} // namespace

std::string CorvaneEngine::osNameFromVersion_(const std::string& version)
{
    // Tested in this order; the version string begins with the platform code.
    static const std::pair<const char*, const char*> CODES[] = {
        {"IOS", "iOS"}, {"WIN", "Windows"}, {"MAC", "macOS"}, {"LNX", "Linux"}, {"AND", "Android"},
    };
    for (const auto& [code, osNameOfCode] : CODES) {
        if (version.find(code) != std::string::npos) {
            return osNameOfCode;
        }
    }
    return "Unknown";
}

void CorvaneEngine::init()
{
    if (isStarted_) {
        platform::log::warn("CorvaneEngine", "init called again; the engine is already started");
        return;
    }
    auto& runtime = platform::Runtime::current();

    restoreStartValue(&EngineState::frameFuncs);
    restoreStartValue(&EngineState::frameFuncOrigins);
    osName = osNameFromVersion_(runtime.system().versionString());
    isMobile = osName == "iOS" || osName == "Android";
    // A phone without a native extension (a bare simulation) runs like the desktop.
    restoreStartValue(&EngineState::nativeBridge);
    if (isMobile && runtime.native() != nullptr) {
        nativeBridge = std::make_shared<NativeBridge>(*runtime.native());
    } else if (isMobile) {
        platform::log::warn("CorvaneEngine", "no native extension on " + osName + "; running without the bridge");
    }
    // NaN (no level reported) compares false, so lite mode then stays off.
    isLiteMode = osName == "Android" && nativeBridge && nativeBridge->getAndroidSDKVersion() < 23;
    screenWidth = runtime.stage().width();
    screenHeight = runtime.stage().height();
    if (isMobile) {
        runtime.isTouchMode = true; // each finger with its own touch point id
    }

    screen = std::make_shared<Node>("__SCREEN");
    lastFrameTime_ = wallClockSeconds();
    frameListenerId_ = runtime.addFrameListener(&CorvaneEngine::onFrame_);
    addLetterboxBands_();
    activationListenerId_ = runtime.addActivationListener(&CorvaneEngine::onActivation_);

    restoreStartValue(&EngineState::msgs);
    settingStore = std::make_shared<Store>(SETTING_STORE_NAME);
    const nlohmann::json storedLanguage = settingStore->get("language");
    language = storedLanguage.is_string() ? storedLanguage.get<std::string>() : runtime.system().language();
    const nlohmann::json storedFont = settingStore->get("baseFont");
    baseFont = storedFont.is_string() ? std::optional<std::string>(storedFont.get<std::string>()) : std::nullopt;
    const nlohmann::json storedScale = settingStore->get("baseFontScale");
    baseFontScale = storedScale.is_number() ? storedScale.get<double>() : 1.0;

    restoreStartValue(&EngineState::playingSounds);
    isStarted_ = true;
}

void CorvaneEngine::resetForTests()
{
    if (platform::Runtime::exists()) {
        auto& runtime = platform::Runtime::current();
        if (frameListenerId_ != 0) {
            runtime.removeListener(frameListenerId_);
        }
        if (activationListenerId_ != 0) {
            runtime.removeListener(activationListenerId_);
        }
    }
    Scene::releaseAll_();
    Store::forgetRunSecretsForTests();
    // Field by field in declaration order; a node let go here may still read the fields after it.
    engineState = EngineState{};
}

void CorvaneEngine::onFrame_()
{
    BitmapCache::shared().endFrame();
    const double now = wallClockSeconds();
    const double dt = now - lastFrameTime_;
    if (dt < 0) {
        // The clock stepped back: measure from here rather than wait out the step.
        lastFrameTime_ = now;
        return;
    }
    if (dt == 0) {
        return;
    }
    lastFrameTime_ = now;
    // Walked live: the length is read before each call, so functions added during the walk run in it
    // and functions removed before their turn do not.
    for (std::size_t i = 0; i < frameFuncs.size(); ++i) {
        const FrameFunc func = frameFuncs[i]; // a copy: the function may remove itself
        if (!func) {
            continue;
        }
        platform::HandlerFaults::call([&] { (*func)(dt); },
                                      [&] {
                                          const auto origin = frameFuncOrigins_.find(func.get());
                                          return origin == frameFuncOrigins_.end()
                                                     ? std::string("a frame function")
                                                     : "frame function added at " +
                                                           platform::HandlerFaults::where(origin->second);
                                      });
    }
}

void CorvaneEngine::onActivation_(bool isNowActive)
{
    isActive = isNowActive;
    const auto sounds = playingSounds; // pausing or resuming may change the list
    for (const auto& sound : sounds) {
        if (!sound) {
            continue;
        }
        if (isNowActive) {
            sound->__resume();
        } else {
            sound->__pause();
        }
    }
}

void CorvaneEngine::addLetterboxBands_()
{
    const double w = screenWidth;
    const double h = screenHeight;
    struct Band {
        double x, y, width, height;
    };
    const Band bands[] = {
        {-w, -h, 3 * w, h}, // top
        {w, 0, w, h},       // right
        {-w, h, 3 * w, h},  // bottom
        {-w, 0, w, h},      // left
    };
    for (const Band& band : bands) {
        auto node = std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, 0, 0, BAND_Z_INDEX);
        node->symbol->clip->addChild(platform::Shape::rectangle(band.x, band.y, band.width, band.height, BAND_COLOR));
        screen->append(node);
    }
}

void CorvaneEngine::addFrameFunc(const FrameFunc& func, std::source_location origin)
{
    if (func) {
        frameFuncs.push_back(func);
        frameFuncOrigins_.insert_or_assign(func.get(), origin);
    }
}

CorvaneEngine::FrameFunc CorvaneEngine::addFrameFunc(std::function<void(double dt)> func, std::source_location origin)
{
    auto handle = makeFunc<void(double)>(std::move(func));
    addFrameFunc(handle, origin);
    return handle;
}

void CorvaneEngine::removeFrameFunc(const FrameFunc& func)
{
    const auto found = std::find(frameFuncs.begin(), frameFuncs.end(), func);
    if (found == frameFuncs.end()) {
        return;
    }
    frameFuncs.erase(found);
    if (std::find(frameFuncs.begin(), frameFuncs.end(), func) == frameFuncs.end()) {
        frameFuncOrigins_.erase(func.get());
    }
}

void CorvaneEngine::changeLanguage(const std::string& newLanguage, const std::optional<std::string>& newBaseFont,
                                   double newBaseFontScale)
{
    language = newLanguage;
    baseFont = newBaseFont;
    baseFontScale = newBaseFontScale;
    if (!settingStore) {
        settingStore = std::make_shared<Store>(SETTING_STORE_NAME);
    }
    settingStore->save("language", language);
    settingStore->save("baseFont", baseFont ? nlohmann::json(*baseFont) : nlohmann::json());
    settingStore->save("baseFontScale", baseFontScale);
}

std::string CorvaneEngine::msg(const std::string& key, const nlohmann::json& arg1, const nlohmann::json& arg2)
{
    const auto entry = msgs.find(key);
    if (entry == msgs.end() || entry->second.empty()) {
        // The caller shows whatever comes back; the key itself is the most telling text to show.
        if (loggedMissingKeys_.insert(key).second) {
            platform::log::error("CorvaneEngine", "no message text for key \"" + key + "\"");
        }
        return key;
    }
    const auto text = entry->second.find(language);
    const std::string& chosen = text != entry->second.end() ? text->second : entry->second.begin()->second;
    return fillPlaceholders(chosen, arg1, arg2);
}

void CorvaneEngine::playSound(const std::string& name, double volume)
{
    // Nothing keeps the sound: its voice plays on in the mixer and its completion finds it gone.
    auto sound = std::make_shared<Sound>(name);
    sound->setVolume(volume);
    sound->play();
}

void CorvaneEngine::openURL(const std::string& url)
{
    // Links come from the account network too; a file or another program must not open from one.
    const std::string scheme = schemeOf(url);
    if (!urlSchemes_.contains(scheme)) {
        platform::log::warn("CorvaneEngine", scheme.empty()
                                                 ? "refused to open a link without a scheme"
                                                 : "refused to open a link of the scheme \"" + scheme + "\"");
        return;
    }
    platform::Runtime::current().system().openUrl(url);
}

void CorvaneEngine::allowURLScheme(const std::string& url)
{
    if (std::string scheme = schemeOf(url); !scheme.empty()) {
        urlSchemes_.insert(std::move(scheme));
    }
}

void CorvaneEngine::exit()
{
    if (nativeBridge) {
        nativeBridge->exit();
        return;
    }
    platform::Runtime::current().system().exit(0);
}

CorvaneEngine::LocalDate CorvaneEngine::getLocalDate()
{
    const std::int64_t nowMs = platform::Runtime::current().unixClock().nowMs();
    // Whole seconds toward minus infinity, so a time just before the epoch stays on its own day.
    const std::time_t seconds = static_cast<std::time_t>(nowMs >= 0 ? nowMs / 1000 : (nowMs - 999) / 1000);
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) {
        platform::log::warn("CorvaneEngine", "the local date cannot be read; the epoch's is used");
        return {};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::int64_t CorvaneEngine::getUnixTime() { return platform::Runtime::current().unixClock().nowMs(); }

void CorvaneEngine::forceGarbageCollection() { platform::Runtime::current().system().collectGarbage(); }

std::int64_t CorvaneEngine::getTimer() { return platform::Runtime::current().clock().nowMs(); }

std::u16string CorvaneEngine::encrypt(const std::u16string& key, const std::u16string& text)
{
    return protocol::RequestCipher::apply(key, text);
}

std::string CorvaneEngine::encrypt(const std::string& key, const std::string& text)
{
    const auto key16 = protocol::Utf8::toUtf16(key);
    const auto text16 = protocol::Utf8::toUtf16(text);
    if (!key16 || !text16) {
        return protocol::RequestCipher::apply(key, text);
    }
    return protocol::Utf16::toUtf8(protocol::RequestCipher::apply(*key16, *text16));
}

std::string CorvaneEngine::createUUID()
{
    // An ordinary generator: the identifier only has to differ between requests, not be unguessable.
    static std::mt19937 generator{std::random_device{}()};
    static constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
    std::uniform_int_distribution<int> group(0, 0xFFFF);
    std::string uuid;
    uuid.reserve(36);
    for (int i = 0; i < 8; ++i) {
        if (i == 2 || i == 3 || i == 4 || i == 5) {
            uuid.push_back('-');
        }
        const int value = group(generator);
        for (int shift = 12; shift >= 0; shift -= 4) {
            uuid.push_back(HEX_DIGITS[(value >> shift) & 0xF]);
        }
    }
    return uuid;
}

} // namespace corvaneengine
