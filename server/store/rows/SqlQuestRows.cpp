/*
 * Keeps two running totals per skeleton and quest type, recorded and used, and pays gold for the
 * part not yet used. addProgress only ever raises recorded, and payQuest moves used forward. A row
 * in quest_claims marks each stretch already paid, so the same stretch is not paid twice.
 */
#include "server/store/rows/SqlQuestRows.hpp"

#include "server/store/rows/SqlDialect.hpp"

namespace server {

template <SqlConnection Connection>
void SqlQuestRows<Connection>::addProgress(std::int64_t skeletonId, std::string_view questType, std::int64_t amount)
{
    // Zero would create a pointless row, and a negative amount would take back progress that may
    // already be paid for.
    if (amount <= 0) {
        return;
    }
    // The first call creates the row and later ones add to it: 5 and then 3 give 8. used is not
    // named, so a new row takes the column's default.
    auto st = prepare(db_, "INSERT INTO quest_progress (skeleton_id, quest_type, recorded) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (skeleton_id, quest_type) DO UPDATE SET recorded = quest_progress.recorded + "
                           "excluded.recorded");
    st.add(skeletonId).add(questType).add(amount);
    st.run();
}

template <SqlConnection Connection>
std::vector<QuestProgress> SqlQuestRows<Connection>::progress(std::int64_t skeletonId)
{
    auto st = prepare(
        db_, "SELECT quest_type, recorded, used FROM quest_progress WHERE skeleton_id = ?1 ORDER BY quest_type");
    st.bind(1, skeletonId);
    std::vector<QuestProgress> rows;
    while (st.step()) {
        rows.push_back({st.text(0), st.int64(1), st.int64(2)});
    }
    return rows;
}

// Pays for the stretch from fromUsed to fromUsed + amount. With recorded 25 and used 10, a claim
// of 10 from 10 moves used to 20 and pays. Sent again, it meets its own key and returns false.
template <SqlConnection Connection>
bool SqlQuestRows<Connection>::payQuest(std::int64_t skeletonId, std::string_view questType, std::int64_t fromUsed,
                                        std::int64_t amount, std::int64_t rewardGold, std::int64_t nowMs)
{
    if (amount <= 0 || rewardGold < 0) {
        return false;
    }
    // The key decides: a claim of a stretch paid before inserts nothing and so returns no row.
    auto key = prepare(db_, "INSERT INTO quest_claims (skeleton_id, quest_type, used_from, amount, reward_gold, "
                            "claimed_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (skeleton_id, quest_type, "
                            "used_from) DO NOTHING RETURNING skeleton_id");
    key.add(skeletonId).add(questType).add(fromUsed).add(amount).add(rewardGold).add(nowMs);
    if (!key.step()) {
        return false;
    }
    // fromUsed must equal the stored total and the unused part must cover the amount. After the
    // claim above, 10 more from 20 fails, since only 5 are left.
    auto use = prepare(db_, "UPDATE quest_progress SET used = used + ?1 WHERE skeleton_id = ?2 AND quest_type = ?3 "
                            "AND used = ?4 AND recorded - used >= ?5");
    use.add(amount).add(skeletonId).add(questType).add(fromUsed).add(amount);
    use.run();
    if (use.changes() != 1) {
        // The claim's key was new but the progress was not there: take the key back.
        auto undo =
            prepare(db_, "DELETE FROM quest_claims WHERE skeleton_id = ?1 AND quest_type = ?2 AND used_from = ?3");
        // Without this, the leftover key would block the same claim later, once enough progress
        // has been recorded.
        undo.add(skeletonId).add(questType).add(fromUsed);
        undo.run();
        return false;
    }
    // Added in place rather than written back, so that no other change to the row is lost.
    auto pay = prepare(db_, "UPDATE skeletons SET gold = gold + ?1, total_gold_amount = total_gold_amount + ?2, "
                            "updated_at = ?3 WHERE id = ?4");
    pay.add(rewardGold).add(rewardGold).add(nowMs).add(skeletonId);
    pay.run();
    return true;
}

template class SqlQuestRows<SqliteConnection>;
template class SqlQuestRows<PgConnection>;

} // namespace server
