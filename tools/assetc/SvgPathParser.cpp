/*
 * Parses SVG path text into a flat list of absolute drawing commands. Reader takes letters,
 * numbers and flags off the text, and Builder tracks the current point, the subpath start and the
 * last control points while it appends commands. parse() joins them: it keeps the active command
 * letter so that bare numbers repeat it, makes coordinates absolute, and records the letter after
 * each segment for the shorthand curves S and T. Faults from both parse() and Reader go through
 * Reader::fail(), which adds the offset.
 */
#include "SvgPathParser.hpp"

#include "SourceError.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace assetc {

using platform::PathCommand;
using platform::Point;

namespace {

// Cursor over the path text. Reading methods skip blanks and commas first, and pos_ moves past a
// token only once it has been accepted, so the offset in a message about a bad token points at its
// start.
class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    void skipSeparators()
    {
        while (pos_ < data_.size() && (isSpace(data_[pos_]) || data_[pos_] == ','))
            ++pos_;
    }
    bool isAtEnd()
    {
        skipSeparators();
        return pos_ >= data_.size();
    }
    bool isNumberNext()
    {
        skipSeparators();
        if (pos_ >= data_.size()) return false;
        char c = data_[pos_];
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }
    char command()
    {
        skipSeparators();
        // Reads without a bounds check, so the caller must have seen isAtEnd() return false.
        char c = data_[pos_];
        if (std::string_view("MmLlHhVvCcSsQqTtAaZz").find(c) == std::string_view::npos) {
            fail(std::string("unknown path command '") + c + "'");
        }
        ++pos_;
        return c;
    }
    double number(char forCommand)
    {
        skipSeparators();
        // Finds the extent of the number by hand, because path data lets numbers touch: "1.5.5" is
        // 1.5 then .5, and "1-2" is 1 then -2.
        const std::size_t start = pos_;
        std::size_t i = pos_;
        if (i < data_.size() && (data_[i] == '+' || data_[i] == '-')) ++i;
        bool hasDigits = false;
        while (i < data_.size() && isDigit(data_[i])) {
            ++i;
            hasDigits = true;
        }
        if (i < data_.size() && data_[i] == '.') {
            ++i;
            while (i < data_.size() && isDigit(data_[i])) {
                ++i;
                hasDigits = true;
            }
        }
        // An 'e' belongs to the number only when digits follow it, with or without a sign;
        // otherwise it is left for the next read.
        if (hasDigits && i < data_.size() && (data_[i] == 'e' || data_[i] == 'E')) {
            std::size_t e = i + 1;
            if (e < data_.size() && (data_[e] == '+' || data_[e] == '-')) ++e;
            if (e < data_.size() && isDigit(data_[e])) {
                i = e;
                while (i < data_.size() && isDigit(data_[i]))
                    ++i;
            }
        }
        if (!hasDigits) fail(std::string("expected a number for '") + forCommand + "'");
        // from_chars refuses a leading '+'.
        std::size_t parseFrom = data_[start] == '+' ? start + 1 : start;
        double value = 0;
        auto result = std::from_chars(data_.data() + parseFrom, data_.data() + i, value);
        if (result.ec != std::errc() || result.ptr != data_.data() + i || !std::isfinite(value)) {
            fail(std::string("bad number for '") + forCommand + "'");
        }
        pos_ = i;
        return value;
    }
    // Arc flags are single characters and may touch what follows ("a1 1 0 011 1").
    bool flag(char forCommand)
    {
        skipSeparators();
        if (pos_ < data_.size() && (data_[pos_] == '0' || data_[pos_] == '1')) {
            // Takes exactly one character. In "011" the flags are 0 and 1 and the last 1 is left
            // for the x coordinate, where number() would have taken all three digits at once.
            return data_[pos_++] == '1';
        }
        fail(std::string("expected an arc flag 0 or 1 for '") + forCommand + "'");
    }
    [[noreturn]] void fail(const std::string& what) const
    {
        throw ValueError("bad path data at offset " + std::to_string(pos_) + ": " + what);
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view data_;
    std::size_t pos_ = 0;
};

// Appends commands and keeps the pen state that later segments depend on. Points passed in are
// already absolute. parse() sets lastCommand; the other fields are kept up to date by the methods
// here.
class Builder {
public:
    std::vector<PathCommand> commands;
    Point current;
    Point start;
    Point lastCubicControl; // reflected by S
    Point lastQuadControl;  // reflected by T
    char lastCommand = 0;   // upper case of the previous segment's command
    bool isClosed = false;  // a Z was the last command

