#pragma once

#include "Definitions.hpp"
#include "Geometry.hpp"

#include <cairo.h>

#include <cstdint>

namespace platform {

class DisplayObject;

// Draws display objects with cairo exactly as the GL renderer shows them, so
// images drawn from the tree (bitmap caches, captures) match the screen.
namespace CairoPainter {
// Draws object and its descendants with matrix taking the object's own
// coordinates to cr's user space. The object's own transform, alpha, colour
// transform and visibility are not applied (matrix and color stand in for
// them); its descendants' are.
void paint(cairo_t* cr, const DisplayObject& object, const Matrix& matrix, const ColorTransform& color);

// Fills and strokes a shape's paths in cr's user space.
void paintShape(cairo_t* cr, const ShapeDefinition& shape);

// The colour transform on premultiplied ARGB pixels: each pixel is taken out of
// premultiplied form, transformed and clamped, and premultiplied again; a fully
// transparent pixel stays transparent whatever the offsets.
std::uint32_t transformPixel(std::uint32_t premultiplied, const ColorTransform& color);
void transformPixels(std::uint32_t* pixels, int width, int height, int strideInPixels, const ColorTransform& color);

// The transform an object's own colour transform and alpha make together
// (alpha fades after the colour transform).
ColorTransform localColor(const DisplayObject& object);

// How many output pixels one unit of the object's coordinates covers under matrix.
double pixelScale(const Matrix& matrix);
// The resolution at which vector art is rasterized for a pixel scale: the next
// step of a quarter octave at or above it, so that slightly changing scales
// share one raster. Never below MIN_SCALE.
inline constexpr double MIN_SCALE = 1.0 / 64;
double scaleBucket(double scale);
} // namespace CairoPainter

} // namespace platform
