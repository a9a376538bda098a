/*
 * Runs the game one tick at a time and takes in what happens outside it. Input, activation and
 * posted work become closures in one locked queue, which tick() empties as a batch between the
 * timers and the clips. Clips then advance in a recursive walk that passes over branches marked
 * still, and the frame listeners follow. Both kinds of listener share one list, whose entries are
 * only marked as removed while a walk is under way.
 */
#include "Runtime.hpp"

#include "HandlerFaults.hpp"
#include "Log.hpp"

#include <cassert>

namespace platform {

namespace {
Runtime* currentRuntime = nullptr;
}

// Members are initialised in the order of their declaration, and timers_ takes its clock from
// services_, so services_ must stay declared before it.
Runtime::Runtime(Services services, int stageWidth, int stageHeight)
    : services_(std::move(services)),
      stage_(std::make_shared<Stage>(stageWidth, stageHeight)),
      timers_(*services_.clock)
{
    assert(services_.clock != nullptr && services_.system != nullptr && services_.persistent != nullptr);
    stage_->setServices(services_.clipboard, services_.textInput);
    currentRuntime = this;
}

Runtime::~Runtime()
{
    // A newer runtime may have taken the slot; destroying the older one must not clear it.
    if (currentRuntime == this) {
        currentRuntime = nullptr;
    }
}

Runtime& Runtime::current()
{
    assert(currentRuntime != nullptr && "no runtime");
    return *currentRuntime;
}

bool Runtime::exists() { return currentRuntime != nullptr; }

void Runtime::tick()
{
    // Counted first, so that the clips' stamps are compared with the number of the tick now
    // running.
    ++tickCount_;
    timers_.runDue();
    deliverQueued();
    if (stage_->mayAdvance_) {
        advanceClips(*stage_);
    }
    runFrameListeners();
    stage_->updateCaret(services_.clock->nowMs());
    flushPersistentWhenDue();
    if (services_.renderer != nullptr) {
        services_.renderer->render(*stage_);
    }
}

// The wait runs from the first tick that sees pending writes: seen at 1000 ms, they are flushed by
// the first tick at 1500 or later. Further changes do not extend it, so constant writing cannot
// put the flush off for ever.
void Runtime::flushPersistentWhenDue()
{
    if (!services_.persistent->hasPendingWrites()) {
        pendingWritesSinceMs_ = -1;
        return;
    }
    const std::int64_t now = services_.clock->nowMs();
    // A clock that has gone backwards restarts the wait, which could otherwise last far longer
    // than the delay.
    if (pendingWritesSinceMs_ < 0 || now < pendingWritesSinceMs_) {
        pendingWritesSinceMs_ = now;
    }
    if (now - pendingWritesSinceMs_ >= PERSISTENT_FLUSH_DELAY_MS) {
        services_.persistent->flush();
        pendingWritesSinceMs_ = -1;
    }
}

void Runtime::deliverQueued()
{
    std::deque<Queued> batch;
    {
        // Only the swap holds the lock. Work that itself calls queue() would otherwise lock the
        // same mutex twice; its entries land in the emptied queue instead.
        std::lock_guard lock(queuedMutex_);
        batch.swap(queued_);
    }
    for (auto& each : batch) {
        HandlerFaults::call(each.work, [&each] {
            return each.origin.line() == 0 ? std::string(each.kind)
                                           : std::string(each.kind) + " from " + HandlerFaults::where(each.origin);
        });
    }
}

// Goes depth first and, on the way back, records in mayAdvance_ whether this object or a child can
// still move. Code that sets a still object moving must raise the flag on it and its ancestors, or
// later walks will not reach it.
void Runtime::advanceClips(DisplayObject& object)
{
    if (object.kind() == DisplayObject::Kind::CLIP) {
        auto& clip = static_cast<Clip&>(object);
        // A script may move a clip under a parent visited later; the stamp keeps it from advancing
        // twice in one tick.
        if (clip.lastAdvancedTick_ != tickCount_) {
            clip.lastAdvancedTick_ = tickCount_;
            if (clip.isStarted()) {
                clip.advanceFrame();
            } else {
                clip.start(); // stays on its frame for this tick
            }
        }
    }
    // Other kinds are treated as leaves; the cast to Container below relies on these three kinds
    // alone getting past here.
    if (object.kind() != DisplayObject::Kind::CLIP && object.kind() != DisplayObject::Kind::CONTAINER &&
        object.kind() != DisplayObject::Kind::STAGE) {
        object.mayAdvance_ = false;
        return;
    }
    auto& container = static_cast<Container&>(object);
    // A snapshot: scripts may add and remove children while we walk. Still children are kept in it
    // too, as an earlier sibling's script may set one playing.
    size_t begin = walk_.size();
    // All levels use this vector as a stack. With the stage's three children at 0 to 2, the two of
    // one child go to 3 and 4 and are cut off again on return. Growth may reallocate it, hence
    // indexes instead of iterators.
    walk_.insert(walk_.end(), container.children().begin(), container.children().end());
    size_t end = walk_.size();
    for (size_t i = begin; i < end; ++i) {
        DisplayObject& child = *walk_[i]; // held by walk_ even when deeper levels grow it
        // Passes over a child that a script has removed or moved elsewhere since the snapshot.
        if (child.mayAdvance_ && child.parent() == &container) {
            advanceClips(child);
        }
    }
    walk_.resize(begin);
    // Judged after the walk, as scripts run in it may have set this clip or a child moving.
    bool isStill = true;
    // A clip not yet started counts as moving, because it must be visited again to start.
    if (object.kind() == DisplayObject::Kind::CLIP) {
        const auto& clip = static_cast<const Clip&>(object);
        isStill = clip.isStarted() && (!clip.isPlaying() || clip.totalFrames() <= 1);
    }
    for (size_t i = 0; isStill && i < container.children().size(); ++i) {
        isStill = !container.children()[i]->mayAdvance_;
    }
    object.mayAdvance_ = !isStill;
}

void Runtime::runFrameListeners()
{
    ++listenerWalks_;
    // By index: listeners added meanwhile are appended and reached in this walk.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].isRemoved || !listeners_[i].frame) {
            continue;
        }
        // The copies stay valid when the listener adds another and listeners_ reallocates.
        std::shared_ptr<std::function<void()>> frame = listeners_[i].frame;
        const std::source_location origin = listeners_[i].origin;
        HandlerFaults::call([&] { (*frame)(); },
                            [&] { return "frame listener added at " + HandlerFaults::where(origin); });
    }
    // Walks may nest, so only the outermost one erases; erasing earlier would shift the indexes
    // and skip a listener.
    if (--listenerWalks_ == 0) {
        std::erase_if(listeners_, [](const Listener& l) { return l.isRemoved; });
    }
}

