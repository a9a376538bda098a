#pragma once

#include "corvaneengine/CorvaneEngine.hpp"

#include "platform/Clock.hpp"
#include "platform/Geometry.hpp"
#include "platform/Library.hpp"
#include "platform/Log.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

// Clips of the test library:
//   "McTimeline": 40 empty frames, labels Appear 1, Repeat 10, Disappear 30.
//   "McBox": one frame holding the 50 x 50 shape "box" at (0, 0).
//   "McPanel": one frame holding the clip "Contents" (an McTimeline) and the shape "box".
std::shared_ptr<platform::Library> makeLibrary();

// A runtime on a manual clock with in-memory services and the engine started on it.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a fresh runtime and engine; the persistent objects survive restarts.
    void start(const std::string& versionString = "LNX 1,0,0", const std::string& language = "en");
    void stopEngine();
    void restart(const std::string& versionString = "LNX 1,0,0", const std::string& language = "en");
    // Starts a runtime and engine over library (http null: every request fails); stop the running one first.
    void startWith(std::shared_ptr<platform::Library> library, platform::HttpService* http = nullptr);
    // Moves the clock on by ms, then runs one frame.
    void step(std::int64_t ms = 16);
    // The stage point at the centre of what a path of child names shows
    // ("McPopup/McPopupContents/BtnPopupOk"; StagePath.hpp); a miss fails the test.
    platform::Point pointOn(const std::string& path) const;
    // A press and release there, delivered in the next frame.
    void tapOn(const std::string& path);
    bool hasLogged(const std::string& fragment) const;

    platform::ManualClock clock;
    platform::NullRenderer renderer;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    std::unique_ptr<platform::Runtime> runtime;
    std::vector<std::string> logLines;
    platform::log::Sink previousSink;
};

} // namespace enginetest
