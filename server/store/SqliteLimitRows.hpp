#pragma once

#include "server/store/LimitRows.hpp"
#include "server/store/SqliteConnection.hpp"

namespace server {

// LimitRows on one SQLite connection, inside the transaction SqliteStore opened.
class SqliteLimitRows : public LimitRows {
public:
    explicit SqliteLimitRows(SqliteConnection& connection) : db_(connection) {}

    void insert(const std::string& subject, std::int64_t atMs) override;
    int count(const std::string& subject, std::int64_t sinceMs) override;
    void clear(const std::string& subject) override;
    void deleteBefore(std::string_view kind, std::int64_t beforeMs) override;

private:
    SqliteConnection& db_;
};

} // namespace server
