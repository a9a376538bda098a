/*
 * Starts the server app in the test's own process and writes the settings that lead a driver run
 * to it. The constructor fixes the folder first, since the log, the data and the settings files go
 * there, then starts the app, and only then builds the addresses from the ports it got. The
 * destructor undoes this in reverse.
 */
#include "ScenarioServer.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <fstream>
#include <mutex>

namespace scenariotest {

ScenarioServer::ScenarioServer(const std::string& name)
{
    // One folder per process: the tests of a program run side by side, each process its own server.
    dir_ = std::filesystem::path(MARROWICK_BINARY_DIR) / "tests" / "scenario-out" /
           (name + "-server-" + std::to_string(::getpid()));
    // Process ids come round again, so a killed run's folder could still be here with its old
    // data. Two live servers of one process need different names, or the second wipes the first's
    // folder.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::string error;
    auto settings = server::ServerSettings::load(
        std::nullopt, [](const std::string&) { return std::nullopt; }, error);
    EXPECT_TRUE(settings) << error;
    settings->dataDir = dir_;
    settings->staticDir = std::filesystem::path(MARROWICK_SOURCE_DIR) / "server/data/static";
    settings->pagesDir = std::filesystem::path(MARROWICK_SOURCE_DIR) / "server/data/pages";
    // Port 0 lets the system pick a free port, so the number is known only after start().
    settings->game.port = 0;
    settings->account.port = 0;
    settings->staticStorage.port = 0;
    settings->game.threads = 4;
    settings->account.threads = 4;
    settings->staticStorage.threads = 2;
    settings->passwordOpsLimit = 1;
    settings->passwordMemoryKib = 8;
    logger_ = std::make_unique<server::Logger>(clock_, server::Logger::Level::INFO, [this](const std::string& line) {
        std::lock_guard lock(logMutex_);
        std::ofstream(dir_ / "server.log", std::ios::app) << line << "\n";
    });
    app_ = std::make_unique<server::ServerApp>(*settings, clock_, *logger_);
    EXPECT_TRUE(app_->start(error)) << error;

    const std::string staticUrl = url("static");
    const nlohmann::json deployment = {{"SERVER_URL", url("game")},
                                       {"VELUNE_NETWORK_URL", url("account")},
                                       {"VERSION_URL", staticUrl + "/version"},
                                       {"SKELETON_NAMES_URL", staticUrl + "/skeleton-names.json"},
                                       {"WEB_SITE_URL", staticUrl},
                                       {"ANDROID_URL", staticUrl + "/store/android"},
                                       {"IOS_URL", staticUrl + "/store/ios"}};
    settingsFile_ = dir_ / "settings.json";
    std::ofstream(settingsFile_) << deployment.dump(2);
}

std::string ScenarioServer::driverOptionWith(const std::string& name, const nlohmann::json& moreSettings) const
{
    std::ifstream in(settingsFile_);
    nlohmann::json settings = nlohmann::json::parse(in);
    // Merges by top-level key: {"SIMULATED_STORE_OUTCOME": "cancel"} joins the seven addresses,
    // while a key already there is replaced. Reusing a name overwrites its earlier file.
    settings.update(moreSettings);
    const auto file = dir_ / ("settings-" + name + ".json");
    std::ofstream(file) << settings.dump(2);
    return "--settings " + file.string();
}

ScenarioServer::~ScenarioServer()
{
    if (app_) {
        app_->stop();
    }
    // The app goes before its folder, and before the logger and clock it was given.
    app_.reset();
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which in a destructor
    // would end the program.
    std::filesystem::remove_all(dir_, ignored);
}

std::string ScenarioServer::url(const std::string& role) const
{
    return "http://127.0.0.1:" + std::to_string(app_->port(role));
}

} // namespace scenariotest
