#pragma once

#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    // Smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& other) const;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees);
    Matrix operator*(const Matrix& inner) const; // this ∘ inner: apply inner first
    Matrix inverted() const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect applyToRect(const Rect& r) const; // bounding box of the transformed rectangle
};

// Per channel: c' = clamp(c * multiplier + offset, 0, 255); offsets in 0..255 units.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const;
    ColorTransform concat(const ColorTransform& inner) const; // this applied after inner
    bool operator==(const ColorTransform&) const = default;
};

// How an object's pixels meet what lies beneath: NORMAL covers it by their
// alpha, ADD adds their colour to it (light: glows, flames and sparks never
// darken what they pass over). An object inside an ADD object adds too.
enum class BlendMode { NORMAL, ADD };

} // namespace platform
