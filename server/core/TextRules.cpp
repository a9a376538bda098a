/*
 * Measures, trims and checks user-chosen text. Length, trimming and the printable check decode
 * UTF-8 to code points first, and each has its own answer for text that does not decode: -1, the
 * text unchanged, or false. Folding and the refused-list comparison work on bytes and need no
 * valid UTF-8.
 */
#include "server/core/TextRules.hpp"

#include "protocol/Utf8.hpp"

namespace server {

namespace {

bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000 || c == 0xA0 || (c >= 0x2000 && c <= 0x200A);
}

// Drops only space and tab, fewer blanks than isBlank knows. Going byte by byte is enough, since
// no byte of a multi-byte UTF-8 character has an ASCII value.
std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t') {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

int TextRules::length(std::string_view text)
{
    const auto codePoints = protocol::Utf8::decode(text);
    return codePoints ? static_cast<int>(codePoints->size()) : -1;
}

std::string TextRules::trim(std::string_view text)
{
    const auto codePoints = protocol::Utf8::decode(text);
    if (!codePoints) {
        return std::string(text);
    }
    std::size_t begin = 0;
    std::size_t end = codePoints->size();
    // The begin < end test comes first, so empty or all-blank text stops with both ends equal and
    // yields an empty string.
    while (begin < end && isBlank((*codePoints)[begin]))
        ++begin;
    while (end > begin && isBlank((*codePoints)[end - 1]))
        --end;
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        out += protocol::Utf8::encode((*codePoints)[i]);
    }
    return out;
}

bool TextRules::checkIsPrintable(std::string_view text)
{
    const auto codePoints = protocol::Utf8::decode(text);
    if (!codePoints) {
        return false;
    }
    for (char32_t c : *codePoints) {
        const bool isControl = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        const bool isFormat = (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
                              (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || c == 0xAD;
        // The last test catches the two final code points of every plane: 0x1FFFE and 0x1FFFF both
        // mask to 0xFFFE, while 0x1F600 masks to 0xF600 and passes.
        const bool isPrivateOrSpecial =
            (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFFF0 && c <= 0xFFFF) || c >= 0xF0000 || (c & 0xFFFE) == 0xFFFE;
        if (isControl || isFormat || isPrivateOrSpecial) {
            return false;
        }
    }
    return true;
}

std::string TextRules::foldCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool TextRules::checkIsRefused(std::string_view text, const std::vector<std::string>& refused)
{
    // Both sides get the same folding, so "Ad Min" matches an entry "admin"; only whole texts
    // match, so "admin2" does not.
    const std::string folded = withoutBlanks(foldCase(text));
    for (const auto& entry : refused) {
        if (folded == withoutBlanks(foldCase(entry))) {
            return true;
        }
    }
    return false;
}

} // namespace server
