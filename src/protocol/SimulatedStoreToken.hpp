#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace protocol {

// Proof of a purchase from the simulated store: the Android purchase token
// or the iOS receipt, which the game server checks as it would a real store's.
// Form: "SIM1." + P + "." + M, where P is the payload's JSON
// {"platform","productId","purchaseTimeMs","transactionId"} in unpadded
// URL-safe base64 and M is HMAC-SHA256 over "SIM1." + P under the signing
// key (a setting both sides share), also unpadded URL-safe base64.
class SimulatedStoreToken {
public:
    struct Purchase {
        std::string platform; // "android" or "ios"
        std::string productId;
        std::string transactionId;       // unique per purchase
        std::int64_t purchaseTimeMs = 0; // milliseconds since the Unix epoch
        bool operator==(const Purchase&) const = default;
    };

    static std::string sign(const Purchase& purchase, const std::string& signingKey);
    // The purchase a token proves; empty when it is malformed or not signed with signingKey.
    static std::optional<Purchase> verify(const std::string& token, const std::string& signingKey);
    // 32 random bytes as 64 hexadecimal digits (transaction ids, push tokens).
    static std::string randomHex();
};

} // namespace protocol
