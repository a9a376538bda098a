#pragma once

#include <string>
#include <string_view>

namespace protocol {

// The request cipher: each 16-bit code unit of the text XOR the key's unit at
// the same position modulo the key's length. It is its own inverse. It hides
// the fields from casual reading only; it is no protection without TLS.
class RequestCipher {
public:
    // An empty key leaves the text unchanged.
    static std::u16string apply(std::u16string_view key, std::u16string_view text);
    // The same over bytes. For an ASCII key and ASCII text each byte equals the
    // code unit of the UTF-16 form, so both sides of the wire agree.
    static std::string apply(std::string_view key, std::string_view text);
    // A usable key: non-empty, printable ASCII only.
    static bool isUsableKey(std::string_view key);
};

} // namespace protocol
