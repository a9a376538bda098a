#include "Renderer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::fit(int stageWidth, int stageHeight, int outputWidth, int outputHeight)
{
    Letterbox box;
    // A minimized window reports no size; keep the conversion finite.
    if (stageWidth <= 0 || stageHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return box;
    box.scale =
        std::min(static_cast<double>(outputWidth) / stageWidth, static_cast<double>(outputHeight) / stageHeight);
    // Whole-pixel offsets keep unscaled art on the pixel grid.
    box.offsetX = std::floor((outputWidth - stageWidth * box.scale) / 2);
    box.offsetY = std::floor((outputHeight - stageHeight * box.scale) / 2);
    return box;
}

} // namespace platform