// kind is kept as a bare pointer, so it must outlive the queued entry, as a string literal does.
void Runtime::queue(std::function<void()> work, const char* kind, std::source_location origin)
{
    std::lock_guard lock(queuedMutex_);
    queued_.push_back({std::move(work), kind, origin});
}

void Runtime::post(std::function<void()> work, std::source_location origin)
{
    queue(std::move(work), "posted work", origin);
}

void Runtime::deliverPointer(EventType type, double stageX, double stageY, int touchPointId)
{
    InputEvent event;
    event.type = type;
    event.stageX = stageX;
    event.stageY = stageY;
    event.touchPointId = touchPointId;
    stage_->deliver(std::move(event));
}

void Runtime::pointerDown(double stageX, double stageY, int touchPointId)
{
    // Type and id are settled on arrival, so switching isTouchMode does not alter events already
    // queued. Mouse events carry id 0 whatever was passed.
    EventType type = isTouchMode ? EventType::TOUCH_BEGIN : EventType::MOUSE_DOWN;
    int id = isTouchMode ? touchPointId : 0;
    queue([this, type, stageX, stageY, id] { deliverPointer(type, stageX, stageY, id); }, "input delivery");
}

void Runtime::pointerMove(double stageX, double stageY, int touchPointId)
{
    EventType type = isTouchMode ? EventType::TOUCH_MOVE : EventType::MOUSE_MOVE;
    int id = isTouchMode ? touchPointId : 0;
    queue([this, type, stageX, stageY, id] { deliverPointer(type, stageX, stageY, id); }, "input delivery");
}

