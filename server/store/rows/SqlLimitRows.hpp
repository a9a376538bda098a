/*
 * Declares the SQL side of the LimitRows interface, which records timed attempts per subject,
 * counts those since a given moment and deletes old ones, through one borrowed connection.
 */
#pragma once

#include "server/store/LimitRows.hpp"
#include "server/store/PgConnection.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/rows/SqlStatement.hpp"

namespace server {

// LimitRows on one connection of either store, inside the transaction its store opened.
template <SqlConnection Connection>
class SqlLimitRows : public LimitRows {
public:
    explicit SqlLimitRows(Connection& connection) : db_(connection) {}

    void insert(const std::string& subject, std::int64_t atMs) override;
    int count(const std::string& subject, std::int64_t sinceMs) override;
    void clear(const std::string& subject) override;
    void deleteBefore(std::string_view kind, std::int64_t beforeMs) override;

private:
    // A reference only: whoever owns the connection must keep it alive longer than this object.
    Connection& db_;
};

extern template class SqlLimitRows<SqliteConnection>;
extern template class SqlLimitRows<PgConnection>;

} // namespace server
