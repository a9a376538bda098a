#pragma once

#include "server/ServerApp.hpp"
#include "server/core/Logger.hpp"
#include "server/core/SystemClock.hpp"
#include "server/store/SqliteConnection.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace scenariotest {

// A level-3 mercenary of that skeleton named name (of language), with a buff skill.
inline void insertMember(server::ServerApp& app, std::int64_t skeletonId, const std::string& name,
                         const std::string& language)
{
    server::SqliteConnection db(app.settings().dataDir / "marrowick.sqlite3");
    db.execute("INSERT INTO members (skeleton_id, name, name_language, exp, level, attack_level_per_level, "
               "defence_level_per_level, hp_level_per_level, kill_count, skin_head, skin_body, skin_weapon, "
               "skin_shield, skill_type, skill_key, created_at) VALUES (" +
               std::to_string(skeletonId) + ", '" + name + "', '" + language +
               "', 300, 3, 1, 1, 2, 0, 5, 6, 7, 2, 'Buff', 5, 1)");
}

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
    // The settings file itself, for a test that points one address elsewhere.
    const std::filesystem::path& settingsFile() const { return settingsFile_; }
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
