/*
 * Runs SDL text input and the clipboard against one hidden host, which stays alive for the whole
 * test.
 */
#include "platform/SdlClipboardService.hpp"
#include "platform/SdlHost.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(SdlTextServices, TextInputStaysOffUntilAskedAndTheClipboardKeepsText)
{
    SdlHost::Options options;
    options.isHidden = true;
    SdlHost host(options);
    if (!host.isOpen()) GTEST_SKIP() << "no OpenGL context (run under xvfb-run)";
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field has the focus yet";
    host.textInput().start();
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Nothing is asserted on the rectangle; it is set while input is active.
    host.textInput().setCaretRect({100, 100, 1, 30});
    host.textInput().stop();
    EXPECT_FALSE(SDL_IsTextInputActive());

    SdlClipboardService clipboard;
    // Mixed scripts show that multi-byte UTF-8 survives the round trip.
    clipboard.setText("해골 骨 skull");
    EXPECT_EQ(clipboard.text(), "해골 骨 skull");
}

} // namespace
