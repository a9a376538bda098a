#pragma once

#include "server/store/LimitRows.hpp"
#include "server/store/PgConnection.hpp"

namespace server {

// LimitRows on one PostgreSQL connection, inside the transaction PgStore opened.
class PgLimitRows : public LimitRows {
public:
    explicit PgLimitRows(PgConnection& connection) : db_(connection) {}

    void insert(const std::string& subject, std::int64_t atMs) override;
    int count(const std::string& subject, std::int64_t sinceMs) override;
    void clear(const std::string& subject) override;
    void deleteBefore(std::string_view kind, std::int64_t beforeMs) override;

private:
    PgConnection& db_;
};

} // namespace server
