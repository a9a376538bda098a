#pragma once

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Sound.hpp"

#include "platform/Clock.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace soundtest {

// The engine on a manual clock with an in-memory audio service that moves on with the clock.
// Sounds of the service: "hit" (300 ms), "wind" (1 s) and "battleBgm" (20 s), all silent.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the clock and the audio on by ms, then runs one frame.
    void step(std::int64_t ms = 16);
    // Delivers an activation change in a frame in which no time passes.
    void setActive(bool isActive);
    std::shared_ptr<corvaneengine::Sound> loop(const std::string& name);
    bool hasLogged(const std::string& fragment) const;

    platform::ManualClock clock;
    platform::NullRenderer renderer;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    platform::MemoryAudioService audio;
    std::unique_ptr<platform::Runtime> runtime;
    std::vector<std::string> logLines;
    platform::log::Sink previousSink;
};

} // namespace soundtest
