#pragma once

#include "platform/Definitions.hpp"

#include <vector>

namespace assetc {

// The box of what a shape draws: exact extrema of its curves, widened by half
// the stroke width where a path is stroked (exact for the round joins and caps
// strokes are drawn with). Empty (all zero) when nothing is drawn.
class ShapeBounds {
public:
    static platform::Rect of(const std::vector<platform::PathDefinition>& paths);
};

} // namespace assetc
