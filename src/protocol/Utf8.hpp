#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
class Utf8 {
public:
    static bool isValid(std::string_view text);
    // The code points of valid text; null when the text is not valid UTF-8.
    static std::optional<std::vector<char32_t>> decode(std::string_view text);
    static std::string encode(char32_t codePoint);
    // UTF-16 code units of valid text; null when the text is not valid UTF-8.
    static std::optional<std::u16string> toUtf16(std::string_view text);
};

} // namespace protocol
