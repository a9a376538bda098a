#pragma once

// Runs of the real program headless through the driver, for the scenario tests.

#include "platform/Library.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace scenariotest {

struct DriverRun {
    int status = -1;
    std::filesystem::path out;
    std::string log;
};

// Runs script with the driver's options (a data folder among them when the run is to keep its
// device); the run's files go to tests/scenario-out/NAME.
inline DriverRun runDriver(const std::string& name, const std::string& script, const std::string& options)
{
    DriverRun run;
    run.out = std::filesystem::path(MARROWICK_BINARY_DIR) / "tests" / "scenario-out" / name;
    std::filesystem::remove_all(run.out);
    std::filesystem::create_directories(run.out);
    const auto scriptFile = run.out / "script.txt";
    std::ofstream(scriptFile) << script;
    const auto logFile = run.out / "log.txt";
    const std::string command = std::string(MARROWICK_BINARY_DIR) + "/tools/driver/marrowick-driver " + options +
                                " --out " + run.out.string() + " " + scriptFile.string() + " 2>" + logFile.string();
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    run.log = text.str();
    return run;
}

// A data folder of the driver's kind (data/ and config/ below it), empty.
inline std::filesystem::path freshDataDir(const std::string& name)
{
    const auto dir = std::filesystem::path(MARROWICK_BINARY_DIR) / "tests" / "scenario-out" / (name + "-data");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A device in a data folder of the driver's kind: its gameStore, the language of its texts and the
// secure key as the game keeps them.
inline void writeDevice(const std::filesystem::path& dataDir, const nlohmann::json& gameStore,
                        const std::string& language, const std::string& secureKey)
{
    const auto folder = dataDir / "data" / "marrowick";
    std::filesystem::create_directories(folder / "objects");
    std::ofstream(folder / "objects" / "gameStore.json") << gameStore.dump();
    std::ofstream(folder / "objects" / "__SETTING.json") << nlohmann::json{{"language", language}}.dump();
    const auto credentials = folder / "credentials.json";
    std::ofstream(credentials)
        << nlohmann::json{{"gameStore", {{"secureKey", nlohmann::json(secureKey).dump()}}}}.dump();
    std::filesystem::permissions(credentials, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The "gameStore" a run of the desktop left in a data folder; null when there is none.
inline nlohmann::json gameStoreOf(const std::filesystem::path& dataDir)
{
    std::ifstream in(dataDir / "data" / "marrowick" / "objects" / "gameStore.json");
    if (!in) {
        return nullptr;
    }
    return nlohmann::json::parse(in, nullptr, false);
}

// "--allow-errors" while the built asset library lacks one of the clips (the art of the title
// scene and the lobby comes on its own), so that runs through those screens log their absence
// without failing; empty once every one is there.
inline std::string allowErrorsWhileArtIsMissing(const std::vector<std::string>& clips)
{
    std::string error;
    const auto library =
        platform::Library::load(std::filesystem::path(MARROWICK_BINARY_DIR) / "assets" / "marrowick.lib", error);
    for (const std::string& clip : clips) {
        if (!library || !library->findClip(clip)) {
            return " --allow-errors";
        }
    }
    return "";
}

} // namespace scenariotest
