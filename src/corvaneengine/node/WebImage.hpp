#pragma once

#include "corvaneengine/Node.hpp"

#include <string>

namespace corvaneengine {

// A picture loaded from a URL (PNG or JPEG), stretched to exactly width x height and centred on
// the node. Loading starts at construction; a node removed before the picture arrives drops it,
// and a picture that cannot be fetched or decoded leaves the node empty. The caller appends it.
class WebImage : public Node {
public:
    WebImage(const std::string& src, double width, double height);
};

} // namespace corvaneengine
