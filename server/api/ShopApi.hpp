#pragma once

#include <cstddef>

namespace server {

class GameCall;

// The shop area's operations: crystals bought in the platform stores.
class ShopApi {
public:
    // "skeletonId", "secureKey", "productId", "osName" ("Android" or "iOS")
    // and the store's proof: "purchaseToken" on Android, "receipt" on iOS,
    // never both. Answers the caller's record once the purchase is credited,
    // now or before; JSON null otherwise.
    static void buyCrystal(GameCall& call);

    // The longest proof read; a real store's receipt stays well below it.
    static constexpr std::size_t MAX_PROOF_BYTES = 6144;
};

} // namespace server
