#pragma once

#include <cstdint>
#include <string>

#include "rules/SkeletonRecord.hpp"
#include "server/core/GameServices.hpp"
#include "server/core/PurchaseVerifier.hpp"

namespace server {

// The shop area: crystals bought in the platform stores. What a purchase is
// worth comes from the shared product table; whether it happened, from the
// store's proof alone.
class ShopCore {
public:
    explicit ShopCore(const GameServices& services) : services_(services) {}

    struct Result {
        enum class Outcome {
            CREDITED,       // recorded now and its crystals added
            REPEATED,       // recorded before: nothing added
            CALLER_REFUSED, // the id and secure key do not hold
            NO_STORE,       // no verification for the store is set up
            NOT_PROVEN,     // the proof does not prove that product bought in that store
            UNKNOWN_PRODUCT,
        };
        Outcome outcome = Outcome::NOT_PROVEN;
        PurchaseVerifier::Purchase purchase; // the proven purchase, from CREDITED or REPEATED on
        int crystal = 0;                     // added, when CREDITED
        rules::SkeletonRecord record;        // the caller's record afterwards, when CREDITED or REPEATED
    };
    // Credits the purchase that proof proves to skeleton id when secureKey is
    // its credential: recorded under the store's transaction id and credited
    // in one transaction, so that of every sending of one proof, from any
    // server process, one credits and the others find it recorded.
    Result buyCrystal(std::int64_t id, const std::string& secureKey, const PurchaseVerifier::Proof& proof);

private:
    const GameServices& services_;
};

} // namespace server
