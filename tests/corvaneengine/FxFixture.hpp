#pragma once

#include "EngineFixture.hpp"

#include "platform/MemoryHttpService.hpp"

#include <memory>

namespace enginetest {

// Clips of the effects library:
//   "McSpark", "McSmoke": 5 empty frames each, one-shot effects; "McFlash": a one-frame effect.
//   "McGhost": one frame holding the 50 x 50 shape "box", the art of trail copies.
std::shared_ptr<platform::Library> makeFxLibrary();

// The engine over the effects library, with the in-memory HTTP service; the effects' recorded
// positions and lite mode start cleared.
class FxTest : public EngineTest {
protected:
    // Frames an effect of the library plays, its first one included.
    static constexpr int EFFECT_FRAMES = 5;

    void SetUp() override;
    void TearDown() override;

    platform::MemoryHttpService http;
};

} // namespace enginetest
