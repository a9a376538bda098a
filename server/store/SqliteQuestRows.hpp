#pragma once

#include "server/store/QuestRows.hpp"
#include "server/store/SqliteConnection.hpp"

namespace server {

// QuestRows on one SQLite connection, inside the transaction SqliteStore opened.
class SqliteQuestRows : public QuestRows {
public:
    explicit SqliteQuestRows(SqliteConnection& connection) : db_(connection) {}

    void addProgress(std::int64_t skeletonId, std::string_view questType, std::int64_t amount) override;
    std::vector<QuestProgress> progress(std::int64_t skeletonId) override;
    bool payQuest(std::int64_t skeletonId, std::string_view questType, std::int64_t fromUsed, std::int64_t amount,
                  std::int64_t rewardGold, std::int64_t nowMs) override;

private:
    SqliteConnection& db_;
};

} // namespace server
