/*
 * Walks a display tree and draws its leaves through cairo. On the way down matrices are
 * multiplied, colour transforms concatenated and the additive flag passed on, so a leaf receives
 * everything it needs in device terms and sets cr's matrix outright. A leaf with no colour change
 * is painted directly; others are painted into a group, whose pixels are faded or transformed
 * before they are blended in. Shapes are painted path by path, fill before stroke. The pixel and
 * scale functions at the end do arithmetic only and need no cairo context.
 */
#include "CairoPainter.hpp"

#include "Bitmap.hpp"
#include "Container.hpp"
#include "Shape.hpp"
#include "TextField.hpp"
#include "TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace platform::CairoPainter {

namespace {

// Unpacks 0xAARRGGBB into the unpremultiplied 0..1 components cairo expects: 0x80FF0000 becomes
// red 1 with alpha 128/255, about 0.5.
void setSourceArgb(cairo_t* cr, Argb color)
{
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                          ((color >> 24) & 0xFF) / 255.0);
}

// Makes paint the source of cr; false when it paints nothing.
bool setSourcePaint(cairo_t* cr, const Paint& paint)
{
    cairo_pattern_t* pattern = nullptr;
    switch (paint.kind) {
    case Paint::Kind::NONE:
        return false;
    case Paint::Kind::SOLID:
        setSourceArgb(cr, paint.color);
        return true;
    case Paint::Kind::LINEAR:
        pattern = cairo_pattern_create_linear(paint.from.x, paint.from.y, paint.to.x, paint.to.y);
        break;
    case Paint::Kind::RADIAL:
        // The inner circle has radius 0, so offset 0 lies at the centre; the floor on the outer
        // radius keeps the two circles from coinciding, which would leave no gradient to spread.
        pattern = cairo_pattern_create_radial(paint.center.x, paint.center.y, 0, paint.center.x, paint.center.y,
                                              std::max(paint.radius, 1e-6));
        break;
    }
    for (const GradientStop& stop : paint.stops) {
        Argb c = stop.color;
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                          (c & 0xFF) / 255.0, ((c >> 24) & 0xFF) / 255.0);
    }
    // Points outside the gradient's span take the nearest end stop's colour instead of staying
    // unpainted.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to its source, so the one from creation is given up
    // here.
    cairo_pattern_destroy(pattern);
    return true;
}

// Replaces cr's matrix instead of multiplying it, so m must lead all the way to device space.
void setCairoMatrix(cairo_t* cr, const Matrix& m)
{
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// An alpha offset rules the short way out, because painting a group with one alpha can only scale
// its pixels, not add to them.
bool isAlphaOnly(const ColorTransform& c)
{
    return c.redMultiplier == 1 && c.greenMultiplier == 1 && c.blueMultiplier == 1 && c.redOffset == 0 &&
           c.greenOffset == 0 && c.blueOffset == 0 && c.alphaOffset == 0;
}

// The negated comparison also counts a NaN determinant as singular. Cairo answers a matrix it
// cannot invert with a lasting error on the context, which would stop all later drawing.
bool isSingular(const Matrix& m) { return !(std::abs(m.a * m.d - m.b * m.c) > 1e-12); }

// Draws a leaf's own content with cr's matrix already set to its coordinates.
void paintContent(cairo_t* cr, const DisplayObject& object)
{
    switch (object.kind()) {
    case DisplayObject::Kind::SHAPE: {
        const auto& definition = static_cast<const Shape&>(object).definition();
        if (definition) paintShape(cr, *definition);
        break;
    }
    case DisplayObject::Kind::BITMAP: {
        const auto& bitmap = static_cast<const Bitmap&>(object);
        const auto& image = bitmap.image();
        if (!image || image->width() == 0 || image->height() == 0) break;
        // Read only: cairo wants a mutable pointer for a source it will not write.
        cairo_surface_t* source = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image->pixels())), CAIRO_FORMAT_ARGB32,
            image->width(), image->height(), image->width() * 4);
        cairo_set_source_surface(cr, source, 0, 0);
        // The filter belongs to the pattern that cairo_set_source_surface has just made, so it can
        // only be set after that call.
        cairo_pattern_set_filter(cairo_get_source(cr), bitmap.isSmoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, 0, 0, image->width(), image->height());
        cairo_fill(cr);
        cairo_surface_destroy(source);
        break;
    }
    case DisplayObject::Kind::TEXT:
        TextLayout::draw(static_cast<const TextField&>(object), cr);
        break;
    default:
        break;
    }
}

