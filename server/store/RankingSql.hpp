#pragma once

#include <cstdint>
#include <string>

#include "rules/SkeletonRecord.hpp"
#include "server/store/RankingRows.hpp"
#include "server/store/SkeletonRow.hpp"

// The ranking queries, numbered "?1" as the rows write them. Each query walks
// one index in its order, or counts ranges of it.
namespace server::rankingsql {

// The columns a ranking row is built from: nothing beyond the public fields.
inline const std::string PUBLIC_COLUMNS =
    "id, name, name_language, level, skin_head, skin_body, skin_weapon, skin_shield, title_type, title_key, "
    "kill_count, death_count, this_week_kill_count, kill_week_start";

// The value column and the tie column after it, per ranking.
struct Order {
    const char* value;
    const char* tie;
};

inline Order orderOf(RankingRows::Kind kind)
{
    switch (kind) {
    case RankingRows::Kind::WEEKLY_KILL:
        return {"this_week_kill_count", "level"};
    case RankingRows::Kind::LEVEL:
        return {"level", "exp"};
    case RankingRows::Kind::KILL:
        return {"kill_count", "level"};
    case RankingRows::Kind::DEATH:
        return {"death_count", "level"};
    }
    return {"kill_count", "level"};
}

// Parameters: ?1 limit (?2 the current week, for the weekly ranking). The
// weekly list is its players with kills this week, then (current) zeros.
// "kill_week_start = ?n AND ", or nothing in ANY_WEEK.
inline std::string thisWeek(std::int64_t weekStartMs, int n)
{
    return weekStartMs == ANY_WEEK ? std::string() : "kill_week_start = ?" + std::to_string(n) + " AND ";
}

inline std::string top(RankingRows::Kind kind, std::int64_t weekStartMs)
{
    const Order order = orderOf(kind);
    if (kind == RankingRows::Kind::WEEKLY_KILL) {
        return "SELECT " + PUBLIC_COLUMNS + " FROM skeletons WHERE " + thisWeek(weekStartMs, 2) +
               "this_week_kill_count > 0 ORDER BY this_week_kill_count DESC, level DESC, id LIMIT ?1";
    }
    return "SELECT " + PUBLIC_COLUMNS + " FROM skeletons ORDER BY " + order.value + " DESC, " + order.tie +
           " DESC, id LIMIT ?1";
}

// The weekly ranking's zeros, by level and id. Parameters: ?1 limit, ?2 the current week.
inline std::string weeklyZeros(std::int64_t weekStartMs)
{
    return "SELECT " + PUBLIC_COLUMNS + " FROM skeletons WHERE NOT (" + thisWeek(weekStartMs, 2) +
           "this_week_kill_count > 0) ORDER BY level DESC, id LIMIT ?1";
}

// The skeleton's own value and tie value in a ranking (weekly kills as
// stored, with their week). Parameter: ?1 id.
inline const std::string STANDING = "SELECT level, exp, kill_count, death_count, this_week_kill_count, "
                                    "kill_week_start FROM skeletons WHERE id = ?1";

// Skeletons strictly ahead of one whose value, tie value and id are ?1, ?2,
// ?3 (?4 the current week for the weekly ranking with a value above 0).
inline std::string ahead(RankingRows::Kind kind, std::int64_t weekStartMs)
{
    const Order order = orderOf(kind);
    const std::string v = order.value;
    const std::string t = order.tie;
    const std::string week = kind == RankingRows::Kind::WEEKLY_KILL ? thisWeek(weekStartMs, 4) : "";
    return "SELECT (SELECT COUNT(*) FROM skeletons WHERE " + week + v + " > ?1) + " +
           "(SELECT COUNT(*) FROM skeletons WHERE " + week + v + " = ?1 AND " + t + " > ?2) + " +
           "(SELECT COUNT(*) FROM skeletons WHERE " + week + v + " = ?1 AND " + t + " = ?2 AND id < ?3)";
}

// Ahead of a skeleton with no kills this week, level ?1 and id ?2: every
// player with kills this week (?3), and the zeros before it by level and id.
inline std::string aheadOfWeeklyZero(std::int64_t weekStartMs)
{
    const std::string week = thisWeek(weekStartMs, 3);
    return "SELECT (SELECT COUNT(*) FROM skeletons WHERE " + week + "this_week_kill_count > 0) + " +
           "(SELECT COUNT(*) FROM skeletons WHERE level > ?1) + " +
           "(SELECT COUNT(*) FROM skeletons WHERE level = ?1 AND id < ?2) - " +
           "(SELECT COUNT(*) FROM skeletons WHERE " + week +
           "this_week_kill_count > 0 AND (level > ?1 OR (level = ?1 AND id < ?2)))";
}

// A row of PUBLIC_COLUMNS; weekly kills of an earlier week read as 0.
template <typename Row>
rules::SkeletonRecord readPublic(const Row& row, std::int64_t weekStartMs)
{
    rules::SkeletonRecord r;
    int c = 0;
    r.id = row.int64(c++);
    r.name = row.text(c++);
    r.language = row.text(c++);
    r.level = row.integer(c++);
    r.skin.head = row.integer(c++);
    r.skin.body = row.integer(c++);
    r.skin.weapon = row.integer(c++);
    r.skin.shield = row.integer(c++);
    r.titleType = row.optionalText(c++);
    r.titleKey = row.integer(c++);
    r.killCount = row.int64(c++);
    r.deathCount = row.int64(c++);
    r.thisWeekKillCount = row.int64(c++);
    if (row.int64(c++) != weekStartMs && weekStartMs != ANY_WEEK) {
        r.thisWeekKillCount = 0;
    }
    return r;
}

} // namespace server::rankingsql
