/*
 * Takes a crystal purchase from the store to the game server and tells the store it is consumed
 * only after the server has answered with a matching record. A shop purchase enters through buy,
 * one left pending at the store through recoverPendingPurchases, and both go on through send_. Two
 * shared guards prevent overlap: isRunning_ admits one shop purchase at a time, and the set of
 * proofs in flight keeps recovery from sending a purchase that is already on its way. A purchase
 * that fails at the server is not consumed, so it can be recovered later.
 */
#include "marrowick/CrystalPurchase.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Loading.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"
#include "rules/CrystalProducts.hpp"

#include <charconv>
#include <exception>
#include <memory>
#include <utility>

namespace {

using corvaneengine::CorvaneEngine;

constexpr const char* LOG_COMPONENT = "CrystalPurchase";
constexpr const char* PURCHASED_SOUND = "itemPurchased";

void warn(const std::string& message) { corvaneengine::log::warn(LOG_COMPONENT, message); }

void alert(const std::string& key) { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg(key)); }

// The store's member holding the proof on this system.
const char* proofMember() { return CorvaneEngine::osName == "Android" ? "purchaseToken" : "purchaseReceipt"; }

// The stored skeleton id as a number; none when it is neither a whole number nor its decimal text.
std::optional<std::int64_t> idOf(const nlohmann::json& stored)
{
    if (stored.is_number_integer()) {
        return stored.get<std::int64_t>();
    }
    if (stored.is_string()) {
        const std::string& text = stored.get_ref<const std::string&>();
        std::int64_t id = 0;
        // from_chars stops at the first character that does not fit, so the end must be checked
        // too. "42" gives 42, while "42x", " 42" and an empty text give none.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (ec == std::errc() && end == text.data() + text.size()) {
            return id;
        }
    }
    return std::nullopt;
}

