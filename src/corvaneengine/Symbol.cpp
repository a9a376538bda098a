/*
 * Wraps one display clip and turns calls for position, colour, timeline and input into operations
 * on it. The constructors always leave a clip in place, and remove() drops it; the clip operations
 * then test for null and do nothing or give a neutral value. Frame handlers gather in one list per
 * frame, which the clip's frame script shares, so they run without the Symbol object. Input passes
 * from an engine event name through mapEvent to a platform listener that builds an Event and calls
 * the handler; the ids needed to detach it wait in eventHandlerWrappers for off.
 */
#include "corvaneengine/Symbol.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Input.hpp"
#include "corvaneengine/Text.hpp"

#include "platform/HandlerFaults.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/TextField.hpp"

#include <algorithm>
#include <utility>

namespace corvaneengine {

namespace {

const char* const SCREEN_NAME = "__SCREEN";
// Held by the keydown memory after a key-up, so that the next press differs from it and is
// delivered.
constexpr std::int64_t NO_KEY_HELD = -1;

enum class InputKind { POINTER, KEY, WHEEL, NONE };

// The type means something only when kind is not NONE: a default mapping still says CLICK, so kind
// has to be tested first.
struct EventMapping {
    InputKind kind = InputKind::NONE;
    platform::EventType type = platform::EventType::CLICK;
    bool hasTouchPoint = false; // carries the touch point id on phones and tablets
};

// Names are matched exactly, case included; an unknown one falls through to the default mapping,
// whose kind NONE makes on ignore it.
EventMapping mapEvent(const std::string& eventName, bool isMobile)
{
    using platform::EventType;
    if (eventName == "tap") {
        return {InputKind::POINTER, isMobile ? EventType::TOUCH_TAP : EventType::CLICK, false};
    }
    if (eventName == "touchstart") {
        return {InputKind::POINTER, isMobile ? EventType::TOUCH_BEGIN : EventType::MOUSE_DOWN, true};
    }
    if (eventName == "touchmove") {
        return {InputKind::POINTER, isMobile ? EventType::TOUCH_MOVE : EventType::MOUSE_MOVE, false};
    }
    if (eventName == "touchend") {
        return {InputKind::POINTER, isMobile ? EventType::TOUCH_END : EventType::MOUSE_UP, true};
    }
    if (eventName == "keydown") {
        return {InputKind::KEY, EventType::KEY_DOWN, false};
    }
    if (eventName == "keyup") {
        return {InputKind::KEY, EventType::KEY_UP, false};
    }
    if (eventName == "wheel") {
        return {InputKind::WHEEL, EventType::MOUSE_WHEEL, false};
    }
    return {};
}

// Walks the whole subtree depth first, but only as it stands now: a child added later keeps its
// own touch flags.
void makeTouchTransparent(platform::DisplayObject& object)
{
    object.isTouchEnabled = false;
    if (auto* container = dynamic_cast<platform::Container*>(&object)) {
        container->isTouchChildren = false;
        for (const auto& child : container->children()) {
            makeTouchTransparent(*child);
        }
    }
}

} // namespace

// The name stays unset here, so log messages call such a symbol "null".
Symbol::Symbol(std::nullptr_t, double x, double y) : clip(std::make_shared<platform::Clip>())
{
    clip->setX(x);
    clip->setY(y);
    frameCount = clip->totalFrames();
}

// A null clip is logged and replaced, so that frameCount below can be read and the symbol starts
// out usable.
Symbol::Symbol(std::shared_ptr<platform::Clip> existingClip) : clip(std::move(existingClip))
{
    if (!clip) {
        platform::log::error("Symbol", "asked to wrap no clip; an empty clip stands in");
        clip = std::make_shared<platform::Clip>();
    }
    frameCount = clip->totalFrames();
}

// Needs a current Runtime, even for a library clip. For the screen it returns before the position
// is set, because the root clip is shared and x and y must not move it.
Symbol::Symbol(const std::string& symbolName, double x, double y) : name(symbolName)
{
    auto& runtime = platform::Runtime::current();
    if (symbolName == SCREEN_NAME) {
        clip = runtime.stage().root();
        frameCount = clip->totalFrames();
        return;
    }
    if (const auto& library = runtime.library()) {
        clip = library->createClip(symbolName); // logs a missing name itself
    } else {
        platform::log::error("Symbol", "no asset library is loaded; clip \"" + symbolName + "\" is empty");
    }
    // Covers both a library that is not loaded and a createClip that gave nothing.
    if (!clip) {
        clip = std::make_shared<platform::Clip>();
    }
    clip->setX(x);
    clip->setY(y);
    frameCount = clip->totalFrames();
}

double Symbol::getX() const { return clip ? clip->x() : 0; }
double Symbol::getY() const { return clip ? clip->y() : 0; }

void Symbol::setX(double x)
{
    if (clip) {
        clip->setX(x);
    }
}

void Symbol::setY(double y)
{
    if (clip) {
        clip->setY(y);
    }
}

void Symbol::setPosition(double x, double y)
{
    setX(x);
    setY(y);
}

// The clip's x is in its parent's coordinates, so the parent must convert it; asking the clip
// itself would apply its own transform as well. With a parent at x 100 scaled by 2 on an unmoved
// stage, a clip at x 20 gives 100 + 20 * 2 = 140.
double Symbol::getRealX() const
{
    if (!clip) {
        return 0;
    }
    const auto* parent = clip->parent();
    return parent ? parent->localToGlobal({clip->x(), clip->y()}).x : clip->x();
}

double Symbol::getRealY() const
{
    if (!clip) {
        return 0;
    }
    const auto* parent = clip->parent();
    return parent ? parent->localToGlobal({clip->x(), clip->y()}).y : clip->y();
}

// After remove() the answer is 1, the scale that changes nothing, not 0.
double Symbol::getScaleX() const { return clip ? clip->scaleX() : 1; }
double Symbol::getScaleY() const { return clip ? clip->scaleY() : 1; }

void Symbol::setScaleX(double scale)
{
    if (clip) {
        clip->setScaleX(scale);
    }
}

void Symbol::setScaleY(double scale)
{
    if (clip) {
        clip->setScaleY(scale);
    }
}

// Both axes get the same signed value, so a mirroring set earlier through setScaleX(-1) is lost.
void Symbol::setScale(double scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void Symbol::setAngle(double degrees)
{
    if (clip) {
        clip->setRotation(degrees);
    }
}

void Symbol::hide()
{
    if (clip) {
        clip->isVisible = false;
    }
}

void Symbol::show()
{
    if (clip) {
        clip->isVisible = true;
    }
}

// Reads the clip's own flag only: a clip inside a hidden parent still counts as showing.
bool Symbol::checkIsShowing() const { return clip && clip->isVisible; }

// The one place where colours are set. removeColorize comes through here too, so it does not give
// the clip back to its timeline. The isColorizing flag changes even when the clip is gone.
void Symbol::setColorTransform_(const platform::ColorTransform& transform, bool isNowColorizing)
{
    if (clip) {
        clip->colorTransform = transform;
        // As with the transform setters: a colour the code chose outlives the timeline's keyframes.
        clip->isTimelineControlled = false;
    }
    isColorizing = isNowColorizing;
}

void Symbol::multiplyColor(int r, int g, int b)
{
    platform::ColorTransform t;
    // Dividing by 255.0 keeps the fraction: 128 gives about 0.5, where whole-number division would
    // give 0.
    t.redMultiplier = r / 255.0;
    t.greenMultiplier = g / 255.0;
    t.blueMultiplier = b / 255.0;
    setColorTransform_(t, true);
}

void Symbol::colorize(int r, int g, int b)
{
    platform::ColorTransform t;
    // Zero multipliers wipe out the art's own colours, leaving the offsets alone: with r = 200, a
    // red of 37 becomes 37 * 0 + 200 = 200. The alpha offset has to be set too, or the zero alpha
    // multiplier would leave nothing to see.
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = t.alphaMultiplier = 0;
    t.redOffset = r;
    t.greenOffset = g;
    t.blueOffset = b;
    t.alphaOffset = 255;
    setColorTransform_(t, true);
}

// The multipliers keep their defaults, so the art shows through: with r = 50, a red of 100 becomes
// 150. Alpha is not touched.
void Symbol::colorize2(int r, int g, int b)
{
    platform::ColorTransform t;
    t.redOffset = r;
    t.greenOffset = g;
    t.blueOffset = b;
    setColorTransform_(t, true);
}

void Symbol::removeColorize() { setColorTransform_(platform::ColorTransform{}, false); }

void Symbol::append(const Symbol& child)
{
    if (clip && child.clip) {
        clip->addChild(child.clip);
    }
}

void Symbol::prepend(const Symbol& child)
{
    if (clip && child.clip) {
        clip->addChildAt(child.clip, 0);
    }
}

void Symbol::swapDrawOrder(const Symbol& other)
{
    // Swapping a clip with itself is a silent no-op; only differing parents, or none, earn the
    // warning below.
    if (!clip || !other.clip || clip == other.clip) {
        return;
    }
    auto* parent = clip->parent();
    if (!parent || parent != other.clip->parent()) {
        platform::log::warn("Symbol", "swapDrawOrder of two clips without a common parent ignored");
        return;
    }
    parent->swapChildren(clip.get(), other.clip.get());
}

// The reference is dropped last because stopping and detaching need it. Other symbols over the
// same clip keep theirs, and a second call does nothing. Input registrations stay listed, so off
// still works afterwards.
void Symbol::remove()
{
    if (!clip) {
        return;
    }
    clip->stop();
    if (auto* parent = clip->parent()) {
        parent->removeChild(clip.get());
    }
    clip.reset();
}

int Symbol::getFrame() const { return clip ? clip->currentFrame() : 1; }

void Symbol::goTo_(int frame, bool isToPlay)
{
    if (!clip) {
        return;
    }
    if (isToPlay) {
        clip->gotoAndPlay(frame);
    } else {
        clip->gotoAndStop(frame);
    }
}

// A removed symbol has no labels, so it takes the missing-label path and logs an error as well.
void Symbol::goToLabel_(const std::string& label, bool isToPlay)
{
    const int frame = getLabelFrame(label);
    if (frame < 1) {
        // The playhead stays where it is; the assets should carry every label the code names.
        platform::log::error("Symbol", "clip \"" + name.value_or("null") + "\" has no frame label \"" + label + "\"");
        if (clip) {
            // The play or stop request is still honoured without the jump, so stop("missing")
            // halts a running clip where it is.
            isToPlay ? clip->play() : clip->stop();
        }
        return;
    }
    goTo_(frame, isToPlay);
}

void Symbol::play()
{
    if (clip) {
        clip->play();
    }
}

void Symbol::play(int frame) { goTo_(frame, true); }
void Symbol::play(const std::string& label) { goToLabel_(label, true); }

void Symbol::stop()
{
    if (clip) {
        clip->stop();
    }
}

void Symbol::stop(int frame) { goTo_(frame, false); }
void Symbol::stop(const std::string& label) { goToLabel_(label, false); }

std::vector<Label> Symbol::labels_() const
{
    std::vector<Label> result;
    if (clip) {
        for (const auto& label : clip->labels()) {
            result.push_back({label.name, label.frame});
        }
    }
    return result;
}

// When labels repeat, the first one listed wins. Frames count from 1, so -1 cannot be taken for a
// real one.
int Symbol::getLabelFrame(const std::string& label) const
{
    for (const auto& each : labels_()) {
        if (each.name == label) {
            return each.frame;
        }
    }
    return -1;
}

int Symbol::getLabelLastFrame(const std::string& label) const
{
    const auto labels = labels_();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].name == label) {
            // Relies on labels being listed in ascending frame order. With "idle" at 1, "run" at
            // 10 and 30 frames, "idle" ends at 10 - 1 = 9 and "run" at 30.
            return i + 1 < labels.size() ? labels[i + 1].frame - 1 : frameCount;
        }
    }
    // The same value as for the last label; only getLabelFrame tells a missing label apart.
    return frameCount;
}

