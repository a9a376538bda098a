#pragma once

#include "corvaneengine/Func.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvaneengine {

class NativeBridge;
class Node;
class Scene;
class Sound;
class Store;

// The engine's static facade: one process-wide set of state, set up once by
// init() on the running platform::Runtime, then used by everything above. The
// static fields name parts of one state object whose start values are written
// in one place, so resetForTests() cannot miss one.
class CorvaneEngine {
public:
    // A frame function receives the elapsed wall-clock time in seconds (always above 0).
    using FrameFunc = Func<void(double dt)>;
    // Language code to text, in the order the texts were added (the fallback takes the first).
    using MessageEntry = nlohmann::ordered_map<std::string, std::string>;

    CorvaneEngine() = delete;

    // Starts the engine on platform::Runtime::current(). Runs once; a second call is ignored.
    static void init();
    // Test-only: detaches the engine from the current runtime and restores every
    // static field to its state before init(), so a test can start it afresh.
    static void resetForTests();
    // Whether init() has run (and resetForTests() has not undone it).
    static bool checkIsStarted() { return isStarted_; }

    // A frame function that throws is logged with origin, where it was added, and the others still run.
    static void addFrameFunc(const FrameFunc& func, std::source_location origin = std::source_location::current());
    // Wraps func in a new handle, registers it and returns the handle for removeFrameFunc.
    static FrameFunc addFrameFunc(std::function<void(double dt)> func,
                                  std::source_location origin = std::source_location::current());
    // Drops the first registration of func; nothing when it is not registered.
    static void removeFrameFunc(const FrameFunc& func);

    // Sets language and fonts and stores them in "__SETTING"; texts on screen are not touched.
    static void changeLanguage(const std::string& language, const std::optional<std::string>& baseFont,
                               double baseFontScale = 1);
    // The text of key in `language` (else the entry's first text) with "::arg1::" and "::arg2::"
    // filled: strings as they are, numbers in shortest decimal form, null (the default) as "null".
    // A key the table lacks gives the key itself and is logged once.
    static std::string msg(const std::string& key, const nlohmann::json& arg1 = nullptr,
                           const nlohmann::json& arg2 = nullptr);
    // One-shot library sound at volume 0..1; nothing plays while the app is inactive or while no
    // audio service exists.
    static void playSound(const std::string& name, double volume);
    // Asks the system to open the URL (browser, store app or mail program); failures go unnoticed.
    // Only links of the schemes "http", "https" and "mailto", and of those allowURLScheme added,
    // are opened: any other (a file, another program's handler) is refused and logged.
    static void openURL(const std::string& url);
    // Lets openURL open links of the scheme that url begins with (a store page's, which a
    // deployment may give in the store's own scheme); a url without a scheme adds nothing.
    static void allowURLScheme(const std::string& url);
    // Leaves the app: through the native bridge where one exists, else the process ends with status 0.
    static void exit();
    // A hint to collect garbage now; no result.
    static void forceGarbageCollection();
    // Milliseconds on the loop's monotonic clock, from an arbitrary start: for measuring how long
    // apart two events came (the wall clock may jump).
    static std::int64_t getTimer();
    // The request cipher: each UTF-16 code unit of text XOR the key's unit at the same position
    // modulo the key's length, so the same call deciphers. An empty key leaves the text as it is.
    static std::u16string encrypt(const std::u16string& key, const std::u16string& text);
    // The same over UTF-8 texts, by their UTF-16 code units; a unit the XOR leaves as a broken
    // surrogate pair (only a non-ASCII key can) becomes U+FFFD. Texts that are not UTF-8 are
    // enciphered byte by byte.
    static std::string encrypt(const std::string& key, const std::string& text);
    // A fresh random identifier: 32 upper-case hexadecimal digits as 8-4-4-4-12 with "-" between;
    // no digit is fixed for a version or variant.
    static std::string createUUID();

    // A day of the device's calendar in its local time zone.
    struct LocalDate {
        int year = 1970;
        int month = 1; // 1 to 12
        int date = 1;  // day of the month, 1 to 31
        bool operator==(const LocalDate&) const = default;
    };
    // Today in the device's time zone, from the runtime's calendar clock.
    static LocalDate getLocalDate();
    // Milliseconds since the Unix epoch on the runtime's calendar clock (what getLocalDate reads).
    static std::int64_t getUnixTime();

    // Called every frame in registration order; walked live (see the frame loop).
    static std::vector<FrameFunc>& frameFuncs;
    // "iOS", "Windows", "macOS", "Linux", "Android" or "Unknown".
    static std::string& osName;
    // osName is "iOS" or "Android": input maps to touch events.
    static bool& isMobile;
    // The native-extension bridge; null wherever none exists (every desktop system).
    static std::shared_ptr<NativeBridge>& nativeBridge;
    // Reduced effects; off unless an old Android device or the start-up switches it on.
    static bool& isLiteMode;
    // The stage's size in stage coordinates, read once at init.
    static int& screenWidth;
    static int& screenHeight;
    // The node over the stage's root clip, named "__SCREEN"; every scene, panel and popup hangs below it.
    static std::shared_ptr<Node>& screen;
    // The scene constructed last (Scene::create keeps it alive); null until the first one.
    static Scene*& nowScene;
    // The message table: key to texts by language code; filled once by the start-up.
    static std::unordered_map<std::string, MessageEntry>& msgs;
    // The engine's own settings: "language", "baseFont", "baseFontScale".
    static std::shared_ptr<Store>& settingStore;
    // The current language code.
    static std::string& language;
    // The font that needs no switching; texts switch to baseFont only while it differs from this.
    static std::optional<std::string>& defaultFont;
    // The font texts are switched to; none means no switching.
    static std::optional<std::string>& baseFont;
    // Size factor applied together with baseFont.
    static double& baseFontScale;
    // Looping sounds that are playing; paused and resumed with the app's activation.
    static std::vector<std::shared_ptr<Sound>>& playingSounds;
    // Quick-reject distances in x and y for Node::checkHit; -1 switches the test off.
    static double& maxCollisionWidth;
    static double& maxCollisionHeight;
    // False while the app is deactivated.
    static bool& isActive;

private:
    static void onFrame_();
    static void onActivation_(bool isNowActive);
    static void addLetterboxBands_();
    static std::string osNameFromVersion_(const std::string& version);

    static bool& isStarted_;
    static double& lastFrameTime_; // seconds
    static std::uint64_t& frameListenerId_;
    static std::uint64_t& activationListenerId_;
    static std::unordered_set<std::string>& loggedMissingKeys_;
    static std::unordered_set<std::string>& urlSchemes_; // lower case
    // Where each registered frame function was added, for the log.
    static std::unordered_map<const void*, std::source_location>& frameFuncOrigins_;
};

} // namespace corvaneengine
