#pragma once

#include <string>
#include <string_view>

#include "server/store/PgConnection.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/rows/SqlStatement.hpp"

namespace server {

// What the SQL of the rows says differently on each store. The rows write a
// statement once, numbering its parameters "?1", "?2" as SQLite reads them,
// and take from here the few expressions the two databases spell apart. Each
// expression is SQL text of our own around the names and parameters given.
template <typename Connection>
struct SqlDialect;

template <>
struct SqlDialect<SqliteConnection> {
    static const std::string& text(const std::string& sql) { return sql; }
    // The larger of two integers.
    static std::string greatest(std::string_view a, std::string_view b);
    // A JSON list of texts kept as text, with one more text at its end.
    static std::string appended(std::string_view list, std::string_view item);
    // A JSON object kept as text, with its integer field key set to value.
    static std::string withField(std::string_view object, std::string_view key, std::string_view value);
    // The integer field key of a JSON object kept as text equals value; an
    // absent or null field reads as 0.
    static std::string fieldIs(std::string_view object, std::string_view key, std::string_view value);
};

template <>
struct SqlDialect<PgConnection> {
    // The text with its parameters numbered "$1", "$2" (a "?" in a quoted
    // literal or name stays as it is).
    static std::string text(std::string_view sql);
    static std::string greatest(std::string_view a, std::string_view b);
    static std::string appended(std::string_view list, std::string_view item);
    static std::string withField(std::string_view object, std::string_view key, std::string_view value);
    static std::string fieldIs(std::string_view object, std::string_view key, std::string_view value);
};

// Prepares a statement written as the rows write it on the connection's store.
template <SqlConnection Connection>
auto prepare(Connection& db, const std::string& sql)
{
    return db.prepare(SqlDialect<Connection>::text(sql));
}

} // namespace server