void Symbol::playLabelFrame(const std::string& label) { goToLabel_(label, true); }
void Symbol::stopLabelFrame(const std::string& label) { goToLabel_(label, false); }

void Symbol::repeat(int fromFrame, int toFrame, std::source_location origin)
{
    if (!clip) {
        return;
    }
    // The handler lives in the clip's own frame script, so the clip outlives every call of it.
    platform::Clip* target = clip.get();
    // A raw pointer is captured because a shared one, kept in the clip's own script, would make
    // the clip own itself and never be freed. The jump is queued behind handlers already added to
    // toFrame through this symbol.
    addFrameHandler(
        toFrame,
        [target, fromFrame, toFrame] {
            // repeat(5, 20) jumps from 20 back to 5 and plays on; repeat(20, 20) just stops at 20.
            if (fromFrame == toFrame) {
                target->gotoAndStop(fromFrame);
            } else {
                target->gotoAndPlay(fromFrame);
            }
        },
        origin);
}

void Symbol::addFrameHandler(int frame, FrameHandler handler, std::source_location origin)
{
    if (!clip || !handler) {
        return;
    }
    // Kept with its origin, so that one that throws is named and the frame's others still run.
    struct Origin {
        std::source_location where;
        std::string clipName;
    };
    // Taken at registration and shared by all copies of the handler, so the message needs neither
    // the Symbol nor its later name.
    auto described = std::make_shared<const Origin>(Origin{origin, name.value_or("null")});
    FrameHandler guarded = [handler = std::move(handler), described, frame] {
        platform::HandlerFaults::call(handler, [&] {
            return "frame handler added at " + platform::HandlerFaults::where(described->where) + " (clip \"" +
                   described->clipName + "\", frame " + std::to_string(frame) + ")";
        });
    };
    auto found = frameHandlerMap.find(frame);
    if (found != frameHandlerMap.end()) {
        // The frame's script already reads this list, so adding to it is enough.
        found->second->push_back(std::move(guarded));
        return;
    }
    auto list = std::make_shared<std::vector<FrameHandler>>();
    list->push_back(std::move(guarded));
    frameHandlerMap.emplace(frame, list);
    // The script holds its own share of the list, which therefore outlives this Symbol.
    clip->setFrameScript(frame, [list] {
        // Read live: a handler added to this frame while the list runs runs in the same pass.
        for (std::size_t i = 0; i < list->size(); ++i) {
            const FrameHandler each = (*list)[i]; // a copy: the list may grow while it runs
            each();
        }
    });
}

