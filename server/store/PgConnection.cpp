/*
 * Wraps one libpq connection: it connects, runs plain SQL, commits, and hands out statements that
 * are prepared once and then reused by their SQL text. Failed commands surface as PgError, failed
 * connection attempts as StoreError. After a connection is lost, reconnect has to succeed before
 * further use, and statements are then prepared afresh on demand.
 */
#include "server/store/PgConnection.hpp"

#include <string_view>

#include <libpq-fe.h>

#include "server/store/PgError.hpp"

namespace server {

PgConnection::PgConnection(const std::string& connectionString)
{
    // In order, a later value overriding an earlier one: defaults the string
    // may change, the string, then what the code relies on.
    const char* keywords[] = {"application_name", "connect_timeout", "dbname", "client_encoding", nullptr};
    const char* values[] = {"marrowick-server", "10", connectionString.c_str(), "UTF8", nullptr};
    // The final 1 lets libpq expand dbname as a whole connection string; a connect_timeout in it
    // replaces the 10, but a client_encoding in it gives way to UTF8.
    conn_ = PQconnectdbParams(keywords, values, 1);
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The reason is copied before PQfinish frees the connection. Closing happens here because
        // the destructor does not run when a constructor throws.
        const std::string reason = PgError::of(nullptr, conn_).what();
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreError("cannot connect to the database: " + reason);
    }
}

PgConnection::~PgConnection() { PQfinish(conn_); }

void PgConnection::execute(const std::string& sql)
{
    PGresult* result = PQexec(conn_, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The error copies its texts out of result, so it is built before PQclear; clearing before
        // the throw keeps the result from leaking.
        PgError error = PgError::of(result, conn_);
        PQclear(result);
        throw error;
    }
    PQclear(result);
}

void PgConnection::commit()
{
    PGresult* result = PQexec(conn_, "COMMIT");
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
        PgError error = PgError::of(result, conn_);
        PQclear(result);
        throw error;
    }
    // A transaction that failed earlier ends in a rollback that is answered as a success.
    const bool isCommitted = std::string_view(PQcmdStatus(result)) == "COMMIT";
    PQclear(result);
    if (!isCommitted) {
        throw PgError("the transaction had failed and was rolled back", "25P02");
    }
}

PgStatement PgConnection::prepare(const std::string& sql)
{
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        // The counter never goes back, not even after a failed prepare or a reconnect: once m1 and
        // m2 are used, the next name is m3.
        std::string name = "m" + std::to_string(++nextStatement_);
        PGresult* result = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            PgError error = PgError::of(result, conn_, "prepare: ");
            PQclear(result);
            throw error;
        }
        PQclear(result);
        it = statements_.emplace(sql, std::move(name)).first;
    }
    return PgStatement(conn_, it->second);
}

bool PgConnection::checkIsBroken() const { return PQstatus(conn_) != CONNECTION_OK; }

void PgConnection::reconnect()
{
    // Cleared before the attempt, so that no old name is looked up in a session that does not know
    // it.
    statements_.clear();
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) {
        throw StoreError(std::string("cannot connect to the database again: ") + PgError::of(nullptr, conn_).what());
    }
}

} // namespace server
