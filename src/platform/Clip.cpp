/*
 * Plays a timeline: the playhead moves by advanceFrame or a jump, and both lead to enterFrame,
 * which first brings the children in line with the frame and then runs its script. Each placement
 * of the definition has a slot that remembers the child made for it while the playhead is within
 * its span. Scripts may move the playhead again while a frame is being entered; entryCount_ lets
 * the interrupted entry notice this and give way, and scriptDepth_ with pendingScriptFrame_ turns
 * jumps from the clip's own scripts into a loop instead of recursion.
 */
#include "Clip.hpp"

#include "Bitmap.hpp"
#include "HandlerFaults.hpp"
#include "Library.hpp"
#include "Log.hpp"
#include "Shape.hpp"
#include "TextField.hpp"

#include <algorithm>

namespace platform {

namespace {

double lerp(double from, double to, double t) { return from + (to - from) * t; }

ColorTransform lerp(const ColorTransform& from, const ColorTransform& to, double t)
{
    ColorTransform c;
    c.redMultiplier = lerp(from.redMultiplier, to.redMultiplier, t);
    c.greenMultiplier = lerp(from.greenMultiplier, to.greenMultiplier, t);
    c.blueMultiplier = lerp(from.blueMultiplier, to.blueMultiplier, t);
    c.alphaMultiplier = lerp(from.alphaMultiplier, to.alphaMultiplier, t);
    c.redOffset = lerp(from.redOffset, to.redOffset, t);
    c.greenOffset = lerp(from.greenOffset, to.greenOffset, t);
    c.blueOffset = lerp(from.blueOffset, to.blueOffset, t);
    c.alphaOffset = lerp(from.alphaOffset, to.alphaOffset, t);
    return c;
}

// labels() returns a reference, so a clip without a definition needs an empty list that outlives
// the call.
const std::vector<LabelDefinition>& noLabels()
{
    static const std::vector<LabelDefinition> empty;
    return empty;
}

// Marks a clip as running one of its scripts for the length of a scope.
class ScriptScope {
public:
    // The destructor counts back down, so the mark goes away even if the script leaves by an
    // exception.
    explicit ScriptScope(int& depth) : depth_(depth) { ++depth_; }
    ~ScriptScope() { --depth_; }
    ScriptScope(const ScriptScope&) = delete;
    ScriptScope& operator=(const ScriptScope&) = delete;

private:
    int& depth_;
};

} // namespace

Clip::Clip() = default;

Clip::Clip(std::shared_ptr<const ClipDefinition> definition, std::shared_ptr<const Library> library)
    : definition_(std::move(definition)), library_(std::move(library))
{
    if (definition_) {
        // A slot and its placement share their index in all the code below, so the two lists must
        // stay the same length.
        timelineChildren_.resize(definition_->placements.size());
        // Frame 1 is where a new clip stands; its children exist at once. Its
        // script, which cannot be set yet, runs when the clip starts.
        ++entryCount_;
        updateTimelineChildren(1, false);
    }
}

// At least 1 even for an empty definition, which keeps the clamp in jump and the modulo in
// advanceFrame valid.
int Clip::totalFrames() const { return definition_ ? std::max(1, definition_->frameCount) : 1; }

const std::vector<LabelDefinition>& Clip::labels() const { return definition_ ? definition_->labels : noLabels(); }

int Clip::labelFrame(const std::string& label) const
{
    for (const auto& l : labels()) {
        if (l.name == label) {
            return l.frame;
        }
    }
    return -1;
}

// Picks the latest label at or before the playhead: with labels at 1 and 10, frame 12 gives the
// one at 10. Of several on the same frame the last listed wins; before the first label the result
// is empty.
std::string Clip::currentLabel() const
{
    std::string result;
    int best = 0;
    for (const auto& l : labels()) {
        if (l.frame <= currentFrame_ && l.frame >= best) {
            best = l.frame;
            result = l.name;
        }
    }
    return result;
}

void Clip::play()
{
    isPlaying_ = true;
    markMayAdvance();
}

void Clip::stop() { isPlaying_ = false; }

void Clip::gotoAndPlay(int frame) { jump(frame, true); }

void Clip::gotoAndStop(int frame) { jump(frame, false); }

// An unknown label is logged and changes nothing, neither the playhead nor whether the clip is
// playing.
void Clip::gotoAndPlay(const std::string& label)
{
    int frame = labelFrame(label);
    if (frame < 0) {
        log::warn("clip", "\"" + name + "\" has no label \"" + label + "\"");
        return;
    }
    jump(frame, true);
}

void Clip::gotoAndStop(const std::string& label)
{
    int frame = labelFrame(label);
    if (frame < 0) {
        log::warn("clip", "\"" + name + "\" has no label \"" + label + "\"");
        return;
    }
    jump(frame, false);
}

void Clip::jump(int frame, bool isPlaying)
{
    // Set before the early return below, so gotoAndStop on the current frame still stops the clip.
    isPlaying_ = isPlaying;
    if (isPlaying) {
        markMayAdvance();
    }
    // Frames count from 1. In a clip of 20 frames, 0 becomes 1 and 35 becomes 20.
    frame = std::clamp(frame, 1, totalFrames());
    // Jumping to the frame the clip already stands on does not run its script again.
    if (frame == currentFrame_) {
        return;
    }
    enterFrame(frame, true);
}

// An empty function removes the script. Setting one for the current frame does not run it; that
// takes a later entry or start.
void Clip::setFrameScript(int frame, std::function<void()> script)
{
    if (script) {
        frameScripts_[frame] = std::move(script);
    } else {
        frameScripts_.erase(frame);
    }
}

bool Clip::hasFrameScript(int frame) const { return frameScripts_.count(frame) != 0; }

void Clip::advanceFrame()
{
    if (!isPlaying_ || totalFrames() <= 1) {
        return;
    }
    // Wraps without a frame 0: of 20 frames, 19 leads to 20, and 20 % 20 + 1 leads back to 1.
    enterFrame(currentFrame_ % totalFrames() + 1, false);
}

// Runs the script of the frame a new clip stands on, once at most, since the constructor made that
// frame's children without running it.
void Clip::start()
{
    if (isStarted_) {
        return;
    }
    isStarted_ = true;
    if (hasEnteredFrame_) {
        return; // a jump came first and ran the scripts of the frame it landed on
    }
    hasEnteredFrame_ = true;
    ++entryCount_;
    // The script may drop the last owner of this clip. A lock on the weak pointer yields null for
    // a clip no shared pointer owns, where shared_from_this would throw.
    std::shared_ptr<DisplayObject> keepAlive = weak_from_this().lock();
    runFrameScripts(currentFrame_);
}

// The playhead is set first, then the children, then the script, so a script finds the frame's
// children in place and currentFrame_ already up to date.
void Clip::enterFrame(int frame, bool isJump)
{
    currentFrame_ = frame;
    hasEnteredFrame_ = true;
    // This entry's stamp. If the count differs after the children are updated, a newer entry has
    // taken over in the meantime.
    std::uint64_t entry = ++entryCount_;
    // Keep this clip alive while its children's and its own scripts run.
    std::shared_ptr<DisplayObject> keepAlive = weak_from_this().lock();
    updateTimelineChildren(frame, isJump);
    if (entry != entryCount_) {
        return; // a script run by a nested clip moved this playhead on; that entry ran its own script
    }
    runFrameScripts(frame);
}

// If the script of frame 5 jumps to 9, the nested call only notes 9 and returns; when the first
// script is done, the loop goes on with 9. The children of 9 have been updated by then, during the
// jump itself.
void Clip::runFrameScripts(int frame)
{
    if (scriptDepth_ > 0) {
        // A jump from one of our own scripts: run the landing script when that one returns.
        pendingScriptFrame_ = frame;
        return;
    }
    int chained = 0;
    for (int next = frame; next > 0;) {
        // Cleared before each script, so only a jump made by that script continues the loop. If it
        // jumps several times, the last landing frame counts.
        pendingScriptFrame_ = 0;
        auto it = frameScripts_.find(next);
        if (it != frameScripts_.end()) {
            // Ends the loop when scripts keep sending the playhead to one another, such as two
            // frames that each jump to the other.
            if (++chained > MAX_CHAINED_SCRIPTS) {
                log::warn("clip",
                          "\"" + name + "\": frame scripts keep jumping; stopped at frame " + std::to_string(next));
                break;
            }
            // A copy, as the script may replace itself.
            std::function<void()> script = it->second;
            ScriptScope scope(scriptDepth_);
            HandlerFaults::call(
                script, [this, next] { return "frame script of " + describe() + " at frame " + std::to_string(next); });
        }
        next = pendingScriptFrame_;
    }
    pendingScriptFrame_ = 0;
}

// Works in three passes: remove children whose span has ended, make those whose span has begun,
// then apply keyframes to all of them. Only the last pass checks for a newer entry, using the
// stamp taken here.
void Clip::updateTimelineChildren(int frame, bool isJump)
{
    if (!definition_) {
        return;
    }
    const auto& placements = definition_->placements;
    std::uint64_t entry = entryCount_;
    // Returns the slot's child only while it is still this clip's and still carries a timeline
    // depth. A child that has been released or moved to another parent is left alone.
    auto ownedChild = [this](size_t index) -> std::shared_ptr<DisplayObject> {
        auto object = timelineChildren_[index].object.lock();
        if (object && object->parent() == this && object->timelineDepth >= 0) {
            return object;
        }
        return nullptr;
    };

    // Leave spans first, so a placement entering at a depth just freed finds its neighbours right.
    for (size_t i = 0; i < placements.size(); ++i) {
        const PlacementDefinition& p = placements[i];
        Slot& slot = timelineChildren_[i];
        // Both ends belong to the span: a placement from 3 to 7 is present on 3 and on 7.
        bool isInSpan = frame >= p.firstFrame && frame <= p.lastFrame;
        if (!isInSpan && slot.isActive) {
            if (auto object = ownedChild(i)) {
                removeChild(object.get());
            }
            // An emptied slot lets the placement be made afresh when the playhead comes back into
            // its span.
            slot = Slot{};
        }
    }

    // The insertion point follows depth, so the order of making does not matter.
    for (size_t i = 0; i < placements.size(); ++i) {
        const PlacementDefinition& p = placements[i];
        Slot& slot = timelineChildren_[i];
        // A child whose span continues is kept, not rebuilt, so its own state lasts from frame to
        // frame and across jumps within the span.
        if (frame < p.firstFrame || frame > p.lastFrame || slot.isActive) {
            continue;
        }
        // Marked before the child is made, so a placement that cannot be made is tried, and
        // logged, once per span and not on every frame.
        slot.isActive = true;
        std::shared_ptr<DisplayObject> object = createPlacement(p);
        if (!object) {
            continue;
        }
        object->name = p.name;
        object->blendMode = p.blendMode;
        object->isTimelineControlled = true;
        int index = insertionIndexFor(p.depth);
        insertChild(object, index);
        object->timelineDepth = p.depth;
        // The slot does not keep the child alive; the child list does.
        slot.object = object;
        slot.isFresh = true;
    }

    // Transforms once every child of the frame exists, as nested scripts may look at siblings.
    for (size_t i = 0; i < placements.size(); ++i) {
        if (entry != entryCount_) {
            return; // a nested script jumped this clip; its entry did the rest
        }
        Slot& slot = timelineChildren_[i];
        bool isFresh = slot.isFresh;
        // Cleared before the keyframes are applied, as that can run scripts that lead back into
        // this method. Slots not reached yet keep their mark for the newer entry.
        slot.isFresh = false;
        if (!slot.isActive) {
            continue;
        }
        if (auto object = ownedChild(i)) {
            applyKeyframes(*object, placements[i], frame, isFresh, isJump);
        }
    }
}

// Text is built from the placement alone; the other kinds need the library. Without one they leave
// the switch for the shared warning at the end. A null result leaves the slot active but empty.
std::shared_ptr<DisplayObject> Clip::createPlacement(const PlacementDefinition& placement) const
{
    switch (placement.kind) {
    case PlacementDefinition::Kind::TEXT:
        return std::make_shared<TextField>(placement.text);
    case PlacementDefinition::Kind::CLIP:
        if (library_) {
            return library_->createClip(placement.ref);
        }
        break;
    case PlacementDefinition::Kind::SHAPE:
        if (library_) {
            if (auto shape = library_->findShape(placement.ref)) {
                return std::make_shared<Shape>(std::move(shape));
            }
            log::warn("clip", "\"" + name + "\": no shape \"" + placement.ref + "\"");
            return nullptr;
        }
        break;
    case PlacementDefinition::Kind::BITMAP:
        if (library_) {
            if (auto image = library_->bitmapImage(placement.ref)) {
                return std::make_shared<Bitmap>(std::move(image));
            }
            return nullptr;
        }
        break;
    }
    log::warn("clip", "\"" + name + "\": no library to make \"" + placement.ref + "\"");
    return nullptr;
}

void Clip::applyKeyframes(DisplayObject& object, const PlacementDefinition& placement, int frame, bool isFresh,
                          bool isJump) const
{
    const auto& keyframes = placement.keyframes;
    if (keyframes.empty()) {
        return;
    }
    // Finds the last keyframe at or before the frame, which relies on their being sorted by frame.
    // Before the first keyframe, the first one applies.
    size_t k = 0;
    while (k + 1 < keyframes.size() && keyframes[k + 1].frame <= frame) {
        ++k;
    }
    const KeyframeDefinition& key = keyframes[k];
    // When the flag is off, the timeline leaves the object's transform as it is, but the nested
    // clip's frame below is still set.
    if (object.isTimelineControlled) {
        // The next keyframe must lie strictly later, which also keeps the divisor below above
        // zero. On the keyframe itself its values are taken unchanged.
        if (key.isTween && k + 1 < keyframes.size() && keyframes[k + 1].frame > key.frame && frame > key.frame) {
            const KeyframeDefinition& to = keyframes[k + 1];
            // With keyframes at 10 (x 0) and 20 (x 100), frame 15 gives t = 0.5 and x = 50.
            double t = static_cast<double>(frame - key.frame) / static_cast<double>(to.frame - key.frame);
            object.setTimelineTransform(lerp(key.x, to.x, t), lerp(key.y, to.y, t), lerp(key.scaleX, to.scaleX, t),
                                        lerp(key.scaleY, to.scaleY, t), lerp(key.rotation, to.rotation, t),
                                        lerp(key.alpha, to.alpha, t), lerp(key.color, to.color, t));
        } else {
            object.setTimelineTransform(key.x, key.y, key.scaleX, key.scaleY, key.rotation, key.alpha, key.color);
        }
    }
    // A nested clip is told its frame on the keyframe itself, and whenever it is made or jumped to mid-way.
    if (key.childFrame && object.kind() == Kind::CLIP && (isFresh || isJump || key.frame == frame)) {
        // This can run the nested clip's script, which may move this clip's playhead; that is why
        // updateTimelineChildren compares the entry count before each slot.
        static_cast<Clip&>(object).gotoAndStop(*key.childFrame);
    }
}

// Puts successor in the place of a child the timeline made, so that the timeline goes on moving it
// and removes it when the span ends. Returns false, with nothing changed, when placed is not held
// by an active slot.
bool Clip::replaceTimelineChild(const DisplayObject* placed, std::shared_ptr<DisplayObject> successor)
{
    if (!placed || !successor || placed->parent() != this || placed->timelineDepth < 0 || !definition_) {
        return false;
    }
    for (size_t i = 0; i < timelineChildren_.size(); ++i) {
        Slot& slot = timelineChildren_[i];
        if (!slot.isActive || slot.object.lock().get() != placed) {
            continue;
        }
        // Depth and index are read first: removing the child may release its last reference, after
        // which placed must not be used.
        const int depth = placed->timelineDepth;
        const int index = childIndex(placed);
        removeChild(placed);
        insertChild(successor, index);
        // Without a depth, ownedChild would not recognise the successor, and it would stay on
        // after its span.
        successor->timelineDepth = depth;
        slot.object = successor;
        if (successor->isTimelineControlled) {
            // Passed as neither fresh nor a jump, so a successor that is a clip is told its frame
            // only if the playhead is exactly on the keyframe.
            applyKeyframes(*successor, definition_->placements[i], currentFrame_, false, false);
        }
        return true;
    }
    return false;
}

// Finds the child with the greatest timeline depth below the given one and returns the index just
// above it. Children with a negative depth are passed over: with depths 1, -1 and 5, a new depth
// of 3 goes in at index 1. With no lower depth present the result is 0, the bottom.
int Clip::insertionIndexFor(int depth) const
{
    int best = -1;
    int bestDepth = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        int d = children_[i]->timelineDepth;
        if (d >= 0 && d < depth && (best < 0 || d >= bestDepth)) {
            best = static_cast<int>(i);
            bestDepth = d;
        }
    }
    return best + 1;
}

} // namespace platform
