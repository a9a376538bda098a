#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// What the rows ask of a statement of either store (SqliteStatement,
// PgStatement): parameters bound by number from 1, or in turn with add();
// rows read in turn; columns by number from 0.
template <typename Statement>
concept SqlStatement = requires(Statement& st, const Statement& row, int index, std::int64_t number,
                                std::string_view text, const std::optional<std::string>& maybeText)
{
    st.bind(index, number);
    st.bind(index, text);
    st.bind(index, maybeText);
    st.bindNull(index);
    st.add(number);
    {
        st.step()
        } -> std::same_as<bool>;
    st.run();
    {
        st.changes()
        } -> std::same_as<std::int64_t>;
    {
        row.int64(index)
        } -> std::same_as<std::int64_t>;
    {
        row.integer(index)
        } -> std::same_as<int>;
    {
        row.text(index)
        } -> std::same_as<std::string>;
    {
        row.optionalText(index)
        } -> std::same_as<std::optional<std::string>>;
};

// A connection of either store (SqliteConnection, PgConnection), which
// prepares SQL text into such a statement.
template <typename Connection>
concept SqlConnection = requires(Connection& db, const std::string& sql)
{
    {
        db.prepare(sql)
        } -> SqlStatement;
};

} // namespace server
