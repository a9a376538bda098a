#pragma once

#include "corvaneengine/_Symbol/Event.hpp"
#include "corvaneengine/_Symbol/EventHandlerWrapper.hpp"
#include "corvaneengine/_Symbol/Label.hpp"

#include "platform/Clip.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

namespace corvaneengine {

class Input;
class Text;

// One display clip made in the animation editor: a library clip attached by
// linkage name, a named child of another clip, a new empty clip or the stage's
// root clip ("__SCREEN"). Several symbols may wrap one clip; frame handlers and
// input registrations belong to the symbol through which they were made.
// Positions are in the coordinates of the clip's parent, angles in degrees.
class Symbol {
public:
    using FrameHandler = std::function<void()>;

    // A new empty clip at (x, y).
    explicit Symbol(std::nullptr_t = nullptr, double x = 0, double y = 0);
    // Wraps an existing clip; its position is left as it is.
    explicit Symbol(std::shared_ptr<platform::Clip> existingClip);
    // "__SCREEN": the stage's root clip (x and y unused). Otherwise a new instance of the
    // library clip with that linkage name at (x, y); a name the library lacks is logged and
    // gives an empty clip.
    explicit Symbol(const std::string& symbolName, double x = 0, double y = 0);
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    double getX() const;
    double getY() const;
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    // The clip's position in stage coordinates (its local position when it has no parent).
    double getRealX() const;
    double getRealY() const;
    double getScaleX() const;
    double getScaleY() const;
    void setScaleX(double scale); // negative mirrors the clip
    void setScaleY(double scale);
    void setScale(double scale);
    void setAngle(double degrees);
    void hide();
    void show();
    bool checkIsShowing() const;

    // Each colour operation replaces the clip's colour transform (channels 0..255).
    void multiplyColor(int r, int g, int b); // darkens: multipliers r/255, g/255, b/255
    void colorize(int r, int g, int b);      // a flat silhouette of the colour at full opacity
    void colorize2(int r, int g, int b);     // adds the colour to what the clip draws
    void removeColorize();                   // the identity transform
    bool checkIsColorizing() const { return isColorizing; }

    // Adds child's clip above (append) or below (prepend) all of this clip's children.
    void append(const Symbol& child);
    void prepend(const Symbol& child);
    // Exchanges the draw places of the two clips, which must share a parent.
    void swapDrawOrder(const Symbol& other);
    // Stops the timeline, detaches the clip from its parent and lets it go.
    void remove();

    int getFrame() const;                // 1-based
    void play();                         // on from the current frame
    void play(int frame);                // go to frame and play
    void play(const std::string& label); // go to the label's frame and play
    void stop();                         // stay on the current frame
    void stop(int frame);
    void stop(const std::string& label);
    // The first frame of label, or -1 when the clip has no such label.
    int getLabelFrame(const std::string& label) const;
    // The last frame of label's section: one before the next label, else frameCount
    // (also when the label is missing).
    int getLabelLastFrame(const std::string& label) const;
    void playLabelFrame(const std::string& label);
    void stopLabelFrame(const std::string& label);
    // On entering toFrame: hold fromFrame when the two are equal, else go back to fromFrame and play.
    void repeat(int fromFrame, int toFrame, std::source_location origin = std::source_location::current());
    // Runs handler every time the playhead enters frame (by playing into it or by a jump, and as
    // the clip starts on it); handlers of one frame run in the order they were added. Never
    // removed. A handler that throws is logged with origin, where it was added, and the frame's
    // other handlers still run.
    void addFrameHandler(int frame, FrameHandler handler,
                         std::source_location origin = std::source_location::current());

    // A new symbol over the direct child clip of that name, or null.
    std::shared_ptr<Symbol> find(const std::string& childName) const;
    // Calls f at once with find(childName).
    void findEveryFrames(const std::string& childName,
                         const std::function<void(const std::shared_ptr<Symbol>&)>& f) const;
    // A Text over the direct child text field of that name, with the origin key
    // name + "-" + fieldName ("null" for an unnamed symbol). A missing field is a
    // fault of the assets: logged, and a detached field stands in.
    std::shared_ptr<Text> findText(const std::string& fieldName) const;
    // An Input over the direct child text field of that name, showing placeholder
    // while empty (none counts as empty). A missing field is handled as by findText.
    std::shared_ptr<Input> findInput(const std::string& fieldName,
                                     const std::optional<std::string>& placeholder = std::string()) const;

    // Input under the engine's names: "tap", "touchstart", "touchmove", "touchend" on any
    // symbol (touch events on phones and tablets, mouse events elsewhere); "keydown", "keyup"
    // and "wheel" on the screen's symbol only. Other names, and key or wheel names on another
    // symbol, are ignored. Each call is its own registration.
    void on(const std::string& eventName, const EventHandler& handler);
    // Wraps handler in a new handle, registers it and returns the handle for off.
    EventHandler on(const std::string& eventName, std::function<void(const Event&)> handler);
    // Undoes every registration of handler for eventName made through this symbol.
    void off(const std::string& eventName, const EventHandler& handler);

    // The clip and everything in it stop taking touches; touches reach what lies beneath.
    void disableTouch();
    // Replaces the clip's vector shapes by bitmaps of the process-wide cache, drawn once per art,
    // place and whole size while in use. Per-shape mode keeps the structure and draws each shape at baseScale
    // times the clip's own scale; capture mode flattens each container's shapes into one picture
    // at one pixel per unit. With isTouchEnable false the clip and its children stop taking
    // touches; non-input text fields stop in any case. A per-shape picture stays under the
    // timeline in its shape's place: it leaves when the shape's span ends and follows the shape's
    // tween. Converting again after the timeline moved draws the shapes it has made since and
    // drops the capture pictures of art it let go, so the clip shows its present frame alone.
    void vectorOptimize(double baseScale = 1, bool isTouchEnable = true, bool isCapture = false);
    // vectorOptimize in per-shape mode at base scale 1; the sizes change nothing.
    void optimize(double cacheWidth, double cacheHeight, bool isTouchEnable = true);
    // Freezes the present frame, children included, into one picture of its own (not cached)
    // that replaces every child. A clip under one unit wide or high is left as it is.
    void capture();

    // The wrapped clip; null after remove().
    std::shared_ptr<platform::Clip> clip;
    // Linkage name, child name or "__SCREEN"; none for a new empty clip or a wrapped clip.
    std::optional<std::string> name;
    // The clip's number of frames, read when the symbol was made.
    int frameCount = 1;
    // A colour operation other than removeColorize was applied last.
    bool isColorizing = false;
    // Frame handlers added through this symbol; each list is shared with the clip's frame script.
    std::map<int, std::shared_ptr<std::vector<FrameHandler>>> frameHandlerMap;
    // Input registrations made through this symbol.
    std::vector<EventHandlerWrapper> eventHandlerWrappers;

private:
    std::vector<Label> labels_() const;
    bool checkIsScreenClip_() const;
    void goTo_(int frame, bool isToPlay);
    void goToLabel_(const std::string& label, bool isToPlay);
    void setColorTransform_(const platform::ColorTransform& transform, bool isNowColorizing);
};

} // namespace corvaneengine