    void move(Point p)
    {
        commands.push_back({PathCommand::Kind::MOVE, p, {}, {}});
        current = start = p;
        isClosed = false;
    }
    void reopenIfClosed()
    {
        // After a close the pen is back at start but no subpath is open, so the next segment needs
        // a MOVE of its own. move() also clears isClosed, so this happens once.
        if (isClosed) move(start);
    }
    void line(Point p)
    {
        reopenIfClosed();
        commands.push_back({PathCommand::Kind::LINE, p, {}, {}});
        current = p;
    }
    void cubic(Point c1, Point c2, Point p)
    {
        reopenIfClosed();
        commands.push_back({PathCommand::Kind::CUBIC, c1, c2, p});
        current = p;
        lastCubicControl = c2;
    }
    void quad(Point q, Point p)
    {
        // Each cubic control lies two thirds of the way from an end to the quadratic's control.
        // From (0, 0) with q (3, 3) and p (6, 0) they are (2, 2) and (4, 2). Both must be worked
        // out before cubic() moves current.
        const Point c1{current.x + 2.0 / 3.0 * (q.x - current.x), current.y + 2.0 / 3.0 * (q.y - current.y)};
        const Point c2{p.x + 2.0 / 3.0 * (q.x - p.x), p.y + 2.0 / 3.0 * (q.y - p.y)};
        cubic(c1, c2, p);
        lastQuadControl = q;
    }
    void close()
    {
        // A repeated Z adds no second CLOSE.
        if (!isClosed) {
            commands.push_back({PathCommand::Kind::CLOSE, {}, {}, {}});
        }
        current = start;
        isClosed = true;
    }
    // Endpoint-to-centre conversion and the out-of-range radius correction
    // as the SVG implementation notes give them.
    void arc(double rx, double ry, double angleDegrees, bool isLarge, bool isSweep, Point p)
    {
        const Point p0 = current;
        // An arc between equal points draws nothing, and its centre would be undefined.
        if (p0.x == p.x && p0.y == p.y) return;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        // A zero radius leaves no ellipse, and the divisions below would fail, so the arc becomes
        // a straight line.
        if (rx == 0 || ry == 0) {
            line(p);
            return;
        }
        const double phi = angleDegrees * std::numbers::pi / 180.0;
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        const double dx2 = (p0.x - p.x) / 2, dy2 = (p0.y - p.y) / 2;
        const double x1p = cosPhi * dx2 + sinPhi * dy2;
        const double y1p = -sinPhi * dx2 + cosPhi * dy2;
        const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
        // Above 1 the ellipse is too small to reach both ends, so it grows until it just does.
        // From (0, 0) to (10, 0) with radii 2, lambda is 25 / 4 = 6.25, the factor is 2.5 and both
        // radii become 5.
        if (lambda > 1) {
            const double s = std::sqrt(lambda);
            rx *= s;
            ry *= s;
        }
        const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
        const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
        // After such a scaling num is zero in theory but may round to slightly below it; fmax
        // keeps the square root from returning NaN.
        double coef = den == 0 ? 0 : std::sqrt(std::fmax(0.0, num / den));
        // Two ellipses of this size pass through both points. The sign picks the centre whose arc
        // matches both flags.
        if (isLarge == isSweep) coef = -coef;
        const double cxp = coef * rx * y1p / ry;
        const double cyp = -coef * ry * x1p / rx;
        const double cx = cosPhi * cxp - sinPhi * cyp + (p0.x + p.x) / 2;
        const double cy = sinPhi * cxp + cosPhi * cyp + (p0.y + p.y) / 2;

        auto angleOf = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        const double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
        const double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
        const double theta1 = angleOf(1, 0, ux, uy);
        double delta = angleOf(ux, uy, vx, vy);
        // atan2 gives the shorter turn, whatever the direction. A full turn is added or taken away
        // to follow the sweep flag: -90 degrees with the flag set becomes 270.
        if (!isSweep && delta > 0) delta -= 2 * std::numbers::pi;
        if (isSweep && delta < 0) delta += 2 * std::numbers::pi;

        // The small allowance stops rounding from adding a piece: a half turn that comes out a
        // hair above 180 degrees still gives 2 segments, not 3. At least one is kept so that the
        // arc reaches p.
        const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (std::numbers::pi / 2) - 1e-6)));
        const double step = delta / segments;
        // Length of the control arms relative to the derivative, about 0.5523 for a 90 degree
        // piece. It is negative for a negative step, which turns the arms to face the direction of
        // travel.
        const double k = 4.0 / 3.0 * std::tan(step / 4);
        auto onEllipse = [&](double t) {
            return Point{cx + rx * std::cos(t) * cosPhi - ry * std::sin(t) * sinPhi,
                         cy + rx * std::cos(t) * sinPhi + ry * std::sin(t) * cosPhi};
        };
        auto derivative = [&](double t) {
            return Point{-rx * std::sin(t) * cosPhi - ry * std::cos(t) * sinPhi,
                         -rx * std::sin(t) * sinPhi + ry * std::cos(t) * cosPhi};
        };
        double t = theta1;
        for (int i = 0; i < segments; ++i) {
            const double t2 = t + step;
            const Point a = onEllipse(t), b = onEllipse(t2);
            const Point da = derivative(t), db = derivative(t2);
            // The last end is the given point exactly, not a rounded copy.
            const Point end = i == segments - 1 ? p : b;
            cubic({a.x + k * da.x, a.y + k * da.y}, {b.x - k * db.x, b.y - k * db.y}, end);
            t = t2;
        }
    }
};

} // namespace

