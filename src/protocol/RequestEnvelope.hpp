#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/FormFields.hpp"

namespace protocol {

// The enciphered envelope of game-server requests: all fields plus a random
// "__SEED" are form-encoded, enciphered and sent as the one form field
// "__ENCRYPT".
class RequestEnvelope {
public:
    static constexpr std::string_view ENVELOPE_FIELD = "__ENCRYPT";
    static constexpr std::string_view SEED_FIELD = "__SEED";

    // The request body for fields (which must not hold "__SEED"); seed is a
    // fresh random identifier so that equal fields give different bodies.
    static std::string seal(std::string_view key, const FormFields& fields, std::string_view seed);

    // Escapes every byte but letters, digits and -_.!~*'() as "%XX"; the
    // encoding of the cipher text, in which a 0 travels as "%00".
    static std::string encodeCipherText(std::string_view cipherText);

    struct Opened {
        std::optional<FormFields> fields; // the fields without "__SEED"; null when refused
        std::string reason;               // why it was refused; never holds any of the body
    };
    // Reads a body built by seal. Refuses a body that is not form encoded, has no
    // or several "__ENCRYPT", whose cipher text is not ASCII or does not decipher
    // into form-encoded UTF-8 fields, whose fields repeat a name, or that lack
    // the seed (the sign of a wrong key).
    static Opened open(std::string_view key, std::string_view body);
};

} // namespace protocol
