/*
 * Turns the text of single attributes into numbers, frame spans, colours and paints. The scalar
 * readers are the base: frame() checks the result of integer(), span() uses frame(), and paint()
 * combines number(), color() and the local splitting helpers. Text must match in full, and
 * anything else ends in a ValueError that quotes the text or names the rule it broke. The helpers
 * return views into the caller's text, so that text must outlive them.
 */
#include "ValueParser.hpp"

#include "SourceError.hpp"

#include <charconv>
#include <cmath>

namespace assetc {

using platform::Paint;

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Gives one part more than there are separators, empty ones included: "1,,2" has three parts and
// an empty text has one. paint() relies on this when it takes parts.front().
std::vector<std::string_view> splitOn(std::string_view s, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = s.find(separator, start);
        parts.push_back(trim(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Runs of blanks count as one gap and no part is ever empty, unlike splitOn().
std::vector<std::string_view> splitBlanks(std::string_view s)
{
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        if (i > start) parts.push_back(s.substr(start, i - start));
    }
    return parts;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<platform::GradientStop> stops(const std::vector<std::string_view>& parts, std::size_t first)
{
    std::vector<platform::GradientStop> out;
    for (std::size_t i = first; i < parts.size(); ++i) {
        auto words = splitBlanks(parts[i]);
        if (words.size() != 2) throw ValueError("a gradient stop is OFFSET COLOR, got '" + std::string(parts[i]) + "'");
        platform::GradientStop stop{ValueParser::number(words[0], "gradient offset"), ValueParser::color(words[1])};
        if (stop.offset < 0 || stop.offset > 1) throw ValueError("gradient offset outside 0..1");
        // Equal offsets are allowed, which lets two stops meet in a hard edge.
        if (!out.empty() && stop.offset < out.back().offset) throw ValueError("gradient offsets must not decrease");
        out.push_back(stop);
    }
    if (out.empty()) throw ValueError("a gradient needs at least one stop");
    return out;
}

} // namespace

double ValueParser::number(std::string_view text, std::string_view what)
{
    // from_chars refuses a leading '+', so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer check rejects trailing text such as "12px". from_chars also accepts "inf"
    // and "nan", which isfinite() turns away, so callers can compare the result without thinking
    // of NaN.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        throw ValueError("expected a number for " + std::string(what) + ", got '" + std::string(text) + "'");
    }
    return value;
}

int ValueParser::integer(std::string_view text, std::string_view what)
{
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for int sets ec and is refused, not cut short. Unlike number(), this takes
    // no leading '+'.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw ValueError("expected a whole number for " + std::string(what) + ", got '" + std::string(text) + "'");
    }
    return value;
}

int ValueParser::frame(std::string_view text, std::string_view what)
{
    int value = integer(text, what);
    if (value < 1) throw ValueError(std::string(what) + " must be 1 or more, got " + std::to_string(value));
    return value;
}

std::pair<int, int> ValueParser::span(std::string_view text)
{
    // Splits at the first '-', so "3-7" gives 3 and 7, while "-3" has an empty start and is
    // refused by frame().
    auto dash = text.find('-');
    if (dash == std::string_view::npos) {
        int f = frame(text, "span");
        return {f, f};
    }
    int first = frame(text.substr(0, dash), "span start");
    int last = frame(text.substr(dash + 1), "span end");
    if (last < first) throw ValueError("span " + std::string(text) + " ends before it starts");
    return {first, last};
}

std::vector<double> ValueParser::numbers(std::string_view text, std::size_t count, std::string_view what)
{
    auto parts = splitOn(text, ',');
    // Empty parts count too, so "1,2," has three parts and fails here when two are wanted.
    if (parts.size() != count) {
        throw ValueError(std::string(what) + " takes " + std::to_string(count) + " comma-separated numbers");
    }
    std::vector<double> out;
    for (auto part : parts)
        out.push_back(number(part, what));
    return out;
}

platform::Argb ValueParser::color(std::string_view text)
{
    // Kept for the messages, because text loses its '#' below.
    const std::string original(text);
    if (text.empty() || text.front() != '#') throw ValueError("expected a colour #RRGGBB, got '" + original + "'");
    text.remove_prefix(1);
    std::string hex;
    if (text.size() == 3) {
        // Each digit of the short form is doubled, so "1a2" becomes "11aa22".
        for (char c : text)
            hex += std::string(2, c);
    } else if (text.size() == 6 || text.size() == 8) {
        hex = text;
    } else {
        throw ValueError("expected a colour #RGB, #RRGGBB or #RRGGBBAA, got '" + original + "'");
    }
    // Without an alpha part the colour is opaque. From here on hex has exactly 8 digits, which
    // fill the 32 bits of rgba.
    if (hex.size() == 6) hex += "ff";
    std::uint32_t rgba = 0;
    for (char c : hex) {
        int d = hexDigit(c);
        if (d < 0) throw ValueError("bad hex digit in colour '" + original + "'");
        rgba = rgba << 4 | static_cast<std::uint32_t>(d);
    }
    // Moves alpha from the lowest byte to the highest: "#11223380" is read as 0x11223380 and
    // returned as 0x80112233.
    return (rgba >> 8) | (rgba & 0xFF) << 24;
}

Paint ValueParser::paint(std::string_view text)
{
    Paint paint;
    if (text == "none") return paint;
    if (!text.empty() && text.front() == '#') {
        paint.kind = Paint::Kind::SOLID;
        paint.color = color(text);
        return paint;
    }
    const auto open = text.find('(');
    // The order of the tests matters: once a '(' is found the text is not empty, so back() is
    // valid. A ')' at the end also guarantees that the length taken below cannot go under zero.
    if (open == std::string_view::npos || text.back() != ')') {
        throw ValueError("expected a paint (none, #colour, linear(...) or radial(...)), got '" + std::string(text) +
                         "'");
    }
    const auto kind = text.substr(0, open);
    // The first part holds the geometry, separated by blanks, and the parts after it are the
    // stops. In "linear(0 0 1 0, 0 #fff)" the geometry is "0 0 1 0" and the only stop is "0 #fff".
    const auto parts = splitOn(text.substr(open + 1, text.size() - open - 2), ',');
    const auto geometry = splitBlanks(parts.front());
    if (kind == "linear") {
        if (geometry.size() != 4) throw ValueError("linear(X1 Y1 X2 Y2, stops...) needs 4 numbers first");
        paint.kind = Paint::Kind::LINEAR;
        paint.from = {number(geometry[0], "linear x1"), number(geometry[1], "linear y1")};
        paint.to = {number(geometry[2], "linear x2"), number(geometry[3], "linear y2")};
    } else if (kind == "radial") {
        if (geometry.size() != 3) throw ValueError("radial(CX CY R, stops...) needs 3 numbers first");
        paint.kind = Paint::Kind::RADIAL;
        paint.center = {number(geometry[0], "radial cx"), number(geometry[1], "radial cy")};
        paint.radius = number(geometry[2], "radial r");
        if (paint.radius <= 0) throw ValueError("radial radius must be positive");
    } else {
        throw ValueError("unknown paint '" + std::string(kind) + "'");
    }
    // Starts at 1 to pass over the geometry. With no further parts stops() throws, so a gradient
    // without colours is refused.
    paint.stops = stops(parts, 1);
    return paint;
}

} // namespace assetc
