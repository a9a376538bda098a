/*
 * Puts the goal operations onto PostgreSQL over a borrowed connection, which must outlive the
 * object.
 */
#pragma once

#include "server/store/GoalRows.hpp"
#include "server/store/PgConnection.hpp"

namespace server {

// GoalRows on one PostgreSQL connection, inside the transaction PgStore opened.
class PgGoalRows : public GoalRows {
public:
    explicit PgGoalRows(PgConnection& connection) : db_(connection) {}

    // Inserts the grant row first and lets its unique key decide; the crystals and the done list
    // change only when that insert returned a row, so a repeated claim adds nothing.
    bool grantAchievement(std::int64_t skeletonId, const std::string& achievementId, int crystal,
                          std::int64_t nowMs) override;
    bool insertEventCode(const EventCodeRow& row) override;
    std::optional<EventCodeRow> findEventCode(const std::string& code) override;
    CodeUse useEventCode(std::int64_t skeletonId, const std::string& code, std::int64_t nowMs) override;
    void setTitle(std::int64_t skeletonId, const std::string& titleType, int titleKey, std::int64_t nowMs) override;

private:
    PgConnection& db_;
};

} // namespace server
