#pragma once

#include <filesystem>
#include <mutex>

#include "server/store/ConnectionPool.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/Store.hpp"

namespace server {

// The embedded store: one SQLite file in WAL mode, a fixed pool of
// connections shared by the worker threads, and the numbered migrations
// applied when it opens.
class SqliteStore : public Store {
public:
    // Creates the folder and the file when needed and brings the schema up to
    // date. Throws StoreError when it cannot.
    SqliteStore(const std::filesystem::path& path, int connectionCount, WeekStart weekStart = {});

    void read(const Work& work) override;
    void write(const Work& work) override;
    bool checkIsHealthy() override;
    // The highest migration applied.
    int schemaVersion();

private:
    void migrate(SqliteConnection& connection);

    ConnectionPool<SqliteConnection> pool_;
    WeekStart weekStart_;
    // SQLite takes one writer at a time; queueing writers here is fairer and
    // quicker than letting them poll the file lock.
    std::mutex writeMutex_;
};

} // namespace server
