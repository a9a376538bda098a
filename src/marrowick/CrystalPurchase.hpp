#pragma once

#include "rules/SkeletonRecord.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class Loading;

// The purchase of crystals in three steps, in this order: the platform store
// sells the product through the native bridge, the game server checks the
// store's proof and credits the crystals (/buyCrystal), and only once its
// record has come back is the purchase consumed at the store. A purchase the
// server did not accept stays unconsumed; the lobby's recovery sends it again,
// and the server credits each proof once however often it comes.
//
// A purchase belongs to no screen: it goes on when the shop that started it
// closes, and its answers show their alerts wherever the player is. The
// bridge keeps one set of purchase handlers, so one purchase runs at a time.
class CrystalPurchase {
public:
    CrystalPurchase() = delete;

    // The game-server operation that credits a purchase.
    static constexpr const char* PATH = "/buyCrystal";

    // Buys the product through the store, shows the outcome's alert and, when
    // the server credited it, the record replaces playerSkeletonData, the
    // purchase is consumed, the crystal achievements are claimed and
    // "itemPurchased" plays. Nothing without a native bridge (the desktop) or
    // while another purchase runs.
    static void buy(const std::string& productId);
    // Whether a purchase runs: from buy() until its loading figure goes.
    static bool checkIsRunning() { return isRunning_; }

    // The lobby's recovery of purchases paid but never credited: registers the
    // crystal products with the store, and when its list of unconsumed
    // purchases arrives sends the first one to the game server (with a skeleton
    // signed in on the device), consuming it once the server's record came back
    // and showing "NOT_CONSUMED_PURCHASE_EXISTS". Nothing without a native bridge.
    static void recoverPendingPurchases();

    // The fields of /buyCrystal for one purchase as the store gives it ({"productId", and
    // "purchaseToken" on Android, else "purchaseReceipt"}), its values passed on unread, with
    // the credentials of "gameStore" as they are now.
    static nlohmann::json fieldsFor(const nlohmann::json& purchase);

    // Forgets the purchase that runs and the proofs on their way (a fresh start of the game's state).
    static void reset();

private:
    enum class Kind { SHOP, RECOVERY };
    // Sends one purchase to the game server; loading is the figure up until the answer.
    static void send_(const nlohmann::json& purchase, Kind kind, std::weak_ptr<Loading> loading);
    static void recover_(std::string_view pendingText);
    // The record of an answer to a purchase sent for skeletonId; none for anything else.
    static std::optional<rules::SkeletonRecord> recordOf_(std::string_view answerText, std::int64_t skeletonId);

    static inline bool isRunning_ = false;
    // The proofs sent and not yet answered, so that two lobbies do not send one purchase twice at once.
    static inline std::set<std::string> proofsInFlight_;
};
