#pragma once

#include "platform/Bitmap.hpp"

#include <memory>
#include <string>
#include <vector>

namespace corvaneengine {

// A bitmap put in place of vector art by the bitmap cache's conversion. It
// remembers what it stands for, so that converting the clip again after its
// timeline moved can tell a picture of art the timeline has since let go
// (which is dropped) from one that still holds.
class CachedBitmap : public platform::Bitmap {
public:
    // One child the picture replaced.
    struct Source {
        // The child itself, kept only by capture pictures: when such a picture goes stale the
        // children it stood for that the timeline still shows are put back and captured anew.
        std::shared_ptr<platform::DisplayObject> object;
        int depth = -1;     // the timeline depth it was placed at; -1 for a child added by code
        int firstFrame = 1; // the span of frames its placement lives on (timeline children only)
        int lastFrame = 1;
        bool isTimelineControlled = false; // the timeline moved it before it was taken out
    };

    CachedBitmap(std::shared_ptr<platform::Image> image, bool isCapture)
        : platform::Bitmap(std::move(image)), isCapture(isCapture)
    {}

    const bool isCapture; // flattens a container's shapes (else it stands for one shape)
    std::vector<Source> sources;
    std::vector<std::string> shapeIds; // ids of the shapes drawn in the picture, bottom first
};

} // namespace corvaneengine
