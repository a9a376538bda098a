#include "server/store/PgGoalRows.hpp"

namespace server {

bool PgGoalRows::grantAchievement(std::int64_t skeletonId, const std::string& achievementId, int crystal,
                                  std::int64_t nowMs)
{
    // The key decides: a claim that loses the race inserts nothing and so returns no row.
    auto key = db_.prepare(
        "INSERT INTO achievement_grants (skeleton_id, achievement_id, crystal, granted_at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (skeleton_id, achievement_id) DO NOTHING RETURNING skeleton_id");
    key.bind(1, skeletonId).bind(2, achievementId).bind(3, std::int64_t{crystal}).bind(4, nowMs);
    if (!key.step()) {
        return false;
    }
    // Added in place rather than written back, so that no other change to the row is lost.
    auto grant = db_.prepare(
        "UPDATE skeletons SET crystal = crystal + $1, done_achievements = CAST(CAST(done_achievements AS JSONB) || "
        "jsonb_build_array(CAST($2 AS TEXT)) AS TEXT), updated_at = $3 WHERE id = $4");
    grant.bind(1, std::int64_t{crystal}).bind(2, achievementId).bind(3, nowMs).bind(4, skeletonId);
    grant.run();
    return true;
}

void PgGoalRows::setTitle(std::int64_t skeletonId, const std::string& titleType, int titleKey, std::int64_t nowMs)
{
    auto st = db_.prepare("UPDATE skeletons SET title_type = $1, title_key = $2, updated_at = $3 WHERE id = $4");
    st.bind(1, titleType).bind(2, std::int64_t{titleKey}).bind(3, nowMs).bind(4, skeletonId);
    st.run();
}

} // namespace server
