#include "server/store/PgStore.hpp"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "server/store/Migration.hpp"
#include "server/store/PgError.hpp"
#include "server/store/PgSession.hpp"

namespace server {

namespace {

// Writes see and are seen by every other transaction as if all ran one after
// another; the database rolls back one of two that conflict (40001), and it
// runs again. Reads need no more than one consistent snapshot.
constexpr const char* BEGIN_WRITE = "BEGIN ISOLATION LEVEL SERIALIZABLE";
constexpr const char* BEGIN_READ = "BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY";
// Migrations wait for one another on the lock row and then see what the one
// before them committed.
constexpr const char* BEGIN_MIGRATION = "BEGIN ISOLATION LEVEL READ COMMITTED";
constexpr int LOCK_VERSION = 0;

void rollBack(PgConnection& connection)
{
    if (connection.checkIsBroken()) {
        return;
    }
    try {
        connection.execute("ROLLBACK");
    } catch (const StoreError&) {
        // Nothing is open any more (a failed COMMIT has rolled back already).
    }
}

// A short pause that grows with the attempts and is spread at random, so
// that the transactions that conflicted do not meet again at once.
void pauseBeforeAttempt(int attempt)
{
    thread_local std::minstd_rand random(std::random_device{}());
    const int ceilingUs = std::min(200 << std::min(attempt, 8), 20000);
    std::uniform_int_distribution<int> spread(ceilingUs / 4, ceilingUs);
    std::this_thread::sleep_for(std::chrono::microseconds(spread(random)));
}

bool checkIsCreationRace(const PgError& error)
{
    // Two processes creating the bookkeeping table at once: one of them loses
    // on the catalog's key, on the table's type or on the table.
    return error.sqlState() == "23505" || error.sqlState() == "42710" || error.sqlState() == "42P07";
}

} // namespace

PgStore::PgStore(const std::string& connectionString, int connectionCount, WeekStart weekStart)
    : weekStart_(std::move(weekStart))
{
    const int count = std::max(1, connectionCount);
    for (int i = 0; i < count; ++i) {
        auto connection = std::make_unique<PgConnection>(connectionString);
        if (i == 0) {
            migrate(*connection);
        }
        pool_.add(std::move(connection));
    }
}

void PgStore::migrate(PgConnection& connection)
{
    for (int attempt = 1;; ++attempt) {
        try {
            connection.execute("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT "
                               "NOT NULL)");
            auto lockRow = connection.prepare(
                "INSERT INTO schema_migrations (version, name) VALUES ($1, $2) ON CONFLICT (version) DO NOTHING");
            lockRow.bind(1, std::int64_t{LOCK_VERSION}).bind(2, std::string_view("(the migrations' lock)"));
            lockRow.run();
            break;
        } catch (const PgError& error) {
            if (!checkIsCreationRace(error) || attempt == MAX_ATTEMPTS) {
                throw StoreError(std::string("migrations: ") + error.what());
            }
        }
    }
    for (const Migration& migration : postgresqlMigrations()) {
        for (int attempt = 1;; ++attempt) {
            try {
                connection.execute(BEGIN_MIGRATION);
                auto lock = connection.prepare("SELECT version FROM schema_migrations WHERE version = $1 FOR UPDATE");
                lock.bind(1, std::int64_t{LOCK_VERSION});
                lock.run();
                auto check = connection.prepare("SELECT COUNT(*) FROM schema_migrations WHERE version = $1");
                check.bind(1, std::int64_t{migration.version});
                check.step();
                if (check.int64(0) == 0) {
                    connection.execute(std::string(migration.sql));
                    auto record = connection.prepare("INSERT INTO schema_migrations (version, name) VALUES ($1, $2)");
                    record.bind(1, std::int64_t{migration.version}).bind(2, migration.name);
                    record.run();
                }
                connection.commit();
                break;
            } catch (const PgError& error) {
                rollBack(connection);
                if (!error.checkIsRetryable() || attempt == MAX_ATTEMPTS) {
                    throw StoreError("migration " + std::string(migration.name) + ": " + error.what());
                }
            }
            pauseBeforeAttempt(attempt);
        }
    }
}

void PgStore::run(const char* begin, const Work& work)
{
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) {
            pauseBeforeAttempt(attempt);
        }
        auto lease = pool_.lease();
        PgConnection& connection = lease.connection();
        if (connection.checkIsBroken()) {
            connection.reconnect();
        }
        bool isCommitSent = false;
        try {
            connection.execute(begin);
            PgSession session(connection, weekStart_ ? weekStart_() : ANY_WEEK);
            work(session);
            isCommitSent = true;
            connection.commit();
            return;
        } catch (const PgError& error) {
            rollBack(connection);
            // Runs again what surely did not commit: what the database rolled back
            // itself, and what a lost connection (a restarted database) cut short
            // before its COMMIT. A COMMIT without an answer may have committed.
            const bool isCut = connection.checkIsBroken() && !isCommitSent;
            if (!(error.checkIsRetryable() || isCut) || attempt == MAX_ATTEMPTS) {
                throw;
            }
        } catch (...) {
            rollBack(connection);
            throw;
        }
    }
}

void PgStore::read(const Work& work) { run(BEGIN_READ, work); }

void PgStore::write(const Work& work) { run(BEGIN_WRITE, work); }

bool PgStore::checkIsHealthy()
{
    try {
        // BEGIN and COMMIT are the round trip; a connection cut meanwhile is made again.
        read([](StoreSession&) {});
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

int PgStore::schemaVersion()
{
    auto lease = pool_.lease();
    auto st = lease.connection().prepare("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    st.step();
    return st.integer(0);
}

} // namespace server
