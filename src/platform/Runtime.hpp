#pragma once

#include "AudioService.hpp"
#include "ClipboardService.hpp"
#include "Clock.hpp"
#include "CredentialService.hpp"
#include "HttpService.hpp"
#include "InputEvent.hpp"
#include "Library.hpp"
#include "NativeExtension.hpp"
#include "PersistentObjects.hpp"
#include "Renderer.hpp"
#include "Stage.hpp"
#include "SystemService.hpp"
#include "TextInputService.hpp"
#include "TimerService.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <vector>

namespace platform {

// The device runtime: the stage, the clock, timers, queued input and the
// services. One per process while it runs; the engine reaches it through
// current(). Everything here runs on the loop's thread except post(). A
// handler it calls (timer, frame script, listener, posted work) that throws is
// logged with its origin and the tick goes on (HandlerFaults).
class Runtime {
public:
    struct Services {
        Clock* clock = nullptr;                   // required
        Renderer* renderer = nullptr;             // null: nothing is drawn
        SystemService* system = nullptr;          // required
        PersistentObjects* persistent = nullptr;  // required
        std::shared_ptr<const Library> library;   // may be empty for logic tests
        AudioService* audio = nullptr;            // null: no sound plays
        HttpService* http = nullptr;              // null: every request fails
        Clock* unixClock = nullptr;               // ms since the Unix epoch (time stamps sent to servers); null: clock
        CredentialService* credentials = nullptr; // null: no protected storage (secrets last the run)
        NativeExtension* native = nullptr;        // null: no native extension (the desktop)
        ClipboardService* clipboard = nullptr;    // null: copy and paste stay inside the game
        TextInputService* textInput = nullptr;    // null: no system text input is switched on and off
    };
    static constexpr int STAGE_WIDTH = 1280;
    static constexpr int STAGE_HEIGHT = 720;
    static constexpr int FRAME_RATE = 60;
    // Changes to the persistent objects reach the disk this soon, so a crash loses little.
    static constexpr std::int64_t PERSISTENT_FLUSH_DELAY_MS = 500;

    explicit Runtime(Services services, int stageWidth = STAGE_WIDTH, int stageHeight = STAGE_HEIGHT);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current(); // asserts that one exists
    static bool exists();

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePointer() const { return stage_; }
    Clock& clock() { return *services_.clock; }
    TimerService& timers() { return timers_; }
    SystemService& system() { return *services_.system; }
    PersistentObjects& persistent() { return *services_.persistent; }
    const std::shared_ptr<const Library>& library() const { return services_.library; }
    Renderer* renderer() { return services_.renderer; }
    AudioService* audio() { return services_.audio; } // null when no sound plays
    HttpService* http() { return services_.http; }    // null when requests cannot be made
    // Milliseconds since the Unix epoch; the loop's clock where no Unix clock was given.
    Clock& unixClock() { return services_.unixClock != nullptr ? *services_.unixClock : *services_.clock; }
    CredentialService* credentials() { return services_.credentials; } // null when there is none
    NativeExtension* native() { return services_.native; }             // null on the desktop

    // One frame, in this order: due timers, posted work and queued input (in
    // arrival order; what arrives meanwhile waits for the next tick), playing
    // clips on the stage advance (a parent before its children; a clip found on
    // the stage for the first time starts instead, entering the frame it stands
    // on; frame scripts of entered frames run), frame listeners, the focused
    // field's caret blink, rendering.
    void tick();
    // The tick running now, or the last one run (0 before the first).
    std::uint64_t tickCount() const { return tickCount_; }

    // Pointer input in stage coordinates. With isTouchMode the runtime sends
    // touch events (begin, move, end, tap) with the given touch point id;
    // otherwise mouse events (down, move, up, click).
    bool isTouchMode = false;
    void pointerDown(double stageX, double stageY, int touchPointId = 0);
    void pointerMove(double stageX, double stageY, int touchPointId = 0);
    void pointerUp(double stageX, double stageY, int touchPointId = 0);
    void wheel(double delta);
    void keyDown(std::uint32_t keyCode);
    void keyUp(std::uint32_t keyCode);
    void textInput(const std::string& text);
    void textEditing(const std::string& composition);
    // What happens when the back key is not cancelled by a listener (the app leaves).
    std::function<void()> onBackKeyDefault;

    // Activation: the app lost focus or was minimized (false), or came back (true).
    // Queued like input; every call reaches the activation listeners, and
    // isActive() changes when it is delivered.
    void setActive(bool isActive);
    bool isActive() const { return isActive_; }
    using ListenerId = std::uint64_t;
    ListenerId addActivationListener(std::function<void(bool isActive)> listener,
                                     std::source_location origin = std::source_location::current());
    // Called once per tick after clips advance, in order of registration; a
    // listener added during the walk runs in that walk, one removed before its
    // turn does not.
    ListenerId addFrameListener(std::function<void()> listener,
                                std::source_location origin = std::source_location::current());
    void removeListener(ListenerId id);

    // Hands work from any thread to the loop; it runs at the next tick.
    void post(std::function<void()> work, std::source_location origin = std::source_location::current());

    bool isQuitRequested = false; // set by SystemService::exit; the host's loop ends
    int quitStatus = 0;           // the process status to leave with

private:
    void advanceClips(DisplayObject& object);
    void deliverQueued();
    void runFrameListeners();
    void runActivationListeners(bool isNowActive);
    // kind names the work in the log should it throw; posted work also names its origin.
    void queue(std::function<void()> work, const char* kind, std::source_location origin = {});
    void deliverPointer(EventType type, double stageX, double stageY, int touchPointId);

    Services services_;
    std::shared_ptr<Stage> stage_;
    TimerService timers_;
    std::uint64_t tickCount_ = 0;
    bool isActive_ = true;
    // Input, activation and posted work in arrival order; posted work may come from any thread.
    struct Queued {
        std::function<void()> work;
        const char* kind;            // "input delivery", "activation" or "posted work"
        std::source_location origin; // of posted work: the code that posted it
    };
    std::mutex queuedMutex_;
    std::deque<Queued> queued_;
    struct Listener {
        ListenerId id;
        std::shared_ptr<std::function<void()>> frame;
        std::shared_ptr<std::function<void(bool)>> activation;
        std::source_location origin; // the code that added it
        bool isRemoved = false;      // removed during a walk; erased when the walk ends
    };
    std::vector<Listener> listeners_;
    int listenerWalks_ = 0; // > 0 while listeners are being called
    // Snapshots of the children being walked while clips advance, one stretch per level.
    std::vector<std::shared_ptr<DisplayObject>> walk_;
    // When the oldest unwritten change to the persistent objects was seen (-1: none).
    std::int64_t pendingWritesSinceMs_ = -1;
    void flushPersistentWhenDue();
    ListenerId nextListenerId_ = 1;
};

} // namespace platform
