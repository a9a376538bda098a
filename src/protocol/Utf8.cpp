/*
 * Converts between UTF-8 bytes, code points and UTF-16 units. Decoding holds the strict checks;
 * validation and the conversion to UTF-16 build on it, so all of them accept the same texts. A
 * single bad sequence refuses the whole text, and empty text is valid.
 */
#include "protocol/Utf8.hpp"

namespace protocol {

std::optional<std::vector<char32_t>> Utf8::decode(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t codePoint = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            // The smallest code point that needs this length. The range test after the loop uses
            // it to refuse overlong forms such as C0 80, which decodes to 0, below 0x80.
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        } else {
            // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
            return std::nullopt;
        }
        // Refuses a sequence cut off by the end of the text, and keeps the loop below from reading
        // past it.
        if (i + length > text.size()) {
            return std::nullopt;
        }
        for (int j = 1; j < length; ++j) {
            const auto next = static_cast<unsigned char>(text[i + j]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return std::nullopt;
        }
        out.push_back(codePoint);
        i += length;
    }
    return out;
}

bool Utf8::isValid(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            // The first non-ASCII byte leads to a full decode from the start of the text; pure
            // ASCII needs none and allocates nothing.
            return decode(text).has_value();
        }
    }
    return true;
}

// Expects a code point that decode would accept. Nothing is checked here, and a surrogate would
// come out as three bytes that decode refuses.
std::string Utf8::encode(char32_t codePoint)
{
    std::string out;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    return out;
}

std::optional<std::u16string> Utf8::toUtf16(std::string_view text)
{
    auto codePoints = decode(text);
    if (!codePoints) {
        return std::nullopt;
    }
    std::u16string out;
    out.reserve(codePoints->size());
    for (char32_t c : *codePoints) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // The remaining 20 bits are split in two halves of ten: U+10437 leaves 0x437, which
            // gives 0xD801 and 0xDC37.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return out;
}

} // namespace protocol
