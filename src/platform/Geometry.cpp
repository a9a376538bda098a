/*
 * Does the arithmetic that places and colours art: joining rectangles, building, composing and
 * inverting affine transforms, and chaining colour transforms. The product and concat both let
 * their argument act first, so a parent's value stands on the left and a child's is passed in, as
 * the renderer does while walking its tree. Each method returns a new value and leaves its
 * operands alone.
 */
#include "Geometry.hpp"

#include <algorithm>
#include <limits>
#include <numbers>

namespace platform {

Rect Rect::united(const Rect& other) const
{
    // Tested first, so two empty rectangles give back this one, position included.
    if (other.isEmpty()) {
        return *this;
    }
    if (isEmpty()) {
        return other;
    }
    double left = std::min(x, other.x);
    double top = std::min(y, other.y);
    double r = std::max(right(), other.right());
    double b = std::max(bottom(), other.bottom());
    return {left, top, r - left, b - top};
}

Matrix Matrix::fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees)
{
    Matrix m;
    // No rotation skips the sine and cosine and leaves b and c at their default 0. Otherwise a
    // positive angle turns the x axis towards positive y: 90 degrees with scales 2 and 3 gives b =
    // 2 and c = -3, with a and d about 0.
    if (rotationDegrees == 0) {
        m.a = scaleX;
        m.d = scaleY;
    } else {
        double radians = rotationDegrees * std::numbers::pi / 180.0;
        double cosine = std::cos(radians);
        double sine = std::sin(radians);
        m.a = scaleX * cosine;
        m.b = scaleX * sine;
        m.c = -scaleY * sine;
        m.d = scaleY * cosine;
    }
    m.tx = x;
    m.ty = y;
    return m;
}

Matrix Matrix::operator*(const Matrix& inner) const
{
    Matrix m;
    m.a = a * inner.a + c * inner.b;
    m.b = b * inner.a + d * inner.b;
    m.c = a * inner.c + c * inner.d;
    m.d = b * inner.c + d * inner.d;
    m.tx = a * inner.tx + c * inner.ty + tx;
    m.ty = b * inner.tx + d * inner.ty + ty;
    return m;
}

Matrix Matrix::inverted() const
{
    double determinant = a * d - b * c;
    if (determinant == 0 || !std::isfinite(determinant)) {
        // A collapsed object covers no point: every point maps to NaN, which no test contains.
        double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    Matrix m;
    m.a = d / determinant;
    m.b = -b / determinant;
    m.c = -c / determinant;
    m.d = a / determinant;
    // The translation has to be undone through the inverted linear part. With a = d = 2 and tx =
    // 10 the determinant is 4 and this gives -20 / 4 = -5, so 30 maps back to 15 - 5 = 10.
    m.tx = (c * ty - d * tx) / determinant;
    m.ty = (b * tx - a * ty) / determinant;
    return m;
}

Rect Matrix::applyToRect(const Rect& r) const
{
    Point corners[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                        apply({r.right(), r.bottom()})};
    // Seeded from a corner rather than 0, or a box far from the origin would stretch to reach it.
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform{}; }

ColorTransform ColorTransform::concat(const ColorTransform& inner) const
{
    ColorTransform r;
    r.redMultiplier = inner.redMultiplier * redMultiplier;
    r.greenMultiplier = inner.greenMultiplier * greenMultiplier;
    r.blueMultiplier = inner.blueMultiplier * blueMultiplier;
    r.alphaMultiplier = inner.alphaMultiplier * alphaMultiplier;
    // The outer multiplier scales the inner offset too: 20 under a multiplier of 0.5 and an offset
    // of 5 becomes 15. Nothing is clamped between the two.
    r.redOffset = inner.redOffset * redMultiplier + redOffset;
    r.greenOffset = inner.greenOffset * greenMultiplier + greenOffset;
    r.blueOffset = inner.blueOffset * blueMultiplier + blueOffset;
    r.alphaOffset = inner.alphaOffset * alphaMultiplier + alphaOffset;
    return r;
}

} // namespace platform
