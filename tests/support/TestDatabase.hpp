#pragma once

#include <memory>
#include <string>

#include "server/core/ServerSettings.hpp"

namespace server {
class PgConnection;
}

namespace testsupport {

// The database a test's server runs on: SQLite in the test's folder, or, when
// MARROWICK_TEST_STORE is "postgresql", a schema of its own in the cluster
// that MARROWICK_TEST_POSTGRES_URL names (scripts/test.sh starts a throwaway
// one), dropped at the end.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Points settings (whose dataDir is the test's folder) at a fresh
    // database of the store the environment names. False, with the reason,
    // when that store cannot be had; the test is then skipped.
    bool prepare(server::ServerSettings& settings, std::string& reason);
    bool checkIsPostgresql() const { return isPostgresql_; }
    // Runs SQL of the test's own beside the server's connections; the
    // database's complaint, empty when it ran.
    std::string execute(const std::string& sql);
    // Ends every connection the server holds to the database, as a restart of
    // the database would (PostgreSQL only).
    void cutServerConnections();

private:
    std::string connectionString(const std::string& applicationName) const;

    bool isPostgresql_ = false;
    std::string sqlitePath_;
    std::string baseUrl_;
    std::string schema_;
    std::unique_ptr<server::PgConnection> admin_; // on the cluster's own schema
    std::unique_ptr<server::PgConnection> own_;   // on the test's schema
};

} // namespace testsupport
