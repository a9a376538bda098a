// The enciphered envelope of game-server requests, under the local key.
#include "protocol/FormEncoding.hpp"
#include "protocol/RequestEnvelope.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
constexpr std::string_view KEY = "MRW-LP-01";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The raw body, and the input as the cipher text of a well-formed body, so
    // that the decipher and the inner form are reached too.
    protocol::RequestEnvelope::open(KEY, text);
    std::string body = std::string(protocol::RequestEnvelope::ENVELOPE_FIELD) + "=" +
                       protocol::RequestEnvelope::encodeCipherText(text);
    protocol::RequestEnvelope::open(KEY, body);
    return 0;
}
