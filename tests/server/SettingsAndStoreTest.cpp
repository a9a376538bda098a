#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "server/core/ServerSettings.hpp"
#include "server/store/Migration.hpp"
#include "server/store/SqliteStore.hpp"
#include "server/store/StoreError.hpp"

namespace {

using server::ServerSettings;

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marrowick-settings-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

ServerSettings::Environment environmentOf(std::map<std::string, std::string> values)
{
    return [values](const std::string& name) -> std::optional<std::string> {
        const auto it = values.find(name);
        return it != values.end() ? std::optional(it->second) : std::nullopt;
    };
}

TEST(ServerSettingsTest, FileThenEnvironmentOverrideTheLocalDefaults)
{
    TempDir dir;
    std::string error;
    const auto defaults = ServerSettings::load(std::nullopt, environmentOf({{"HOME", "/home/p"}}), error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->game.host, "127.0.0.1");
    EXPECT_EQ(defaults->dataDir, "/home/p/.local/share/marrowick/server");
    EXPECT_EQ(defaults->resolvedDatabasePath(), "/home/p/.local/share/marrowick/server/marrowick.sqlite3");

    const auto file = dir.path / "server.json";
    std::ofstream(file) << R"({"game": {"port": 9000, "threads": 4}, "account.appId": "prod-app",
                               "cipherKey": "ABC-DE-12", "game.refusedNames": ["bad"]})";
    const auto loaded = ServerSettings::load(
        file,
        environmentOf({{"MARROWICK_SERVER_GAME_PORT", "9100"},
                       {"MARROWICK_SERVER_ROLES", "game, static"},
                       {"MARROWICK_SERVER_ACCOUNT_TRUST_FORWARDED_FOR", "true"},
                       {"MARROWICK_SERVER_STORAGE", "postgresql"},
                       {"MARROWICK_SERVER_DATABASE_URL", "postgresql://game:PW-77@db.internal/marrowick"}}),
        error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->game.port, 9100);
    EXPECT_EQ(loaded->game.threads, 4);
    EXPECT_EQ(loaded->appId, "prod-app");
    EXPECT_EQ(loaded->refusedNames, std::vector<std::string>{"bad"});
    EXPECT_EQ(loaded->roles, (std::vector<std::string>{"game", "static"}));
    EXPECT_TRUE(loaded->trustForwardedFor);
    EXPECT_EQ(loaded->describe()["cipherKey"], "(set)");
    EXPECT_EQ(loaded->describe().dump().find("ABC-DE-12"), std::string::npos);
    EXPECT_EQ(loaded->storage, "postgresql");
    EXPECT_EQ(loaded->databaseUrl, "postgresql://game:PW-77@db.internal/marrowick");
    EXPECT_EQ(loaded->describe()["database.url"], "(set)"); // it may hold a password
    EXPECT_EQ(loaded->describe().dump().find("PW-77"), std::string::npos);
}

TEST(ServerSettingsTest, BadValuesAreRefusedWithTheirKey)
{
    TempDir dir;
    const std::pair<std::map<std::string, std::string>, std::string> cases[] = {
        {{{"MARROWICK_SERVER_GAME_PORT", "80x"}}, "MARROWICK_SERVER_GAME_PORT"},
        {{{"MARROWICK_SERVER_GAME_PORT", "70000"}}, "port"},
        {{{"MARROWICK_SERVER_ROLES", "game,chat"}}, "chat"},
        {{{"MARROWICK_SERVER_CIPHER_KEY", "키"}}, "cipherKey"},
        {{{"MARROWICK_SERVER_LOG_LEVEL", "loud"}}, "log.level"},
        {{{"MARROWICK_SERVER_GAME_NAME_MIN_LENGTH", "0"}}, "name lengths"},
        {{{"MARROWICK_SERVER_STORAGE", "mysql"}}, "storage"},
        {{{"MARROWICK_SERVER_STORAGE", "postgresql"}}, "database.url"},
        {{{"MARROWICK_SERVER_GAME_ACCOUNT_NETWORK_URL", "http://account.example"}}, "game.accountNetworkUrl"},
        {{{"MARROWICK_SERVER_HTTP_HEADER_TIMEOUT_SECONDS", "0"}}, "header"},
        {{{"MARROWICK_SERVER_HTTP_KEEP_ALIVE_SECONDS", "-1"}}, "keep-alive"},
    };
    for (const auto& [environment, mention] : cases) {
        std::string error;
        EXPECT_FALSE(ServerSettings::load(std::nullopt, environmentOf(environment), error));
        EXPECT_NE(error.find(mention), std::string::npos) << error;
    }
    const auto file = dir.path / "bad.json";
    std::ofstream(file) << R"({"game": {"port": "high"}})";
    std::string error;
    EXPECT_FALSE(ServerSettings::load(file, environmentOf({}), error));
    EXPECT_NE(error.find("game.port"), std::string::npos) << error;
    EXPECT_FALSE(ServerSettings::load(dir.path / "absent.json", environmentOf({}), error));
}

TEST(SqliteStoreTest, MigratesOnceAndKeepsDataAcrossOpenings)
{
    TempDir dir;
    const auto path = dir.path / "sub" / "db.sqlite3";
    std::int64_t id = 0;
    {
        server::SqliteStore store(path, 2);
        EXPECT_EQ(store.schemaVersion(), server::sqliteMigrations().back().version);
        store.write([&](server::StoreSession& session) {
            server::SkeletonRow row;
            row.record.name = "Kept";
            row.record.secureKey = "k";
            id = session.skeletons().insert(row);
        });
        // A failing transaction leaves nothing behind.
        EXPECT_THROW(store.write([&](server::StoreSession& session) {
            server::SkeletonRow row;
            row.record.name = "Lost";
            session.skeletons().insert(row);
            throw server::StoreError("abort");
        }),
                     server::StoreError);
    }
    server::SqliteStore reopened(path, 1);
    EXPECT_EQ(reopened.schemaVersion(), server::sqliteMigrations().back().version);
    reopened.read([&](server::StoreSession& session) {
        EXPECT_EQ(session.skeletons().find(id)->record.name, "Kept");
        EXPECT_FALSE(session.skeletons().find(id + 1));
    });
    EXPECT_TRUE(reopened.checkIsHealthy());
}

} // namespace
