/*
 * Cuts one source line into tokens with a single cursor, which split() passes by reference to the
 * two readers. split() skips blanks, picks the form of the next token from its first characters,
 * and lets readQuoted() or readBare() take the value and leave the cursor just past it. A fault is
 * thrown as a ValueError without a location, so a bad line yields no tokens at all.
 */
#include "LineTokenizer.hpp"

#include "SourceError.hpp"

namespace assetc {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads a quoted string starting at line[i] == '"'; leaves i after the quote.
std::string readQuoted(std::string_view line, std::size_t& i)
{
    std::string out;
    ++i;
    while (i < line.size() && line[i] != '"') {
        char c = line[i];
        // A backslash that is the last character has nothing to escape, so it is kept as text and
        // the missing quote is reported below.
        if (c == '\\' && i + 1 < line.size()) {
            char next = line[++i];
            switch (next) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            default:
                out += next;
                break; // \" and \\ and anything else literal
            }
        } else {
            out += c;
        }
        ++i;
    }
    if (i >= line.size()) {
        throw ValueError("unterminated quoted string");
    }
    ++i;
    return out;
}

// Reads an unquoted run up to the next blank outside parentheses.
std::string readBare(std::string_view line, std::size_t& i)
{
    std::string out;
    int depth = 0;
    while (i < line.size() && (depth > 0 || !isBlank(line[i]))) {
        char c = line[i];
        if (c == '(') ++depth;
        if (c == ')') --depth;
        // Checked at each character, because the final depth alone would accept ")(", which ends
        // at 0.
        if (depth < 0) throw ValueError("unbalanced ')'");
        out += c;
        ++i;
    }
    if (depth > 0) throw ValueError("unclosed '('");
    return out;
}

} // namespace

std::vector<Token> LineTokenizer::split(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        // Colours follow '=' or sit inside parentheses, so a '#' that starts
        // a word can only begin a comment.
        if (i >= line.size() || line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            token.value = readQuoted(line, i);
            token.isQuoted = true;
        } else {
            std::size_t start = i;
            // Stopping at '(' and '"' keeps "f(a=b)" one positional value instead of giving it the
            // key "f(a". Only the first '=' splits, so "a=b=c" has the key "a" and the value
            // "b=c".
            while (i < line.size() && !isBlank(line[i]) && line[i] != '=' && line[i] != '"' && line[i] != '(')
                ++i;
            if (i < line.size() && line[i] == '=') {
                token.key = std::string(line.substr(start, i - start));
                if (token.key.empty()) throw ValueError("'=' without a key");
                ++i;
                if (i < line.size() && line[i] == '"') {
                    token.value = readQuoted(line, i);
                    token.isQuoted = true;
                } else {
                    token.value = readBare(line, i);
                }
            } else {
                // The scan only looked for a key; readBare() must start over at the word's
                // beginning to count its parentheses.
                i = start;
                token.value = readBare(line, i);
            }
        }
        // readBare() stops only at a blank or the end, so this catches text glued to a closing
        // quote, as in "a"b.
        if (i < line.size() && !isBlank(line[i])) {
            throw ValueError("unexpected '" + std::string(1, line[i]) + "' after a value");
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

} // namespace assetc
