/*
 * Turns a store's proof into crystals in three stages: a read checks the caller, the product table
 * and the verifier settle what was bought, and one write credits it. A stage that fails returns
 * early with its own outcome. The verifier runs between the two transactions, so waiting for a
 * store holds neither of them open.
 */
#include "server/core/ShopCore.hpp"

#include "rules/CrystalProducts.hpp"
#include "server/core/CallerCheck.hpp"

namespace server {

ShopCore::Result ShopCore::buyCrystal(std::int64_t id, const std::string& secureKey,
                                      const PurchaseVerifier::Proof& proof)
{
    using Outcome = Result::Outcome;
    Result result;
    // The caller first, so that nobody unknown makes the server ask a store.
    bool isCaller = false;
    services_.store.read(
        [&](StoreSession& session) { isCaller = CallerCheck::verify(session, id, secureKey).has_value(); });
    if (!isCaller) {
        result.outcome = Outcome::CALLER_REFUSED;
        return result;
    }
    const auto product = rules::CrystalProducts::findById(proof.productId);
    if (!product) {
        result.outcome = Outcome::UNKNOWN_PRODUCT;
        return result;
    }
    if (services_.purchases == nullptr) {
        result.outcome = Outcome::NO_STORE;
        return result;
    }
    const auto purchase = services_.purchases->verify(proof);
    // A proof can be good and still name another product; the credit below is worth what the
    // requested product is, so the two must agree.
    if (!purchase || purchase->productId != product->id) {
        result.outcome = Outcome::NOT_PROVEN;
        return result;
    }
    result.purchase = *purchase;
    const std::int64_t now = services_.clock.nowMs();
    services_.store.write([&](StoreSession& session) {
        // Checked again inside the transaction that credits.
        const auto caller = CallerCheck::verify(session, id, secureKey);
        if (!caller) {
            result.outcome = Outcome::CALLER_REFUSED;
            return;
        }
        // False when the transaction id is already on record, so a proof sent twice answers
        // REPEATED with crystal 0.
        const bool isNew = session.purchases().creditPurchase(
            {purchase->store, purchase->transactionId, id, purchase->productId, product->crystal, now});
        result.outcome = isNew ? Outcome::CREDITED : Outcome::REPEATED;
        result.crystal = isNew ? product->crystal : 0;
        // Read after the credit, so that the answer shows the new balance. The caller was verified
        // in this same transaction, so the row is there to dereference.
        result.record = session.skeletons().find(id)->record;
    });
    return result;
}

} // namespace server
