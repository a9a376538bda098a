#pragma once

#include <string_view>
#include <vector>

namespace server {

// One numbered schema change, applied once, in order of version.
struct Migration {
    int version = 0;
    std::string_view name; // the file's name, e.g. "0001_initial.sql"
    std::string_view sql;
};

// The SQLite migrations, compiled in from store/migrations/sqlite/.
const std::vector<Migration>& sqliteMigrations();
// The PostgreSQL migrations, from store/migrations/postgresql/: the same
// versions, each the same change in that dialect.
const std::vector<Migration>& postgresqlMigrations();

} // namespace server
