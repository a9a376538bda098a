#pragma once

#include <string>

namespace corvaneengine {

// One frame label of a clip.
struct Label {
    std::string name;
    int frame = 1; // 1-based
};

} // namespace corvaneengine
