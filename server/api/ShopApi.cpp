/*
 * Takes a store purchase from request fields to an answer: it picks the proof field by system,
 * hands the purchase to ShopCore and maps the outcome. The checks here concern only the form of
 * the request; whether the proof holds is left to the core.
 */
#include "server/api/ShopApi.hpp"

#include "server/api/GameCall.hpp"
#include "server/core/ShopCore.hpp"

namespace server {

void ShopApi::buyCrystal(GameCall& call)
{
    const auto caller = call.readCaller();
    if (!caller) {
        return;
    }
    const FieldReader& reader = call.fields();
    const auto productId = reader.text("productId", FieldReader::MAX_SHORT_TEXT_BYTES);
    const auto osName = reader.text("osName", FieldReader::MAX_SHORT_TEXT_BYTES);
    if (!productId || !osName) {
        call.refuse("product or system missing or malformed");
        return;
    }
    // Each store has its one kind of proof; a request carrying both is no store's.
    const bool isAndroid = *osName == "Android";
    // Any system other than "Android" is asked for a "receipt", so an unknown osName passes this
    // point and is left for the core to judge.
    const char* proofField = isAndroid ? "purchaseToken" : "receipt";
    const char* otherField = isAndroid ? "receipt" : "purchaseToken";
    const auto proof = reader.text(proofField, MAX_PROOF_BYTES);
    // With osName "iOS", a "receipt" alone goes on, while a "receipt" sent along with a
    // "purchaseToken" is refused.
    if (!proof || reader.has(otherField)) {
        call.refuse("the proof is missing, malformed or not the system's own");
        return;
    }
    const auto result =
        ShopCore(call.services()).buyCrystal(caller->id, caller->secureKey, {*osName, *productId, *proof});
    using Outcome = ShopCore::Result::Outcome;
    switch (result.outcome) {
    case Outcome::CALLER_REFUSED:
        call.refuseCaller(caller->id);
        return;
    case Outcome::NO_STORE:
        call.refuse("no store verification for " + *osName);
        return;
    case Outcome::UNKNOWN_PRODUCT:
        call.refuse("product unknown");
        return;
    case Outcome::NOT_PROVEN:
        call.refuse("the proof does not prove this purchase");
        return;
    // CREDITED and REPEATED both go on to the answer, so a client that resends a purchase gets the
    // record again instead of a refusal. Only a new credit is logged with its crystals.
    case Outcome::CREDITED:
        call.services().logger.info("purchase.credited", {{"skeletonId", caller->id},
                                                          {"store", result.purchase.store},
                                                          {"transactionId", result.purchase.transactionId},
                                                          {"productId", result.purchase.productId},
                                                          {"crystal", result.crystal}});
        break;
    case Outcome::REPEATED:
        // The first answer was lost or the purchase is resent before its consumption: it is done.
        call.services().logger.info("purchase.repeated", {{"skeletonId", caller->id},
                                                          {"store", result.purchase.store},
                                                          {"transactionId", result.purchase.transactionId}});
        break;
    }
    call.answer(result.record.toJson());
}

} // namespace server
