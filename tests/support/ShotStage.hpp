#pragma once

// A stage over the built asset library drawn by the real renderer, for tests that
// write pictures for review. It is ready only when MARROWICK_SHOTS_DIR names the
// folder to write to, the library is built and a display is there (xvfb-run);
// otherwise skipReason says why, and the test skips.

#include "platform/Clock.hpp"
#include "platform/Fonts.hpp"
#include "platform/HttpService.hpp"
#include "platform/Image.hpp"
#include "platform/Library.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlHost.hpp"
#include "platform/SystemService.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

class ShotStage {
public:
    // The runtime is made over the library (and over http, when given); the engine is left for
    // the caller to start.
    explicit ShotStage(const std::filesystem::path& assets, platform::HttpService* http = nullptr)
    {
        const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
        if (dir == nullptr || *dir == '\0') {
            skipReason = "set MARROWICK_SHOTS_DIR to write the pictures";
            return;
        }
        shots = dir;
        std::string error;
        auto library = platform::Library::load(assets / "marrowick.lib", error);
        if (!library) {
            skipReason = "no built library: " + error;
            return;
        }
        platform::Fonts::loadConfig(assets / "fonts.conf");
        host = std::make_unique<platform::SdlHost>(platform::SdlHost::Options{.isHidden = true});
        if (!host->isOpen()) {
            skipReason = "no OpenGL display (run under xvfb-run)";
            return;
        }
        std::filesystem::create_directories(shots);
        platform::Runtime::Services services;
        services.clock = &clock;
        services.renderer = &host->renderer();
        services.system = &system;
        services.persistent = &persistent;
        services.library = library;
        services.http = http;
        runtime = std::make_unique<platform::Runtime>(services);
    }

    bool isReady() const { return runtime != nullptr; }

    // Frames of 16 ms.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(16);
            runtime->tick();
        }
    }

    // Writes what the stage shows now as name.png; false when that failed.
    bool shoot(const std::string& name)
    {
        auto image = host->renderer().readPixels();
        return image && image->savePng(shots / (name + ".png"));
    }

    std::string skipReason;
    std::filesystem::path shots;
    platform::ManualClock clock;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    std::unique_ptr<platform::SdlHost> host;
    std::unique_ptr<platform::Runtime> runtime;
};

} // namespace testsupport
