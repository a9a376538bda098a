#pragma once

// Builders for small in-memory asset libraries, shared by every test program.

#include "platform/Definitions.hpp"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A solid-filled width x height rectangle whose top-left corner is (x, y), in shape units.
inline platform::ShapeDefinition box(const std::string& id, double width, double height,
                                     platform::Argb color = 0xFF806040, double x = 0, double y = 0)
{
    using platform::PathCommand;
    platform::ShapeDefinition shape;
    shape.id = id;
    platform::PathDefinition path;
    path.commands = {
        {PathCommand::Kind::MOVE, {x, y}, {}, {}},
        {PathCommand::Kind::LINE, {x + width, y}, {}, {}},
        {PathCommand::Kind::LINE, {x + width, y + height}, {}, {}},
        {PathCommand::Kind::LINE, {x, y + height}, {}, {}},
        {PathCommand::Kind::CLOSE, {}, {}, {}},
    };
    path.fill.kind = platform::Paint::Kind::SOLID;
    path.fill.color = color;
    shape.paths.push_back(std::move(path));
    shape.bounds = {x, y, width, height};
    return shape;
}

// A keyframe at frame (1-based) placing the child at (x, y), otherwise untransformed.
inline platform::KeyframeDefinition keyframe(int frame, double x = 0, double y = 0)
{
    platform::KeyframeDefinition key;
    key.frame = frame;
    key.x = x;
    key.y = y;
    return key;
}

// A child shown over frames firstFrame..lastFrame; without keyframes, one at firstFrame placing it at (x, y).
inline platform::PlacementDefinition place(platform::PlacementDefinition::Kind kind, int depth, std::string name,
                                           std::string ref, double x = 0, double y = 0, int firstFrame = 1,
                                           int lastFrame = 1, std::vector<platform::KeyframeDefinition> keyframes = {})
{
    platform::PlacementDefinition placement;
    placement.kind = kind;
    placement.depth = depth;
    placement.name = std::move(name);
    placement.ref = std::move(ref);
    placement.firstFrame = firstFrame;
    placement.lastFrame = lastFrame;
    placement.keyframes = keyframes.empty() ? std::vector<platform::KeyframeDefinition>{keyframe(firstFrame, x, y)}
                                            : std::move(keyframes);
    return placement;
}

// A 20-pixel dark text field of width x height at (x, y).
inline platform::PlacementDefinition text(int depth, std::string name, double x, double y, double width, double height,
                                          bool isInput = false, int firstFrame = 1, int lastFrame = 1)
{
    auto placement =
        place(platform::PlacementDefinition::Kind::TEXT, depth, std::move(name), "", x, y, firstFrame, lastFrame);
    placement.text.bounds = {0, 0, width, height};
    placement.text.size = 20;
    placement.text.color = 0xFF201810;
    placement.text.isInput = isInput;
    return placement;
}

// A clip exported as name, frameCount frames long.
inline platform::ClipDefinition clip(std::string name, int frameCount, std::vector<platform::LabelDefinition> labels,
                                     std::vector<platform::PlacementDefinition> placements)
{
    platform::ClipDefinition definition;
    definition.linkageName = std::move(name);
    definition.frameCount = frameCount;
    definition.labels = std::move(labels);
    definition.placements = std::move(placements);
    return definition;
}

// A popup page: the message field and an OK button (a buttonArt clip), optionally a Cancel button and an
// input field, named as the popup looks them up.
inline platform::ClipDefinition popupPage(std::string name, bool hasCancel, bool hasInput, const std::string& buttonArt)
{
    using Kind = platform::PlacementDefinition::Kind;
    std::vector<platform::PlacementDefinition> children = {text(1, "PopupMessage", -250, -100, 500, 60),
                                                           place(Kind::CLIP, 2, "BtnPopupOk", buttonArt, 100, 50)};
    if (hasCancel) {
        children.push_back(place(Kind::CLIP, 3, "BtnPopupCancel", buttonArt, -200, 50));
    }
    if (hasInput) {
        children.push_back(text(4, "PopupInputText", -100, -20, 200, 30, true));
    }
    return clip(std::move(name), 1, {}, std::move(children));
}

} // namespace testsupport