void Runtime::pointerUp(double stageX, double stageY, int touchPointId)
{
    EventType type = isTouchMode ? EventType::TOUCH_END : EventType::MOUSE_UP;
    int id = isTouchMode ? touchPointId : 0;
    queue([this, type, stageX, stageY, id] { deliverPointer(type, stageX, stageY, id); }, "input delivery");
}

void Runtime::wheel(double delta)
{
    queue(
        [this, delta] {
            InputEvent event;
            event.type = EventType::MOUSE_WHEEL;
            event.wheelDelta = delta;
            stage_->deliver(std::move(event));
        },
        "input delivery");
}

void Runtime::keyDown(std::uint32_t keyCode)
{
    queue(
        [this, keyCode] {
            InputEvent event;
            event.type = EventType::KEY_DOWN;
            event.keyCode = keyCode;
            bool isPrevented = stage_->deliver(std::move(event));
            // The default runs after the listeners have had the key, in a guarded call of its own,
            // so a throw is logged under its own name.
            if (keyCode == KeyCode::BACK && !isPrevented && onBackKeyDefault) {
                HandlerFaults::call(onBackKeyDefault, [] { return std::string("the back key's default action"); });
            }
        },
        "input delivery");
}

void Runtime::keyUp(std::uint32_t keyCode)
{
    queue(
        [this, keyCode] {
            InputEvent event;
            event.type = EventType::KEY_UP;
            event.keyCode = keyCode;
            stage_->deliver(std::move(event));
        },
        "input delivery");
}

void Runtime::textInput(const std::string& text)
{
    // The text is captured by value, as delivery comes after the caller has returned.
    queue(
        [this, text] {
            InputEvent event;
            event.type = EventType::TEXT_INPUT;
            event.text = text;
            stage_->deliver(std::move(event));
        },
        "input delivery");
}

void Runtime::textEditing(const std::string& composition)
{
    queue(
        [this, composition] {
            InputEvent event;
            event.type = EventType::TEXT_EDITING;
            event.text = composition;
            stage_->deliver(std::move(event));
        },
        "input delivery");
}

void Runtime::setActive(bool isActive)
{
    queue([this, isActive] { runActivationListeners(isActive); }, "activation");
}

void Runtime::runActivationListeners(bool isNowActive)
{
    // Set before the listeners run, so that isActive() agrees with the value they receive.
    isActive_ = isNowActive;
    ++listenerWalks_;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].isRemoved || !listeners_[i].activation) {
            continue;
        }
        std::shared_ptr<std::function<void(bool)>> activation = listeners_[i].activation;
        const std::source_location origin = listeners_[i].origin;
        HandlerFaults::call([&] { (*activation)(isNowActive); },
                            [&] { return "activation listener added at " + HandlerFaults::where(origin); });
    }
    if (--listenerWalks_ == 0) {
        std::erase_if(listeners_, [](const Listener& l) { return l.isRemoved; });
    }
}

Runtime::ListenerId Runtime::addActivationListener(std::function<void(bool isActive)> listener,
                                                   std::source_location origin)
{
    ListenerId id = nextListenerId_++;
    listeners_.push_back({id, nullptr, std::make_shared<std::function<void(bool)>>(std::move(listener)), origin});
    return id;
}

Runtime::ListenerId Runtime::addFrameListener(std::function<void()> listener, std::source_location origin)
{
    ListenerId id = nextListenerId_++;
    listeners_.push_back({id, std::make_shared<std::function<void()>>(std::move(listener)), nullptr, origin});
    return id;
}

// An unknown id changes nothing. During a walk the entry is only marked, which also stops it from
// being called later in that walk.
void Runtime::removeListener(ListenerId id)
{
    for (auto& l : listeners_) {
        if (l.id == id) {
            l.isRemoved = true;
        }
    }
    if (listenerWalks_ == 0) {
        std::erase_if(listeners_, [](const Listener& l) { return l.isRemoved; });
    }
}

} // namespace platform
