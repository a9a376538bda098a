#pragma once

#include "corvaneengine/Node.hpp"

#include <string>
#include <unordered_map>

namespace corvaneengine {

// A one-shot effect clip that removes itself at its last frame. With isToRemoveAround it is left
// out (an empty node that removes itself at the next timer pass) in lite mode, and while the last
// shown effect of the same name lies less than 50 units away on both axes and none of that name
// has ended since. The caller appends it; its clip never takes touches.
class Effect : public Node {
public:
    // The recorded coordinate of a name once an effect of that name has ended.
    static constexpr double ENDED_POSITION = -999999;
    // How close, on both axes and strictly, a flagged effect may come to the last one of its name.
    static constexpr double AROUND_DISTANCE = 50;

    explicit Effect(const std::string& symbolName, bool isToRemoveAround = false, double x = 0, double y = 0,
                    double zIndex = UNORDERED_Z_INDEX);

    // The position (as the callers passed it) of the last shown effect of each name, or
    // ENDED_POSITION once one of that name has ended; no entry for a name never shown.
    static std::unordered_map<std::string, double> lastEffectXs;
    static std::unordered_map<std::string, double> lastEffectYs;

private:
    Effect(bool isSuppressed, const std::string& symbolName, double x, double y, double zIndex);
    static bool checkIsToSuppress_(const std::string& symbolName, bool isToRemoveAround, double x, double y);
};

} // namespace corvaneengine
