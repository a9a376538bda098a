#pragma once

#include "corvaneengine/Node.hpp"

#include <optional>

namespace corvaneengine {

// A bar clip of 100 frames whose frame n shows n percent of maxValue. It
// shows frame 100 (full) until the first setValue.
class GaugeBar : public Node {
public:
    static constexpr int FRAME_COUNT = 100;

    // Note that the maximum comes second, before the cache sizes.
    explicit GaugeBar(Source symbolOrName, double maxValue = 100, std::optional<double> cacheWidth = std::nullopt,
                      std::optional<double> cacheHeight = std::nullopt, double x = 0, double y = 0,
                      double zIndex = UNORDERED_Z_INDEX);

    // Stops on frame value / maxValue × 100, rounded half up and kept within 1..100; frame 1
    // whatever the value when maxValue is 0 (or the ratio is not a number).
    virtual void setValue(double value);
    // The frame setValue shows for value out of maxValue.
    static int frameFor(double value, double maxValue);

    // The value of a full bar; callers change it when the maximum changes.
    double maxValue = 100;
};

} // namespace corvaneengine
