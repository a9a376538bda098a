#pragma once

// Taps by name for the test programs: the point at the centre of what a path
// of child names shows, as the driver's "tap PATH" step finds it (StagePath.hpp).

#include "StagePath.hpp"

#include "platform/Geometry.hpp"
#include "platform/Stage.hpp"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Where to tap what the path names. A miss fails the test with the reason and
// gives a point far off the stage, so that the tap reaches nothing.
inline platform::Point stagePointOn(const platform::Stage& stage, const std::string& path)
{
    std::string error;
    if (const auto target = findStageTarget(stage, path, error)) {
        return target->centre;
    }
    ADD_FAILURE() << "tap " << path << ": " << error;
    return {-1e6, -1e6};
}

} // namespace testsupport
