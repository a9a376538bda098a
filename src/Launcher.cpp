/*
 * Prepares what the game process needs before its main loop: folders, settings, messages, service
 * options and the local server. Paths come first, since the settings file, the message table and
 * the server's data are all found through them. loadGameData then fills the global Settings, which
 * the HTTP options, the simulated extension and the local server read, so it has to run before
 * those are made. The local server is started only when checkIsLocalDeployment finds the settings
 * unchanged from the local ones.
 */
#include "Launcher.hpp"

#include "Settings.hpp"

#include "rules/LocalDeployment.hpp"

#include "platform/Log.hpp"
#include "platform/SimulatedNativeExtension.hpp"

#include <cstdlib>
#include <utility>
#include <vector>

namespace Launcher {

namespace {

std::filesystem::path homeFolder()
{
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the system's temporary folder then takes its place.
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

// A variable that is unset, empty or relative gives the fallback: with HOME=/home/me and no
// XDG_DATA_HOME, ".local/share" becomes /home/me/.local/share.
std::filesystem::path xdgFolder(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    // The XDG rules ignore relative paths.
    if (value && *value == '/') {
        return std::filesystem::path(value);
    }
    return homeFolder() / fallbackBelowHome;
}

// Reads the running program's path from Linux's /proc. A failed read gives an empty path instead
// of an exception.
std::filesystem::path programFolder()
{
    std::error_code ignored;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return ignored ? std::filesystem::path() : exe.parent_path();
}

} // namespace

Paths resolvePaths()
{
    Paths paths;
    paths.dataDir = xdgFolder("XDG_DATA_HOME", ".local/share") / "marrowick";
    paths.configDir = xdgFolder("XDG_CONFIG_HOME", ".config") / "marrowick";
    if (const char* assets = std::getenv("MARROWICK_ASSETS"); assets && *assets) {
        // An explicit folder is taken without looking inside; the search does not go on if it
        // lacks files.
        paths.assetsDir = assets;
    } else if (auto beside = programFolder() / "assets"; std::filesystem::exists(beside / "marrowick.lib")) {
        // The test is for the library file and not just the folder, so an "assets" folder without
        // marrowick.lib falls through to the build tree.
        paths.assetsDir = beside;
    } else {
        paths.assetsDir = MARROWICK_BUILD_ASSETS_DIR;
    }
    return paths;
}

std::string deviceCode(const std::string& device)
{
    if (device == "android") {
        return "AND";
    }
    if (device == "ios") {
        return "IOS";
    }
    // Every other name ends here, "desktop" included.
    return "LNX";
}

std::optional<MessageTable::Table> loadGameData(const std::filesystem::path& settingsFile, const Paths& paths)
{
    // Settings::load is told whether the path is the default one, because a default file may be
    // absent while a file the user named was asked for.
    bool isDefaultFile = settingsFile.empty();
    Settings::load(isDefaultFile ? Settings::defaultFile(paths.configDir) : settingsFile, isDefaultFile);
    std::string error;
    // The values in braces are read from Settings at this point, so this call must stay after
    // Settings::load.
    auto table = MessageTable::load(
        paths.assetsDir / "messages.json",
        {Settings::CONTACT_EMAIL, Settings::CONTACT_EMAIL_ZH_TW, Settings::VELUNE_NETWORK_URL, Settings::WEB_SITE_URL},
        error);
    if (!table) {
        platform::log::error("app", "cannot load the message table: " + error);
    }
    return table;
}

std::unique_ptr<platform::SimulatedNativeExtension> makeSimulatedExtension(const std::string& device,
                                                                           const std::filesystem::path& dataDir)
{
    if (device != "android" && device != "ios") {
        return nullptr;
    }
    std::vector<std::string> problems;
    // Settings::load has read them from the settings file and the environment.
    auto options = platform::SimulatedNativeExtension::optionsFromSettings(device, Settings::getTextSetting, problems);
    // Problems in the settings are only logged; the extension is still made from the options that
    // came back.
    for (const auto& problem : problems) {
        platform::log::warn("app", problem);
    }
    // Each device has its own state file, such as simulated-android.json, so the two phone
    // simulations do not mix their state.
    options.stateFile = dataDir / ("simulated-" + device + ".json");
    return std::make_unique<platform::SimulatedNativeExtension>(std::move(options));
}

platform::CurlHttpService::Options httpOptions()
{
    platform::CurlHttpService::Options options;
    options.caBundle = Settings::TLS_CA_FILE;
    return options;
}

// All four addresses must match exactly as text. Changing a single one, even by a trailing slash,
// means that no local server is started.
bool checkIsLocalDeployment()
{
    using rules::LocalDeployment;
    return Settings::SERVER_URL == LocalDeployment::SERVER_URL &&
           Settings::VELUNE_NETWORK_URL == LocalDeployment::VELUNE_NETWORK_URL &&
           Settings::VERSION_URL == LocalDeployment::VERSION_URL &&
           Settings::SKELETON_NAMES_URL == LocalDeployment::SKELETON_NAMES_URL;
}

std::filesystem::path localServerProgram()
{
    if (!Settings::LOCAL_SERVER_PROGRAM.empty()) {
        return Settings::LOCAL_SERVER_PROGRAM;
    }
    // The error code overload keeps a failed lookup from throwing; the search then goes on to the
    // build tree's program.
    std::error_code ignored;
    if (const auto beside = programFolder() / "marrowick-server"; std::filesystem::exists(beside, ignored)) {
        return beside;
    }
    return MARROWICK_BUILD_SERVER_PROGRAM;
}

LocalServer::Options localServerOptions(const Paths& paths)
{
    using rules::LocalDeployment;
    LocalServer::Options options;
    options.program = localServerProgram();
    // startLocalServer gets here only when SERVER_URL equals the local address, so the probe asks
    // the same server whose host and port are set below.
    options.healthUrl = Settings::SERVER_URL + "/health";
    const std::string host(LocalDeployment::HOST);
    // The child answers where the game asks, whatever a server settings file of the user's says.
    options.environment = {
        {"MARROWICK_SERVER_ROLES", "game,account,static"},
        {"MARROWICK_SERVER_GAME_HOST", host},
        {"MARROWICK_SERVER_GAME_PORT", std::to_string(LocalDeployment::GAME_SERVER_PORT)},
        {"MARROWICK_SERVER_ACCOUNT_HOST", host},
        {"MARROWICK_SERVER_ACCOUNT_PORT", std::to_string(LocalDeployment::ACCOUNT_NETWORK_PORT)},
        {"MARROWICK_SERVER_STATIC_HOST", host},
        {"MARROWICK_SERVER_STATIC_PORT", std::to_string(LocalDeployment::STATIC_STORAGE_PORT)},
        {"MARROWICK_SERVER_CIPHER_KEY", Settings::ENCRYPTION_KEY},
        {"MARROWICK_SERVER_ACCOUNT_APP_ID", Settings::VELUNE_APP_ID},
        {"MARROWICK_SERVER_DATA_DIR", (paths.dataDir / "server").string()},
    };
    options.logFile = paths.dataDir / "server.log";
    return options;
}

std::unique_ptr<LocalServer> startLocalServer(const Paths& paths)
{
    if (!checkIsLocalDeployment()) {
        return nullptr;
    }
    std::error_code ignored;
    // The child's log file lies in this folder, so it is created before the start. An error here
    // does not stop the attempt.
    std::filesystem::create_directories(paths.dataDir, ignored);
    const LocalServer::Options options = localServerOptions(paths);
    LocalServer::Outcome outcome = LocalServer::Outcome::FAILED;
    std::string error;
    auto server = LocalServer::start(options, outcome, error);
    switch (outcome) {
    case LocalServer::Outcome::ALREADY_RUNNING:
        platform::log::info("app", "a game server answers on " + Settings::SERVER_URL + "; it is used as it is");
        break;
    case LocalServer::Outcome::STARTED:
        platform::log::info("app", "the local game server started (" + options.program.string() + ")");
        break;
    case LocalServer::Outcome::FAILED:
        platform::log::error("app", "the local game server did not start: " + error);
        break;
    }
    // Non-null only for STARTED. The program's main function holds it in a variable declared
    // before the window and the services, so the server is stopped after they are destroyed.
    return server;
}

} // namespace Launcher
