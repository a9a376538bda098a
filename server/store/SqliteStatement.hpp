#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A prepared statement borrowed from its connection's cache for one use; it
// is reset and its bindings cleared when this goes out of scope. Values are
// only ever bound, never spliced into SQL text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQL.
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, std::string_view value);
    SqliteStatement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    SqliteStatement& bind(int index, const std::optional<std::string>& value);
    SqliteStatement& bindNull(int index);
    // Binds the next parameter: the first call binds 1, the next 2, and so on.
    template <typename Value>
    SqliteStatement& add(const Value& value)
    {
        return bind(next_++, value);
    }

    // True while a row is available; false when done. Throws StoreError on failure.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Rows the INSERT, UPDATE or DELETE changed, once run.
    std::int64_t changes() const;
    // Columns count from 0.
    std::int64_t int64(int column) const;
    int integer(int column) const { return static_cast<int>(int64(column)); }
    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;
    // The result code of the last failed step, e.g. a constraint violation.
    int lastErrorCode() const { return lastError_; }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_;
    int lastError_ = 0;
    int next_ = 1;
};

} // namespace server
