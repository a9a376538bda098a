#pragma once

#include "Geometry.hpp"
#include "TextField.hpp"

#include <cstddef>
#include <string>
#include <vector>

// cairo's own declaration, so that users of the layout need not see cairo's headers.
typedef struct _cairo cairo_t;

namespace platform {

// Lays out a text field's text with pango in its formats. Shared by measuring
// (TextField::textWidth), hit testing, caret placement and drawing, so all agree.
// Each run is shaped in the language its font family is tied to (Fonts::languageOf).
namespace TextLayout {
struct Size {
    double width = 0;
    double height = 0;
};
// The laid-out display text (composition included); zero for no text.
Size measure(const TextField& field);
// Draws the field into a cairo context whose user space is the field's own
// coordinates: text, and for a focused input field its selection, the
// composition underlined and the caret.
void draw(const TextField& field, cairo_t* cr);
// The index into text() nearest a point in the field's own coordinates.
std::size_t indexAt(const TextField& field, Point local);
// The caret's line at index of text(), in the field's own coordinates (width 1).
Rect caretRect(const TextField& field, std::size_t index);
// What pango and fontconfig made of the display text: the fonts its glyphs come
// from, in order of first use, and how many characters no font could draw.
struct Resolution {
    struct Face {
        std::string family; // e.g. "Noto Sans CJK TC"
        std::string file;
        int index = 0;        // the face inside a collection file
        std::string language; // the language the run was shaped in ("" for none)
        bool operator==(const Face&) const = default;
    };
    std::vector<Face> faces;
    // Where each face is used: byte ranges of the display text in text order.
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t face = 0; // index into faces
    };
    std::vector<Span> spans;
    int unknownGlyphs = 0;
};
Resolution resolution(const TextField& field);
} // namespace TextLayout

} // namespace platform
