#pragma once

#include "corvaneengine/node/Loading.hpp"

#include <array>

// The game's loading indicator: the engine's "McLoading" at the screen's
// centre with its running skeleton "LoadingRun", whose part clips all hold
// their first skin while the figure runs. Shown at once; make it with
// corvaneengine::Loading::create<Loading>() and remove it when the request
// ends, on success and on error alike. Overlapping requests each make and
// remove their own.
class Loading : public corvaneengine::Loading {
public:
    Loading();

    // The figure's child clip.
    static constexpr const char* FIGURE = "LoadingRun";
    // The figure's part clips, each stopped on frame 1 (the first skin).
    static constexpr std::array<const char*, 16> PART_NAMES = {
        "Shield",   "HandLeft",      "HandRight",    "Head",   "Body",         "ThighRight",  "ThighLeft", "CalfLeft",
        "FootLeft", "UpperArmRight", "ForeArmRight", "Weapon", "UpperArmLeft", "ForeArmLeft", "CalfRight", "FootRight"};
};
