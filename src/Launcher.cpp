#include "Launcher.hpp"

#include "Settings.hpp"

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
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

std::filesystem::path xdgFolder(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    // The XDG rules ignore relative paths.
    if (value && *value == '/') {
        return std::filesystem::path(value);
    }
    return homeFolder() / fallbackBelowHome;
}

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
        paths.assetsDir = assets;
    } else if (auto beside = programFolder() / "assets"; std::filesystem::exists(beside / "marrowick.lib")) {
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
    return "LNX";
}

std::optional<MessageTable::Table> loadGameData(const std::filesystem::path& settingsFile, const Paths& paths)
{
    bool isDefaultFile = settingsFile.empty();
    Settings::load(isDefaultFile ? Settings::defaultFile(paths.configDir) : settingsFile, isDefaultFile);
    std::string error;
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
    for (const auto& problem : problems) {
        platform::log::warn("app", problem);
    }
    options.stateFile = dataDir / ("simulated-" + device + ".json");
    return std::make_unique<platform::SimulatedNativeExtension>(std::move(options));
}

} // namespace Launcher