// An empty result means that the proof is absent or not text. Callers then leave the purchase out
// of the in-flight set instead of treating all such purchases as the same one.
std::string proofOf(const nlohmann::json& purchase)
{
    const auto it = purchase.find(proofMember());
    return it != purchase.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void CrystalPurchase::buy(const std::string& productId)
{
    const auto bridge = CorvaneEngine::nativeBridge;
    // A second purchase would take over the bridge's handlers and lose the first one's outcome.
    if (!bridge || isRunning_) {
        return;
    }
    // Stays true across both the store's dialog and the server request. It is cleared by
    // endWithAlert, by finish in send_ or by reset().
    isRunning_ = true;
    // One outcome per purchase: the bridge runs its slots again for a repeated answer.
    struct Outcome {
        std::weak_ptr<Loading> loading;
        bool isSettled = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    outcome->loading = corvaneengine::Loading::create<Loading>();
    // Ends a purchase that never reaches the server. Once send_ has been called, its own finish
    // does this work instead.
    const auto endWithAlert = [outcome](const char* key) {
        if (const auto figure = outcome->loading.lock()) {
            figure->remove();
        }
        isRunning_ = false;
        alert(key);
    };
    bridge->purchase(
        productId,
        [outcome, endWithAlert] {
            // exchange sets the flag and returns its old value, so the first of the three handlers
            // to run wins and later ones do nothing. A cancel after an error, for example, shows
            // no second alert.
            if (!std::exchange(outcome->isSettled, true)) {
                endWithAlert("PURCHASE_ERROR");
            }
        },
        [outcome, endWithAlert] {
            if (!std::exchange(outcome->isSettled, true)) {
                endWithAlert("PURCHASE_CANCEL");
            }
        },
        [outcome, endWithAlert](const std::string& text) {
            if (std::exchange(outcome->isSettled, true)) {
                return;
            }
            const nlohmann::json purchase = nlohmann::json::parse(text, nullptr, false);
            // Also catches text that is not JSON, because the parse above gives a discarded value
            // instead of throwing.
            if (!purchase.is_object()) {
                warn("the store's purchase result is no JSON object (" + std::to_string(text.size()) + " bytes)");
                endWithAlert("UNKNOWN_ERROR");
                return;
            }
            // The same figure stays up until the server answers.
            send_(purchase, Kind::SHOP, outcome->loading);
        });
}

void CrystalPurchase::recoverPendingPurchases()
{
    const auto bridge = CorvaneEngine::nativeBridge;
    if (!bridge) {
        return;
    }
    // Not tied to the lobby: an answer after it closed still credits and consumes.
    bridge->initPurchaseService(rules::CrystalProducts::ids(), [](const std::string& text) { recover_(text); });
}

void CrystalPurchase::recover_(std::string_view pendingText)
{
    const nlohmann::json pending = nlohmann::json::parse(pendingText.begin(), pendingText.end(), nullptr, false);
    if (!pending.is_array()) {
        warn("the store's pending purchases are no JSON list (" + std::to_string(pendingText.size()) + " bytes)");
        return;
    }
    const corvaneengine::Store gameStore(GameStore::NAME);
    // Without both stored values the server request could not name its skeleton, so nothing is
    // sent and the purchases stay pending.
    if (pending.empty() || gameStore.get(GameStore::SKELETON_ID).is_null() ||
        gameStore.get(GameStore::SECURE_KEY).is_null()) {
        return;
    }
    // The others wait for a later lobby.
    const nlohmann::json& first = pending.front();
    if (!first.is_object()) {
        warn("the store's first pending purchase is no JSON object");
        return;
    }
    const std::string proof = proofOf(first);
    // The same pending purchase can be reported again while its first request is still waiting,
    // for instance when recovery is started twice in a row. Sending it again would claim one
    // payment twice.
    if (!proof.empty() && proofsInFlight_.contains(proof)) {
        return;
    }
    send_(first, Kind::RECOVERY, corvaneengine::Loading::create<Loading>());
}

nlohmann::json CrystalPurchase::fieldsFor(const nlohmann::json& purchase)
{
    const corvaneengine::Store gameStore(GameStore::NAME);
    // A member the store left out is sent as JSON null, so the field is present in the request
    // either way.
    const auto valueOf = [&purchase](const char* member) {
        const auto it = purchase.find(member);
        return it != purchase.end() ? *it : nlohmann::json();
    };
    nlohmann::json fields = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                             {"secureKey", gameStore.get(GameStore::SECURE_KEY)},
                             {"productId", valueOf("productId")},
                             {"osName", CorvaneEngine::osName}};
    // The proof has a different field name on each side: Android sends purchaseToken unchanged,
    // other systems send the store's purchaseReceipt as receipt.
    if (CorvaneEngine::osName == "Android") {
        fields["purchaseToken"] = valueOf("purchaseToken");
    } else {
        fields["receipt"] = valueOf("purchaseReceipt");
    }
    return fields;
}

void CrystalPurchase::send_(const nlohmann::json& purchase, Kind kind, std::weak_ptr<Loading> loading)
{
    const nlohmann::json fields = fieldsFor(purchase);
    // The answer must be the record of the skeleton the purchase was sent for.
    const std::optional<std::int64_t> skeletonId = idOf(fields["skeletonId"]);
    // A missing or non-text product id becomes an empty string here, where a direct get would
    // throw. It is used later to consume the purchase.
    const std::string productId = purchase.value("productId", nlohmann::json()).is_string()
                                      ? purchase["productId"].get<std::string>()
                                      : std::string();
    const std::string proof = proofOf(purchase);
    if (!proof.empty()) {
        proofsInFlight_.insert(proof);
    }
    // The answer may come after the figure is gone with its screen: held weakly.
    const auto finish = [loading, kind, proof] {
        proofsInFlight_.erase(proof);
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
        // A recovery never set isRunning_, so it must not clear it: a shop purchase may be running
        // at the same time.
        if (kind == Kind::SHOP) {
            isRunning_ = false;
        }
    };
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + PATH, "POST", fields,
        [finish] {
            finish();
            alert("UNKNOWN_ERROR");
        },
        [finish, kind, skeletonId, productId](const std::string& text) {
            finish();
            // Without a readable skeleton id the answer cannot be matched to anyone, so it counts
            // as refused whatever it says.
            auto record = skeletonId ? recordOf_(text, *skeletonId) : std::nullopt;
            if (!record) {
                // Refused or unreadable: the purchase stays at the store for a later recovery.
                alert("UNKNOWN_ERROR");
                return;
            }
            // Copied now because the record may be moved away below, and the achievement claim
            // needs the total afterwards.
            const std::int64_t totalCrystalAmount = record->totalCrystalAmount;
            // A skeleton signed in meanwhile keeps its own record; the purchase is credited all the same.
            const bool isShown = !Marrowick::playerSkeletonData || Marrowick::playerSkeletonData->id == *skeletonId;
            if (isShown) {
                Marrowick::playerSkeletonData = std::move(*record);
            }
            // Consuming comes only after the server's record was accepted; done earlier, a refused
            // purchase would be lost to recovery. The empty handlers leave the store's reply
            // unreported.
            if (const auto bridge = CorvaneEngine::nativeBridge) {
                bridge->consumePurchase(
                    productId, [] {}, [] {});
            }
            // A recovery ends with its own notice and makes no achievement claim and no sound.
            if (kind == Kind::RECOVERY) {
                alert("NOT_CONSUMED_PURCHASE_EXISTS");
                return;
            }
            alert("PURCHASE_SUCCESS");
            // The total belongs to the buying skeleton, so it must not count towards the steps of
            // another one.
            if (isShown) {
                Marrowick::unlockAchievement("BUY_CRYSTAL", totalCrystalAmount);
            }
            GameSound::play(PURCHASED_SOUND, corvaneengine::Store(GameStore::NAME));
        });
}

std::optional<rules::SkeletonRecord> CrystalPurchase::recordOf_(std::string_view answerText, std::int64_t skeletonId)
{
    // Each failure here ends as no record, so the caller has a single refusal path. Nothing is
    // written to the game's state in this method.
    try {
        const nlohmann::json answer = nlohmann::json::parse(answerText.begin(), answerText.end(), nullptr, false);
        if (answer.is_discarded()) {
            warn("purchase answer is not JSON (" + std::to_string(answerText.size()) + " bytes)");
            return std::nullopt;
        }
        if (answer.is_null()) {
            return std::nullopt;
        }
        std::string fault;
        auto record = rules::SkeletonRecord::parseStrict(answer, fault);
        if (!record) {
            warn("purchase answer is no skeleton record: " + fault);
            return std::nullopt;
        }
        // The record of another skeleton, even a valid one, is no proof that this purchase was
        // credited.
        if (record->id != skeletonId) {
            warn("purchase answer is another skeleton's record");
            return std::nullopt;
        }
        return record;
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("purchase answer not read: ") + e.what());
        return std::nullopt;
    }
}

// Clears both guards, but requests already sent go on and their callbacks still run.
void CrystalPurchase::reset()
{
    isRunning_ = false;
    proofsInFlight_.clear();
}