void paintLeaf(cairo_t* cr, const DisplayObject& object, const Matrix& matrix, const ColorTransform& color,
               bool isAdditive)
{
    // Offsets are in 0..255 units, so an opaque pixel counts as 255: a multiplier of 0.5 with an
    // offset of -128 gives -0.5 and the leaf is skipped.
    if (isSingular(matrix) || color.alphaMultiplier * 255 + color.alphaOffset <= 0) return;
    Rect device = matrix.applyToRect(object.localBounds());
    if (device.isEmpty()) return;
    cairo_save(cr);
    setCairoMatrix(cr, matrix);
    if (color.isIdentity() && !isAdditive) {
        paintContent(cr, object);
        cairo_restore(cr);
        return;
    }
    // The transform works on the leaf's finished pixels, so the leaf is drawn
    // into a group first; the clip keeps that group as small as the leaf. An
    // additive leaf is added as a whole too, as the GL renderer adds its raster.
    cairo_identity_matrix(cr);
    // Leaves at least a pixel on each side for antialiased edges. With x 10.4 and width 5.2 the
    // box starts at 9 and is 9 wide, so it ends at 18 while the leaf ends at 15.6.
    cairo_rectangle(cr, std::floor(device.x) - 1, std::floor(device.y) - 1, std::ceil(device.width) + 3,
                    std::ceil(device.height) + 3);
    cairo_clip(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    // The leaf lies wholly outside what cr can show, so no group is made for it.
    if (x2 <= x1 || y2 <= y1) {
        cairo_restore(cr);
        return;
    }
    cairo_push_group(cr);
    // The clip was set in device pixels under the identity matrix, so the leaf's matrix has to be
    // put back for its content.
    setCairoMatrix(cr, matrix);
    paintContent(cr, object);
    cairo_identity_matrix(cr);
    const cairo_operator_t blend = isAdditive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER;
    if (isAlphaOnly(color)) {
        cairo_pop_group_to_source(cr);
        // Chosen after the pop, because popping restores the state saved by the push and would
        // discard an operator set inside the group.
        cairo_set_operator(cr, blend);
        cairo_paint_with_alpha(cr, std::clamp(color.alphaMultiplier, 0.0, 1.0));
    } else {
        cairo_surface_t* group = cairo_get_group_target(cr);
        // Pending drawing must reach the group before its pixels are read directly, and cairo must
        // be told afterwards that they changed, or it could composite old content.
        cairo_surface_flush(group);
        cairo_surface_t* mapped = cairo_surface_map_to_image(group, nullptr);
        // Cairo gives the stride in bytes and transformPixels counts pixels, hence the division:
        // 512 bytes are 128 pixels.
        transformPixels(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(mapped)),
                        cairo_image_surface_get_width(mapped), cairo_image_surface_get_height(mapped),
                        cairo_image_surface_get_stride(mapped) / 4, color);
        cairo_surface_mark_dirty(mapped);
        cairo_surface_unmap_image(group, mapped);
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, blend);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// Going down, the additive flag can be switched on but not off, so every leaf under an ADD
// container is added on its own. Children are drawn in list order, later ones over earlier ones.
void paintTree(cairo_t* cr, const DisplayObject& object, const Matrix& matrix, const ColorTransform& color,
               bool isAdditive)
{
    auto kind = object.kind();
    if (kind == DisplayObject::Kind::CONTAINER || kind == DisplayObject::Kind::CLIP ||
        kind == DisplayObject::Kind::STAGE) {
        for (const auto& child : static_cast<const Container&>(object).children()) {
            if (!child || !child->isVisible) continue;
            // The order of both products matters: the child's own transform and colour apply
            // first, then those gathered from its ancestors.
            paintTree(cr, *child, matrix * child->localMatrix(), color.concat(localColor(*child)),
                      isAdditive || child->blendMode == BlendMode::ADD);
        }
        return;
    }
    paintLeaf(cr, object, matrix, color, isAdditive);
}

} // namespace

