#include "Launcher.hpp"

#include "MessageTable.hpp"
#include "Settings.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Store.hpp"
#include "marrowick/node/IntroPanel.hpp"

#include "platform/Log.hpp"
#include "platform/SimulatedNativeExtension.hpp"

#include <map>

#include <cstdlib>
#include <sstream>
#include <unistd.h>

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

bool parseSize(const std::string& text, int& width, int& height)
{
    std::istringstream in(text);
    char separator = 0;
    int w = 0;
    int h = 0;
    if (!(in >> w >> separator >> h) || (separator != 'x' && separator != 'X') || !in.eof()) {
        return false;
    }
    if (w < 64 || h < 64 || w > 16384 || h > 16384) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

std::optional<Options> parse(int argc, const char* const* argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue) {
                return true;
            }
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.isHelpAsked = true;
        } else if (arg == "--version") {
            options.isVersionAsked = true;
        } else if (arg == "--device") {
            if (!takeValue()) {
                return std::nullopt;
            }
            if (value != "desktop" && value != "android" && value != "ios") {
                error = "unknown device '" + value + "' (desktop, android or ios)";
                return std::nullopt;
            }
            options.device = value;
        } else if (arg == "--settings") {
            if (!takeValue()) {
                return std::nullopt;
            }
            options.settingsFile = value;
        } else if (arg == "--window") {
            if (!takeValue()) {
                return std::nullopt;
            }
            if (!parseSize(value, options.windowWidth, options.windowHeight)) {
                error = "bad window size '" + value + "' (WIDTHxHEIGHT, e.g. 1600x720)";
                return std::nullopt;
            }
        } else if (arg == "--fullscreen") {
            options.isFullscreen = true;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

std::string usage(const std::string& programName)
{
    return "usage: " + programName + " [options]\n"
           "  --device desktop|android|ios  run as the desktop or the phone build (touch input,\n"
           "                                simulated native extension); default desktop\n"
           "  --settings FILE               deployment settings (default: the config folder's settings.json)\n"
           "  --window WIDTHxHEIGHT         initial window size (default 1280x720)\n"
           "  --fullscreen                  start in fullscreen\n"
           "  --version                     print the version and exit\n"
           "  --help                        print this help and exit\n";
}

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

namespace {
// Filled by loadGameData; handed to the engine when it starts, which clears its table.
MessageTable::Table messageTable;
} // namespace

bool loadGameData(const Options& options, const Paths& paths)
{
    bool isDefaultFile = options.settingsFile.empty();
    Settings::load(isDefaultFile ? Settings::defaultFile(paths.configDir) : options.settingsFile, isDefaultFile);
    std::string error;
    auto table = MessageTable::load(paths.assetsDir / "messages.json",
                                    {Settings::CONTACT_EMAIL, Settings::CONTACT_EMAIL_ZH_TW,
                                     Settings::VELUNE_NETWORK_URL, Settings::WEB_SITE_URL},
                                    error);
    if (!table) {
        platform::log::error("app", "cannot load the message table: " + error);
        return false;
    }
    messageTable = std::move(*table);
    return true;
}

std::unique_ptr<platform::SimulatedNativeExtension> makeSimulatedExtension(const std::string& device,
                                                                           const std::filesystem::path& dataDir)
{
    if (device != "android" && device != "ios") {
        return nullptr;
    }
    // Settings::load has read them from the settings file and the environment.
    const std::map<std::string, const std::string*> fields = {
        {"SIMULATED_STORE_KEY", &Settings::SIMULATED_STORE_KEY},
        {"SIMULATED_STORE_OUTCOME", &Settings::SIMULATED_STORE_OUTCOME},
        {"SIMULATED_ANDROID_SDK_VERSION", &Settings::SIMULATED_ANDROID_SDK_VERSION},
        {"SIMULATED_GAME_SERVICE_NAME", &Settings::SIMULATED_GAME_SERVICE_NAME}};
    auto setting = [&fields](const std::string& name) -> std::optional<std::string> {
        auto field = fields.find(name);
        return field == fields.end() ? std::nullopt : std::optional<std::string>(*field->second);
    };
    std::vector<std::string> problems;
    auto options = platform::SimulatedNativeExtension::optionsFromSettings(device, setting, problems);
    for (const auto& problem : problems) {
        platform::log::warn("app", problem);
    }
    options.stateFile = dataDir / ("simulated-" + device + ".json");
    return std::make_unique<platform::SimulatedNativeExtension>(std::move(options));
}

void startGame()
{
    using corvaneengine::CorvaneEngine;
    CorvaneEngine::init();
    CorvaneEngine::msgs = messageTable;
    // A deployment may give the store pages in the stores' own schemes.
    CorvaneEngine::allowURLScheme(Settings::ANDROID_URL);
    CorvaneEngine::allowURLScheme(Settings::IOS_URL);
    auto showConstruction = [] {
        auto construction = std::make_shared<corvaneengine::Node>("McConstruction");
        construction->appendTo(CorvaneEngine::screen);
    };
    corvaneengine::Store gameStore("gameStore");
    if (gameStore.get("isViewedIntro").is_null()) {
        // Stored before the intro shows, so an app closed during it does not show it again.
        gameStore.save("isViewedIntro", true);
        auto intro = std::make_shared<IntroPanel>(showConstruction);
        intro->appendTo(CorvaneEngine::screen);
    } else {
        showConstruction();
    }
}

} // namespace Launcher
