#pragma once

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"

#include "platform/Clock.hpp"
#include "platform/Definitions.hpp"
#include "platform/Geometry.hpp"
#include "platform/HttpService.hpp"
#include "platform/Library.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/NativeExtension.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// Scene lengths of the test cartoon, in frames; scene 4 is a single frame.
inline constexpr int INTRO_SCENE_FRAMES[11] = {6, 4, 8, 1, 5, 3, 4, 2, 6, 3, 5};

// Clips of the game's widgets, shaped as the real art is where the code looks:
//   "McPopup": 12 frames, Appear 1-3, Repeat 4-5, Disappear 6-12, over its whole timeline the page
//       clip "McPopupContents" (3 frames, one page a frame, and "BtnIdCheck" with its text field
//       "Message" on frame 3 only). Each
//       page holds "PopupMessage" and the 100 x 40 button "BtnPopupOk" at (100, 50); confirm and
//       prompt also "BtnPopupCancel" at (-200, 50); prompt also the input "PopupInputText".
//   "McLoading": one frame holding "LoadingRun" (4 frames), which holds the sixteen part clips,
//       5 frames each.
//   "McIntroCartoon": scenes "Intro1".."Intro11" of INTRO_SCENE_FRAMES, "IntroText"n over scene n
//       and a full-stage backdrop.
// extraClips join them (a test's own panels).
std::shared_ptr<platform::Library> makeGameUiLibrary(std::vector<platform::ClipDefinition> extraClips = {});

// The engine on a manual clock with in-memory services over that library; the audio service has
// silent sounds of every name the widgets play, and the message table holds INTRO_TEXT_1..11.
class GameUiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What a subclass adds before SetUp runs: clips for the library, and the
    // HTTP service and native extension of the runtime (none: requests fail,
    // no bridge). The device is chosen by system.versionStringValue.
    virtual std::vector<platform::ClipDefinition> extraClips() const { return {}; }
    platform::HttpService* http = nullptr;
    platform::NativeExtension* native = nullptr;

    // Moves the clock and the audio on by ms, then runs one frame.
    void step(std::int64_t ms = 16);
    void steps(int n);
    // A press and release at a stage point, delivered in the next frame.
    void tapAt(double x, double y);
    // The stage point at the centre of what a path of child names shows
    // ("McPopup/McPopupContents/BtnPopupOk"; StagePath.hpp); a miss fails the test.
    platform::Point pointOn(const std::string& path) const;
    // A press and release there, delivered in the next frame.
    void tapOn(const std::string& path);
    // Sets a key of "gameStore".
    void storeValue(const std::string& key, const nlohmann::json& value);
    // Names of the one-shot plays so far, in order, and then forgets them.
    std::vector<std::string> takePlays();
    bool hasLogged(const std::string& fragment) const;
    // The screen node's children of type T, bottom first.
    template <class T>
    static std::vector<std::shared_ptr<T>> onScreen()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : corvaneengine::CorvaneEngine::screen->childNodes) {
            if (auto node = std::dynamic_pointer_cast<T>(child)) {
                found.push_back(std::move(node));
            }
        }
        return found;
    }

    platform::ManualClock clock;
    platform::NullRenderer renderer;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    platform::MemoryAudioService audio;
    std::unique_ptr<platform::Runtime> runtime;
    std::vector<std::string> logLines;
    platform::log::Sink previousSink;
};

} // namespace gametest
