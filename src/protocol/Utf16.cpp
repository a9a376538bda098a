/*
 * Walks the code units once, joins each valid surrogate pair into one code point and hands every
 * result to the UTF-8 encoder.
 */
#include "protocol/Utf16.hpp"

#include "protocol/Utf8.hpp"

namespace protocol {

std::string Utf16::toUtf8(std::u16string_view units)
{
    constexpr char32_t REPLACEMENT = 0xFFFD;
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // For 0xD83D 0xDE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i
            // skips the low half, already used.
            out += Utf8::encode(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out += Utf8::encode(REPLACEMENT);
        } else {
            out += Utf8::encode(unit);
        }
    }
    return out;
}

} // namespace protocol
