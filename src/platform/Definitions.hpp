#pragma once

// Read-only definitions of the asset library. They are loaded once and shared
// by every instance; instances hold only their own state.

#include "Geometry.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// 0xAARRGGBB
using Argb = std::uint32_t;

struct GradientStop {
    double offset = 0; // 0..1
    Argb color = 0xFF000000;
};

struct Paint {
    enum class Kind { NONE, SOLID, LINEAR, RADIAL };
    Kind kind = Kind::NONE;
    Argb color = 0xFF000000;         // SOLID
    std::vector<GradientStop> stops; // LINEAR, RADIAL
    Point from, to;                  // LINEAR: the gradient's axis in shape units
    Point center;                    // RADIAL
    double radius = 0;               // RADIAL
};

struct PathCommand {
    enum class Kind { MOVE, LINE, CUBIC, CLOSE };
    Kind kind = Kind::MOVE;
    Point p1, p2, p3; // MOVE/LINE use p1; CUBIC uses p1, p2 (controls) and p3 (end)
};

struct PathDefinition {
    std::vector<PathCommand> commands; // absolute coordinates, quadratic and arc segments already made cubic
    Paint fill;
    Paint stroke;
    double strokeWidth = 0;
    bool isEvenOdd = false;
};

// A vector shape: paths drawn in order, in the shape's own coordinates.
struct ShapeDefinition {
    std::string id; // unique in the library; identifies the art in cache keys
    std::vector<PathDefinition> paths;
    Rect bounds; // of the drawn art, strokes included
};

struct TextDefinition {
    enum class Align { LEFT, CENTER, RIGHT };
    std::string text;
    std::string font = "나눔손글씨 펜";
    double size = 24; // pixels
    Argb color = 0xFFFFFFFF;
    Align align = Align::LEFT;
    double leading = 0; // extra pixels between lines
    bool isBold = false;
    bool isMultiline = false;
    bool isWordWrap = false;
    bool isInput = false;
    bool isPassword = false;    // every character is shown as '*'
    Rect bounds{0, 0, 100, 30}; // the field's box in its own coordinates
    // A line of outlineWidth pixels around the glyphs, beneath them, in
    // outlineColor; it stays inside the box. 0: none.
    Argb outlineColor = 0xFF000000;
    double outlineWidth = 0;
};

struct BitmapDefinition {
    std::string id;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // premultiplied ARGB, row-major
};

// One keyframe of a placed child. Between two keyframes with isTween set on
// the first, position, scale, rotation, alpha and colour are interpolated.
struct KeyframeDefinition {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    ColorTransform color;
    bool isTween = false;
    std::optional<int> childFrame; // a nested clip jumps to this frame (and stops) on the keyframe
};

// A child placed by the timeline over a span of frames. Entering the span
// creates it; leaving the span removes it; re-entering makes a new one.
struct PlacementDefinition {
    enum class Kind { SHAPE, TEXT, CLIP, BITMAP };
    Kind kind = Kind::SHAPE;
    int depth = 0;       // draw order among timeline children, bottom first
    std::string name;    // instance name, may be empty
    std::string ref;     // SHAPE: shape id; CLIP: linkage name; BITMAP: bitmap id
    TextDefinition text; // TEXT
    BlendMode blendMode = BlendMode::NORMAL;
    int firstFrame = 1;
    int lastFrame = 1;
    std::vector<KeyframeDefinition> keyframes; // ascending, the first at firstFrame
};

struct LabelDefinition {
    std::string name;
    int frame = 1;
};

struct ClipDefinition {
    std::string linkageName;
    int frameCount = 1;
    std::vector<LabelDefinition> labels;         // ascending by frame
    std::vector<PlacementDefinition> placements; // ascending by depth
};

struct SoundDefinition {
    std::string name;
    std::string path; // a WAV file, relative to the library's folder
};

} // namespace platform
