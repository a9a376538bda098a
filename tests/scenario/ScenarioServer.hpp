#pragma once

#include "server/ServerApp.hpp"
#include "server/core/Logger.hpp"
#include "server/core/SystemClock.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace scenariotest {

// A real marrowick-server inside the test program, all three roles on free
// loopback ports over a fresh database, and a settings file that points the
// program at it, so that runs of the driver play against a server of their
// own and never start or share local play's.
class ScenarioServer {
public:
    explicit ScenarioServer(const std::string& name);
    // Stops the server and removes its folder.
    ~ScenarioServer();
    ScenarioServer(const ScenarioServer&) = delete;
    ScenarioServer& operator=(const ScenarioServer&) = delete;

    // "--settings FILE" for the driver's command line.
    std::string driverOption() const { return "--settings " + settingsFile_.string(); }
    // The same with more settings (such as the simulated store's), in a file of its own named by name.
    std::string driverOptionWith(const std::string& name, const nlohmann::json& moreSettings) const;
    // The address of a role ("game", "account", "static").
    std::string url(const std::string& role) const;
    server::ServerApp& app() { return *app_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path settingsFile_;
    server::SystemClock clock_;
    std::mutex logMutex_; // the server's threads log side by side
    std::unique_ptr<server::Logger> logger_;
    std::unique_ptr<server::ServerApp> app_;
};

} // namespace scenariotest