// The walk starts as not additive: the blend mode of object itself is not looked at, only those of
// its descendants.
void paint(cairo_t* cr, const DisplayObject& object, const Matrix& matrix, const ColorTransform& color)
{
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    // Leaves overwrite cr's matrix, so the one it has now must be folded in here or the caller's
    // scaling would be lost. With cr scaled by 2, content at x 10 lands at device x 20.
    Matrix device{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
    cairo_save(cr);
    paintTree(cr, object, device * matrix, color, false);
    cairo_restore(cr);
}

void paintShape(cairo_t* cr, const ShapeDefinition& shape)
{
    for (const PathDefinition& path : shape.paths) {
        // Drops whatever path the context still holds, which would otherwise be filled along with
        // this one.
        cairo_new_path(cr);
        for (const PathCommand& command : path.commands) {
            switch (command.kind) {
            case PathCommand::Kind::MOVE:
                cairo_move_to(cr, command.p1.x, command.p1.y);
                break;
            case PathCommand::Kind::LINE:
                cairo_line_to(cr, command.p1.x, command.p1.y);
                break;
            case PathCommand::Kind::CUBIC:
                cairo_curve_to(cr, command.p1.x, command.p1.y, command.p2.x, command.p2.y, command.p3.x, command.p3.y);
                break;
            case PathCommand::Kind::CLOSE:
                cairo_close_path(cr);
                break;
            }
        }
        // The fill keeps the path so that the stroke can reuse it; coming second, the stroke lies
        // over the fill's edge.
        if (setSourcePaint(cr, path.fill)) {
            cairo_set_fill_rule(cr, path.isEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            cairo_fill_preserve(cr);
        }
        if (path.strokeWidth > 0 && setSourcePaint(cr, path.stroke)) {
            cairo_set_line_width(cr, path.strokeWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
        }
        // Both calls above preserve the path, so it is cleared here before it can leak into the
        // caller's drawing.
        cairo_new_path(cr);
    }
}

std::uint32_t transformPixel(std::uint32_t p, const ColorTransform& color)
{
    std::uint32_t alpha = p >> 24;
    // This also keeps the division in channel from dividing by zero.
    if (alpha == 0) return 0;
    auto channel = [alpha](std::uint32_t premultiplied, double multiplier, double offset) {
        double straight = premultiplied * 255.0 / alpha;
        return std::clamp(straight * multiplier + offset, 0.0, 255.0);
    };
    double a = std::clamp(alpha * color.alphaMultiplier + color.alphaOffset, 0.0, 255.0);
    double r = channel((p >> 16) & 0xFF, color.redMultiplier, color.redOffset);
    double g = channel((p >> 8) & 0xFF, color.greenMultiplier, color.greenOffset);
    double b = channel(p & 0xFF, color.blueMultiplier, color.blueOffset);
    // Uses the new alpha, and v is at most 255, so no channel can exceed alpha, as premultiplied
    // pixels require.
    auto premultiply = [a](double v) { return static_cast<std::uint32_t>(std::lround(v * a / 255.0)); };
    return (static_cast<std::uint32_t>(std::lround(a)) << 24) | (premultiply(r) << 16) | (premultiply(g) << 8) |
           premultiply(b);
}

// Works in place. The stride may be larger than the width; the padding at the end of a row is not
// touched.
void transformPixels(std::uint32_t* pixels, int width, int height, int strideInPixels, const ColorTransform& color)
{
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + static_cast<size_t>(y) * strideInPixels;
        for (int x = 0; x < width; ++x)
            row[x] = transformPixel(row[x], color);
    }
}

ColorTransform localColor(const DisplayObject& object)
{
    ColorTransform fade;
    fade.alphaMultiplier = object.alpha();
    return fade.concat(object.colorTransform);
}

// Takes the longer of the two transformed axes, so art stretched 3 by 1 counts as 3 and stays
// sharp along its longer side.
double pixelScale(const Matrix& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

double scaleBucket(double scale)
{
    // Written as a negation so that NaN, like zero and negative scales, stops here and does not
    // reach the logarithm.
    if (!(scale > MIN_SCALE)) return MIN_SCALE;
    // A hair of slack so that exact steps (1, 2, 0.5) do not round up a step.
    double steps = std::ceil(std::log2(scale) * 4 - 1e-9);
    // For a scale of 1.1, log2 times 4 is about 0.55, which rounds up to step 1 and gives 2^0.25,
    // about 1.19.
    return std::max(MIN_SCALE, std::exp2(steps / 4));
}

} // namespace platform::CairoPainter
