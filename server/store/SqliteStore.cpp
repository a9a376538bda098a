#include "server/store/SqliteStore.hpp"

#include <algorithm>
#include <chrono>

#include <sqlite3.h>

#include "server/store/Migration.hpp"
#include "server/store/SqliteSession.hpp"
#include "server/store/StoreError.hpp"

namespace server {

namespace {

// The writes queued behind one commit that go into the next together.
constexpr std::size_t MAX_GROUP = 256;
// WAL pages after which the checkpointer is woken (SQLite's own default for
// checkpointing inline), and after which the writer checkpoints itself. Under
// steady writes the checkpointer never copies the last frames before the next
// commit adds more, so the WAL never starts over and grows without end; the
// writer, between two commits, copies the few frames left and the next write
// starts it over. A checkpoint already running makes the writer's return at once.
constexpr int CHECKPOINT_PAGES = 1000;
constexpr int WRITER_CHECKPOINT_PAGES = 8000;
constexpr auto CHECKPOINT_PERIOD = std::chrono::seconds(1);
// The WAL file is cut back to this after it restarts.
constexpr const char* WAL_SIZE_LIMIT = "PRAGMA journal_size_limit=67108864";
// The writer's page cache (in KiB) is never emptied by another connection's
// commit, so it can hold the pages the writes keep coming back to.
constexpr const char* WRITER_CACHE = "PRAGMA cache_size=-65536";

void runTransaction(SqliteConnection& connection, const char* begin, const Store::Work& work, std::int64_t weekStartMs)
{
    connection.prepare(begin).run();
    try {
        SqliteSession session(connection, weekStartMs);
        work(session);
        connection.prepare("COMMIT").run();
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
    writer_ = std::make_unique<SqliteConnection>(path);
    writer_->execute(WAL_SIZE_LIMIT);
    writer_->execute(WRITER_CACHE);
    // Replaces SQLite's own checkpoint at commit, which stalls the write that triggers it.
    sqlite3_wal_hook(writer_->handle(), &SqliteStore::onWalCommit_, this);
    checkpointer_ = std::thread([this, path] { checkpointLoop_(path); });
}

SqliteStore::~SqliteStore()
{
    {
        std::lock_guard lock(checkpointMutex_);
        isClosing_ = true;
    }
    checkpointWanted_.notify_one();
    if (checkpointer_.joinable()) {
        checkpointer_.join();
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
    // Shared, so that the leader can wake it after letting go of the queue.
    const auto job = std::make_shared<Job>();
    job->work = &work;
    std::unique_lock lock(queueMutex_);
    queue_.push_back(job);
    if (!isCommitting_) {
        isCommitting_ = true;
        job->isLeading = true;
    }
    job->turn.wait(lock, [&] { return job->isDone || job->isLeading; });
    if (!job->isDone) {
        std::deque<std::shared_ptr<Job>> group;
        while (!queue_.empty() && group.size() < MAX_GROUP) {
            group.push_back(std::move(queue_.front()));
            queue_.pop_front();
        }
        lock.unlock();
        commitGroup_(group);
        lock.lock();
        for (const auto& done : group) {
            done->isDone = true;
        }
        // The next group is committed by the thread whose write waited longest.
        if (queue_.empty()) {
            isCommitting_ = false;
        } else {
            queue_.front()->isLeading = true;
            queue_.front()->turn.notify_one();
        }
        // Woken outside the lock, which the next group's writes need more.
        lock.unlock();
        for (const auto& done : group) {
            if (done != job) {
                done->turn.notify_one();
            }
        }
    }
    if (lock.owns_lock()) {
        lock.unlock();
    }
    if (job->error) {
        std::rethrow_exception(job->error);
    }
}

void SqliteStore::commitGroup_(const std::deque<std::shared_ptr<Job>>& group)
{
    SqliteConnection& db = *writer_;
    // The jobs of the transaction open now: they commit or fail together.
    std::size_t first = 0;
    const auto failOpen = [&](std::size_t end, const std::exception_ptr& error) {
        for (std::size_t i = first; i < end; ++i) {
            if (!group[i]->error) {
                group[i]->error = error;
            }
        }
    };
    const auto begin = [&](std::size_t at) {
        first = at;
        try {
            // IMMEDIATE takes the write lock at once, so that no transaction fails on upgrading a read lock.
            db.prepare("BEGIN IMMEDIATE").run();
            return true;
        } catch (...) {
            failOpen(group.size(), std::current_exception());
            return false;
        }
    };
    if (!begin(0)) {
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        Job& job = *group[i];
        bool isSaved = false;
        try {
            db.prepare("SAVEPOINT job").run();
            isSaved = true;
            SqliteSession session(db, weekStart_ ? weekStart_() : ANY_WEEK);
            (*job.work)(session);
            db.prepare("RELEASE job").run();
            continue;
        } catch (...) {
            job.error = std::current_exception();
        }
        bool isUndone = !isSaved && !sqlite3_get_autocommit(db.handle());
        if (isSaved && !sqlite3_get_autocommit(db.handle())) {
            try {
                db.prepare("ROLLBACK TO job").run();
                db.prepare("RELEASE job").run();
                isUndone = true;
            } catch (const StoreError&) {
                // Handled below as a transaction lost whole.
            }
        }
        if (!isUndone) {
            // SQLite rolled the whole transaction back (a full disk, an I/O
            // error): the writes before this one went with it.
            failOpen(i, std::make_exception_ptr(StoreError("the transaction was rolled back")));
            if (!sqlite3_get_autocommit(db.handle())) {
                try {
                    db.execute("ROLLBACK");
                } catch (const StoreError&) {
                    // Gone already.
                }
            }
            if (!begin(i + 1)) {
                return;
            }
        }
    }
    try {
        db.prepare("COMMIT").run();
    } catch (...) {
        failOpen(group.size(), std::current_exception());
        try {
            db.execute("ROLLBACK");
        } catch (const StoreError&) {
            // Gone already.
        }
    }
}

int SqliteStore::onWalCommit_(void* self, sqlite3* db, const char* name, int pages)
{
    auto& store = *static_cast<SqliteStore*>(self);
    if (pages >= WRITER_CHECKPOINT_PAGES) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pages >= CHECKPOINT_PAGES) {
        {
            std::lock_guard lock(store.checkpointMutex_);
            store.isCheckpointDue_ = true;
        }
        store.checkpointWanted_.notify_one();
    }
    return SQLITE_OK;
}

void SqliteStore::checkpointLoop_(const std::filesystem::path& path)
{
    std::unique_ptr<SqliteConnection> connection;
    try {
        connection = std::make_unique<SqliteConnection>(path);
        connection->execute(WAL_SIZE_LIMIT);
    } catch (const StoreError&) {
        // Without it the writer checkpoints itself past WRITER_CHECKPOINT_PAGES.
        return;
    }
    std::unique_lock lock(checkpointMutex_);
    while (!isClosing_) {
        checkpointWanted_.wait_for(lock, CHECKPOINT_PERIOD, [this] { return isCheckpointDue_ || isClosing_; });
        isCheckpointDue_ = false;
        lock.unlock();
        // PASSIVE copies what no reader still needs and never waits for a lock:
        // neither reads nor writes wait for it. What it leaves is copied next time.
        sqlite3_wal_checkpoint_v2(connection->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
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
