#pragma once

#include "platform/DisplayObject.hpp"
#include "platform/Geometry.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Stage;
}

// Display objects named by a path of child names, so that scripts and tests
// tap what they mean rather than where it happened to be drawn.
//
// A path is names joined by "/", such as "McPopup/McPopupContents/BtnPopupOk".
// A name fits a display object whose instance name it is or, for a clip made
// from the library, whose linkage name it is (clips that code attaches carry
// no instance name). The first name is looked for anywhere below the stage,
// depth first; each later one among the children of the object before it.
// Children are visited from the top of the drawing order down, so where
// several objects fit the whole path, the one drawn on top is taken; one that
// is hidden (itself or a container) or draws nothing is passed over.
struct StageTarget {
    std::shared_ptr<platform::DisplayObject> object;
    platform::Point centre; // the centre of its bounds, in stage coordinates
};

// The object the path names and the point to tap it at. None, with the reason
// in error, when nothing fits the path or nothing that fits can be tapped.
std::optional<StageTarget> findStageTarget(const platform::Stage& stage, const std::string& path, std::string& error);

// Whether a text is a path: names that are not empty, joined by "/".
bool checkIsStagePath(const std::string& text);
