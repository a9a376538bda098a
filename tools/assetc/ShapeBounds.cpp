/*
 * Computes one rectangle around a list of paths. pathBox() walks the commands of a path with a
 * current point and gathers end points and curve turning points into a Box; of() widens that box
 * for the stroke and merges it into the total. An unset Box stands for nothing drawn at every
 * stage, and becomes a default Rect at the end.
 */
#include "ShapeBounds.hpp"

#include <algorithm>
#include <cmath>

namespace assetc {

using platform::PathCommand;
using platform::Point;
using platform::Rect;

namespace {

// isSet tells an empty box from one that holds only the origin; the zeros in the other fields mean
// nothing until the first add().
struct Box {
    bool isSet = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    void add(Point p)
    {
        if (!isSet) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            isSet = true;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    void add(const Box& other)
    {
        // Without this, an unset box would pull the point (0, 0) into the result.
        if (!other.isSet) return;
        add(Point{other.minX, other.minY});
        add(Point{other.maxX, other.maxY});
    }
};

// Parameters in (0, 1) where one coordinate of a cubic has a turning point.
void cubicExtrema(double p0, double p1, double p2, double p3, std::vector<double>& out)
{
    // Derivative / 3: a t^2 + b t + c
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    auto keep = [&](double t) {
        // The ends t = 0 and t = 1 are left out because pathBox() adds both end points itself.
        if (t > 0 && t < 1) out.push_back(t);
    };
    // With a near zero the derivative is a straight line, and the quadratic formula would divide
    // by almost nothing. For 0, 1, 1, 0 this gives a = 0, b = -2, c = 1 and t = 0.5, where the
    // curve reaches 0.75, not the control value 1.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12) keep(-c / b);
        return;
    }
    const double disc = b * b - 4 * a * c;
    // Without a real root the coordinate runs one way only, so the end points bound it.
    if (disc < 0) return;
    const double root = std::sqrt(disc);
    keep((-b + root) / (2 * a));
    keep((-b - root) / (2 * a));
}

Point cubicAt(Point p0, Point p1, Point p2, Point p3, double t)
{
    const double u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y};
}

Box pathBox(const std::vector<PathCommand>& commands)
{
    Box box;
    Point current, start;
    bool isSubpathCounted = false;
    for (const auto& c : commands) {
        switch (c.kind) {
        case PathCommand::Kind::MOVE:
            current = start = c.p1;
            isSubpathCounted = false;
            break;
        case PathCommand::Kind::LINE:
        case PathCommand::Kind::CUBIC: {
            // A lone moveto draws nothing, so its point counts only once a
            // segment leaves it.
            if (!isSubpathCounted) {
                box.add(current);
                isSubpathCounted = true;
            }
            if (c.kind == PathCommand::Kind::LINE) {
                box.add(c.p1);
                current = c.p1;
                break;
            }
            std::vector<double> ts;
            cubicExtrema(current.x, c.p1.x, c.p2.x, c.p3.x, ts);
            cubicExtrema(current.y, c.p1.y, c.p2.y, c.p3.y, ts);
            // A turning point in x is added with its y as well. That is harmless, as the point
            // lies on the curve and so belongs in the box.
            for (double t : ts)
                box.add(cubicAt(current, c.p1, c.p2, c.p3, t));
            box.add(c.p3);
            current = c.p3;
            break;
        }
        case PathCommand::Kind::CLOSE:
            // isSubpathCounted stays as it is: if a segment was drawn, start is already in the
            // box, and if none was, the next segment still has to add it.
            current = start;
            break;
        }
    }
    return box;
}

} // namespace

Rect ShapeBounds::of(const std::vector<platform::PathDefinition>& paths)
{
    Box all;
    for (const auto& path : paths) {
        Box box = pathBox(path.commands);
        if (!box.isSet) continue;
        // Widened per path before merging, since each path has its own width. A box from 0 to 10
        // with a stroke of 4 becomes -2 to 12.
        if (path.stroke.kind != platform::Paint::Kind::NONE && path.strokeWidth > 0) {
            const double half = path.strokeWidth / 2;
            box.minX -= half;
            box.minY -= half;
            box.maxX += half;
            box.maxY += half;
        }
        all.add(box);
    }
    if (!all.isSet) return Rect{};
    return Rect{all.minX, all.minY, all.maxX - all.minX, all.maxY - all.minY};
}

} // namespace assetc
