#pragma once

#include "rules/LocalDeployment.hpp"
#include "rules/SkinInfo.hpp"
#include "rules/SkinTables.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The game's configuration: its version, the deployment settings and the four
// costume tables. Deployment settings start as the local deployment (all
// servers on loopback) and are replaced by load() at start-up, before the
// first request; nothing changes them afterwards.
class Settings {
public:
    Settings() = delete;

    // The client's version, compared with the version file at start-up.
    static constexpr int VERSION = 16;

    // The app's identifier on the account network (client_id, appId, page paths).
    static inline std::string VELUNE_APP_ID{rules::LocalDeployment::VELUNE_APP_ID};
    // Support e-mail address (the contact button, the end of UNKNOWN_ERROR).
    static inline std::string CONTACT_EMAIL{rules::LocalDeployment::CONTACT_EMAIL};
    // The request-cipher key, "AAA-AA-00" (capitals and digits); equal to the
    // game server's. A secret: never logged.
    static inline std::string ENCRYPTION_KEY{rules::LocalDeployment::ENCRYPTION_KEY};
    // Full address of the version file in static storage.
    static inline std::string VERSION_URL{rules::LocalDeployment::VERSION_URL};
    // Base address of the account network, without a trailing slash.
    static inline std::string VELUNE_NETWORK_URL{rules::LocalDeployment::VELUNE_NETWORK_URL};
    // Base address of the game server, without a trailing slash.
    static inline std::string SERVER_URL{rules::LocalDeployment::SERVER_URL};
    // Full address of the name list in static storage.
    static inline std::string SKELETON_NAMES_URL{rules::LocalDeployment::SKELETON_NAMES_URL};
    // The app's store pages (updates, review reminder).
    static inline std::string ANDROID_URL{rules::LocalDeployment::ANDROID_URL};
    static inline std::string IOS_URL{rules::LocalDeployment::IOS_URL};
    // Support e-mail address named by the Traditional Chinese texts.
    static inline std::string CONTACT_EMAIL_ZH_TW{rules::LocalDeployment::CONTACT_EMAIL_ZH_TW};
    // The makers' web site, base of the privacy pages, without a trailing slash.
    static inline std::string WEB_SITE_URL{rules::LocalDeployment::WEB_SITE_URL};
    // Game-service achievement identifiers by achievement id ("gold1", ...);
    // ids missing here fall back to gameServiceAchievementId's default.
    static inline std::map<std::string, std::string> GAME_SERVICE_ACHIEVEMENT_IDS;
    // Game-service identifier of the level leaderboard.
    static inline std::string GAME_SERVICE_LEADERBOARD_ID{rules::LocalDeployment::GAME_SERVICE_LEADERBOARD_ID};
    // The game server program that local play starts when nothing answers on the local
    // deployment's game-server address; empty: marrowick-server beside the game, else the
    // build tree's.
    static inline std::string LOCAL_SERVER_PROGRAM;
    // A PEM file of the certificates HTTPS trusts in place of the system's
    // (a deployment's own CA, or the self-signed certificate of a local proxy);
    // empty: the system's store. Peers are verified either way.
    static inline std::string TLS_CA_FILE;
    // The simulated native extension (--device android|ios). The key signs the
    // simulated store's purchase proofs and equals the game server's; a secret,
    // never logged (the default serves the local deployment only).
    static inline std::string SIMULATED_STORE_KEY{rules::LocalDeployment::SIMULATED_STORE_KEY};
    // How simulated purchases end: "success", "cancel" or "error".
    static inline std::string SIMULATED_STORE_OUTCOME{"success"};
    // The Android SDK level the simulation reports (below 23 turns lite mode on).
    static inline std::string SIMULATED_ANDROID_SDK_VERSION{"30"};
    // The player's name on the simulated game service.
    static inline std::string SIMULATED_GAME_SERVICE_NAME{"Simulated Player"};

    // The costume tables (23, 23, 22 and 21 rows), indexed by skin index.
    static constexpr const auto& HEAD_SKIN_INFOS = rules::SkinTables::HEAD_SKIN_INFOS;
    static constexpr const auto& BODY_SKIN_INFOS = rules::SkinTables::BODY_SKIN_INFOS;
    static constexpr const auto& WEAPON_SKIN_INFOS = rules::SkinTables::WEAPON_SKIN_INFOS;
    static constexpr const auto& SHIELD_SKIN_INFOS = rules::SkinTables::SHIELD_SKIN_INFOS;
    // The table of a slot ("head", "body", "weapon", "shield"); empty for another name.
    static std::span<const rules::SkinInfo> getSkinInfos(std::string_view slot);

    // The game-service identifier of an achievement: the configured one, else "local_" + id.
    static std::string gameServiceAchievementId(const std::string& achievementId);

    // The present value of a text setting by its name ("SERVER_URL", ...); none
    // for a name that is not one.
    static std::optional<std::string> getTextSetting(std::string_view name);

    // Looks up an environment variable; empty when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    // The process environment.
    static Environment processEnvironment();
    // Prefix of the environment variables that override a setting (MARROWICK_SERVER_URL, ...).
    static constexpr std::string_view ENVIRONMENT_PREFIX = "MARROWICK_";

    // Resets every deployment setting to its default, then applies the JSON
    // object in the file (keys named like the fields), then the environment
    // overrides. Returns the problems found (unreadable file, bad JSON, a value
    // of the wrong type or form, an unknown key), each also logged; a setting
    // with a problem keeps its earlier value. A missing file is a problem
    // unless isMissingFileAllowed. Never throws.
    static std::vector<std::string> load(const std::filesystem::path& path, bool isMissingFileAllowed = false,
                                         const Environment& environment = processEnvironment());
    // The settings file in a config folder: settings.json.
    static std::filesystem::path defaultFile(const std::filesystem::path& configDir);
    // Every deployment setting back to the local deployment's value.
    static void resetToDefaults();
};
