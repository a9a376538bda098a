/*
 * Opens an SDL window with an OpenGL context, feeds its events to a Runtime and paces the frames.
 * The constructor tries to open everything and leaves glRenderer null on failure; methods that
 * need the renderer or the window test for it first. run() repeats one cycle: pumpEvents() turns
 * SDL's events into stage coordinates and key codes and queues them in the runtime, tick()
 * delivers them and draws, and present() shows the result. Window points, output pixels and stage
 * units are separate scales, joined by the pixel ratios and the letterbox.
 */
#include "SdlHost.hpp"

#include "GlFunctions.hpp"
#include "GlRenderer.hpp"
#include "Log.hpp"
#include "Runtime.hpp"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace platform {

namespace {

// Touch point ids: the mouse is 1 under mobile simulation; fingers take the
// slots above it (the stage keeps per-id state for ids below 16).
constexpr int MOUSE_TOUCH_ID = 1;
constexpr int FIRST_FINGER_ID = 2;
// Ids 2 to 15 leave room for fourteen fingers at once.
constexpr int LAST_FINGER_ID = 15;
constexpr double WHEEL_LINES_PER_NOTCH = 3;
// Blocks from this size on get mappings of their own (a 512 x 512 texture and up).
[[maybe_unused]] constexpr int LARGE_BLOCK_BYTES = 1 << 20;

// Maps runs of consecutive SDL keys by their distance from the first, and the rest one by one:
// SDLK_c gives 'A' + 2 = 67, SDLK_F5 gives 112 + 4 = 116. The result 0 means the key has no code
// here, and handle() then drops the event.
std::uint32_t keyCodeOf(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint32_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint32_t>('0' + (key - SDLK_0));
    // SDL places keypad 0 after keypad 9, so it falls outside this run and has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<std::uint32_t>(97 + (key - SDLK_KP_1));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<std::uint32_t>(112 + (key - SDLK_F1));
    switch (key) {
    case SDLK_KP_0:
        return 96;
    case SDLK_BACKSPACE:
        return KeyCode::BACKSPACE;
    case SDLK_TAB:
        return KeyCode::TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::ENTER;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KeyCode::SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KeyCode::CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return 18;
    case SDLK_ESCAPE:
        return KeyCode::ESCAPE;
    case SDLK_SPACE:
        return KeyCode::SPACE;
    case SDLK_PAGEUP:
        return 33;
    case SDLK_PAGEDOWN:
        return 34;
    case SDLK_END:
        return 35;
    case SDLK_HOME:
        return 36;
    case SDLK_LEFT:
        return KeyCode::LEFT;
    case SDLK_UP:
        return KeyCode::UP;
    case SDLK_RIGHT:
        return KeyCode::RIGHT;
    case SDLK_DOWN:
        return KeyCode::DOWN;
    case SDLK_INSERT:
        return 45;
    case SDLK_DELETE:
        return KeyCode::DELETE_KEY;
    default:
        return 0;
    }
}

// Switches SDL's text input with the focus and places the input method's
// candidate window at the caret (stage coordinates through the letterbox to
// window points).
class SdlTextInput : public TextInputService {
public:
    void start() override { SDL_StartTextInput(); }
    void stop() override { SDL_StopTextInput(); }
    void setCaretRect(const Rect& stageRect) override
    {
        // The sizes are 0 until the first pumpEvents() fills them in; there is nothing to convert
        // with before that.
        if (outputWidth <= 0 || outputHeight <= 0) return;
        // Stage units become pixels, then window points. For a 1280 x 720 stage in a 2560 x 1600
        // output of a 1280 x 800 window, the scale is 2, offsetY 80 and the ratio 2, so a caret at
        // y 100 lies at pixel 280 and at point 140.
        Letterbox box = Letterbox::fit(stageWidth, stageHeight, outputWidth, outputHeight);
        SDL_Rect rect;
        rect.x = static_cast<int>((stageRect.x * box.scale + box.offsetX) / pixelRatioX);
        rect.y = static_cast<int>((stageRect.y * box.scale + box.offsetY) / pixelRatioY);
        // A thin caret on a small window would truncate to width 0; at least one point is kept.
        rect.w = std::max(1, static_cast<int>(stageRect.width * box.scale / pixelRatioX));
        rect.h = std::max(1, static_cast<int>(stageRect.height * box.scale / pixelRatioY));
        SDL_SetTextInputRect(&rect);
    }
    // Kept up to date by the host as it pumps events.
    int stageWidth = 0, stageHeight = 0, outputWidth = 0, outputHeight = 0;
    // Output pixels per window point; above 1 on high-density displays.
    double pixelRatioX = 1, pixelRatioY = 1;
};

struct ContextKind {
    const char* name;
    int profile;
    int major;
    int minor;
};

} // namespace

