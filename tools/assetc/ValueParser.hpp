#pragma once

#include "platform/Definitions.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace assetc {

// Reads the values of source attributes. Each throws ValueError with a
// reason that names what was expected.
class ValueParser {
public:
    static double number(std::string_view text, std::string_view what);
    static int integer(std::string_view text, std::string_view what);
    // A frame number: an integer of at least 1.
    static int frame(std::string_view text, std::string_view what);
    // "A-B" or "A" (one frame); A <= B.
    static std::pair<int, int> span(std::string_view text);
    // Comma-separated numbers, exactly count of them.
    static std::vector<double> numbers(std::string_view text, std::size_t count, std::string_view what);
    // #RGB, #RRGGBB or #RRGGBBAA (CSS order), returned as 0xAARRGGBB.
    static platform::Argb color(std::string_view text);
    // none | COLOR | linear(X1 Y1 X2 Y2, OFFSET COLOR, ...) | radial(CX CY R, OFFSET COLOR, ...)
    static platform::Paint paint(std::string_view text);
};

} // namespace assetc
