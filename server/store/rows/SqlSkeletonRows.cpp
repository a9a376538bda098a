/*
 * Creates, finds and updates skeleton rows and reads the skin items and members that belong to
 * them. Column lists, binding and reading come from the columns helpers, so the SQL text and the
 * code that reads by position must change together. Reads pass the session's week on to
 * columns::readSkeleton. A battle runs through startBattle and then saveBattle, joined by the
 * start time stored in the row.
 */
#include "server/store/rows/SqlSkeletonRows.hpp"

#include "server/store/RecordColumns.hpp"
#include "server/store/rows/SqlDialect.hpp"

namespace server {

template <SqlConnection Connection>
std::int64_t SqlSkeletonRows<Connection>::insert(const SkeletonRow& s)
{
    // Built once for each connection type, on the first call. The column list, its count and
    // bindSkeleton must agree, or values would land in the wrong columns or the statement would
    // fail.
    static const std::string sql = "INSERT INTO skeletons (" + columns::SKELETON_INSERT + ") VALUES (" +
                                   columns::parameters(1, columns::SKELETON_INSERT_COUNT) + ") RETURNING id";
    auto st = prepare(db_, sql);
    columns::bindSkeleton(st, s);
    st.step();
    return st.int64(0);
}

template <SqlConnection Connection>
std::optional<SkeletonRow> SqlSkeletonRows<Connection>::find(std::int64_t id)
{
    auto st = prepare(db_, "SELECT " + columns::SKELETON + " FROM skeletons WHERE id = ?1");
    st.bind(1, id);
    return st.step() ? std::optional(columns::readSkeleton(st, weekStartMs_)) : std::nullopt;
}

// A user may have several skeletons; the lowest id wins, which is also the first entry of
// findAllByUser.
template <SqlConnection Connection>
std::optional<SkeletonRow> SqlSkeletonRows<Connection>::findByUser(const std::string& veluneUserId)
{
    auto st =
        prepare(db_, "SELECT " + columns::SKELETON + " FROM skeletons WHERE velune_user_id = ?1 ORDER BY id LIMIT 1");
    st.bind(1, veluneUserId);
    return st.step() ? std::optional(columns::readSkeleton(st, weekStartMs_)) : std::nullopt;
}

// Links only a skeleton that has no user yet. One already linked is left as it is and gives false,
// even if it is linked to this same user.
template <SqlConnection Connection>
bool SqlSkeletonRows<Connection>::linkToUser(std::int64_t id, const std::string& veluneUserId, std::int64_t nowMs)
{
    auto st = prepare(
        db_, "UPDATE skeletons SET velune_user_id = ?1, updated_at = ?2 WHERE id = ?3 AND velune_user_id IS NULL");
    st.bind(1, veluneUserId).bind(2, nowMs).bind(3, id);
    st.run();
    return st.changes() == 1;
}

template <SqlConnection Connection>
std::vector<SkeletonRow> SqlSkeletonRows<Connection>::findAllByUser(const std::string& veluneUserId)
{
    auto st = prepare(db_, "SELECT " + columns::SKELETON + " FROM skeletons WHERE velune_user_id = ?1 ORDER BY id");
    st.bind(1, veluneUserId);
    std::vector<SkeletonRow> rows;
    while (st.step()) {
        rows.push_back(columns::readSkeleton(st, weekStartMs_));
    }
    return rows;
}

// Overwrites all three device values together, so the caller must pass the ones it wants to keep
// as well.
template <SqlConnection Connection>
void SqlSkeletonRows<Connection>::updateDevice(std::int64_t id, const std::optional<std::string>& pushKey,
                                               const std::string& osName, const std::string& language,
                                               std::int64_t nowMs)
{
    auto st =
        prepare(db_, "UPDATE skeletons SET push_key = ?1, os_name = ?2, language = ?3, updated_at = ?4 WHERE id = ?5");
    st.bind(1, pushKey).bind(2, osName).bind(3, language).bind(4, nowMs).bind(5, id);
    st.run();
}

// Stores the time that saveBattle must later present. Starting again replaces it, so a result that
// carries the earlier start no longer matches.
template <SqlConnection Connection>
void SqlSkeletonRows<Connection>::startBattle(std::int64_t id, std::int64_t nowMs)
{
    auto st = prepare(db_, "UPDATE skeletons SET battle_started_at = ?1 WHERE id = ?2");
    st.bind(1, nowMs).bind(2, id);
    st.run();
}

// Accepts one result per start. A battle started at 1000 and saved at 5000 matches and moves
// battle_started_at to 5000; the same save sent again still looks for 1000, finds no row and
// returns false.
template <SqlConnection Connection>
bool SqlSkeletonRows<Connection>::saveBattle(const rules::SkeletonRecord& r, std::int64_t startedAtMs,
                                             std::int64_t nowMs)
{
    auto st = prepare(db_, "UPDATE skeletons SET level = ?1, exp = ?2, level_point = ?3, gold = ?4, "
                           "total_gold_amount = ?5, kill_count = ?6, death_count = ?7, this_week_kill_count = ?8, "
                           "kill_week_start = COALESCE(?9, kill_week_start), battle_started_at = ?10, "
                           "updated_at = ?11 WHERE id = ?12 AND battle_started_at = ?13");
    using I = std::int64_t;
    // These are whole new totals, not differences, so the record must already contain the values
    // from before the battle.
    st.add(I{r.level}).add(r.exp).add(I{r.levelPoint}).add(r.gold).add(r.totalGoldAmount);
    st.add(r.killCount).add(r.deathCount).add(r.thisWeekKillCount);
    // Without a definite week there is nothing to store, so an empty value goes in and COALESCE
    // keeps the week already in the row.
    weekStartMs_ == ANY_WEEK ? st.add(std::optional<std::string>()) : st.add(weekStartMs_);
    // nowMs is added twice, for battle_started_at and for updated_at; the last two values are the
    // condition.
    st.add(nowMs).add(nowMs).add(r.id).add(startedAtMs);
    st.run();
    return st.changes() == 1;
}

// Sets both values outright, with no check of the old level, unlike
// SqlGrowthRows::raiseMemberLevel. A member of another skeleton is not touched, and the caller is
// not told.
template <SqlConnection Connection>
void SqlSkeletonRows<Connection>::updateMemberExp(std::int64_t skeletonId, std::int64_t memberId, std::int64_t exp,
                                                  int level)
{
    auto st = prepare(db_, "UPDATE members SET exp = ?1, level = ?2 WHERE id = ?3 AND skeleton_id = ?4");
    st.bind(1, exp).bind(2, std::int64_t{level}).bind(3, memberId).bind(4, skeletonId);
    st.run();
}

template <SqlConnection Connection>
void SqlSkeletonRows<Connection>::saveMacroCheck(std::int64_t id, std::int64_t touchendCount, std::int64_t atMs)
{
    auto st = prepare(db_, "UPDATE skeletons SET macro_check_touchend_count = ?1, macro_checked_at = ?2 WHERE id = ?3");
    st.bind(1, touchendCount).bind(2, atMs).bind(3, id);
    st.run();
}

// Numbers items as SqlGrowthRows::addSkinItem does, but has no conflict clause, so a duplicate
// makes the statement fail instead of being skipped.
template <SqlConnection Connection>
void SqlSkeletonRows<Connection>::insertSkinItem(std::int64_t skeletonId, const rules::SkinItemRecord& item)
{
    auto st = prepare(db_, "INSERT INTO skin_items (skeleton_id, type, item_key, level, seq) VALUES (?1, ?2, ?3, ?4, "
                           "(SELECT COALESCE(MAX(seq), 0) + 1 FROM skin_items WHERE skeleton_id = ?1))");
    st.bind(1, skeletonId).bind(2, item.type).bind(3, std::int64_t{item.key}).bind(4, std::int64_t{item.level});
    st.run();
}

// Returned in the order in which the items were added, which seq records; the key alone would not
// preserve it.
template <SqlConnection Connection>
std::vector<rules::SkinItemRecord> SqlSkeletonRows<Connection>::skinItems(std::int64_t skeletonId)
{
    auto st = prepare(db_, "SELECT type, item_key, level FROM skin_items WHERE skeleton_id = ?1 ORDER BY seq");
    st.bind(1, skeletonId);
    std::vector<rules::SkinItemRecord> items;
    while (st.step()) {
        items.push_back({st.text(0), st.integer(1), st.integer(2)});
    }
    return items;
}

// Sorted by id so that repeated reads give the same order, which SQL does not promise otherwise.
template <SqlConnection Connection>
std::vector<rules::MemberRecord> SqlSkeletonRows<Connection>::members(std::int64_t skeletonId)
{
    auto st = prepare(db_, "SELECT " + columns::MEMBER + " FROM members WHERE skeleton_id = ?1 ORDER BY id");
    st.bind(1, skeletonId);
    std::vector<rules::MemberRecord> members;
    while (st.step()) {
        members.push_back(columns::readMember(st));
    }
    return members;
}

// Both connection types are built here, where the member bodies are visible.
template class SqlSkeletonRows<SqliteConnection>;
template class SqlSkeletonRows<PgConnection>;

} // namespace server
