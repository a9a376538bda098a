#include "server/store/SqliteLimitRows.hpp"

namespace server {

// The table keeps the name it was made with, when sign-in failures were the
// only attempts counted.

void SqliteLimitRows::insert(const std::string& subject, std::int64_t atMs)
{
    auto st = db_.prepare("INSERT INTO sign_in_failures (subject, at_ms) VALUES (?, ?)");
    st.bind(1, subject).bind(2, atMs);
    st.run();
}

int SqliteLimitRows::count(const std::string& subject, std::int64_t sinceMs)
{
    auto st = db_.prepare("SELECT COUNT(*) FROM sign_in_failures WHERE subject = ? AND at_ms >= ?");
    st.bind(1, subject).bind(2, sinceMs);
    st.step();
    return st.integer(0);
}

void SqliteLimitRows::clear(const std::string& subject)
{
    auto st = db_.prepare("DELETE FROM sign_in_failures WHERE subject = ?");
    st.bind(1, subject);
    st.run();
}

void SqliteLimitRows::deleteBefore(std::string_view kind, std::int64_t beforeMs)
{
    // A range of the subject index rather than LIKE, which would read "_" and "%" in the kind.
    auto st = db_.prepare("DELETE FROM sign_in_failures WHERE subject >= ? AND subject < ? AND at_ms < ?");
    st.bind(1, std::string(kind) + ":").bind(2, std::string(kind) + ";").bind(3, beforeMs);
    st.run();
}

} // namespace server
