#pragma once

#include <optional>
#include <string>

namespace server {

// Checks a platform store's proof of purchase: the one place where a store's
// verification plugs in (the simulated store's today, a real store's later).
class PurchaseVerifier {
public:
    // What the game forwards from the store, unread.
    struct Proof {
        std::string osName;    // "Android" or "iOS"
        std::string productId; // the product the request names
        std::string proof;     // the purchase token on Android, the receipt on iOS
    };
    // A purchase the store vouches for.
    struct Purchase {
        std::string store;         // "android" or "ios"; with transactionId the purchase's key
        std::string transactionId; // the store's id of this one purchase
        std::string productId;
    };

    virtual ~PurchaseVerifier() = default;
    // The purchase when the proof is genuine and proves productId bought in the
    // store of osName; null otherwise. Throws when the store cannot tell
    // (unreachable, failing itself): a fault of ours, never the player's refusal.
    virtual std::optional<Purchase> verify(const Proof& proof) = 0;
};

} // namespace server
