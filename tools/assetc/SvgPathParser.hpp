#pragma once

#include "platform/Definitions.hpp"

#include <string_view>
#include <vector>

namespace assetc {

// Turns SVG path data (every command, absolute and relative, implicit
// repeats) into absolute MOVE/LINE/CUBIC/CLOSE commands. Quadratic curves
// become exact cubics; elliptical arcs become cubics of at most 90 degrees
// each. A subpath continued after Z gets an explicit MOVE to its start.
class SvgPathParser {
public:
    // Throws ValueError naming the offending offset in the data.
    static std::vector<platform::PathCommand> parse(std::string_view data);
};

} // namespace assetc
