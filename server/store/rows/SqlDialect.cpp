#include "server/store/rows/SqlDialect.hpp"

#include <initializer_list>

namespace server {

namespace {

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (const std::string_view part : parts) {
        out += part;
    }
    return out;
}

} // namespace

std::string SqlDialect<SqliteConnection>::greatest(std::string_view a, std::string_view b)
{
    return joined({"MAX(", a, ", ", b, ")"});
}

std::string SqlDialect<SqliteConnection>::appended(std::string_view list, std::string_view item)
{
    return joined({"json_insert(", list, ", '$[#]', ", item, ")"});
}

// The path is built in SQL from the bound key, so that a key is only ever a value.
std::string SqlDialect<SqliteConnection>::withField(std::string_view object, std::string_view key,
                                                    std::string_view value)
{
    return joined({"json_set(", object, ", '$.' || ", key, ", ", value, ")"});
}

std::string SqlDialect<SqliteConnection>::fieldIs(std::string_view object, std::string_view key, std::string_view value)
{
    return joined({"COALESCE(json_extract(", object, ", '$.' || ", key, "), 0) = ", value});
}

std::string SqlDialect<PgConnection>::text(std::string_view sql)
{
    std::string out(sql);
    char quote = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (quote != 0) {
            // A doubled quote inside a literal closes and opens it again: the same.
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?' && i + 1 < out.size() && out[i + 1] >= '0' && out[i + 1] <= '9') {
            out[i] = '$';
        }
    }
    return out;
}

std::string SqlDialect<PgConnection>::greatest(std::string_view a, std::string_view b)
{
    return joined({"GREATEST(", a, ", ", b, ")"});
}

// The columns are text in both stores' schema; JSONB only for the change itself.
std::string SqlDialect<PgConnection>::appended(std::string_view list, std::string_view item)
{
    return joined({"CAST(CAST(", list, " AS JSONB) || jsonb_build_array(CAST(", item, " AS TEXT)) AS TEXT)"});
}

std::string SqlDialect<PgConnection>::withField(std::string_view object, std::string_view key, std::string_view value)
{
    return joined({"CAST(jsonb_set(CAST(", object, " AS JSONB), ARRAY[CAST(", key, " AS TEXT)], to_jsonb(CAST(", value,
                   " AS BIGINT))) AS TEXT)"});
}

// Compared as JSON values, so that a field that is not an integer compares unequal rather than failing a cast.
std::string SqlDialect<PgConnection>::fieldIs(std::string_view object, std::string_view key, std::string_view value)
{
    return joined({"COALESCE(NULLIF(CAST(", object, " AS JSONB) -> CAST(", key,
                   " AS TEXT), CAST('null' AS JSONB)), CAST('0' AS JSONB)) = to_jsonb(CAST(", value, " AS BIGINT))"});
}

} // namespace server
