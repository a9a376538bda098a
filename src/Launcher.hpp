#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class SimulatedNativeExtension;
}

// How the program is started: command-line options, where its files live,
// and the start of the game on a runtime that the caller built.
namespace Launcher {

struct Options {
    std::string device = "desktop";       // desktop, android or ios (mobile simulation)
    std::filesystem::path settingsFile;   // empty: the user's config folder
    int windowWidth = 1280;
    int windowHeight = 720;
    bool isFullscreen = false;
    bool isHelpAsked = false;
    bool isVersionAsked = false;
};

// Null on a bad command line, with the reason in error.
std::optional<Options> parse(int argc, const char* const* argv, std::string& error);
std::string usage(const std::string& programName);
// Parses "WIDTHxHEIGHT".
bool parseSize(const std::string& text, int& width, int& height);

struct Paths {
    std::filesystem::path dataDir;     // local persistent objects and the local server's data
    std::filesystem::path configDir;   // settings.json
    std::filesystem::path assetsDir;   // marrowick.lib, fonts.conf, sounds
};
// XDG folders (XDG_DATA_HOME, XDG_CONFIG_HOME, else ~/.local/share and
// ~/.config) under "marrowick"; the assets from MARROWICK_ASSETS, else beside
// the program, else the build tree.
Paths resolvePaths();

// The platform code of the version string for a device option: "LNX", "AND" or "IOS".
std::string deviceCode(const std::string& device);

// Reads the deployment settings (the given file, else the config folder's
// settings.json when there is one) and the message table. False when the
// message table cannot be read (a broken installation; logged).
bool loadGameData(const Options& options, const Paths& paths);

// The simulated native extension of a phone device ("android", "ios") from the
// settings, keeping its state in dataDir; null for the desktop.
std::unique_ptr<platform::SimulatedNativeExtension> makeSimulatedExtension(const std::string& device,
                                                                           const std::filesystem::path& dataDir);

// Starts the engine and shows the first screen on the current runtime.
void startGame();

} // namespace Launcher