std::vector<PathCommand> SvgPathParser::parse(std::string_view data)
{
    Reader in(data);
    Builder out;
    if (in.isAtEnd()) in.fail("empty path");
    char command = 0;
    bool isFirst = true;
    while (!in.isAtEnd()) {
        if (!in.isNumberNext()) {
            command = in.command();
        } else if (command == 0) {
            in.fail("path must start with M");
        } else if (command == 'Z' || command == 'z') {
            in.fail("number after Z");
        }
        if (isFirst && command != 'M' && command != 'm') in.fail("path must start with M");
        isFirst = false;

        const bool isRelative = command >= 'a' && command <= 'z';
        const char upper = static_cast<char>(isRelative ? command - 'a' + 'A' : command);
        // Taken before the segment is drawn, so all points of one command are relative to where it
        // starts. From (10, 10), "c 1 1 2 2 3 0" gives (11, 11), (12, 12) and (13, 10).
        const Point base = isRelative ? out.current : Point{};
        auto point = [&](char c) {
            // Read into separate locals to fix the order; as two function arguments, y could be
            // read before x.
            double x = in.number(c);
            double y = in.number(c);
            return Point{base.x + x, base.y + y};
        };
        switch (upper) {
        case 'M':
            out.move(point(command));
            // Further pairs after a moveto are implicit linetos.
            command = isRelative ? 'l' : 'L';
            break;
        case 'L':
            out.line(point(command));
            break;
        case 'H':
            out.line({in.number(command) + (isRelative ? out.current.x : 0), out.current.y});
            break;
        case 'V':
            out.line({out.current.x, in.number(command) + (isRelative ? out.current.y : 0)});
            break;
        case 'C': {
            Point c1 = point(command), c2 = point(command), p = point(command);
            out.cubic(c1, c2, p);
            break;
        }
        case 'S': {
            // The first control mirrors the last one through the current point: at (10, 0) after a
            // control of (8, 3) it is (12, -3). lastCommand is checked because quadratics and arcs
            // also overwrite lastCubicControl, and S must not reflect theirs.
            Point c1 =
                out.lastCommand == 'C' || out.lastCommand == 'S'
                    ? Point{2 * out.current.x - out.lastCubicControl.x, 2 * out.current.y - out.lastCubicControl.y}
                    : out.current;
            Point c2 = point(command), p = point(command);
            out.cubic(c1, c2, p);
            break;
        }
        case 'Q': {
            Point q = point(command), p = point(command);
            out.quad(q, p);
            break;
        }
        case 'T': {
            // In a chain of T commands each mirrors the control that the previous one worked out,
            // as quad() stores it even when it was not written in the data.
            Point q = out.lastCommand == 'Q' || out.lastCommand == 'T'
                          ? Point{2 * out.current.x - out.lastQuadControl.x, 2 * out.current.y - out.lastQuadControl.y}
                          : out.current;
            out.quad(q, point(command));
            break;
        }
        case 'A': {
            double rx = in.number(command), ry = in.number(command), angle = in.number(command);
            bool isLarge = in.flag(command), isSweep = in.flag(command);
            out.arc(rx, ry, angle, isLarge, isSweep, point(command));
            break;
        }
        case 'Z':
            out.close();
            break;
        }
        // Stored only after the switch, since S and T look at the command before their own. After
        // a moveto this is 'M', although command has already changed to a lineto.
        out.lastCommand = upper;
    }
    return out.commands;
}

} // namespace assetc
