#pragma once

#include <cstdint>
#include <string>

namespace server {

// The purchases aggregate: store purchases credited, each once.
class PurchaseRows {
public:
    // One purchase to credit.
    struct Credit {
        std::string store;         // "android" or "ios"
        std::string transactionId; // the store's id of the purchase
        std::int64_t skeletonId = 0;
        std::string productId;
        int crystal = 0;
        std::int64_t nowMs = 0;
    };

    virtual ~PurchaseRows() = default;

    // Records the purchase under its store and transaction id and adds its
    // crystals to the skeleton's crystal and totalCrystalAmount. False,
    // changing nothing, when that purchase was recorded before.
    virtual bool creditPurchase(const Credit& credit) = 0;
};

} // namespace server