// The state behind SdlHost. A non-null glRenderer is the sign of a host that is open. The renderer
// must go before the context, and the context before the window.
struct SdlHost::Impl {
    Options options;
    bool isVideoReady = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool isEs = false;
    GlFunctions gl;
    std::unique_ptr<GlRenderer> glRenderer;
    NullRenderer nullRenderer;
    // The last state passed to the runtime, so that setActive() can drop repeats.
    bool isActive = true;
    // Hidden windows are never mapped, so the window manager may not report a
    // size for them; the offscreen output keeps the size asked for.
    int hiddenWidth = 0;
    int hiddenHeight = 0;
    // The fingers now down, each with the touch point id it holds until it lifts.
    std::map<SDL_FingerID, int> fingerIds;
    SdlTextInput textInput;

    bool open();
    void updateOutputSize();
    // Window coordinates (points) to output pixels.
    double pixelRatioX() const;
    double pixelRatioY() const;
    void setActive(Runtime& runtime, bool isNowActive);
    int fingerId(SDL_FingerID finger, bool isBegin);
    void handle(const SDL_Event& event, Runtime& runtime);
};

// May stop halfway and return false with the window and context still set; the constructor then
// releases them.
bool SdlHost::Impl::open()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error("sdl", std::string("video did not start: ") + SDL_GetError());
        return false;
    }
    // Recorded at once, so the destructor shuts the subsystems down even when a later step fails.
    isVideoReady = true;

    ContextKind desktop{"desktop 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3};
    ContextKind es{"ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
    // Tried in order; the first kind that gives both a window and a context is used.
    std::vector<ContextKind> kinds{desktop, es};
    // MARROWICK_GL=es tries the phones' dialect first.
    if (const char* wanted = std::getenv("MARROWICK_GL"); wanted && std::string(wanted) == "es") kinds = {es, desktop};

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.isHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.isFullscreen && !options.isHidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    for (const ContextKind& kind : kinds) {
        // SDL reads these attributes when it creates the window and the context, so they are set
        // before both. The reset clears what the previous attempt left.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.windowWidth, options.windowHeight, flags);
        if (!window) {
            log::warn("sdl", std::string("no window for a ") + kind.name + " context: " + SDL_GetError());
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context) {
            isEs = kind.profile == SDL_GL_CONTEXT_PROFILE_ES;
            break;
        }
        log::warn("sdl", std::string("no ") + kind.name + " context: " + SDL_GetError());
        // The window was made for the attributes that just failed, so the next kind gets a new
        // one.
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!context) {
        log::error("sdl", "no OpenGL context could be made");
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    // Loaded only once the context is current, because on some platforms the function addresses
    // depend on it.
    if (!gl.load(&SDL_GL_GetProcAddress)) return false;
    // Vsync where the driver offers it; run() also paces by the clock for faster displays.
    if (!options.isHidden && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    glRenderer = std::make_unique<GlRenderer>(gl, isEs, options.isHidden);
    if (!glRenderer->isReady()) {
        // Dropped again because isOpen() looks only at whether a renderer exists.
        glRenderer.reset();
        return false;
    }
    // Must follow the creation of the renderer, as without one the call does nothing.
    updateOutputSize();
    // SDL starts text input with the video; it stays off until an input field takes the focus.
    SDL_StopTextInput();
    log::info("sdl", "OpenGL context: " + std::string(reinterpret_cast<const char*>(gl.GetString(GL_VERSION))) +
                         " on " + reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));
    return true;
}

void SdlHost::Impl::updateOutputSize()
{
    if (!glRenderer) return;
    int width = hiddenWidth, height = hiddenHeight;
    // The drawable size is in pixels, which on a high-density display exceeds the window size in
    // points.
    if (!options.isHidden) SDL_GL_GetDrawableSize(window, &width, &height);
    glRenderer->setOutputSize(width, height);
}

// Needs an existing renderer when the window is visible. An output 2560 pixels wide in a window of
// 1280 points gives 2; a window reporting no width gives 1, which avoids a division by zero.
double SdlHost::Impl::pixelRatioX() const
{
    if (options.isHidden) return 1;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    return windowWidth > 0 ? static_cast<double>(glRenderer->outputWidth()) / windowWidth : 1;
}

double SdlHost::Impl::pixelRatioY() const
{
    if (options.isHidden) return 1;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    return windowHeight > 0 ? static_cast<double>(glRenderer->outputHeight()) / windowHeight : 1;
}

void SdlHost::Impl::setActive(Runtime& runtime, bool isNowActive)
{
    // Minimizing a window can bring both a minimize and a focus-lost event; the runtime hears of
    // the change once.
    if (isNowActive == isActive) return;
    isActive = isNowActive;
    runtime.setActive(isNowActive);
}

// Returns the id a finger already holds, or gives a new finger the lowest free one. With ids 2 and
// 3 in use and 2 lifted, the next finger gets 2. A motion or release of a finger without an id
// gives -1.
int SdlHost::Impl::fingerId(SDL_FingerID finger, bool isBegin)
{
    auto it = fingerIds.find(finger);
    if (it != fingerIds.end()) return it->second;
    if (!isBegin) return -1;
    for (int id = FIRST_FINGER_ID; id <= LAST_FINGER_ID; ++id) {
        bool isTaken = false;
        for (const auto& [other, otherId] : fingerIds)
            isTaken = isTaken || otherId == id;
        if (!isTaken) {
            fingerIds[finger] = id;
            return id;
        }
    }
    return -1; // more fingers than slots: the extra ones are ignored
}

void SdlHost::Impl::handle(const SDL_Event& event, Runtime& runtime)
{
    const bool isMobile = options.isMobileSimulation;
    // Worked out for each event, since a size change earlier in the same batch alters the output
    // size. The renderer must exist; pumpEvents() checks that.
    Letterbox box = Letterbox::fit(runtime.stage().width(), runtime.stage().height(), glRenderer->outputWidth(),
                                   glRenderer->outputHeight());
    auto stageX = [&](double windowX) { return box.toStageX(windowX * pixelRatioX()); };
    // The reverse of the caret conversion: with ratio 2, offsetY 80 and scale 2, window y 140 is
    // pixel 280 and stage y 100.
    auto stageY = [&](double windowY) { return box.toStageY(windowY * pixelRatioY()); };
    const int mouseId = isMobile ? MOUSE_TOUCH_ID : 0;

    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Under simulation real fingers arrive as finger events; their mouse echo would double them.
        if (event.button.button != SDL_BUTTON_LEFT || (isMobile && event.button.which == SDL_TOUCH_MOUSEID)) break;
        double x = stageX(event.button.x), y = stageY(event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            runtime.pointerDown(x, y, mouseId);
        else
            runtime.pointerUp(x, y, mouseId);
        break;
    }
    case SDL_MOUSEMOTION:
        if (isMobile && (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)))
            break; // a touch moves only while it is down
        // On the desktop, moves pass with no button held as well, so the stage can follow a
        // hovering mouse.
        runtime.pointerMove(stageX(event.motion.x), stageY(event.motion.y), mouseId);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!isMobile) break; // SDL's mouse echo of the touch serves the desktop
        // Only a finger going down may claim an id; one that found no free id stays ignored until
        // it lifts.
        int id = fingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) break;
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // output size and need no pixel ratio. Across 2560 pixels, 0.5 is pixel 1280, which at
        // scale 2 without an offset is stage x 640.
        double x = box.toStageX(event.tfinger.x * glRenderer->outputWidth());
        double y = box.toStageY(event.tfinger.y * glRenderer->outputHeight());
        if (event.type == SDL_FINGERDOWN) {
            runtime.pointerDown(x, y, id);
        } else if (event.type == SDL_FINGERMOTION) {
            runtime.pointerMove(x, y, id);
        } else {
            runtime.pointerUp(x, y, id);
            // Frees the id only after the release has been sent with it.
            fingerIds.erase(event.tfinger.fingerId);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        double notches = event.wheel.y;
        // A flipped wheel reports the opposite sign; negating it gives both settings the same
        // direction. One notch then becomes a delta of 3.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches != 0) runtime.wheel(notches * WHEEL_LINES_PER_NOTCH);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        SDL_Keycode key = event.key.keysym.sym;
        // F11 is used up here on press and release, so the game does not see it. Key repeats are
        // ignored, or holding it would switch back and forth.
        if (key == SDLK_F11) {
            if (event.type == SDL_KEYDOWN && !event.key.repeat && !options.isHidden) {
                bool isFull = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window, isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        }
        // Under mobile simulation Escape stands in for the back key, which can trigger the
        // runtime's onBackKeyDefault.
        std::uint32_t code = (isMobile && key == SDLK_ESCAPE) ? KeyCode::BACK : keyCodeOf(key);
        if (code == 0) break;
        if (event.type == SDL_KEYDOWN)
            runtime.keyDown(code);
        else
            runtime.keyUp(code);
        break;
    }
    case SDL_TEXTINPUT:
        runtime.textInput(event.text.text);
        break;
    case SDL_TEXTEDITING:
        runtime.textEditing(event.edit.text);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setActive(runtime, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setActive(runtime, true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateOutputSize();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

SdlHost::SdlHost(Options options) : impl_(std::make_unique<Impl>())
{
#if defined(__GLIBC__)
    // Textures and pictures are large blocks that come and go with the scenes. glibc would raise
    // its mapping threshold past them after the first is freed and then keep every later one in
    // the heap, which it seldom gives back; a fixed threshold returns each to the system when freed.
    ::mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
#endif
    impl_->options = std::move(options);
    // Set before open(), which already passes them to the renderer for a hidden window.
    impl_->hiddenWidth = impl_->options.windowWidth;
    impl_->hiddenHeight = impl_->options.windowHeight;
    // The renderer is released first, while its context still exists. The pointers are cleared so
    // that the destructor does not delete the same objects again.
    if (!impl_->open()) {
        impl_->glRenderer.reset();
        if (impl_->context) SDL_GL_DeleteContext(impl_->context);
        if (impl_->window) SDL_DestroyWindow(impl_->window);
        impl_->context = nullptr;
        impl_->window = nullptr;
    }
}

SdlHost::~SdlHost()
{
    // The renderer's textures belong to the context: free them while it is current.
    impl_->glRenderer.reset();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->isVideoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

TextInputService& SdlHost::textInput() { return impl_->textInput; }

bool SdlHost::isOpen() const { return impl_->glRenderer != nullptr; }

Renderer& SdlHost::renderer()
{
    // A host that failed to open still gives a usable renderer that draws nothing. Either one
    // belongs to the host and must not be used after it.
    if (impl_->glRenderer) return *impl_->glRenderer;
    return impl_->nullRenderer;
}

void SdlHost::resize(int windowWidth, int windowHeight)
{
    if (!impl_->window) return;
    SDL_SetWindowSize(impl_->window, windowWidth, windowHeight);
    // The requested size is what a hidden window renders at; a visible one asks SDL for its
    // drawable size instead.
    impl_->hiddenWidth = windowWidth;
    impl_->hiddenHeight = windowHeight;
    impl_->updateOutputSize();
}

void SdlHost::setFullscreen(bool isFullscreen)
{
    if (!impl_->window || impl_->options.isHidden) return;
    SDL_SetWindowFullscreen(impl_->window, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->updateOutputSize();
}

bool SdlHost::isFullscreen() const
{
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::string SdlHost::glDescription() const
{
    if (!impl_->glRenderer) return "none";
    // The strings may come back null, in which case a question mark takes their place.
    const auto* version = reinterpret_cast<const char*>(impl_->gl.GetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(impl_->gl.GetString(GL_RENDERER));
    return std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")" +
           (impl_->isEs ? ", GLSL ES 3.00" : ", GLSL 3.30 core");
}

// Handles all waiting events even after a quit request, and returns false if there was one or if
// the host is not open.
bool SdlHost::pumpEvents(Runtime& runtime)
{
    if (!impl_->glRenderer) return false;
    // Touch mode is only switched on here; without simulation the runtime keeps the mode it has.
    if (impl_->options.isMobileSimulation) runtime.isTouchMode = true;
    SdlTextInput& input = impl_->textInput;
    // Refreshed on every pump, so a caret placed during the following tick is converted with
    // current sizes.
    input.stageWidth = runtime.stage().width();
    input.stageHeight = runtime.stage().height();
    input.outputWidth = impl_->glRenderer->outputWidth();
    input.outputHeight = impl_->glRenderer->outputHeight();
    input.pixelRatioX = impl_->pixelRatioX();
    input.pixelRatioY = impl_->pixelRatioY();
    SDL_Event event;
    bool isOpen = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            isOpen = false;
        else
            impl_->handle(event, runtime);
    }
    return isOpen;
}

void SdlHost::present()
{
    // A hidden window has nothing to show, so no buffers are swapped.
    if (impl_->window && impl_->glRenderer && !impl_->options.isHidden) SDL_GL_SwapWindow(impl_->window);
}

void SdlHost::finish()
{
    if (impl_->glRenderer) impl_->glRenderer->finish();
}

// Returns 1 when the host is not open, otherwise the runtime's quitStatus, whether the loop ended
// by a quit event or by isQuitRequested.
int SdlHost::run(Runtime& runtime)
{
    if (!impl_->glRenderer) return 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = frequency / Runtime::FRAME_RATE;
    // The counter time at which the current frame should end. With a frequency of 1000000, a frame
    // lasts 16666 counts.
    Uint64 due = SDL_GetPerformanceCounter() + frameTicks;
    while (pumpEvents(runtime)) {
        // Events are pumped first, so input reaches the game in the tick that follows at once.
        runtime.tick();
        if (runtime.isQuitRequested) break;
        present();
        Uint64 now = SDL_GetPerformanceCounter();
        // The test keeps the unsigned subtraction from wrapping. A frame done 6000 counts early at
        // 1000000 per second waits 6 ms. A late one does not wait, and as due moves on by fixed
        // steps, the next frames make up a small delay; one of more than four frames is dropped.
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
        // After a long stall, start afresh instead of racing to catch up.
        due = now > due + 4 * frameTicks ? now + frameTicks : due + frameTicks;
    }
    return runtime.quitStatus;
}

void setKeepAwake(bool isKeepingAwake)
{
    // The senses are opposite: staying awake means turning the screen saver off.
    if (isKeepingAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace platform
