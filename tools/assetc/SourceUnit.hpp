#pragma once

#include "platform/Definitions.hpp"

#include <string>
#include <vector>

namespace assetc {

// Where a definition came from, for messages about it.
struct SourceLocation {
    std::string file;
    int line = 0;
};

struct SourceShape {
    platform::ShapeDefinition definition; // bounds not yet computed
    SourceLocation location;
};

struct SourceClip {
    platform::ClipDefinition definition;
    SourceLocation location;
    std::vector<int> childLines;            // per placement, the line that declared it
    std::vector<std::vector<int>> keyLines; // per placement and keyframe, its line
};

struct SourceSound {
    platform::SoundDefinition definition;
    SourceLocation location;
};

// Everything read from the sources so far, before references are resolved.
struct SourceUnit {
    std::vector<SourceShape> shapes;
    std::vector<SourceClip> clips;
    std::vector<SourceSound> sounds;
};

} // namespace assetc
