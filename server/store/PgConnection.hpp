#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "server/store/PgStatement.hpp"

namespace server {

// One libpq connection with its statements prepared on the server, named by
// their SQL text. Used by one thread at a time.
class PgConnection {
public:
    // Throws StoreError when the database cannot be reached; the reason never
    // repeats the connection string (it may hold a password).
    explicit PgConnection(const std::string& connectionString);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs SQL text of our own (never built from input), possibly several statements.
    void execute(const std::string& sql);
    // Commits the open transaction; throws PgError when the database rolled
    // it back instead (it had failed before, or it conflicted).
    void commit();
    PgStatement prepare(const std::string& sql);
    // The connection was lost (the server restarted, a proxy cut it).
    bool checkIsBroken() const;
    // Connects again; the prepared statements are gone with the old session.
    void reconnect();

private:
    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> statements_; // SQL text to its name on the server
    std::uint64_t nextStatement_ = 0;
};

} // namespace server
