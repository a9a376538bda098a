#pragma once

#include "corvaneengine/Node.hpp"

#include <optional>
#include <string>

namespace corvaneengine {

// A touchable clip with optional "Active" and "Inactive" sections, each looping
// (or held, when one frame) once chosen. Its labels do not take touches away
// from it. The caller registers "tap" itself; taps on an inactive button are
// still delivered, so callers test checkIsActive().
class Button : public Node {
public:
    // symbolOrName is a linkage name or an existing Symbol (a child found in a panel). With both
    // cache sizes the art is bitmap-cached, touch kept. No section is chosen: the clip plays on as
    // authored until the first active() or inactive().
    explicit Button(Source symbolOrName, std::optional<double> cacheWidth = std::nullopt,
                    std::optional<double> cacheHeight = std::nullopt, double x = 0, double y = 0,
                    double zIndex = UNORDERED_Z_INDEX);

    // Show the "Active" (or "Inactive") section and set isActive; a clip without it keeps its frame.
    virtual void active();
    virtual void inactive();
    virtual bool checkIsActive() const { return isActive; }
    // Every non-input text field anywhere under the clip stops being a target of touches and of
    // the mouse, so a press on a label lands on the button; input fields stay editable.
    virtual void removeTextMouseEnable();

    // The section last chosen: true for "Active" (and before any choice), false for "Inactive".
    bool isActive = true;

protected:
    // Makes the section of label loop in symbol: back to its first frame at its last, or held
    // there when it is one frame. Nothing for a label the clip lacks.
    static void loopSection(Symbol& symbol, const std::string& label);
    // Stops on a one-frame section, else plays it from its first frame; nothing for a missing one.
    static void showSection(Symbol& symbol, const std::string& label);
};

} // namespace corvaneengine
