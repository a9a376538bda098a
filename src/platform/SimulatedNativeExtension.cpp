#include "SimulatedNativeExtension.hpp"

#include "HandlerFaults.hpp"
#include "Log.hpp"
#include "Runtime.hpp"

#include "protocol/SimulatedStoreToken.hpp"

#include <stdexcept>

namespace platform {

using protocol::SimulatedStoreToken;

namespace {

const char* const COMPONENT = "native";

bool checkAreTexts(const NativeExtension::Arguments& arguments, size_t count)
{
    if (arguments.size() != count) {
        return false;
    }
    for (const auto& argument : arguments) {
        if (!argument.is_string()) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<SimulatedNativeExtension::Outcome> SimulatedNativeExtension::outcomeOfName(const std::string& name)
{
    if (name == "success") {
        return Outcome::SUCCESS;
    }
    if (name == "cancel") {
        return Outcome::CANCEL;
    }
    if (name == "error") {
        return Outcome::ERROR;
    }
    return std::nullopt;
}

SimulatedNativeExtension::Options SimulatedNativeExtension::optionsFromSettings(const std::string& platform,
                                                                                const SettingLookup& setting,
                                                                                std::vector<std::string>& problems)
{
    Options result;
    result.platform = platform == "ios" ? "ios" : "android";
    if (auto key = setting("SIMULATED_STORE_KEY")) {
        if (key->empty()) {
            problems.push_back("SIMULATED_STORE_KEY: must not be empty");
        } else {
            result.signingKey = *key;
        }
    }
    if (auto text = setting("SIMULATED_STORE_OUTCOME")) {
        if (auto outcome = outcomeOfName(*text)) {
            result.purchaseOutcome = *outcome;
        } else {
            problems.push_back("SIMULATED_STORE_OUTCOME: must be success, cancel or error");
        }
    }
    if (auto text = setting("SIMULATED_ANDROID_SDK_VERSION")) {
        int level = 0;
        size_t used = 0;
        try {
            level = std::stoi(*text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != text->size() || level < 1) {
            problems.push_back("SIMULATED_ANDROID_SDK_VERSION: must be a whole number from 1");
        } else {
            result.androidSdkVersion = level;
        }
    }
    if (auto name = setting("SIMULATED_GAME_SERVICE_NAME")) {
        if (name->empty()) {
            problems.push_back("SIMULATED_GAME_SERVICE_NAME: must not be empty");
        } else {
            result.gameServiceName = *name;
        }
    }
    return result;
}

SimulatedNativeExtension::SimulatedNativeExtension(Options options_)
    : options(std::move(options_)), stateFile_(options.stateFile, COMPONENT)
{
    state_ = options.stateFile.empty() ? nlohmann::json::object() : stateFile_.read();
    if (!state_["strings"].is_object()) {
        state_["strings"] = nlohmann::json::object();
    }
    if (!state_["unconsumed"].is_array()) {
        state_["unconsumed"] = nlohmann::json::array();
    }
    if (!state_["pushToken"].is_string()) {
        state_["pushToken"] = SimulatedStoreToken::randomHex();
        save();
    }
    if (options.signingKey.empty()) {
        log::warn(COMPONENT, "no signing key for simulated purchases; the game server will refuse them");
    }
}

bool SimulatedNativeExtension::connect(const std::string& extensionId, StatusListener listener)
{
    if (extensionId != EXTENSION_ID) {
        log::warn(COMPONENT, "no native extension \"" + extensionId + "\"");
        return false;
    }
    listener_ = std::move(listener);
    return true;
}

void SimulatedNativeExtension::sendStatus(const std::string& code)
{
    if (!listener_ || !Runtime::exists()) {
        return;
    }
    Runtime::current().post([listener = listener_, code] {
        HandlerFaults::call([&] { listener(code); }, [&] { return "native answer \"" + code + "\""; });
    });
}

void SimulatedNativeExtension::save()
{
    if (!options.stateFile.empty()) {
        stateFile_.write(state_);
    }
}

std::string SimulatedNativeExtension::proofMember() const
{
    return options.platform == "ios" ? "purchaseReceipt" : "purchaseToken";
}

nlohmann::json SimulatedNativeExtension::purchase(const std::string& productId)
{
    if (productIds_.count(productId) == 0) {
        log::warn(COMPONENT, "purchase of the unregistered product \"" + productId + "\"");
        sendStatus("purchaseError");
        return nullptr;
    }
    for (const auto& pending : state_["unconsumed"]) {
        if (pending.value("productId", "") == productId) {
            // As the stores do: a product bought and not yet consumed cannot be bought again.
            log::info(COMPONENT, "\"" + productId + "\" is owned and not consumed; purchase refused");
            sendStatus("purchaseError");
            return nullptr;
        }
    }
    switch (options.purchaseOutcome) {
    case Outcome::CANCEL:
        sendStatus("purchaseCancel");
        return nullptr;
    case Outcome::ERROR:
        sendStatus("purchaseError");
        return nullptr;
    case Outcome::SUCCESS:
        break;
    }
    SimulatedStoreToken::Purchase bought;
    bought.platform = options.platform == "ios" ? "ios" : "android";
    bought.productId = productId;
    bought.transactionId = SimulatedStoreToken::randomHex();
    bought.purchaseTimeMs = Runtime::exists() ? Runtime::current().unixClock().nowMs() : 0;
    nlohmann::json result = {{"productId", productId},
                             {proofMember(), SimulatedStoreToken::sign(bought, options.signingKey)}};
    state_["unconsumed"].push_back(result);
    save();
    lastPurchaseResult_ = result.dump();
    log::info(COMPONENT, "simulated purchase of \"" + productId + "\"");
    sendStatus("purchaseSuccess");
    return nullptr;
}

nlohmann::json SimulatedNativeExtension::consume(const std::string& productId)
{
    auto& unconsumed = state_["unconsumed"];
    for (auto it = unconsumed.begin(); it != unconsumed.end(); ++it) {
        if (it->value("productId", "") == productId) {
            unconsumed.erase(it);
            save();
            sendStatus("consumePurchaseSuccess");
            return nullptr;
        }
    }
    sendStatus("consumePurchaseError");
    return nullptr;
}

nlohmann::json SimulatedNativeExtension::call(const std::string& name, const Arguments& arguments)
{
    nlohmann::json& strings = state_["strings"];
    if (name == "saveString" && checkAreTexts(arguments, 3)) {
        strings[arguments[0].get<std::string>()][arguments[1].get<std::string>()] = arguments[2];
        save();
        return nullptr;
    }
    if (name == "getString" && checkAreTexts(arguments, 2)) {
        auto store = strings.find(arguments[0].get<std::string>());
        if (store == strings.end() || !store->is_object()) {
            return nullptr;
        }
        auto found = store->find(arguments[1].get<std::string>());
        return found == store->end() ? nlohmann::json() : *found;
    }
    if (name == "removeString" && checkAreTexts(arguments, 2)) {
        auto store = strings.find(arguments[0].get<std::string>());
        if (store != strings.end() && store->is_object() && store->erase(arguments[1].get<std::string>()) > 0) {
            save();
        }
        return nullptr;
    }
    if (name == "getAndroidSDKVersion" && arguments.empty()) {
        return options.platform == "ios" ? nlohmann::json() : nlohmann::json(options.androidSdkVersion);
    }
    if (name == "initPushService" && arguments.empty()) {
        sendStatus("initPushService");
        return nullptr;
    }
    if (name == "getInitPushServiceResult") {
        return state_["pushToken"];
    }
    if (name == "registerProductId" && checkAreTexts(arguments, 1)) {
        productIds_.insert(arguments[0].get<std::string>());
        return nullptr;
    }
    if (name == "initPurchaseService" && arguments.empty()) {
        sendStatus("initPurchaseService");
        return nullptr;
    }
    if (name == "getInitPurchaseServiceResult") {
        return state_["unconsumed"].dump();
    }
    if (name == "purchase" && checkAreTexts(arguments, 1)) {
        return purchase(arguments[0].get<std::string>());
    }
    if (name == "getPurchaseResult") {
        return lastPurchaseResult_.empty() ? nlohmann::json() : nlohmann::json(lastPurchaseResult_);
    }
    if (name == "consumePurchase" && checkAreTexts(arguments, 1)) {
        return consume(arguments[0].get<std::string>());
    }
    if (name == "loginGameService" && arguments.empty()) {
        isSignedIn_ = options.isGameServiceAvailable;
        sendStatus(isSignedIn_ ? "loginGameServiceSuccess" : "loginGameServiceError");
        return nullptr;
    }
    if (name == "getLoginGameServiceResult") {
        return nlohmann::json({{"name", options.gameServiceName}}).dump();
    }
    if (name == "showAchievements" && arguments.empty()) {
        if (!isSignedIn_) {
            sendStatus("showAchievementsError");
            return nullptr;
        }
        shownViews.push_back("achievements");
        return nullptr;
    }
    if (name == "showLeaderboard" && checkAreTexts(arguments, 1)) {
        if (!isSignedIn_) {
            sendStatus("showLeaderboardError");
            return nullptr;
        }
        shownViews.push_back("leaderboard:" + arguments[0].get<std::string>());
        return nullptr;
    }
    if (name == "unlockAchievement" && checkAreTexts(arguments, 1)) {
        unlockedAchievements.push_back(arguments[0].get<std::string>());
        return nullptr;
    }
    if (name == "updateLeaderboardScore" && arguments.size() == 2 && arguments[0].is_string() &&
        arguments[1].is_number()) {
        leaderboardScores.emplace_back(arguments[0].get<std::string>(), arguments[1].get<std::int64_t>());
        return nullptr;
    }
    if (name == "exit" && arguments.empty()) {
        isExitAsked = true;
        save();
        if (Runtime::exists()) {
            Runtime::current().system().exit(0);
        }
        return nullptr;
    }
    log::warn(COMPONENT, "unknown native function or arguments: \"" + name + "\" with " +
                             std::to_string(arguments.size()) + " argument(s)");
    return nullptr;
}

} // namespace platform
