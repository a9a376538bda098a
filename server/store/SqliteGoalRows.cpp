#include "server/store/SqliteGoalRows.hpp"

namespace server {

bool SqliteGoalRows::grantAchievement(std::int64_t skeletonId, const std::string& achievementId, int crystal,
                                      std::int64_t nowMs)
{
    // The key decides: a claim that loses the race inserts nothing and so returns no row.
    auto key = db_.prepare(
        "INSERT INTO achievement_grants (skeleton_id, achievement_id, crystal, granted_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (skeleton_id, achievement_id) DO NOTHING RETURNING skeleton_id");
    key.bind(1, skeletonId).bind(2, achievementId).bind(3, std::int64_t{crystal}).bind(4, nowMs);
    if (!key.step()) {
        return false;
    }
    // Added in place rather than written back, so that no other change to the row is lost.
    auto grant = db_.prepare(
        "UPDATE skeletons SET crystal = crystal + ?, done_achievements = json_insert(done_achievements, '$[#]', ?), "
        "updated_at = ? WHERE id = ?");
    grant.bind(1, std::int64_t{crystal}).bind(2, achievementId).bind(3, nowMs).bind(4, skeletonId);
    grant.run();
    return true;
}

void SqliteGoalRows::setTitle(std::int64_t skeletonId, const std::string& titleType, int titleKey, std::int64_t nowMs)
{
    auto st = db_.prepare("UPDATE skeletons SET title_type = ?, title_key = ?, updated_at = ? WHERE id = ?");
    st.bind(1, titleType).bind(2, std::int64_t{titleKey}).bind(3, nowMs).bind(4, skeletonId);
    st.run();
}

} // namespace server
