/*
 * Gives a test its own database and removes it afterwards when it is a PostgreSQL schema. prepare
 * must come first: it picks the store and fills in the settings the server connects with. Up to
 * three parties then use the cluster: the admin connection, the test's own connection and the
 * server's, told apart by application name.
 */
#include "TestDatabase.hpp"

#include <cstdlib>
#include <random>

#include <unistd.h>

#include "server/store/PgConnection.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/StoreError.hpp"

namespace testsupport {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

TestDatabase::TestDatabase() = default;

TestDatabase::~TestDatabase()
{
    if (admin_) {
        // The test's own connection closes first, so it cannot hold locks that would make the drop
        // wait.
        own_.reset();
        try {
            admin_->execute("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
        } catch (const server::StoreError&) {
            // A throwaway cluster: what is left goes with it.
        }
    }
}

bool TestDatabase::prepare(server::ServerSettings& settings, std::string& reason)
{
    isPostgresql_ = environment("MARROWICK_TEST_STORE") == "postgresql";
    if (!isPostgresql_) {
        settings.storage = "sqlite";
        sqlitePath_ = settings.resolvedDatabasePath().string();
        return true;
    }
    baseUrl_ = environment("MARROWICK_TEST_POSTGRES_URL");
    if (baseUrl_.empty()) {
        reason = "the PostgreSQL run needs MARROWICK_TEST_POSTGRES_URL, a cluster to make schemas in "
                 "(scripts/test.sh starts a throwaway one)";
        return false;
    }
    std::random_device random;
    // Process id and random number keep test programs that share a cluster apart. Lower-case
    // letters, digits and underscores need no quoting in the SQL below.
    schema_ = "test_" + std::to_string(getpid()) + "_" + std::to_string(random() % 1000000000u);
    try {
        admin_ = std::make_unique<server::PgConnection>(baseUrl_);
        admin_->execute("CREATE SCHEMA " + schema_);
    } catch (const server::StoreError& error) {
        reason = std::string("the test cluster: ") + error.what();
        return false;
    }
    settings.storage = "postgresql";
    // The server's connections carry the bare schema name as application name;
    // cutServerConnections finds them by it.
    settings.databaseUrl = connectionString(schema_);
    settings.databaseConnections = 4;
    return true;
}

std::string TestDatabase::connectionString(const std::string& applicationName) const
{
    // The schema is the test's whole database: every name the server uses is unqualified.
    if (baseUrl_.find("://") != std::string::npos) {
        // A URL that already has a query is extended with '&', otherwise '?' starts one. The inner
        // '=' is written %3D so that it stays part of the options value.
        const char joint = baseUrl_.find('?') != std::string::npos ? '&' : '?';
        return baseUrl_ + joint + "options=-csearch_path%3D" + schema_ + "&application_name=" + applicationName;
    }
    return baseUrl_ + " options='-csearch_path=" + schema_ + "' application_name=" + applicationName;
}

std::string TestDatabase::execute(const std::string& sql)
{
    try {
        if (!isPostgresql_) {
            // SQLite opens a fresh connection for each call, while PostgreSQL keeps one, made on
            // first use.
            server::SqliteConnection connection(sqlitePath_);
            connection.execute(sql);
            return "";
        }
        if (!own_) {
            // The "_test" suffix keeps this connection from matching when the server's are cut.
            own_ = std::make_unique<server::PgConnection>(connectionString(schema_ + "_test"));
        }
        own_->execute(sql);
        return "";
    } catch (const server::StoreError& error) {
        return error.what();
    }
}

void TestDatabase::cutServerConnections()
{
    if (admin_) {
        // The match is exact, so the admin connection and the test's own one survive. On SQLite
        // there is no admin connection and nothing happens.
        auto st = admin_->prepare("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1");
        st.bind(1, schema_);
        st.run();
    }
}

} // namespace testsupport
