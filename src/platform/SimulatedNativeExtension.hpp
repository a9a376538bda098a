#pragma once

#include "NativeExtension.hpp"
#include "PrivateFile.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The phone's native extension under --device android|ios: a push token, a
// simulated platform store (products registered, purchases whose outcome is
// chosen by an option, proofs signed with SimulatedStoreToken, purchases kept
// until consumed; the proof's time from the runtime's Unix clock),
// game-service sign-in, achievements and leaderboard calls
// (recorded), string storage and the Android SDK level. Answers come as
// status events on the next tick. The string storage, the push token and the
// unconsumed purchases persist in a state file of their own, readable only by
// the user (it holds the secure key, as the phone's protected storage would).
class SimulatedNativeExtension : public NativeExtension {
public:
    static constexpr const char* EXTENSION_ID = "corvaneengine.nativebridge.NativeBridge";

    enum class Outcome { SUCCESS, CANCEL, ERROR };
    // "success", "cancel" or "error"; empty for any other text.
    static std::optional<Outcome> outcomeOfName(const std::string& name);

    struct Options {
        std::string platform = "android";                 // "android" or "ios": the proof's member and payload
        Outcome purchaseOutcome = Outcome::SUCCESS;       // how the next purchases end
        bool isGameServiceAvailable = true;               // false: sign-in and the game-service views fail
        int androidSdkVersion = 30;                       // what getAndroidSDKVersion reports (android only)
        std::string gameServiceName = "Simulated Player"; // the signed-in player's name
        std::string signingKey;          // HMAC key of the purchase proofs; a setting shared with the server
        std::filesystem::path stateFile; // empty: nothing persists
    };

    // A setting's text by name, empty when it is not set.
    using SettingLookup = std::function<std::optional<std::string>(const std::string& name)>;
    // Options for platform ("android" or "ios") from the settings SIMULATED_STORE_KEY,
    // SIMULATED_STORE_OUTCOME, SIMULATED_ANDROID_SDK_VERSION and SIMULATED_GAME_SERVICE_NAME.
    // A setting that is not set or not valid keeps the default; each invalid one is
    // added to problems (never quoting the key).
    static Options optionsFromSettings(const std::string& platform, const SettingLookup& setting,
                                       std::vector<std::string>& problems);

    explicit SimulatedNativeExtension(Options options);

    bool connect(const std::string& extensionId, StatusListener listener) override;
    nlohmann::json call(const std::string& functionName, const Arguments& arguments) override;

    // May be changed between calls (tests choose each purchase's outcome).
    Options options;
    // What the game asked of the game service, in order.
    std::vector<std::string> unlockedAchievements;
    std::vector<std::pair<std::string, std::int64_t>> leaderboardScores; // (leaderboard id, score)
    std::vector<std::string> shownViews;                                 // "achievements" or "leaderboard:ID"
    bool isExitAsked = false;

private:
    nlohmann::json purchase(const std::string& productId);
    nlohmann::json consume(const std::string& productId);
    void sendStatus(const std::string& code);
    void save();
    std::string proofMember() const; // "purchaseToken" or "purchaseReceipt"

    PrivateFile stateFile_;
    nlohmann::json state_; // {"strings": {store: {name: text}}, "pushToken": text, "unconsumed": [purchase]}
    std::set<std::string> productIds_;
    std::string lastPurchaseResult_;
    bool isSignedIn_ = false;
    StatusListener listener_;
};

} // namespace platform
