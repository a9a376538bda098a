#pragma once

#include "corvaneengine/Node.hpp"
#include "rules/SkinSelection.hpp"

#include <optional>

// The standing skeleton over "PlayerIdle" that previews a costume in the
// growth, ranking and sub-account panels: scale 0.5, takes no touches, and
// its part pictures are shared with every figure wearing the same part. The
// caller appends it where it wants it.
class IdleSkeleton : public corvaneengine::Node {
public:
    static constexpr const char* SYMBOL = "PlayerIdle";
    static constexpr double Z_INDEX = 89;
    static constexpr double SCALE = 0.5;

    explicit IdleSkeleton(double x = 0, double y = 0, const std::optional<rules::SkinSelection>& skin = std::nullopt);

    // Shows a costume; may be called again to change it.
    void setSkins(const rules::SkinSelection& skin);
};