// A child of another kind, such as a text field, gives null just as a missing one does. Each call
// makes a new Symbol with its own registrations, so keep the returned one if off will be needed.
std::shared_ptr<Symbol> Symbol::find(const std::string& childName) const
{
    if (!clip) {
        return nullptr;
    }
    auto child = std::dynamic_pointer_cast<platform::Clip>(clip->childByName(childName));
    if (!child) {
        return nullptr;
    }
    auto found = std::make_shared<Symbol>(std::move(child));
    found->name = childName;
    return found;
}

void Symbol::findEveryFrames(const std::string& childName,
                             const std::function<void(const std::shared_ptr<Symbol>&)>& f) const
{
    // Runs exactly once, and passes null when there is no such child, so f must check.
    f(find(childName));
}

namespace {

std::shared_ptr<platform::TextField> childField(const std::shared_ptr<platform::Clip>& clip,
                                                const std::string& fieldName)
{
    auto field = clip ? std::dynamic_pointer_cast<platform::TextField>(clip->childByName(fieldName)) : nullptr;
    if (!field) {
        platform::log::error("Symbol", "no text field \"" + fieldName + "\"; a detached field stands in");
        field = std::make_shared<platform::TextField>();
    }
    return field;
}

} // namespace

std::shared_ptr<Text> Symbol::findText(const std::string& fieldName) const
{
    return std::make_shared<Text>(childField(clip, fieldName), name.value_or("null") + "-" + fieldName);
}

