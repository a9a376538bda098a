/*
 * Gives the rendering tests a common way to judge pixels and two shapes to draw. isNear() takes a
 * premultiplied pixel from an image, turns it into straight colour with straight(), and on a
 * mismatch reports both colours through describe(). The shape builders fill in a ShapeDefinition
 * by hand, with paths and matching bounds starting at the origin, so tests can work out where the
 * art lands from its position and transform alone.
 */
#pragma once

#include "platform/Definitions.hpp"
#include "platform/Image.hpp"
#include "platform/Shape.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace render_test {

// Straight (not premultiplied) channels of a pixel, for readable expectations.
struct Rgba {
    // Plain ints, so that isNear() can subtract channels without wrapping below zero.
    int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba straight(std::uint32_t p)
{
    int a = static_cast<int>(p >> 24);
    // Divides alpha out, with a / 2 added to round to nearest: for 0x80400000, (64 * 255 + 64) /
    // 128 = 128. Alpha 0 is handled apart to avoid dividing by zero. The result stays within 255
    // as long as the channel does not exceed alpha.
    auto un = [a](std::uint32_t c) { return a == 0 ? 0 : static_cast<int>((c * 255 + a / 2) / a); };
    return {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a};
}

inline std::string describe(const Rgba& c)
{
    std::ostringstream out;
    out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return out.str();
}

inline ::testing::AssertionResult isNear(const platform::Image& image, int x, int y, Rgba expected, int tolerance = 6)
{
    Rgba actual = straight(image.pixel(x, y));
    bool isClose = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                   std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    // When transparency is expected, a small alpha is enough and colour is ignored. At such alphas
    // the straight colour means little: red 1 at alpha 1 converts to 255.
    if (isClose || (expected.a == 0 && actual.a <= tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describe(actual) << ", expected "
                                         << describe(expected);
}

// A shape of two side by side squares, red on the left and blue on the right,
// each size units wide, so mirroring shows.
inline std::shared_ptr<platform::Shape> redBlueShape(double size)
{
    using namespace platform;
    auto definition = std::make_shared<ShapeDefinition>();
    definition->id = "test:red-blue";
    // Builds one closed square from its left edge. MOVE and LINE use only the first of the three
    // points, so the others stay empty.
    auto square = [size](double left, Argb color) {
        PathDefinition path;
        path.commands = {{PathCommand::Kind::MOVE, {left, 0}, {}, {}},
                         {PathCommand::Kind::LINE, {left + size, 0}, {}, {}},
                         {PathCommand::Kind::LINE, {left + size, size}, {}, {}},
                         {PathCommand::Kind::LINE, {left, size}, {}, {}},
                         {PathCommand::Kind::CLOSE, {}, {}, {}}};
        path.fill.kind = Paint::Kind::SOLID;
        path.fill.color = color;
        return path;
    };
    definition->paths = {square(0, 0xFFFF0000), square(size, 0xFF0000FF)};
    // The bounds must span both squares, hence twice the size in width.
    definition->bounds = {0, 0, 2 * size, size};
    return std::make_shared<Shape>(std::move(definition));
}

// A filled circle: the art of a silhouette test, with transparent corners.
inline std::shared_ptr<platform::Shape> circleShape(double radius, platform::Argb color)
{
    using namespace platform;
    auto definition = std::make_shared<ShapeDefinition>();
    definition->id = "test:circle";
    const double k = 0.5522847498 * radius; // cubic handle length of a quarter circle
    const double r = radius;
    PathDefinition path;
    // Four cubic curves run clockwise on screen from the top point (r, 0), each given as two
    // handles and an end point. For radius 50, k is about 27.6, and the first curve goes through
    // handles (77.6, 0) and (100, 22.4) to (100, 50). The centre is (r, r), not the origin.
    path.commands = {
        {PathCommand::Kind::MOVE, {r, 0}, {}, {}},
        {PathCommand::Kind::CUBIC, {r + k, 0}, {2 * r, r - k}, {2 * r, r}},
        {PathCommand::Kind::CUBIC, {2 * r, r + k}, {r + k, 2 * r}, {r, 2 * r}},
        {PathCommand::Kind::CUBIC, {r - k, 2 * r}, {0, r + k}, {0, r}},
        {PathCommand::Kind::CUBIC, {0, r - k}, {r - k, 0}, {r, 0}},
        {PathCommand::Kind::CLOSE, {}, {}, {}},
    };
    path.fill.kind = Paint::Kind::SOLID;
    path.fill.color = color;
    definition->paths = {path};
    definition->bounds = {0, 0, 2 * r, 2 * r};
    return std::make_shared<Shape>(std::move(definition));
}

} // namespace render_test
