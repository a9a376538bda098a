/*
 * Builds the error from the best source at hand: the result's primary message and SQLSTATE, else
 * the connection's message, else a fixed text.
 */
#include "server/store/PgError.hpp"

#include <libpq-fe.h>

namespace server {

PgError PgError::of(const pg_result* result, pg_conn* conn, const std::string& context)
{
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = result != nullptr ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = primary != nullptr ? primary : (conn != nullptr ? PQerrorMessage(conn) : "out of memory");
    // Connection messages from libpq end in a newline, which is cut off here.
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return PgError(context + message, state != nullptr ? state : "");
}

} // namespace server
