/*
 * Declares the SQL side of the GoalRows interface, covering achievements, event codes and titles,
 * as a template over the connection type that works through one borrowed connection.
 */
#pragma once

#include "server/store/GoalRows.hpp"
#include "server/store/PgConnection.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/rows/SqlStatement.hpp"

namespace server {

// GoalRows on one connection of either store, inside the transaction its store opened.
template <SqlConnection Connection>
class SqlGoalRows : public GoalRows {
public:
    explicit SqlGoalRows(Connection& connection) : db_(connection) {}

    bool grantAchievement(std::int64_t skeletonId, const std::string& achievementId, int crystal,
                          std::int64_t nowMs) override;
    bool insertEventCode(const EventCodeRow& row) override;
    std::optional<EventCodeRow> findEventCode(const std::string& code) override;
    CodeUse useEventCode(std::int64_t skeletonId, const std::string& code, std::int64_t nowMs) override;
    void setTitle(std::int64_t skeletonId, const std::string& titleType, int titleKey, std::int64_t nowMs) override;

private:
    // Borrowed, not owned: the connection must outlive this object.
    Connection& db_;
};

// Including files link to these two instantiations instead of building their own, so the member
// bodies need not be visible here.
extern template class SqlGoalRows<SqliteConnection>;
extern template class SqlGoalRows<PgConnection>;

} // namespace server
