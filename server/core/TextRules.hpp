#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace server {

// Checks on user-chosen texts shared by names, IDs and nicknames.
class TextRules {
public:
    // Length in characters (code points); -1 when the text is not UTF-8.
    static int length(std::string_view text);
    // Leading and trailing blanks (ASCII and the Unicode spaces) removed.
    static std::string trim(std::string_view text);
    // Control, format, private-use and unassigned-looking characters that make a
    // name unreadable or deceptive (bidirectional overrides, zero-width marks).
    static bool checkIsPrintable(std::string_view text);
    // ASCII letters folded to lower case; other characters unchanged.
    static std::string foldCase(std::string_view text);
    // The folded text equals one of the refused entries, blanks ignored.
    static bool checkIsRefused(std::string_view text, const std::vector<std::string>& refused);
};

} // namespace server
