/*
 * Accepts a token only when it verifies under the shared key and its platform and product match
 * what the request claims.
 */
#include "server/core/SimulatedPurchaseVerifier.hpp"

#include "protocol/SimulatedStoreToken.hpp"

namespace server {

std::string SimulatedPurchaseVerifier::storeOf(const std::string& osName)
{
    if (osName == "Android") {
        return "android";
    }
    if (osName == "iOS") {
        return "ios";
    }
    return {};
}

std::optional<PurchaseVerifier::Purchase> SimulatedPurchaseVerifier::verify(const Proof& proof)
{
    const std::string store = storeOf(proof.osName);
    // An unknown system or an empty key ends here, so no token is checked against an empty key.
    if (store.empty() || signingKey_.empty()) {
        return std::nullopt;
    }
    const auto proven = protocol::SimulatedStoreToken::verify(proof.proof, signingKey_);
    // A genuine proof of another product or of the other store proves nothing here.
    if (!proven || proven->platform != store || proven->productId != proof.productId || proven->transactionId.empty()) {
        return std::nullopt;
    }
    // The transaction id comes from the verified token, not from the request; crediting tells a
    // repeat by it.
    return Purchase{store, proven->transactionId, proven->productId};
}

} // namespace server
