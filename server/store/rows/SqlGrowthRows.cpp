/*
 * Spends a skeleton's gold, crystal, points and slots and raises its levels, all as SQL on the
 * skeletons, members and skin_items tables. The spending and raising methods put their condition
 * in the WHERE clause of the write itself and judge success by the rows changed, so no value is
 * read first and then acted on when stale. A false result therefore means that nothing was
 * changed, whether the row was missing or had moved on. removeMember and hireMember write to two
 * tables and rely on the surrounding transaction to keep both writes together.
 */
#include "server/store/rows/SqlGrowthRows.hpp"

#include "rules/SkillLevels.hpp"
#include "server/store/rows/SqlDialect.hpp"

namespace server {

namespace {

using I = std::int64_t;

// One fixed statement per status, so that no column name is ever built from a request.
const char* statusPointSql(GrowthRows::Status status)
{
    // The test for a point stands in the same statement as the decrement, so level_point cannot
    // drop below zero here: with 1 point left, the first call spends it and a second one matches
    // no row.
    switch (status) {
    case GrowthRows::Status::ATTACK:
        return "UPDATE skeletons SET level_point = level_point - 1, attack_level = attack_level + 1, updated_at = ?1 "
               "WHERE id = ?2 AND level_point >= 1";
    case GrowthRows::Status::DEFENCE:
        return "UPDATE skeletons SET level_point = level_point - 1, defence_level = defence_level + 1, updated_at = ?1 "
               "WHERE id = ?2 AND level_point >= 1";
    case GrowthRows::Status::HP:
        return "UPDATE skeletons SET level_point = level_point - 1, hp_level = hp_level + 1, updated_at = ?1 "
               "WHERE id = ?2 AND level_point >= 1";
    }
    return nullptr;
}

} // namespace

// Shared by both currencies. With a balance of 100, an amount of 30 leaves 70 and returns true,
// while 120 matches no row, changes nothing and returns false. An amount of 0 succeeds for any
// existing skeleton whose balance is not negative.
template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::debit(const char* sql, std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs)
{
    // Subtracting a negative amount would add to the balance, and the balance test would not stop
    // it.
    if (amount < 0) {
        return false;
    }
    auto st = prepare(db_, sql);
    // The amount goes in twice, as ?1 to subtract and as ?4 to compare, so a statement passed in
    // here must number its parameters amount, time, id, amount.
    st.add(amount).add(nowMs).add(skeletonId).add(amount);
    st.run();
    return st.changes() == 1;
}

template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::debitGold(std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs)
{
    return debit("UPDATE skeletons SET gold = gold - ?1, updated_at = ?2 WHERE id = ?3 AND gold >= ?4", skeletonId,
                 amount, nowMs);
}

template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::debitCrystal(std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs)
{
    return debit("UPDATE skeletons SET crystal = crystal - ?1, updated_at = ?2 WHERE id = ?3 AND crystal >= ?4",
                 skeletonId, amount, nowMs);
}

template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::spendStatusPoint(std::int64_t skeletonId, Status status, std::int64_t nowMs)
{
    auto st = prepare(db_, statusPointSql(status));
    st.add(nowMs).add(skeletonId);
    st.run();
    return st.changes() == 1;
}

// Raises by exactly one level and only from fromLevel, so a repeated call cannot raise twice: from
// level 4 the first call gives 5, and a second call that still says 4 matches no row and grants no
// points.
template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::raiseLevel(std::int64_t skeletonId, int fromLevel, int points, std::int64_t minExp,
                                           std::int64_t nowMs)
{
    // exp is lifted to minExp if it is lower and otherwise kept: with minExp 100, an exp of 90
    // becomes 100 and 130 stays. The function for the larger of two values goes through SqlDialect
    // because the two databases name it differently.
    auto st = prepare(db_, "UPDATE skeletons SET level = level + 1, level_point = level_point + ?1, exp = " +
                               SqlDialect<Connection>::greatest("exp", "?2") +
                               ", updated_at = ?3 WHERE id = ?4 AND level = ?5");
    st.add(I{points}).add(minExp).add(nowMs).add(skeletonId).add(I{fromLevel});
    st.run();
    return st.changes() == 1;
}

// Unconditional and without a result: an unknown id changes no row, and the caller is not told.
template <SqlConnection Connection>
void SqlGrowthRows<Connection>::rename(std::int64_t skeletonId, const std::string& name, std::int64_t nowMs)
{
    auto st = prepare(db_, "UPDATE skeletons SET name = ?1, updated_at = ?2 WHERE id = ?3");
    st.add(name).add(nowMs).add(skeletonId);
    st.run();
}

template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::raiseSkillLevel(std::int64_t skeletonId, std::string_view type, int key, int fromLevel,
                                                std::int64_t nowMs)
{
    const std::string field = rules::SkillLevels::fieldName(type, key);
    // A type and key that yield no field name are refused before any SQL is built.
    if (field.empty()) {
        return false;
    }
    // The field's name is bound like any value; an absent (or null) field reads as level 0, as the record reads it.
    using Dialect = SqlDialect<Connection>;
    auto st = prepare(db_, "UPDATE skeletons SET skill_levels = " + Dialect::withField("skill_levels", "?1", "?2") +
                               ", updated_at = ?3 WHERE id = ?4 AND " + Dialect::fieldIs("skill_levels", "?1", "?5"));
    // The new level is computed in 64 bits and written only while the field still holds fromLevel.
    // From level 2, ?2 is 3 and ?5 is 2; ?1 names the field in both the write and the test, yet is
    // added once.
    st.add(field).add(I{fromLevel} + 1).add(nowMs).add(skeletonId).add(I{fromLevel});
    st.run();
    return st.changes() == 1;
}

// seq numbers the items within one skeleton, starting at 1 because COALESCE turns the missing
// maximum of an empty set into 0. SqlSkeletonRows::skinItems sorts by it. The result is true only
// if a row was inserted; an item already owned keeps its level and seq.
template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::addSkinItem(std::int64_t skeletonId, const rules::SkinItemRecord& item)
{
    // The key decides: a second purchase of the same item inserts nothing and so returns no row.
    auto st = prepare(db_, "INSERT INTO skin_items (skeleton_id, type, item_key, level, seq) VALUES (?1, ?2, ?3, ?4, "
                           "(SELECT COALESCE(MAX(seq), 0) + 1 FROM skin_items WHERE skeleton_id = ?1)) "
                           "ON CONFLICT (skeleton_id, type, item_key) DO NOTHING RETURNING skeleton_id");
    st.add(skeletonId).add(item.type).add(I{item.key}).add(I{item.level});
    return st.step();
}

// The same guard as raiseLevel, on an item row. An item that is not owned matches nothing and
// gives false.
template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::raiseSkinItemLevel(std::int64_t skeletonId, const std::string& type, int key,
                                                   int fromLevel)
{
    auto st = prepare(db_, "UPDATE skin_items SET level = level + 1 "
                           "WHERE skeleton_id = ?1 AND type = ?2 AND item_key = ?3 AND level = ?4");
    st.add(skeletonId).add(type).add(I{key}).add(I{fromLevel});
    st.run();
    return st.changes() == 1;
}

template <SqlConnection Connection>
void SqlGrowthRows<Connection>::saveSkin(std::int64_t skeletonId, const rules::SkinSelection& skin, std::int64_t nowMs)
{
    auto st = prepare(db_, "UPDATE skeletons SET skin_head = ?1, skin_body = ?2, skin_weapon = ?3, skin_shield = ?4, "
                           "updated_at = ?5 WHERE id = ?6");
    st.add(I{skin.head}).add(I{skin.body}).add(I{skin.weapon}).add(I{skin.shield}).add(nowMs).add(skeletonId);
    st.run();
}

// The skeleton's id is part of the condition, so a member of another skeleton is never raised,
// even if its id is passed.
template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::raiseMemberLevel(std::int64_t skeletonId, std::int64_t memberId, int fromLevel,
                                                 std::int64_t minExp)
{
    auto st =
        prepare(db_, "UPDATE members SET level = level + 1, exp = " + SqlDialect<Connection>::greatest("exp", "?1") +
                         " WHERE id = ?2 AND skeleton_id = ?3 AND level = ?4");
    st.add(minExp).add(memberId).add(skeletonId).add(I{fromLevel});
    st.run();
    return st.changes() == 1;
}

template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::removeMember(std::int64_t skeletonId, std::int64_t memberId, std::int64_t nowMs)
{
    auto remove = prepare(db_, "DELETE FROM members WHERE id = ?1 AND skeleton_id = ?2");
    remove.add(memberId).add(skeletonId);
    remove.run();
    // Only a row really deleted may be counted, so a repeated removal stops here and leaves
    // remove_member_count alone.
    if (remove.changes() != 1) {
        return false;
    }
    auto count = prepare(
        db_, "UPDATE skeletons SET remove_member_count = remove_member_count + 1, updated_at = ?1 WHERE id = ?2");
    count.add(nowMs).add(skeletonId);
    count.run();
    return true;
}

// Adds one slot only while the count is still fromCount, so two calls made from the same count add
// one slot between them.
template <SqlConnection Connection>
bool SqlGrowthRows<Connection>::raiseMemberSlotCount(std::int64_t skeletonId, int fromCount, std::int64_t nowMs)
{
    auto st = prepare(db_, "UPDATE skeletons SET member_slot_count = member_slot_count + 1, updated_at = ?1 "
                           "WHERE id = ?2 AND member_slot_count = ?3");
    st.add(nowMs).add(skeletonId).add(I{fromCount});
    st.run();
    return st.changes() == 1;
}

// Selecting from skeletons lets one condition cover both a missing skeleton and full slots: either
// yields no row to insert. With member_slot_count 3, two members leave room for one more, and
// three give nullopt.
template <SqlConnection Connection>
std::optional<std::int64_t> SqlGrowthRows<Connection>::hireMember(std::int64_t skeletonId, const rules::MemberRecord& m,
                                                                  std::int64_t nowMs)
{
    // The slot test and the insert are one statement: no second hire can slip in between on SQLite's one
    // writer, and on PostgreSQL a second hire running alongside conflicts with it and the store runs that one again.
    auto hire = prepare(
        db_, "INSERT INTO members (skeleton_id, name, name_language, exp, level, attack_level_per_level, "
             "defence_level_per_level, hp_level_per_level, kill_count, skin_head, skin_body, skin_weapon, skin_shield, "
             "skill_type, skill_key, created_at) "
             "SELECT s.id, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15 FROM skeletons s "
             "WHERE s.id = ?16 AND (SELECT COUNT(*) FROM members WHERE skeleton_id = s.id) < s.member_slot_count "
             "RETURNING id");
    // Sixteen values in the order of the placeholders. The skeleton's id comes last, as ?16,
    // because it is used in the WHERE clause; the inserted skeleton_id is taken from the selected
    // row.
    hire.add(m.name).add(m.nameLanguage).add(m.exp).add(I{m.level});
    hire.add(I{m.attackLevelPerLevel}).add(I{m.defenceLevelPerLevel}).add(I{m.hpLevelPerLevel}).add(m.killCount);
    hire.add(I{m.skin.head}).add(I{m.skin.body}).add(I{m.skin.weapon}).add(I{m.skin.shield});
    hire.add(m.skillType).add(I{m.skillKey}).add(nowMs).add(skeletonId);
    if (!hire.step()) {
        return std::nullopt;
    }
    // The new member's id is chosen by the database and known only from the returned row.
    const std::int64_t id = hire.int64(0);
    auto count =
        prepare(db_, "UPDATE skeletons SET buy_member_count = buy_member_count + 1, updated_at = ?1 WHERE id = ?2");
    count.add(nowMs).add(skeletonId);
    count.run();
    return id;
}

// The member bodies are defined in this source file, so a further connection type needs its own
// line here and in the header.
template class SqlGrowthRows<SqliteConnection>;
template class SqlGrowthRows<PgConnection>;

} // namespace server
