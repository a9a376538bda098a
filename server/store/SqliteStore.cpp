#include "server/store/SqliteStore.hpp"

#include <algorithm>

#include "server/store/Migration.hpp"
#include "server/store/SqliteSession.hpp"
#include "server/store/StoreError.hpp"

namespace server {

namespace {

void runTransaction(SqliteConnection& connection, const char* begin, const Store::Work& work, std::int64_t weekStartMs)
{
    connection.execute(begin);
    try {
        SqliteSession session(connection, weekStartMs);
        work(session);
        connection.execute("COMMIT");
    } catch (...) {
        try {
            connection.execute("ROLLBACK");
        } catch (const StoreError&) {
            // The transaction is gone already (SQLite rolls back on some errors).
        }
        throw;
    }
}

} // namespace

SqliteStore::SqliteStore(const std::filesystem::path& path, int connectionCount, WeekStart weekStart)
    : weekStart_(std::move(weekStart))
{
    if (path.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    const int count = std::max(1, connectionCount);
    for (int i = 0; i < count; ++i) {
        auto connection = std::make_unique<SqliteConnection>(path);
        if (i == 0) {
            migrate(*connection);
        }
        pool_.add(std::move(connection));
    }
}

void SqliteStore::migrate(SqliteConnection& connection)
{
    connection.execute(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL)");
    for (const Migration& migration : sqliteMigrations()) {
        connection.execute("BEGIN IMMEDIATE");
        try {
            auto check = connection.prepare("SELECT COUNT(*) FROM schema_migrations WHERE version = ?");
            check.bind(1, std::int64_t{migration.version});
            check.step();
            const bool isApplied = check.int64(0) > 0;
            if (!isApplied) {
                connection.execute(std::string(migration.sql));
                auto record = connection.prepare("INSERT INTO schema_migrations (version, name) VALUES (?, ?)");
                record.bind(1, std::int64_t{migration.version}).bind(2, migration.name);
                record.run();
            }
            connection.execute("COMMIT");
        } catch (const StoreError& error) {
            connection.execute("ROLLBACK");
            throw StoreError("migration " + std::string(migration.name) + ": " + error.what());
        }
    }
}

void SqliteStore::read(const Work& work)
{
    auto lease = pool_.lease();
    runTransaction(lease.connection(), "BEGIN", work, weekStart_ ? weekStart_() : ANY_WEEK);
}

void SqliteStore::write(const Work& work)
{
    auto lease = pool_.lease();
    std::lock_guard writer(writeMutex_);
    // IMMEDIATE takes the write lock at once, so that no transaction fails on upgrading a read lock.
    runTransaction(lease.connection(), "BEGIN IMMEDIATE", work, weekStart_ ? weekStart_() : ANY_WEEK);
}

bool SqliteStore::checkIsHealthy()
{
    try {
        auto lease = pool_.lease();
        auto st = lease.connection().prepare("SELECT 1");
        return st.step() && st.int64(0) == 1;
    } catch (const StoreError&) {
        return false;
    }
}

int SqliteStore::schemaVersion()
{
    auto lease = pool_.lease();
    auto st = lease.connection().prepare("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    st.step();
    return st.integer(0);
}

} // namespace server
