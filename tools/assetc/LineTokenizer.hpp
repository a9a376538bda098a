#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetc {

// One blank-separated word of a source line: a bare or quoted value, or
// key=value. Parentheses group, so "linear(0 0 1 0, 0 #fff)" is one token.
struct Token {
    std::string key;       // empty for a positional token
    std::string value;     // quotes removed and escapes resolved
    bool isQuoted = false; // a quoted value is never a keyword or a flag
};

class LineTokenizer {
public:
    // Splits a line, dropping its comment. Throws ValueError on an
    // unterminated quote or parenthesis.
    static std::vector<Token> split(std::string_view line);
};

} // namespace assetc
