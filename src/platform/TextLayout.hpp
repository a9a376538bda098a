#pragma once

#include "TextField.hpp"

#include <cairo.h>

namespace platform {

// Lays out a text field's text with pango in its resolved format. Shared by
// measuring (TextField::textWidth) and drawing, so both agree.
namespace TextLayout {
struct Size {
    double width = 0;
    double height = 0;
};
Size measure(const TextField& field);
// Draws the field's text into a cairo context whose user space is the field's own coordinates.
void draw(const TextField& field, cairo_t* cr);
} // namespace TextLayout

} // namespace platform