std::shared_ptr<Input> Symbol::findInput(const std::string& fieldName,
                                         const std::optional<std::string>& placeholder) const
{
    return std::make_shared<Input>(childField(clip, fieldName), placeholder);
}

bool Symbol::checkIsScreenClip_() const
{
    // Compares the clip, not the name, so any symbol wrapping the root counts as the screen.
    // exists() must come before current().
    return clip && platform::Runtime::exists() && clip == platform::Runtime::current().stage().root();
}

void Symbol::on(const std::string& eventName, const EventHandler& handler)
{
    if (!clip || !handler) {
        return;
    }
    // The platform's event type is settled at registration; a later change of isMobile does not
    // move existing listeners.
    const EventMapping mapping = mapEvent(eventName, CorvaneEngine::isMobile);
    if (mapping.kind == InputKind::NONE) {
        return;
    }
    const bool isScreen = checkIsScreenClip_();
    if (mapping.kind != InputKind::POINTER && !isScreen) {
        return;
    }
    std::shared_ptr<platform::DisplayObject> target;
    if (isScreen) {
        target = platform::Runtime::current().stagePointer();
    } else {
        target = clip;
    }

    EventHandlerWrapper wrapper;
    wrapper.eventName = eventName;
    wrapper.handler = handler;
    // The target may differ from the clip, as it does for the screen, so off needs it recorded
    // here.
    wrapper.target = target;

    if (mapping.kind == InputKind::POINTER) {
        // The mapping marks touchstart and touchend on every platform; a mouse has no touch point,
        // so the id is copied on mobile only.
        const bool isWithTouchPoint = mapping.hasTouchPoint && CorvaneEngine::isMobile;
        wrapper.innerHandler =
            target->addEventListener(mapping.type, [handler, isWithTouchPoint](platform::InputEvent& raw) {
                Event event;
                event.x = raw.stageX;
                event.y = raw.stageY;
                if (isWithTouchPoint) {
                    event.touchPointID = raw.touchPointId;
                }
                (*handler)(event);
            });
    } else if (mapping.kind == InputKind::WHEEL) {
        wrapper.innerHandler = target->addEventListener(mapping.type, [handler](platform::InputEvent& raw) {
            Event event;
            event.wheelDelta = raw.wheelDelta;
            (*handler)(event);
        });
    } else if (mapping.type == platform::EventType::KEY_UP) {
        wrapper.innerHandler = target->addEventListener(mapping.type, [handler](platform::InputEvent& raw) {
            Event event;
            event.keyCode = raw.keyCode;
            (*handler)(event);
        });
    } else {
        // Key memory: a held key's repeats are not delivered; any key-up lets the next press through.
        auto memory = std::make_shared<std::int64_t>(0);
        wrapper.innerHandler = target->addEventListener(mapping.type, [handler, memory](platform::InputEvent& raw) {
            // Only the latest key is remembered. For down 65, down 65, up, down 65, the first and
            // last presses are delivered and the repeat is dropped.
            if (static_cast<std::int64_t>(raw.keyCode) != *memory) {
                Event event;
                event.keyCode = raw.keyCode;
                (*handler)(event);
                *memory = raw.keyCode;
            }
            // Stands outside the repeat test, so the repeats of a held back key are stopped too.
            if (raw.keyCode == platform::KeyCode::BACK) {
                // Every keydown registration does this, so the back key reaches only the earliest one,
                // and the app does not leave.
                raw.preventDefault();
                raw.stopImmediatePropagation();
            }
        });
        // Shares the memory with the keydown listener; its id goes in innerHandler2 so that off
        // removes the pair together.
        wrapper.innerHandler2 = target->addEventListener(platform::EventType::KEY_UP,
                                                         [memory](platform::InputEvent&) { *memory = NO_KEY_HELD; });
    }
    eventHandlerWrappers.push_back(std::move(wrapper));
}

