#pragma once

#include "Container.hpp"
#include "Definitions.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Library;

// A container with a timeline from a shared ClipDefinition. Frames count from
// 1. Timeline children are made when their span is entered, kept while it
// lasts and made anew after a jump away and back; children added by code are
// never touched by the timeline.
class Clip : public Container {
public:
    // An empty clip of one frame.
    Clip();
    Clip(std::shared_ptr<const ClipDefinition> definition, std::shared_ptr<const Library> library);

    Kind kind() const override { return Kind::CLIP; }

    const ClipDefinition* definition() const { return definition_.get(); }
    int totalFrames() const;
    int currentFrame() const { return currentFrame_; }
    bool isPlaying() const { return isPlaying_; }
    const std::vector<LabelDefinition>& labels() const;
    int labelFrame(const std::string& label) const; // -1 when absent
    // The label of the nearest labelled frame at or before the playhead, or empty.
    std::string currentLabel() const;

    void play();
    void stop();
    // Jumps run the entered frame's script at once; a jump to the present frame
    // enters nothing. Frames outside 1..totalFrames are clamped. A jump made by
    // one of this clip's own scripts runs the landing frame's script after that
    // script returns (only the last landing counts), so scripts that jump do not recurse.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    // By label; an unknown label is logged and ignored.
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(const std::string& label);

    // One script per frame; setting one replaces the frame's earlier script (null removes it).
    void setFrameScript(int frame, std::function<void()> script);
    bool hasFrameScript(int frame) const;

    // Called once per tick by the runtime for a started clip on the stage: a
    // playing clip moves to its next frame (after the last, back to 1) and runs
    // that frame's script. A clip of one frame stays put.
    void advanceFrame();
    // Called by the runtime, instead of advanceFrame, in the first tick it finds
    // the clip on the stage, so that scripts set after construction are in
    // place: the clip enters the frame it stands on and runs its script, as
    // play and jumps do, unless a jump has already entered a frame. Later calls
    // do nothing.
    void start();
    bool isStarted() const { return isStarted_; }

    // Puts successor where placed, a child of this clip's timeline, stands, and hands it placed's
    // place on the timeline: it leaves when the placement's span ends and, while its own
    // isTimelineControlled is set, takes the placement's keyframes from now on. False, with
    // nothing changed, when placed is no present timeline child of this clip.
    bool replaceTimelineChild(const DisplayObject* placed, std::shared_ptr<DisplayObject> successor);

    // Scripts entered in a row by jumps from scripts before the chain is cut (and logged).
    static constexpr int MAX_CHAINED_SCRIPTS = 64;

private:
    friend class Runtime;
    struct Slot {
        std::weak_ptr<DisplayObject> object; // the live child, if code has not taken it away
        bool isActive = false;               // the playhead is within the placement's span
        bool isFresh = false;                // made in the entry being applied now
    };

    void jump(int frame, bool isPlaying);
    void enterFrame(int frame, bool isJump);
    void updateTimelineChildren(int frame, bool isJump);
    void runFrameScripts(int frame);
    std::shared_ptr<DisplayObject> createPlacement(const PlacementDefinition& placement) const;
    void applyKeyframes(DisplayObject& object, const PlacementDefinition& placement, int frame, bool isFresh,
                        bool isJump) const;
    int insertionIndexFor(int depth) const;

    std::shared_ptr<const ClipDefinition> definition_;
    std::shared_ptr<const Library> library_;
    int currentFrame_ = 1;
    bool isPlaying_ = true;
    std::map<int, std::function<void()>> frameScripts_;
    // One slot per placement of the definition, in the definition's order.
    std::vector<Slot> timelineChildren_;
    int scriptDepth_ = 0;                // > 0 while one of this clip's scripts runs
    int pendingScriptFrame_ = 0;         // a frame entered by a jump from a running script
    std::uint64_t lastAdvancedTick_ = 0; // the runtime advances a clip once per tick
    std::uint64_t entryCount_ = 0;       // frames entered so far; a change mid-update means a nested jump won
    bool isStarted_ = false;             // the runtime has found it on the stage
    bool hasEnteredFrame_ = false;       // a jump or the start has run the scripts of the frame it stands on
};

} // namespace platform
