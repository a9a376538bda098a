#pragma once

#include <string>

#include "server/store/StoreError.hpp"

struct pg_conn;
struct pg_result;

namespace server {

// A failure PostgreSQL reported, with its SQLSTATE ("40001"; empty when the
// connection itself failed and the server said nothing).
class PgError : public StoreError {
public:
    PgError(const std::string& what, std::string sqlState) : StoreError(what), sqlState_(std::move(sqlState)) {}

    // The failure of result (null: of the connection), the primary message
    // only, since the detail may quote the row's values.
    static PgError of(const pg_result* result, pg_conn* conn, const std::string& context = "");

    const std::string& sqlState() const { return sqlState_; }
    // The server rolled the transaction back so that it may run again:
    // a serialization failure or a deadlock.
    bool checkIsRetryable() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }

private:
    std::string sqlState_;
};

} // namespace server
