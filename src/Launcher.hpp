#pragma once

#include "LocalServer.hpp"
#include "MessageTable.hpp"

#include "platform/CurlHttpService.hpp"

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

// The HTTP client's options from the settings: the trusted certificates of TLS_CA_FILE.
platform::CurlHttpService::Options httpOptions();

// Whether the deployment settings are the local deployment's: the game server, the account
// network and static storage at their loopback addresses.
bool checkIsLocalDeployment();

// The local server's program: the LOCAL_SERVER_PROGRAM setting, else marrowick-server beside the
// program, else the build tree's.
std::filesystem::path localServerProgram();

// What local play starts: the program, the health address of the game server and the settings the
// child takes from the game (its listeners, the cipher key, the app identifier, its data below
// dataDir), with its output in dataDir/server.log.
LocalServer::Options localServerOptions(const Paths& paths);

// With the local deployment, starts the local server unless one answers already, and waits until
// it answers; null when none was started (another deployment, a server already running, or a
// failure, which is logged: the game then shows its connection alert). The game server stops when
// the result goes.
std::unique_ptr<LocalServer> startLocalServer(const Paths& paths);

} // namespace Launcher
