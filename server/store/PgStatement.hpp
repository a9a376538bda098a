#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace server {

// A statement prepared on the server, run once with the values bound to it;
// its rows are read in turn as with SqliteStatement. Values are only ever
// bound, never spliced into SQL text.
class PgStatement {
public:
    PgStatement(pg_conn* conn, std::string name);
    ~PgStatement();
    PgStatement(const PgStatement&) = delete;
    PgStatement& operator=(const PgStatement&) = delete;

    // Parameters count from 1, as $1 in SQL.
    PgStatement& bind(int index, std::int64_t value);
    PgStatement& bind(int index, std::string_view value);
    PgStatement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    PgStatement& bind(int index, const std::optional<std::string>& value);
    PgStatement& bindNull(int index);
    // Binds the next parameter: the first call binds 1, the next 2, and so on.
    template <typename Value>
    PgStatement& add(const Value& value)
    {
        return bind(next_++, value);
    }

    // Runs the statement at the first call; then true while a row is
    // available, false when done. Throws PgError on failure.
    bool step();
    // Runs a statement whose rows are not read.
    void run();
    // Rows the INSERT, UPDATE or DELETE changed.
    std::int64_t changes() const;
    // Columns count from 0.
    std::int64_t int64(int column) const;
    int integer(int column) const { return static_cast<int>(int64(column)); }
    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;

private:
    void execute();

    pg_conn* conn_;
    std::string name_;
    std::vector<std::optional<std::string>> values_;
    pg_result* result_ = nullptr;
    int row_ = -1;
    int next_ = 1;
};

} // namespace server
