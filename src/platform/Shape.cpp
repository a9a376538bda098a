/*
 * Hit testing for vector shapes, and a factory for plain rectangles. containsLocal first rejects
 * points outside the bounds, then flattens each painted path into polylines and tests those
 * against the fill and the stroke, stopping at the first hit. Both tests work on the same
 * polylines but treat ends differently: a fill joins the last point to the first, a stroke covers
 * only the segments present.
 */
#include "Shape.hpp"

#include <cstdio>

namespace platform {

namespace {

// Segments per cubic when flattening for hit tests; art curves are short.
constexpr int CUBIC_STEPS = 16;

using Polyline = std::vector<Point>;

// Subpaths as polylines; a fill closes each one implicitly.
std::vector<Polyline> flatten(const PathDefinition& path)
{
    std::vector<Polyline> result;
    Point current;
    Point start;
    for (const PathCommand& command : path.commands) {
        switch (command.kind) {
        case PathCommand::Kind::MOVE:
            current = start = command.p1;
            result.push_back({current});
            break;
        case PathCommand::Kind::LINE:
            // A path that draws before any MOVE gets a subpath from the current point, so back()
            // is never called on an empty list.
            if (result.empty()) {
                result.push_back({current});
            }
            current = command.p1;
            result.back().push_back(current);
            break;
        case PathCommand::Kind::CUBIC: {
            if (result.empty()) {
                result.push_back({current});
            }
            Point p0 = current;
            // Starts at 1 because the curve's first point is already in the polyline; step 16
            // gives t = 1, which lands on p3.
            for (int i = 1; i <= CUBIC_STEPS; ++i) {
                double t = static_cast<double>(i) / CUBIC_STEPS;
                double u = 1 - t;
                // Bernstein weights, which add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375
                // and 0.125.
                double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                result.back().push_back({w0 * p0.x + w1 * command.p1.x + w2 * command.p2.x + w3 * command.p3.x,
                                         w0 * p0.y + w1 * command.p1.y + w2 * command.p2.y + w3 * command.p3.y});
            }
            current = command.p3;
            break;
        }
        case PathCommand::Kind::CLOSE:
            if (!result.empty()) {
                // The stroke test needs this closing segment. For fills the repeated point only
                // adds an edge of no height, which is not counted.
                result.back().push_back(start);
            }
            current = start;
            // A drawing command after CLOSE starts a new subpath at the start point.
            result.push_back({current});
            break;
        }
    }
    return result;
}

// Sum of crossings of a ray to the right of p: signed for nonzero, counted for even-odd.
bool isInsideFill(const std::vector<Polyline>& subpaths, Point p, bool isEvenOdd)
{
    int winding = 0;
    int crossings = 0;
    for (const Polyline& line : subpaths) {
        size_t n = line.size();
        if (n < 2) {
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            const Point& a = line[i];
            const Point& b = line[(i + 1) % n]; // the closing edge back to the start
            // Each edge includes its lower y and excludes its upper one, so a vertex level with p
            // counts once: for edges y 0 to 5 and 5 to 10 at p.y = 5, only the second matches.
            // Horizontal edges match neither test, which keeps the division below from dividing by
            // zero.
            bool isUpward = a.y <= p.y && b.y > p.y;
            bool isDownward = b.y <= p.y && a.y > p.y;
            if (!isUpward && !isDownward) {
                continue;
            }
            // Where the edge meets the ray's height: from (0,0) to (10,20) at p.y = 5 this is 2.5.
            double crossX = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (crossX > p.x) {
                ++crossings;
                winding += isUpward ? 1 : -1;
            }
        }
    }
    // Where two outlines of the same direction overlap, winding is 2 and crossings 2: filled under
    // nonzero, a hole under even-odd.
    return isEvenOdd ? (crossings % 2) != 0 : winding != 0;
}

double distanceToSegmentSquared(Point p, Point a, Point b)
{
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double lengthSquared = dx * dx + dy * dy;
    // Position of the nearest point along the segment, clamped below to its ends. For (0,0) to
    // (10,0) and p = (13,4), t = 1.3 becomes 1 and the result is 9 + 16 = 25. A segment of no
    // length uses t = 0, the distance to a.
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    double ex = a.x + t * dx - p.x;
    double ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

bool isOnStroke(const std::vector<Polyline>& subpaths, Point p, double width)
{
    // Half the width, squared, to compare without a square root: width 4 gives 4, a reach of 2 to
    // either side.
    double limit = width * width / 4;
    for (const Polyline& line : subpaths) {
        // Written as i + 1 < size so that an empty polyline does not wrap the unsigned count.
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            if (distanceToSegmentSquared(p, line[i], line[i + 1]) <= limit) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

Shape::Shape(std::shared_ptr<const ShapeDefinition> definition) : definition_(std::move(definition)) {}

std::shared_ptr<Shape> Shape::rectangle(double x, double y, double width, double height, Argb color)
{
    auto definition = std::make_shared<ShapeDefinition>();
    char id[160];
    // The id is made from the geometry and colour, so equal arguments give equal ids.
    std::snprintf(id, sizeof id, "rect:%g,%g,%g,%g,%08x", x, y, width, height, static_cast<unsigned>(color));
    definition->id = id;
    PathDefinition path;
    path.commands = {{PathCommand::Kind::MOVE, {x, y}, {}, {}},
                     {PathCommand::Kind::LINE, {x + width, y}, {}, {}},
                     {PathCommand::Kind::LINE, {x + width, y + height}, {}, {}},
                     {PathCommand::Kind::LINE, {x, y + height}, {}, {}},
                     {PathCommand::Kind::CLOSE, {}, {}, {}}};
    path.fill.kind = Paint::Kind::SOLID;
    path.fill.color = color;
    definition->paths.push_back(std::move(path));
    // Set to match the path, because containsLocal trusts the bounds before it looks at any path.
    definition->bounds = {x, y, width, height};
    return std::make_shared<Shape>(std::move(definition));
}

Rect Shape::localBounds() const { return definition_ ? definition_->bounds : Rect{}; }

bool Shape::containsLocal(Point local) const
{
    if (!definition_) {
        return false;
    }
    const Rect& b = definition_->bounds;
    // Bounds include strokes, so anything outside them misses.
    if (!b.isEmpty() && !(local.x >= b.x && local.x <= b.right() && local.y >= b.y && local.y <= b.bottom())) {
        return false;
    }
    for (const PathDefinition& path : definition_->paths) {
        bool hasFill = path.fill.kind != Paint::Kind::NONE;
        // A stroke paint without a positive width does not count as painted.
        bool hasStroke = path.stroke.kind != Paint::Kind::NONE && path.strokeWidth > 0;
        if (!hasFill && !hasStroke) {
            continue;
        }
        std::vector<Polyline> subpaths = flatten(path);
        if (hasFill && isInsideFill(subpaths, local, path.isEvenOdd)) {
            return true;
        }
        if (hasStroke && isOnStroke(subpaths, local, path.strokeWidth)) {
            return true;
        }
    }
    return false;
}

} // namespace platform
