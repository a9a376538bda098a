#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/LocalDeployment.hpp"

namespace server {

// One listener: where a role accepts connections.
struct ListenerSettings {
    std::string host = "127.0.0.1";
    int port = 0; // 0: any free port (tests)
    // The most worker threads: each open connection holds one, idle keep-alive
    // ones too; they start as connections come and stay parked after.
    int threads = 4096;
};

// Everything a deployment chooses. Defaults describe the local deployment:
// loopback listeners and a data folder of the user's. The keys of the
// settings file and of the environment are listed in keys().
struct ServerSettings {
    std::vector<std::string> roles = {"game", "account", "static"}; // the roles this process runs
    ListenerSettings game{std::string(rules::LocalDeployment::HOST), rules::LocalDeployment::GAME_SERVER_PORT};
    ListenerSettings account{std::string(rules::LocalDeployment::HOST), rules::LocalDeployment::ACCOUNT_NETWORK_PORT};
    ListenerSettings staticStorage{std::string(rules::LocalDeployment::HOST),
                                   rules::LocalDeployment::STATIC_STORAGE_PORT};

    std::string storage = "sqlite";     // "sqlite": one file on this machine; "postgresql": databaseUrl
    std::filesystem::path dataDir;      // the SQLite database lives here unless databasePath says otherwise
    std::filesystem::path databasePath; // empty: dataDir / "marrowick.sqlite3"
    std::string databaseUrl;            // secret (may hold a password): libpq connection string or URI
    int databaseConnections = 8;        // the connection pool of this process
    std::filesystem::path staticDir;    // the version file and the name list
    std::filesystem::path pagesDir;     // web pages of the account network and of the makers' site

    std::string cipherKey{rules::LocalDeployment::ENCRYPTION_KEY}; // secret; shared with the game's deployment settings

    // The HTTP library refuses form bodies above 8 KiB whatever this says, so
    // the default matches it; the game's largest request is about 3 KiB.
    std::size_t maxBodyBytes = 8 * 1024;
    int keepAliveSeconds = 5;          // how long an idle connection is kept
    int keepAliveMaxRequests = 100000; // requests on one connection before it is closed
    int readTimeoutSeconds = 5;        // the longest wait for any one read or write
    int headerTimeoutSeconds = 10;     // a request's line and headers, from their first byte
    int bodyTimeoutSeconds = 20;       // its body, from the end of the headers

    std::int64_t startingGold = 1000;
    std::int64_t startingCrystal = 0;
    int nameMinLength = 2; // in characters (code points)
    int nameMaxLength = 12;
    std::vector<std::string> refusedNames = {"admin",     "administrator", "gm",        "gamemaster", "operator",
                                             "moderator", "system",        "marrowick", "null",       "undefined"};
    std::string accountNetworkUrl; // empty: tokens are checked in the shared database
    int creationsPerAddress = 20;  // skeletons one address may create within the window
    std::int64_t creationWindowSeconds = 3600;
    bool gameTrustForwardedFor = false; // the game role's address from X-Forwarded-For (behind a proxy)
    int macroReportsPerWindow = 30;     // touch-end counts one skeleton may report within the window
    std::int64_t macroReportWindowSeconds = 60;
    int eventCodeTriesPerWindow = 10; // event codes one skeleton may try within the window, known or not
    std::int64_t eventCodeWindowSeconds = 600;
    // Whether purchases proven by the simulated store are credited; unset: only
    // while the game role listens on loopback (the local deployment).
    std::optional<bool> simulatedPurchases;
    // Secret; the key the simulated store signs its proofs with, shared with the
    // game's SIMULATED_STORE_KEY. A deployment beyond loopback that turns
    // simulated purchases on must set its own.
    std::string simulatedStoreKey{rules::LocalDeployment::SIMULATED_STORE_KEY};
    int costumeLevelCap = 0; // the highest level a costume item can be raised to; 0: no cap
    int rankingLength = 100; // rows of one ranking list
    // Where the weekly kills restart each Monday at 00:00: "UTC", or a fixed offset such as "UTC+09:00".
    std::string rankingTimeZone = "UTC";
    int rankingReadsPerWindow = 120; // ranking reads one address may make within the window
    std::int64_t rankingReadWindowSeconds = 60;

    std::string appId{rules::LocalDeployment::VELUNE_APP_ID}; // the only client_id the account network serves
    std::int64_t tokenLifetimeSeconds = 3600;
    std::uint64_t passwordOpsLimit = 2;
    std::size_t passwordMemoryKib = 19 * 1024;
    int usernameMinLength = 4;
    int usernameMaxLength = 20;
    int passwordMinLength = 8;
    int passwordMaxLength = 64;
    int emailMinLength = 6;
    int emailMaxLength = 100;
    int nicknameMinLength = 2;
    int nicknameMaxLength = 16;
    std::vector<std::string> refusedUsernames = {"admin",     "administrator", "root",      "support", "operator",
                                                 "moderator", "system",        "marrowick", "velune",  "null"};
    int failuresPerAccount = 5;  // failed sign-ins of one ID within the window before it is locked
    int failuresPerAddress = 20; // failed sign-ins from one address within the window
    std::int64_t failureWindowSeconds = 900;
    bool trustForwardedFor = false; // the account role's address from X-Forwarded-For (behind a proxy)

    std::string logLevel = "info";
    int logBurstLines = 20; // lines of one kind of warning about a client, per window, before they are counted
    int logBurstWindowSeconds = 10;

    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // Defaults, then the file (when given and present), then the environment
    // (MARROWICK_SERVER_ and the key in capitals, "." and each inner capital
    // starting a new "_" word: game.nameMinLength is ..._GAME_NAME_MIN_LENGTH).
    // Null on a bad file or value, with the reason in error.
    static std::optional<ServerSettings> load(const std::optional<std::filesystem::path>& file,
                                              const Environment& environment, std::string& error);
    static Environment processEnvironment();
    // The folder of the user's data (XDG) for the server: .../marrowick/server.
    static std::filesystem::path defaultDataDir(const Environment& environment);

    bool checkIsRole(const std::string& role) const;
    // Whether purchases proven by the simulated store are credited.
    bool checkIsSimulatedPurchaseOn() const;
    // A host name or address that only this machine reaches.
    static bool checkIsLoopbackHost(const std::string& host);
    std::filesystem::path resolvedDatabasePath() const;
    // Every key with its value, the secrets replaced by "(set)"; for the start-up log.
    nlohmann::json describe() const;
    // The keys that may be set, in the dotted form of the file.
    static std::vector<std::string> keys();
};

} // namespace server