// Each call makes a new handle, even for the same function, and off can match only that handle. It
// is returned even when the event name is ignored.
EventHandler Symbol::on(const std::string& eventName, std::function<void(const Event&)> handler)
{
    auto handle = makeFunc<void(const Event&)>(std::move(handler));
    on(eventName, handle);
    return handle;
}

void Symbol::off(const std::string& eventName, const EventHandler& handler)
{
    auto isMatch = [&](const EventHandlerWrapper& w) { return w.eventName == eventName && w.handler == handler; };
    for (const auto& wrapper : eventHandlerWrappers) {
        if (!isMatch(wrapper)) {
            continue;
        }
        // The target is held weakly; once it is gone there is no listener left to detach.
        if (auto target = wrapper.target.lock()) {
            target->removeEventListener(wrapper.innerHandler);
            // Zero means there is no second listener; only keydown registers one.
            if (wrapper.innerHandler2 != 0) {
                target->removeEventListener(wrapper.innerHandler2);
            }
        }
    }
    // Erased only after the loop, since the wrappers hold the ids that detaching needs.
    std::erase_if(eventHandlerWrappers, isMatch);
}

void Symbol::disableTouch()
{
    if (clip) {
        makeTouchTransparent(*clip);
    }
}

} // namespace corvaneengine
