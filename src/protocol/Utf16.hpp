#pragma once

#include <string>
#include <string_view>

namespace protocol {

// UTF-16 code units back to UTF-8.
class Utf16 {
public:
    // A unit of a broken surrogate pair becomes U+FFFD; everything else is kept.
    static std::string toUtf8(std::u16string_view units);
};

} // namespace protocol
