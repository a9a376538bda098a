/*
 * Declares the SQL side of the QuestRows interface: recording progress, reading it back and paying
 * rewards, through one borrowed connection.
 */
#pragma once

#include "server/store/PgConnection.hpp"
#include "server/store/QuestRows.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/rows/SqlStatement.hpp"

namespace server {

// QuestRows on one connection of either store, inside the transaction its store opened.
template <SqlConnection Connection>
class SqlQuestRows : public QuestRows {
public:
    explicit SqlQuestRows(Connection& connection) : db_(connection) {}

    void addProgress(std::int64_t skeletonId, std::string_view questType, std::int64_t amount) override;
    std::vector<QuestProgress> progress(std::int64_t skeletonId) override;
    // fromUsed must be the used total as last read through progress. False means that no gold was
    // paid.
    bool payQuest(std::int64_t skeletonId, std::string_view questType, std::int64_t fromUsed, std::int64_t amount,
                  std::int64_t rewardGold, std::int64_t nowMs) override;

private:
    // Held by reference, so the connection must outlive this object.
    Connection& db_;
};

extern template class SqlQuestRows<SqliteConnection>;
extern template class SqlQuestRows<PgConnection>;

} // namespace server
