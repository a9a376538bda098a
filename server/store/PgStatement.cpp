/*
 * Runs one prepared statement through libpq: values are collected as text, sent together at the
 * first step() or run(), and the result is kept until destruction. Bind before that first call,
 * since later bindings are not sent. Column readers use the current row, so they need a step()
 * that returned true.
 */
#include "server/store/PgStatement.hpp"

#include <charconv>

#include <libpq-fe.h>

#include "server/store/PgError.hpp"

namespace server {

PgStatement::PgStatement(pg_conn* conn, std::string name) : conn_(conn), name_(std::move(name)) {}

// PQclear accepts null, so a statement that never ran is destroyed the same way.
PgStatement::~PgStatement() { PQclear(result_); }

PgStatement& PgStatement::bind(int index, std::int64_t value) { return bind(index, std::to_string(value)); }

PgStatement& PgStatement::bind(int index, std::string_view value)
{
    // Grows to the highest index bound; binding 3 first leaves 1 and 2 empty, and they go out as
    // NULL unless bound later. An index below 1 is not allowed.
    if (static_cast<std::size_t>(index) > values_.size()) {
        values_.resize(static_cast<std::size_t>(index));
    }
    values_[static_cast<std::size_t>(index) - 1] = std::string(value);
    return *this;
}

PgStatement& PgStatement::bind(int index, const std::optional<std::string>& value)
{
    return value ? bind(index, std::string_view(*value)) : bindNull(index);
}

PgStatement& PgStatement::bindNull(int index)
{
    if (static_cast<std::size_t>(index) > values_.size()) {
        values_.resize(static_cast<std::size_t>(index));
    }
    values_[static_cast<std::size_t>(index) - 1].reset();
    return *this;
}

void PgStatement::execute()
{
    std::vector<const char*> values;
    values.reserve(values_.size());
    for (const auto& value : values_) {
        // Borrows the text held in values_, which stays unchanged until the call returns; a null
        // pointer is sent as SQL NULL.
        values.push_back(value ? value->c_str() : nullptr);
    }
    // Stored before the status check, so the destructor frees a failed result too.
    result_ = PQexecPrepared(conn_, name_.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result_);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw PgError::of(result_, conn_);
    }
}

bool PgStatement::step()
{
    if (result_ == nullptr) {
        execute();
    }
    // row_ starts at -1, so the first call lands on row 0; with two rows the calls give true,
    // true, false.
    ++row_;
    return row_ < PQntuples(result_);
}

void PgStatement::run()
{
    if (result_ == nullptr) {
        execute();
    }
}

std::int64_t PgStatement::changes() const
{
    // PQcmdTuples gives an empty string for commands without a row count, which leaves count at 0.
    const char* text = result_ != nullptr ? PQcmdTuples(result_) : "";
    std::int64_t count = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), count);
    return count;
}

std::int64_t PgStatement::int64(int column) const
{
    const char* text = PQgetvalue(result_, row_, column);
    std::int64_t value = 0;
    // A NULL column has empty text and so reads as 0; use optionalText where the difference
    // matters.
    std::from_chars(text, text + PQgetlength(result_, row_, column), value);
    return value;
}

std::string PgStatement::text(int column) const
{
    return std::string(PQgetvalue(result_, row_, column), static_cast<std::size_t>(PQgetlength(result_, row_, column)));
}

std::optional<std::string> PgStatement::optionalText(int column) const
{
    if (PQgetisnull(result_, row_, column) != 0) {
        return std::nullopt;
    }
    return text(column);
}

} // namespace server
