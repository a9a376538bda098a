#pragma once

#include "corvaneengine/Life.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class NativeExtension;
}

namespace corvaneengine {

// The only access to the app's native extension on iOS and Android. Calls
// return at once; answers come later as status events, each run through the
// handler slot of its kind. Slots are not cleared after use: a later call of
// the same kind replaces them, and a repeated answer runs them again. A
// handler that touches a node is that node's guard (Node::guard), so an answer
// that comes after the node was removed does nothing.
class NativeBridge {
public:
    static constexpr const char* EXTENSION_ID = "corvaneengine.nativebridge.NativeBridge";

    // Keeps the screen awake for the app's lifetime and connects to extension
    // (not owned; it outlives the bridge).
    explicit NativeBridge(platform::NativeExtension& extension);
    ~NativeBridge();
    NativeBridge(const NativeBridge&) = delete;
    NativeBridge& operator=(const NativeBridge&) = delete;

    // callback receives the device's push token.
    void initPushService(std::function<void(const std::string& token)> callback);
    // Registers each id in order, then asks for the purchases not yet consumed
    // (callback receives them as a JSON array text).
    void initPurchaseService(const std::vector<std::string>& productIds,
                             std::function<void(const std::string& json)> callback);
    // purchaseCallback receives the purchase as a JSON object text.
    void purchase(const std::string& productId, std::function<void()> purchaseErrorHandler,
                  std::function<void()> purchaseCancelHandler,
                  std::function<void(const std::string& json)> purchaseCallback);
    void consumePurchase(const std::string& productId, std::function<void()> consumePurchaseErrorHandler,
                         std::function<void()> consumePurchaseCallback);
    // loginGameServiceCallback receives {"name": ...} as JSON text.
    void loginGameService(std::function<void()> loginGameServiceErrorHandler,
                          std::function<void(const std::string& json)> loginGameServiceCallback);
    void showAchievements(std::function<void()> showAchievementsErrorHandler);
    void unlockAchievement(const std::string& achievementId);
    void showLeaderboard(const std::string& leaderboardId, std::function<void()> showLeaderboardErrorHandler);
    void updateLeaderboardScore(const std::string& leaderboardId, int score);
    // The native string storage behind Store; synchronous.
    void saveString(const std::string& storeName, const std::string& name, const std::string& string);
    // The stored text; empty when nothing is stored or the answer is not a text.
    std::optional<std::string> getString(const std::string& storeName, const std::string& name);
    void removeString(const std::string& storeName, const std::string& name);
    // The Android SDK level; NaN when the extension reports no number.
    double getAndroidSDKVersion();
    // Leaves the app through the platform.
    void exit();

    // The handler slots, one per kind of answer (null: the answer is ignored).
    std::function<void(const std::string& token)> initPushServiceCallback;
    std::function<void(const std::string& json)> initPurchaseServiceCallback;
    std::function<void()> purchaseErrorHandler;
    std::function<void()> purchaseCancelHandler;
    std::function<void(const std::string& json)> purchaseCallback;
    std::function<void()> consumePurchaseErrorHandler;
    std::function<void()> consumePurchaseCallback;
    std::function<void()> loginGameServiceErrorHandler;
    std::function<void(const std::string& json)> loginGameServiceCallback;
    std::function<void()> showAchievementsErrorHandler;
    std::function<void()> showLeaderboardErrorHandler;

private:
    void onStatus_(const std::string& code);
    // The text of a result function, fetched at the moment of the answer.
    std::string fetchResult_(const std::string& functionName);

    platform::NativeExtension& extension_;
    Life life_{this}; // status events that outlive the bridge do nothing
};

} // namespace corvaneengine
