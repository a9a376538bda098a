/*
 * Declares the SQLite form of achievement grants, event codes and titles; the two granting calls
 * report a repeated claim through their return value rather than by throwing.
 */
#pragma once

#include "server/store/GoalRows.hpp"
#include "server/store/SqliteConnection.hpp"

namespace server {

// GoalRows on one SQLite connection, inside the transaction SqliteStore opened.
class SqliteGoalRows : public GoalRows {
public:
    explicit SqliteGoalRows(SqliteConnection& connection) : db_(connection) {}

    bool grantAchievement(std::int64_t skeletonId, const std::string& achievementId, int crystal,
                          std::int64_t nowMs) override;
    bool insertEventCode(const EventCodeRow& row) override;
    std::optional<EventCodeRow> findEventCode(const std::string& code) override;
    CodeUse useEventCode(std::int64_t skeletonId, const std::string& code, std::int64_t nowMs) override;
    void setTitle(std::int64_t skeletonId, const std::string& titleType, int titleKey, std::int64_t nowMs) override;

private:
    // Borrowed from the creator and not closed here, so it must outlive this object.
    SqliteConnection& db_;
};

} // namespace server
