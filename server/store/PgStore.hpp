#pragma once

#include <string>

#include "server/store/ConnectionPool.hpp"
#include "server/store/PgConnection.hpp"
#include "server/store/Store.hpp"

namespace server {

// The shared store for several server processes: a fixed pool of PostgreSQL
// connections, writes at SERIALIZABLE and reads on a snapshot, each run again
// when the database rolls it back for a conflict, and the numbered migrations
// applied when it opens, one process at a time.
class PgStore : public Store {
public:
    // Connects (a libpq connection string or URI) and brings the schema up
    // to date. Throws StoreError when it cannot.
    PgStore(const std::string& connectionString, int connectionCount, WeekStart weekStart = {});

    void read(const Work& work) override;
    void write(const Work& work) override;
    bool checkIsHealthy() override;
    // The highest migration applied.
    int schemaVersion();

    // Runs of one transaction at most before its conflict is reported as a failure.
    static constexpr int MAX_ATTEMPTS = 30;

private:
    void run(const char* begin, const Work& work);
    void migrate(PgConnection& connection);

    ConnectionPool<PgConnection> pool_;
    WeekStart weekStart_;
};

} // namespace server
