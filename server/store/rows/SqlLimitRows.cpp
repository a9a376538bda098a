#include "server/store/rows/SqlLimitRows.hpp"

#include "server/store/rows/SqlDialect.hpp"

namespace server {

// The table keeps the name it was made with, when sign-in failures were the
// only attempts counted.

template <SqlConnection Connection>
void SqlLimitRows<Connection>::insert(const std::string& subject, std::int64_t atMs)
{
    auto st = prepare(db_, "INSERT INTO sign_in_failures (subject, at_ms) VALUES (?1, ?2)");
    st.bind(1, subject).bind(2, atMs);
    st.run();
}

template <SqlConnection Connection>
int SqlLimitRows<Connection>::count(const std::string& subject, std::int64_t sinceMs)
{
    auto st = prepare(db_, "SELECT COUNT(*) FROM sign_in_failures WHERE subject = ?1 AND at_ms >= ?2");
    st.bind(1, subject).bind(2, sinceMs);
    st.step();
    return st.integer(0);
}

template <SqlConnection Connection>
void SqlLimitRows<Connection>::clear(const std::string& subject)
{
    auto st = prepare(db_, "DELETE FROM sign_in_failures WHERE subject = ?1");
    st.bind(1, subject);
    st.run();
}

template <SqlConnection Connection>
void SqlLimitRows<Connection>::deleteBefore(std::string_view kind, std::int64_t beforeMs)
{
    // A range of the subject index (bytewise: SQLite's own order, and the column's collation "C" on PostgreSQL)
    // rather than LIKE, which would read "_" and "%" in the kind.
    auto st = prepare(db_, "DELETE FROM sign_in_failures WHERE subject >= ?1 AND subject < ?2 AND at_ms < ?3");
    st.bind(1, std::string(kind) + ":").bind(2, std::string(kind) + ";").bind(3, beforeMs);
    st.run();
}

template class SqlLimitRows<SqliteConnection>;
template class SqlLimitRows<PgConnection>;

} // namespace server
