#include "server/store/SqliteConnection.hpp"

#include <chrono>
#include <mutex>
#include <thread>

#include <sqlite3.h>

#include "server/store/StoreError.hpp"

namespace server {

namespace {

constexpr int BUSY_TIMEOUT_MS = 10000;
constexpr int WAL_PAUSE_MS = 5;

void configureOnce()
{
    // sqlite3_config is accepted only before the library is initialised, so this has to run ahead
    // of the first open in the process.
    static std::once_flag once;
    // Memory statistics take a lock that every connection's allocations share.
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

} // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& path)
{
    configureOnce();
    // NOMUTEX leaves out SQLite's own lock on the handle, which is why two threads must not use
    // one connection at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle that carries the message and must be closed;
        // it is null only when memory ran out.
        const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + path.string() + ": " + reason);
    }
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    sqlite3_extended_result_codes(db_, 1);
    // Another process that opens a new file at the same moment holds it whole
    // while it switches it to WAL, and SQLite answers that "locked" at once
    // rather than after the busy timeout: the wait is ours.
    for (int waitedMs = 0;; waitedMs += WAL_PAUSE_MS) {
        const int code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            break;
        }
        // Extended codes keep the primary code in the low byte: SQLITE_BUSY_RECOVERY is 261, and
        // 261 & 0xff is 5, SQLITE_BUSY. Other errors end the wait at once. waitedMs adds up only
        // the pauses, so 10000 ms is reached after 2000 of them.
        if ((code & 0xff) != SQLITE_BUSY || waitedMs >= BUSY_TIMEOUT_MS) {
            const std::string reason = sqlite3_errmsg(db_);
            // The destructor does not run for a constructor that throws, so the handle is closed
            // here.
            sqlite3_close(db_);
            db_ = nullptr;
            throw StoreError("cannot open " + path.string() + ": " + reason);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(WAL_PAUSE_MS));
    }
    execute("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

SqliteConnection::~SqliteConnection()
{
    // Statements go first, because sqlite3_close refuses to close a handle that still has
    // unfinalized ones.
    for (auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

void SqliteConnection::execute(const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw StoreError(reason);
    }
}

// Equal SQL text gives the same underlying statement, so two SqliteStatements of one text must not
// be in use at the same time. The cache never evicts: text that varies from call to call would
// make it grow.
SqliteStatement SqliteConnection::prepare(const std::string& sql)
{
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
            throw StoreError(std::string("prepare: ") + sqlite3_errmsg(db_));
        }
        it = statements_.emplace(sql, statement).first;
    }
    return SqliteStatement(db_, it->second);
}

} // namespace server
