/*
 * Applies what a player buys, raises or renames to the skeleton, its costume items and its
 * members. The debits and raises are single guarded updates: the WHERE clause carries the needed
 * balance or the expected old value, and a changed row count of 1 is the proof that it held.
 * Debits and raises are separate calls and no raise takes gold or crystal itself, so a paid raise
 * needs both within one transaction. The add calls carry no index, so their order must follow the
 * placeholders in the SQL.
 */
#include "server/store/SqliteGrowthRows.hpp"

#include "rules/SkillLevels.hpp"

namespace server {

namespace {

using I = std::int64_t;

// One fixed statement per status, so that no column name is ever built from a request.
const char* statusPointSql(GrowthRows::Status status)
{
    // The three statements share the same placeholders, time then id, so spendStatusPoint can bind
    // them alike. The test for level_point >= 1 keeps the unspent points from going below zero.
    switch (status) {
    case GrowthRows::Status::ATTACK:
        return "UPDATE skeletons SET level_point = level_point - 1, attack_level = attack_level + 1, updated_at = ? "
               "WHERE id = ? AND level_point >= 1";
    case GrowthRows::Status::DEFENCE:
        return "UPDATE skeletons SET level_point = level_point - 1, defence_level = defence_level + 1, updated_at = ? "
               "WHERE id = ? AND level_point >= 1";
    case GrowthRows::Status::HP:
        return "UPDATE skeletons SET level_point = level_point - 1, hp_level = hp_level + 1, updated_at = ? "
               "WHERE id = ? AND level_point >= 1";
    }
    return nullptr;
}

} // namespace

// The SQL must take its placeholders in the order amount, time, id, amount: the first is
// subtracted, the last is the least balance needed. With 100 gold, a debit of 30 leaves 70, while
// one of 120 matches no row and returns false.
bool SqliteGrowthRows::debit(const char* sql, std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs)
{
    // Subtracting a negative amount would add to the balance, and the balance test would let it
    // through.
    if (amount < 0) {
        return false;
    }
    auto st = db_.prepare(sql);
    st.add(amount).add(nowMs).add(skeletonId).add(amount);
    st.run();
    return db_.changes() == 1;
}

bool SqliteGrowthRows::debitGold(std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs)
{
    return debit("UPDATE skeletons SET gold = gold - ?, updated_at = ? WHERE id = ? AND gold >= ?", skeletonId, amount,
                 nowMs);
}

bool SqliteGrowthRows::debitCrystal(std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs)
{
    return debit("UPDATE skeletons SET crystal = crystal - ?, updated_at = ? WHERE id = ? AND crystal >= ?", skeletonId,
                 amount, nowMs);
}

// False means that the skeleton has no point left or does not exist; the two cases are not told
// apart.
bool SqliteGrowthRows::spendStatusPoint(std::int64_t skeletonId, Status status, std::int64_t nowMs)
{
    auto st = db_.prepare(statusPointSql(status));
    st.add(nowMs).add(skeletonId);
    st.run();
    return db_.changes() == 1;
}

// The level acts as a version: of two requests that both saw level 4, the first makes it 5 and the
// second matches nothing, so points are given once. Experience is only lifted to the minimum: with
// minExp 100, 90 becomes 100 and 130 stays 130.
bool SqliteGrowthRows::raiseLevel(std::int64_t skeletonId, int fromLevel, int points, std::int64_t minExp,
                                  std::int64_t nowMs)
{
    auto st = db_.prepare("UPDATE skeletons SET level = level + 1, level_point = level_point + ?, exp = MAX(exp, ?), "
                          "updated_at = ? WHERE id = ? AND level = ?");
    st.add(I{points}).add(minExp).add(nowMs).add(skeletonId).add(I{fromLevel});
    st.run();
    return db_.changes() == 1;
}

void SqliteGrowthRows::rename(std::int64_t skeletonId, const std::string& name, std::int64_t nowMs)
{
    auto st = db_.prepare("UPDATE skeletons SET name = ?, updated_at = ? WHERE id = ?");
    st.add(name).add(nowMs).add(skeletonId);
    st.run();
}

bool SqliteGrowthRows::raiseSkillLevel(std::int64_t skeletonId, std::string_view type, int key, int fromLevel,
                                       std::int64_t nowMs)
{
    const std::string field = rules::SkillLevels::fieldName(type, key);
    // An empty name marks a type and key that have no skill field; without this stop the path
    // would be just "$.".
    if (field.empty()) {
        return false;
    }
    // The path is bound like any value; an absent field reads as level 0, as the record reads it.
    const std::string path = "$." + field;
    // The path is needed twice, to write the new level and to compare the old one. For a skill
    // never learned, fromLevel 0 matches the absent field and json_set creates it with 1.
    auto st = db_.prepare("UPDATE skeletons SET skill_levels = json_set(skill_levels, ?, ?), updated_at = ? "
                          "WHERE id = ? AND COALESCE(json_extract(skill_levels, ?), 0) = ?");
    st.add(path).add(I{fromLevel} + 1).add(nowMs).add(skeletonId).add(path).add(I{fromLevel});
    st.run();
    return db_.changes() == 1;
}

// seq numbers the items of one skeleton in the order they are added: the first gets 1, and after 1
// and 2 the next gets 3. That is why the skeleton id is bound a second time at the end.
bool SqliteGrowthRows::addSkinItem(std::int64_t skeletonId, const rules::SkinItemRecord& item)
{
    // The key decides: a second purchase of the same item inserts nothing and so returns no row.
    auto st = db_.prepare("INSERT INTO skin_items (skeleton_id, type, item_key, level, seq) VALUES (?, ?, ?, ?, "
                          "(SELECT COALESCE(MAX(seq), 0) + 1 FROM skin_items WHERE skeleton_id = ?)) "
                          "ON CONFLICT (skeleton_id, type, item_key) DO NOTHING RETURNING skeleton_id");
    st.add(skeletonId).add(item.type).add(I{item.key}).add(I{item.level}).add(skeletonId);
    return st.step();
}

// Succeeds only for an owned item still at fromLevel, so a repeated request cannot raise it twice.
bool SqliteGrowthRows::raiseSkinItemLevel(std::int64_t skeletonId, const std::string& type, int key, int fromLevel)
{
    auto st = db_.prepare(
        "UPDATE skin_items SET level = level + 1 WHERE skeleton_id = ? AND type = ? AND item_key = ? AND level = ?");
    st.add(skeletonId).add(type).add(I{key}).add(I{fromLevel});
    st.run();
    return db_.changes() == 1;
}

// Writes the four indexes as given, without looking at skin_items; whether the items are owned is
// not tested here.
void SqliteGrowthRows::saveSkin(std::int64_t skeletonId, const rules::SkinSelection& skin, std::int64_t nowMs)
{
    auto st = db_.prepare("UPDATE skeletons SET skin_head = ?, skin_body = ?, skin_weapon = ?, skin_shield = ?, "
                          "updated_at = ? WHERE id = ?");
    st.add(I{skin.head}).add(I{skin.body}).add(I{skin.weapon}).add(I{skin.shield}).add(nowMs).add(skeletonId);
    st.run();
}

// The skeleton id in the condition keeps one player from raising another's member by its id.
// Experience is lifted to minExp but never lowered, as in raiseLevel.
bool SqliteGrowthRows::raiseMemberLevel(std::int64_t skeletonId, std::int64_t memberId, int fromLevel,
                                        std::int64_t minExp)
{
    auto st = db_.prepare("UPDATE members SET level = level + 1, exp = MAX(exp, ?) "
                          "WHERE id = ? AND skeleton_id = ? AND level = ?");
    st.add(minExp).add(memberId).add(skeletonId).add(I{fromLevel});
    st.run();
    return db_.changes() == 1;
}

bool SqliteGrowthRows::removeMember(std::int64_t skeletonId, std::int64_t memberId, std::int64_t nowMs)
{
    auto remove = db_.prepare("DELETE FROM members WHERE id = ? AND skeleton_id = ?");
    remove.add(memberId).add(skeletonId);
    remove.run();
    // Checked before the counter is touched, so a member that is already gone or belongs to
    // another skeleton is not counted as removed.
    if (db_.changes() != 1) {
        return false;
    }
    auto count =
        db_.prepare("UPDATE skeletons SET remove_member_count = remove_member_count + 1, updated_at = ? WHERE id = ?");
    count.add(nowMs).add(skeletonId);
    count.run();
    return true;
}

// Raises by one only from the count the caller saw: two requests that both saw 2 end at 3, not 4.
bool SqliteGrowthRows::raiseMemberSlotCount(std::int64_t skeletonId, int fromCount, std::int64_t nowMs)
{
    auto st = db_.prepare("UPDATE skeletons SET member_slot_count = member_slot_count + 1, updated_at = ? "
                          "WHERE id = ? AND member_slot_count = ?");
    st.add(nowMs).add(skeletonId).add(I{fromCount});
    st.run();
    return db_.changes() == 1;
}

// The SELECT yields one row when the skeleton exists and has a free slot, otherwise none. With 2
// slots, 1 member lets the insert through and 2 members leave it empty. The record's own id is not
// used; the new one is returned.
std::optional<std::int64_t> SqliteGrowthRows::hireMember(std::int64_t skeletonId, const rules::MemberRecord& m,
                                                         std::int64_t nowMs)
{
    // The slot test and the insert are one statement: no second hire can slip in between.
    auto hire = db_.prepare(
        "INSERT INTO members (skeleton_id, name, name_language, exp, level, attack_level_per_level, "
        "defence_level_per_level, hp_level_per_level, kill_count, skin_head, skin_body, skin_weapon, skin_shield, "
        "skill_type, skill_key, created_at) "
        "SELECT s.id, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? FROM skeletons s "
        "WHERE s.id = ? AND (SELECT COUNT(*) FROM members WHERE skeleton_id = s.id) < s.member_slot_count");
    hire.add(m.name).add(m.nameLanguage).add(m.exp).add(I{m.level});
    hire.add(I{m.attackLevelPerLevel}).add(I{m.defenceLevelPerLevel}).add(I{m.hpLevelPerLevel}).add(m.killCount);
    hire.add(I{m.skin.head}).add(I{m.skin.body}).add(I{m.skin.weapon}).add(I{m.skin.shield});
    // The skeleton id comes last because its placeholder is in the WHERE clause, after the fifteen
    // selected values.
    hire.add(m.skillType).add(I{m.skillKey}).add(nowMs).add(skeletonId);
    hire.run();
    if (db_.changes() != 1) {
        return std::nullopt;
    }
    // Meaningful only after the row count has shown an insert; otherwise it would be the id of an
    // earlier one.
    const std::int64_t id = db_.lastInsertId();
    auto count =
        db_.prepare("UPDATE skeletons SET buy_member_count = buy_member_count + 1, updated_at = ? WHERE id = ?");
    count.add(nowMs).add(skeletonId);
    count.run();
    return id;
}

} // namespace server
