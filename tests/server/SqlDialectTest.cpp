#include <gtest/gtest.h>

#include "server/store/rows/SqlDialect.hpp"

namespace servertest {
namespace {

// The rows' parameters become PostgreSQL's, and nothing quoted changes with them.
TEST(SqlDialectTest, PostgreSqlNumbersTheParametersOutsideQuotes)
{
    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT a FROM t WHERE id = ?1", "SELECT a FROM t WHERE id = $1"},
        {"VALUES (?1, ?10, ?16) LIMIT ?2", "VALUES ($1, $10, $16) LIMIT $2"},
        {"json_insert(list, '$[#]', ?2)", "json_insert(list, '$[#]', $2)"},
        {"WHERE a = '?1' AND b = 'it''s ?2' AND c = ?3", "WHERE a = '?1' AND b = 'it''s ?2' AND c = $3"},
        {"SELECT \"odd?1\" FROM t WHERE x = ?1", "SELECT \"odd?1\" FROM t WHERE x = $1"},
        {"data ? 'key' AND n = ?1?2", "data ? 'key' AND n = $1$2"},
        {"trailing ?", "trailing ?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server::SqlDialect<server::PgConnection>::text(c.sql), c.expected) << c.sql;
        EXPECT_EQ(server::SqlDialect<server::SqliteConnection>::text(c.sql), c.sql);
    }
}

} // namespace
} // namespace servertest
