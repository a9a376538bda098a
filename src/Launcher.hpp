#pragma once

#include "MessageTable.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class SimulatedNativeExtension;
}

// What a program that runs the game builds its process from: where its files
// live, the data it reads before a window opens, and the services that stand
// in for a phone's.
namespace Launcher {

struct Paths {
    std::filesystem::path dataDir;   // local persistent objects and the local server's data
    std::filesystem::path configDir; // settings.json
    std::filesystem::path assetsDir; // marrowick.lib, messages.json, fonts.conf, sounds
};
// XDG folders (XDG_DATA_HOME, XDG_CONFIG_HOME, else ~/.local/share and
// ~/.config) under "marrowick"; the assets from MARROWICK_ASSETS, else beside
// the program, else the build tree.
Paths resolvePaths();

// The platform code of the version string for a device option: "LNX", "AND" or "IOS".
std::string deviceCode(const std::string& device);

// Reads the deployment settings (settingsFile, else the config folder's
// settings.json when there is one) and then the message table, filled with
// them. Null when the message table cannot be read (a broken installation;
// logged).
std::optional<MessageTable::Table> loadGameData(const std::filesystem::path& settingsFile, const Paths& paths);

// The simulated native extension of a phone device ("android", "ios") from the
// settings, keeping its state in dataDir; null for the desktop.
std::unique_ptr<platform::SimulatedNativeExtension> makeSimulatedExtension(const std::string& device,
                                                                           const std::filesystem::path& dataDir);

} // namespace Launcher
