#pragma once

#include <string>
#include <utility>

#include "server/core/PurchaseVerifier.hpp"

namespace server {

// Proofs of the simulated store (protocol::SimulatedStoreToken) under the key
// both sides are given: for the phone builds simulated on a desktop.
class SimulatedPurchaseVerifier : public PurchaseVerifier {
public:
    explicit SimulatedPurchaseVerifier(std::string signingKey) : signingKey_(std::move(signingKey)) {}
    std::optional<Purchase> verify(const Proof& proof) override;

    // The simulated store's name for a system's store: "android" for "Android",
    // "ios" for "iOS", empty for any other.
    static std::string storeOf(const std::string& osName);

private:
    std::string signingKey_;
};

} // namespace server
