#pragma once

#include "Renderer.hpp"
#include "TextInputService.hpp"

#include <memory>
#include <string>

namespace platform {

class Runtime;

// A real window: an SDL2 window with an OpenGL context, resizable, showing the
// stage letterboxed. Turns SDL's events into runtime input (mouse, or touch
// points under mobile simulation; Escape as the back key there), focus and
// minimizing into activation, and paces the loop at 60 frames per second.
class SdlHost {
public:
    struct Options {
        std::string title = "Marrowick";
        int windowWidth = 1280;
        int windowHeight = 720;
        bool isHidden = false; // headless runs: an invisible window, drawing offscreen
        bool isFullscreen = false;
        bool isMobileSimulation = false;
    };
    explicit SdlHost(Options options);
    ~SdlHost();
    bool isOpen() const; // false when the window or GL context could not be made (error logged)
    // The renderer drawing into this host's window (or offscreen framebuffer).
    Renderer& renderer();
    // SDL's text input (input method, on-screen keyboard): off until an input field takes the focus.
    TextInputService& textInput();
    void resize(int windowWidth, int windowHeight);
    // Switches between a window and the desktop's full screen (F11 does it too).
    void setFullscreen(bool isFullscreen);
    bool isFullscreen() const;
    // What the GL context turned out to be, e.g. "OpenGL ES 3.2 Mesa ... (llvmpipe ...)".
    std::string glDescription() const;
    // Pumps SDL events into the runtime; returns false when the window was closed.
    bool pumpEvents(Runtime& runtime);
    void present();
    // Waits until the frame drawn last is complete (benchmarks time whole frames with it).
    void finish();
    // Runs pump, tick, present until the window closes or the runtime asks to quit.
    int run(Runtime& runtime);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Keeps the screen from blanking while the game runs (true) or lets it (false).
void setKeepAwake(bool isKeepingAwake);

} // namespace platform
