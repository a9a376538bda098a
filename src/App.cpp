// The program's entry point: the only place that reads the wall clock.

#include "CommandLine.hpp"
#include "Launcher.hpp"
#include "Main.hpp"

#include "platform/Clock.hpp"
#include "platform/CurlHttpService.hpp"
#include "platform/FallbackCredentials.hpp"
#include "platform/FileCredentials.hpp"
#include "platform/Fonts.hpp"
#include "platform/Library.hpp"
#include "platform/Log.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlAudioService.hpp"
#include "platform/SdlClipboardService.hpp"
#include "platform/SdlHost.hpp"
#include "platform/SecretServiceCredentials.hpp"
#include "platform/SimulatedNativeExtension.hpp"
#include "platform/SystemService.hpp"
#include "platform/UnixClock.hpp"

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    std::string error;
    auto options = CommandLine::parse(argc, argv, error);
    if (!options) {
        std::cerr << "marrowick: " << error << "\n\n" << CommandLine::usage("marrowick");
        return 2;
    }
    if (options->isHelpAsked) {
        std::cout << CommandLine::usage("marrowick");
        return 0;
    }
    if (options->isVersionAsked) {
        std::cout << "marrowick " << MARROWICK_VERSION << "\n";
        return 0;
    }

    Launcher::Paths paths = Launcher::resolvePaths();
    auto messages = Launcher::loadGameData(options->settingsFile, paths);
    if (!messages) {
        return 1;
    }
    // Local play: the game server runs beside the game unless one answers already.
    const auto localServer = Launcher::startLocalServer(paths);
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
    // Its device thread posts completions to the runtime and runs on SDL, so it is shut down
    // before either goes.
    auto audio = std::make_unique<platform::SdlAudioService>(paths.assetsDir / "sounds");
    // Posts completions to the runtime from its I/O thread: shut down before the runtime goes.
    platform::CurlHttpService http(Launcher::httpOptions());
    platform::UnixClock unixClock;
    platform::SdlClipboardService clipboard;
    // The keyring where one answers, else a file only the user can read.
    platform::SecretServiceCredentials secretService;
    platform::FileCredentials credentialFile(paths.dataDir / "credentials.json");
    platform::FallbackCredentials credentials(secretService, credentialFile);
    // The phone builds' native extension, simulated; none on the desktop.
    auto native = Launcher::makeSimulatedExtension(options->device, paths.dataDir);
    platform::Runtime runtime({.clock = &clock,
                               .renderer = &host.renderer(),
                               .system = &system,
                               .persistent = &persistent,
                               .library = library,
                               .audio = audio.get(),
                               .http = &http,
                               .unixClock = &unixClock,
                               .credentials = &credentials,
                               .native = native.get(),
                               .clipboard = &clipboard,
                               .textInput = &host.textInput()});
    runtime.isTouchMode = isMobile;
    // A back key that nothing cancelled leaves the app, as on the phone.
    runtime.onBackKeyDefault = [&runtime] { runtime.isQuitRequested = true; };

    Main::main(std::move(*messages));
    int status = host.run(runtime);
    audio.reset();
    http.shutdown();
    persistent.flush();
    return status;
}
