#include "server/store/PgLimitRows.hpp"

namespace server {

// The table keeps the name it was made with, when sign-in failures were the
// only attempts counted.

void PgLimitRows::insert(const std::string& subject, std::int64_t atMs)
{
    auto st = db_.prepare("INSERT INTO sign_in_failures (subject, at_ms) VALUES ($1, $2)");
    st.bind(1, subject).bind(2, atMs);
    st.run();
}

int PgLimitRows::count(const std::string& subject, std::int64_t sinceMs)
{
    auto st = db_.prepare("SELECT COUNT(*) FROM sign_in_failures WHERE subject = $1 AND at_ms >= $2");
    st.bind(1, subject).bind(2, sinceMs);
    st.step();
    return st.integer(0);
}

void PgLimitRows::clear(const std::string& subject)
{
    auto st = db_.prepare("DELETE FROM sign_in_failures WHERE subject = $1");
    st.bind(1, subject);
    st.run();
}

void PgLimitRows::deleteBefore(std::string_view kind, std::int64_t beforeMs)
{
    // A range of the subject index (bytewise: the column's collation is "C")
    // rather than LIKE, which would read "_" and "%" in the kind.
    auto st = db_.prepare("DELETE FROM sign_in_failures WHERE subject >= $1 AND subject < $2 AND at_ms < $3");
    st.bind(1, std::string(kind) + ":").bind(2, std::string(kind) + ";").bind(3, beforeMs);
    st.run();
}

} // namespace server
