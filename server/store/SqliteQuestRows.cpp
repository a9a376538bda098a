#include "server/store/SqliteQuestRows.hpp"

namespace server {

void SqliteQuestRows::addProgress(std::int64_t skeletonId, std::string_view questType, std::int64_t amount)
{
    if (amount <= 0) {
        return;
    }
    auto st = db_.prepare(
        "INSERT INTO quest_progress (skeleton_id, quest_type, recorded) VALUES (?, ?, ?) "
        "ON CONFLICT (skeleton_id, quest_type) DO UPDATE SET recorded = quest_progress.recorded + excluded.recorded");
    st.add(skeletonId).add(questType).add(amount);
    st.run();
}

std::vector<QuestProgress> SqliteQuestRows::progress(std::int64_t skeletonId)
{
    auto st =
        db_.prepare("SELECT quest_type, recorded, used FROM quest_progress WHERE skeleton_id = ? ORDER BY quest_type");
    st.bind(1, skeletonId);
    std::vector<QuestProgress> rows;
    while (st.step()) {
        rows.push_back({st.text(0), st.int64(1), st.int64(2)});
    }
    return rows;
}

bool SqliteQuestRows::payQuest(std::int64_t skeletonId, std::string_view questType, std::int64_t fromUsed,
                               std::int64_t amount, std::int64_t rewardGold, std::int64_t nowMs)
{
    if (amount <= 0 || rewardGold < 0) {
        return false;
    }
    // The key decides: a claim of a stretch paid before inserts nothing and so returns no row.
    auto key = db_.prepare(
        "INSERT INTO quest_claims (skeleton_id, quest_type, used_from, amount, reward_gold, claimed_at) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (skeleton_id, quest_type, used_from) DO NOTHING RETURNING skeleton_id");
    key.add(skeletonId).add(questType).add(fromUsed).add(amount).add(rewardGold).add(nowMs);
    if (!key.step()) {
        return false;
    }
    auto use = db_.prepare("UPDATE quest_progress SET used = used + ? WHERE skeleton_id = ? AND quest_type = ? "
                           "AND used = ? AND recorded - used >= ?");
    use.add(amount).add(skeletonId).add(questType).add(fromUsed).add(amount);
    use.run();
    if (db_.changes() != 1) {
        // The claim's key was new but the progress was not there: take the key back.
        auto undo = db_.prepare("DELETE FROM quest_claims WHERE skeleton_id = ? AND quest_type = ? AND used_from = ?");
        undo.add(skeletonId).add(questType).add(fromUsed);
        undo.run();
        return false;
    }
    // Added in place rather than written back, so that no other change to the row is lost.
    auto pay = db_.prepare("UPDATE skeletons SET gold = gold + ?, total_gold_amount = total_gold_amount + ?, "
                           "updated_at = ? WHERE id = ?");
    pay.add(rewardGold).add(rewardGold).add(nowMs).add(skeletonId);
    pay.run();
    return true;
}

} // namespace server
