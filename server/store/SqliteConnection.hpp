#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "server/store/SqliteStatement.hpp"

namespace server {

// One open SQLite database handle (WAL, foreign keys, busy timeout) with a
// cache of its prepared statements. Used by one thread at a time.
class SqliteConnection {
public:
    // Throws StoreError when the file cannot be opened.
    explicit SqliteConnection(const std::filesystem::path& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs SQL text of our own (never built from input), possibly several statements.
    void execute(const std::string& sql);
    SqliteStatement prepare(const std::string& sql);
    // For the store's own use of the C interface (checkpoints, the WAL hook).
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace server
