#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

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
    SqliteStore(const std::filesystem::path& path, int connectionCount);

    void read(const Work& work) override;
    void write(const Work& work) override;
    bool checkIsHealthy() override;
    // The highest migration applied.
    int schemaVersion();

private:
    class Lease;
    void migrate(SqliteConnection& connection);

    std::vector<std::unique_ptr<SqliteConnection>> connections_;
    std::vector<SqliteConnection*> idle_;
    std::mutex poolMutex_;
    std::condition_variable poolReady_;
    // SQLite takes one writer at a time; queueing writers here is fairer and
    // quicker than letting them poll the file lock.
    std::mutex writeMutex_;
};

} // namespace server
