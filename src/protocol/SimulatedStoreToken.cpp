/*
 * Makes and checks signed purchase tokens with libsodium and a JSON payload. Signing serialises
 * the purchase, encodes it and appends a MAC over the prefix and the encoded payload. Verifying
 * splits the token at its last dot, recomputes the MAC over the text exactly as received and only
 * then decodes and parses the payload. Both sides use the same helpers for base64 and the MAC, so
 * a change to one of them changes the token format for both. The random identifiers come from the
 * same library.
 */
#include "protocol/SimulatedStoreToken.hpp"

#include <nlohmann/json.hpp>

#include <sodium.h>

#include <array>
#include <vector>

namespace protocol {

namespace {

const std::string PREFIX = "SIM1.";
constexpr int VARIANT = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

// The function-local static runs sodium_init once, even with several threads calling. The library
// returns 1 when it was already initialised, hence the test for >= 0.
bool prepare()
{
    static const bool isReady = sodium_init() >= 0;
    return isReady;
}

std::string toBase64(const unsigned char* bytes, size_t size)
{
    // The encoded length counts a terminating zero, which the resize below cuts off again.
    std::string text(sodium_base64_encoded_len(size, VARIANT), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, VARIANT);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

std::optional<std::vector<unsigned char>> fromBase64(const std::string& text)
{
    // Never empty: the decoder must get a real buffer even for empty text.
    std::vector<unsigned char> bytes(text.size() + 1);
    size_t size = 0;
    const char* end = nullptr;
    // With an end pointer given, the decoder stops at the first character outside the alphabet and
    // can still report success. Comparing end with the end of the text refuses such partly read
    // input.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.c_str(), text.size(), nullptr, &size, &end, VARIANT) != 0 ||
        end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

// Uses the init, update and final calls because they take a key of any length, while the one-call
// form expects a key of fixed size.
std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac(const std::string& message, const std::string& key)
{
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> out{};
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()), message.size());
    crypto_auth_hmacsha256_final(&state, out.data());
    // The state is derived from the key, so it is wiped before the stack memory is reused.
    sodium_memzero(&state, sizeof state);
    return out;
}

} // namespace

std::string SimulatedStoreToken::sign(const Purchase& purchase, const std::string& signingKey)
{
    prepare();
    const nlohmann::json payload = {{"platform", purchase.platform},
                                    {"productId", purchase.productId},
                                    {"purchaseTimeMs", purchase.purchaseTimeMs},
                                    {"transactionId", purchase.transactionId}};
    // Object keys are kept sorted by default, so equal purchases give the same text. dump throws
    // if a string is not valid UTF-8.
    const std::string text = payload.dump();
    const std::string signedPart = PREFIX + toBase64(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    const auto digest = mac(signedPart, signingKey);
    return signedPart + "." + toBase64(digest.data(), digest.size());
}

std::optional<SimulatedStoreToken::Purchase> SimulatedStoreToken::verify(const std::string& token,
                                                                         const std::string& signingKey)
{
    prepare();
    // The length limit bounds the work spent on foreign input. rfind from position 0 tests for the
    // prefix at the start only.
    if (token.size() > 4096 || token.rfind(PREFIX, 0) != 0) {
        return std::nullopt;
    }
    // The search begins behind the prefix because the prefix has a dot of its own. The base64
    // alphabet has none, so exactly one more dot may follow.
    const size_t dot = token.find('.', PREFIX.size());
    if (dot == std::string::npos || token.find('.', dot + 1) != std::string::npos) {
        return std::nullopt;
    }
    const std::string signedPart = token.substr(0, dot);
    const auto given = fromBase64(token.substr(dot + 1));
    const auto expected = mac(signedPart, signingKey);
    // The sizes must match first, since sodium_memcmp reads expected.size() bytes from both
    // buffers. Its running time does not depend on where the bytes differ.
    if (!given || given->size() != expected.size() ||
        sodium_memcmp(given->data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    const auto payloadBytes = fromBase64(signedPart.substr(PREFIX.size()));
    if (!payloadBytes) {
        return std::nullopt;
    }
    // The last argument turns exceptions off: malformed JSON gives a discarded value, which the
    // is_object test refuses.
    const nlohmann::json payload = nlohmann::json::parse(payloadBytes->begin(), payloadBytes->end(), nullptr, false);
    // A missing key yields a null value here, which fails the type test just as a wrong type does.
    // After this the get calls below find the types they need.
    if (!payload.is_object() || !payload.value("platform", nlohmann::json()).is_string() ||
        !payload.value("productId", nlohmann::json()).is_string() ||
        !payload.value("transactionId", nlohmann::json()).is_string() ||
        !payload.value("purchaseTimeMs", nlohmann::json()).is_number_integer()) {
        return std::nullopt;
    }
    Purchase purchase;
    purchase.platform = payload["platform"].get<std::string>();
    purchase.productId = payload["productId"].get<std::string>();
    purchase.transactionId = payload["transactionId"].get<std::string>();
    purchase.purchaseTimeMs = payload["purchaseTimeMs"].get<std::int64_t>();
    return purchase;
}

std::string SimulatedStoreToken::randomHex()
{
    prepare();
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // 32 bytes need 64 digits plus the terminating zero that sodium_bin2hex writes; pop_back
    // removes that zero.
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
    text.pop_back();
    return text;
}

} // namespace protocol
