/*
 * Passes requests to the platform's native extension and routes its answers back to the caller's
 * handlers. A request with an answer first stores its handlers in member slots and then calls the
 * extension by function name; the answer arrives later as a status code in onStatus_, which picks
 * the slot and, where there is a payload, fetches it with a second call. Other requests are plain
 * calls that store nothing, and some of them return a value directly.
 */
#include "corvaneengine/nativebridge/NativeBridge.hpp"

#include "platform/Log.hpp"
#include "platform/NativeExtension.hpp"
#include "platform/Runtime.hpp"

#include <limits>

namespace corvaneengine {

namespace {

// Runs a copy, so a handler that replaces its own slot is not destroyed while it runs.
template <class F, class... Args>
void runSlot(const F& slot, Args&&... args)
{
    // Calling an empty std::function throws std::bad_function_call, so a handler the caller left
    // out is passed over.
    if (slot) {
        F copy = slot;
        copy(std::forward<Args>(args)...);
    }
}

} // namespace

NativeBridge::NativeBridge(platform::NativeExtension& extension) : extension_(extension)
{
    // The bridge can also be built while no runtime exists; the keep-awake request is then
    // skipped.
    if (platform::Runtime::exists()) {
        platform::Runtime::current().system().keepAwake(true);
    }
    const bool isConnected =
        extension_.connect(EXTENSION_ID, life_.guard([this](const std::string& code) { onStatus_(code); }));
    // A refused connection is only logged: the object is still constructed, and later requests are
    // still sent to the extension.
    if (!isConnected) {
        platform::log::error("NativeBridge", "the native extension refused the context");
    }
}

NativeBridge::~NativeBridge() = default;

std::string NativeBridge::fetchResult_(const std::string& functionName)
{
    const nlohmann::json result = extension_.call(functionName, {});
    // A string result is returned without JSON quotes; anything else becomes its JSON text, so a
    // null result arrives as the four letters null.
    return result.is_string() ? result.get<std::string>() : result.dump();
}

// The code names only the outcome, so results are fetched here, and only when a callback is set to
// receive them. Slots are not cleared after running: a repeated code runs the same handler again
// until a new request replaces it.
void NativeBridge::onStatus_(const std::string& code)
{
    if (code == "initPushService") {
        if (initPushServiceCallback) {
            runSlot(initPushServiceCallback, fetchResult_("getInitPushServiceResult"));
        }
    } else if (code == "initPurchaseService") {
        if (initPurchaseServiceCallback) {
            runSlot(initPurchaseServiceCallback, fetchResult_("getInitPurchaseServiceResult"));
        }
    } else if (code == "purchaseError") {
        runSlot(purchaseErrorHandler);
    } else if (code == "purchaseCancel") {
        runSlot(purchaseCancelHandler);
    } else if (code == "purchaseSuccess") {
        if (purchaseCallback) {
            runSlot(purchaseCallback, fetchResult_("getPurchaseResult"));
        }
    } else if (code == "consumePurchaseError") {
        runSlot(consumePurchaseErrorHandler);
    } else if (code == "consumePurchaseSuccess") {
        runSlot(consumePurchaseCallback);
    } else if (code == "loginGameServiceError") {
        runSlot(loginGameServiceErrorHandler);
    } else if (code == "loginGameServiceSuccess") {
        if (loginGameServiceCallback) {
            runSlot(loginGameServiceCallback, fetchResult_("getLoginGameServiceResult"));
        }
    } else if (code == "showAchievementsError") {
        runSlot(showAchievementsErrorHandler);
    } else if (code == "showLeaderboardError") {
        runSlot(showLeaderboardErrorHandler);
    }
    // Any other code is not an answer of ours.
}

void NativeBridge::initPushService(std::function<void(const std::string& token)> callback)
{
    // Stored before the call, so that the callback is already in place if the status comes in
    // while the call is still running. The other requests with handlers keep the same order.
    initPushServiceCallback = std::move(callback);
    extension_.call("initPushService", {});
}

void NativeBridge::initPurchaseService(const std::vector<std::string>& productIds,
                                       std::function<void(const std::string& json)> callback)
{
    initPurchaseServiceCallback = std::move(callback);
    // The ids are registered one call at a time, ahead of the call that starts the service. An
    // empty list goes straight to that call.
    for (const std::string& id : productIds) {
        extension_.call("registerProductId", {id});
    }
    extension_.call("initPurchaseService", {});
}

void NativeBridge::purchase(const std::string& productId, std::function<void()> errorHandler,
                            std::function<void()> cancelHandler, std::function<void(const std::string& json)> callback)
{
    // There is one set of purchase slots and the status codes carry no product id, so a second
    // purchase begun before the first is answered takes over its handlers.
    purchaseErrorHandler = std::move(errorHandler);
    purchaseCancelHandler = std::move(cancelHandler);
    purchaseCallback = std::move(callback);
    extension_.call("purchase", {productId});
}

void NativeBridge::consumePurchase(const std::string& productId, std::function<void()> errorHandler,
                                   std::function<void()> callback)
{
    consumePurchaseErrorHandler = std::move(errorHandler);
    consumePurchaseCallback = std::move(callback);
    extension_.call("consumePurchase", {productId});
}

void NativeBridge::loginGameService(std::function<void()> errorHandler,
                                    std::function<void(const std::string& json)> callback)
{
    loginGameServiceErrorHandler = std::move(errorHandler);
    loginGameServiceCallback = std::move(callback);
    extension_.call("loginGameService", {});
}

// Only an error is reported back; no status code handled in onStatus_ tells of success.
// showLeaderboard works the same way.
void NativeBridge::showAchievements(std::function<void()> errorHandler)
{
    showAchievementsErrorHandler = std::move(errorHandler);
    extension_.call("showAchievements", {});
}

// Stores no handler and drops the call's result, so the caller learns nothing of the outcome.
void NativeBridge::unlockAchievement(const std::string& achievementId)
{
    extension_.call("unlockAchievement", {achievementId});
}

void NativeBridge::showLeaderboard(const std::string& leaderboardId, std::function<void()> errorHandler)
{
    showLeaderboardErrorHandler = std::move(errorHandler);
    extension_.call("showLeaderboard", {leaderboardId});
}

void NativeBridge::updateLeaderboardScore(const std::string& leaderboardId, int score)
{
    extension_.call("updateLeaderboardScore", {leaderboardId, score});
}

void NativeBridge::saveString(const std::string& storeName, const std::string& name, const std::string& string)
{
    extension_.call("saveString", {storeName, name, string});
}

std::optional<std::string> NativeBridge::getString(const std::string& storeName, const std::string& name)
{
    const nlohmann::json result = extension_.call("getString", {storeName, name});
    // Any result that is not a string, null included, reads as no value, while a stored empty
    // string is still returned as a value.
    if (!result.is_string()) {
        return std::nullopt;
    }
    return result.get<std::string>();
}

void NativeBridge::removeString(const std::string& storeName, const std::string& name)
{
    extension_.call("removeString", {storeName, name});
}

double NativeBridge::getAndroidSDKVersion()
{
    const nlohmann::json result = extension_.call("getAndroidSDKVersion", {});
    // NaN stands for an answer that is not a number. Every ordered comparison with it is false, so
    // a check such as version >= 21 fails, but so does version < 21.
    return result.is_number() ? result.get<double>() : std::numeric_limits<double>::quiet_NaN();
}

void NativeBridge::exit() { extension_.call("exit", {}); }

} // namespace corvaneengine
