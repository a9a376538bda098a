#pragma once

#include "corvaneengine/Node.hpp"

#include <memory>
#include <optional>

namespace corvaneengine {

// A panel whose clip carries the sections "Appear", "Repeat" and "Disappear":
// it plays "Appear" once, then loops "Repeat" (or holds it when it is one
// frame), and after disappear() plays "Disappear" once and removes itself at
// its end through the most derived remove(). The caller appends it.
class UI : public Node {
public:
    // symbolOrName is a linkage name or an existing Symbol; both cache sizes bitmap-cache the clip.
    // The clip starts its "Appear" section at once.
    explicit UI(Source symbolOrName, std::optional<double> cacheWidth = std::nullopt,
                std::optional<double> cacheHeight = std::nullopt, double x = 0, double y = 0,
                double zIndex = UNORDERED_Z_INDEX);

    // The first call plays "Disappear"; later calls do nothing. The panel and its buttons stay
    // live until the section ends. Overrides call the base first, then add their own steps.
    virtual void disappear();

    // True from the first disappear() on.
    bool isDisappearing = false;
};

} // namespace corvaneengine
