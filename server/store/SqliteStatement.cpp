#include "server/store/SqliteStatement.hpp"

#include <sqlite3.h>

#include "server/store/StoreError.hpp"

namespace server {

namespace {

void check(sqlite3* db, int code, const char* what)
{
    if (code != SQLITE_OK) {
        throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db));
    }
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

SqliteStatement::~SqliteStatement()
{
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    check(db_, sqlite3_bind_int64(statement_, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view value)
{
    check(db_, sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<std::string>& value)
{
    return value ? bind(index, std::string_view(*value)) : bindNull(index);
}

SqliteStatement& SqliteStatement::bindNull(int index)
{
    check(db_, sqlite3_bind_null(statement_, index), "bind");
    return *this;
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    lastError_ = sqlite3_extended_errcode(db_);
    throw StoreError(std::string("step: ") + sqlite3_errmsg(db_));
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

std::int64_t SqliteStatement::changes() const { return sqlite3_changes64(db_); }

std::int64_t SqliteStatement::int64(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return data != nullptr ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                           : std::string();
}

std::optional<std::string> SqliteStatement::optionalText(int column) const
{
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return text(column);
}

} // namespace server
