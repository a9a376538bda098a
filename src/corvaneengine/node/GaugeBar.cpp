/*
 * Converts a value into a frame of the bar clip and stops the clip there.
 */
#include "corvaneengine/node/GaugeBar.hpp"

#include <cmath>

namespace corvaneengine {

GaugeBar::GaugeBar(Source symbolOrName, double maxValue, std::optional<double> cacheWidth,
                   std::optional<double> cacheHeight, double x, double y, double zIndex)
    : Node(std::move(symbolOrName), cacheWidth, cacheHeight, x, y, zIndex), maxValue(maxValue)
{
    symbol->stop(FRAME_COUNT);
}

// For 37 of 250: 3700 / 250 is 14.8, plus 0.5 gives 15.3, so frame 15.
int GaugeBar::frameFor(double value, double maxValue)
{
    if (maxValue == 0) {
        return 1;
    }
    // Multiplying first keeps exact halves exact (14.5 / 100 * 100 comes out just below 14.5).
    const double frame = std::floor(value * FRAME_COUNT / maxValue + 0.5);
    if (std::isnan(frame) || frame < 1) {
        return 1;
    }
    // The upper limit is tested while the number is still a double, since casting one too large
    // for int would be undefined.
    return frame > FRAME_COUNT ? FRAME_COUNT : static_cast<int>(frame);
}

void GaugeBar::setValue(double value)
{
    if (symbol) {
        symbol->stop(frameFor(value, maxValue));
    }
}

} // namespace corvaneengine
