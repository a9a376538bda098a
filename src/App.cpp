// The program's entry point: the only place that reads the wall clock.

#include "Launcher.hpp"

#include "platform/Clock.hpp"
#include "platform/Fonts.hpp"
#include "platform/Library.hpp"
#include "platform/Log.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlHost.hpp"
#include "platform/SystemService.hpp"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    std::string error;
    auto options = Launcher::parse(argc, argv, error);
    if (!options) {
        std::cerr << "marrowick: " << error << "\n\n" << Launcher::usage("marrowick");
        return 2;
    }
    if (options->isHelpAsked) {
        std::cout << Launcher::usage("marrowick");
        return 0;
    }
    if (options->isVersionAsked) {
        std::cout << "marrowick " << MARROWICK_VERSION << "\n";
        return 0;
    }

    Launcher::Paths paths = Launcher::resolvePaths();
    if (!Launcher::loadGameData(*options, paths)) {
        return 1;
    }
    platform::Fonts::loadConfig(paths.assetsDir / "fonts.conf");
    auto library = platform::Library::load(paths.assetsDir / "marrowick.lib", error);
    if (!library) {
        platform::log::error("app", "cannot load the asset library: " + error);
        return 1;
    }

    bool isMobile = options->device != "desktop";
    platform::SdlHost host({.windowWidth = options->windowWidth,
                            .windowHeight = options->windowHeight,
                            .isFullscreen = options->isFullscreen,
                            .isMobileSimulation = isMobile});
    if (!host.isOpen()) {
        return 1;
    }

    platform::WallClock clock;
    platform::DesktopSystemService system(Launcher::deviceCode(options->device));
    platform::FilePersistentObjects persistent(paths.dataDir / "objects");
    platform::Runtime runtime({.clock = &clock,
                               .renderer = &host.renderer(),
                               .system = &system,
                               .persistent = &persistent,
                               .library = library});
    runtime.isTouchMode = isMobile;

    Launcher::startGame();
    int status = host.run(runtime);
    persistent.flush();
    return status;
}
