#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "server/store/ConnectionPool.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/Store.hpp"

namespace server {

// The embedded store: one SQLite file in WAL mode, a fixed pool of
// connections for the reads, one connection of its own for the writes, and
// the numbered migrations applied when it opens.
//
// Writes are committed in groups: the writes that queue while one commit
// runs go into the next transaction together, each in a savepoint of its
// own, so that a write that fails is undone alone and the others commit.
// None returns before the commit that holds it, so an answered write is as
// durable as a transaction of its own would be: with synchronous=NORMAL in
// WAL mode it survives the process being killed; a power cut may lose the
// last commits but never leaves the file inconsistent. The WAL is copied back
// into the database (checkpointed) by a thread of the store's own, off the
// path of any request.
class SqliteStore : public Store {
public:
    // Creates the folder and the file when needed and brings the schema up to
    // date. Throws StoreError when it cannot.
    SqliteStore(const std::filesystem::path& path, int connectionCount, WeekStart weekStart = {});
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void read(const Work& work) override;
    void write(const Work& work) override;
    bool checkIsHealthy() override;
    // The highest migration applied.
    int schemaVersion();

private:
    struct Job {
        const Work* work = nullptr;
        std::exception_ptr error;
        bool isDone = false;
        bool isLeading = false;
        std::condition_variable turn;
    };

    void migrate(SqliteConnection& connection);
    void commitGroup_(const std::deque<std::shared_ptr<Job>>& group);
    void checkpointLoop_(const std::filesystem::path& path);
    static int onWalCommit_(void* self, struct sqlite3* db, const char* name, int pages);

    ConnectionPool<SqliteConnection> pool_;
    WeekStart weekStart_;
    std::unique_ptr<SqliteConnection> writer_;

    // The writes waiting for the next group; the thread whose write is at the
    // front when no group runs commits the next one.
    std::mutex queueMutex_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool isCommitting_ = false;

    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool isCheckpointDue_ = false;
    bool isClosing_ = false;
    std::thread checkpointer_;
};

} // namespace server
