/*
 * Declares quest progress and reward payment over a borrowed connection, keeping no progress in
 * memory between calls.
 */
#pragma once

#include "server/store/PgConnection.hpp"
#include "server/store/QuestRows.hpp"

namespace server {

// QuestRows on one PostgreSQL connection, inside the transaction PgStore opened.
class PgQuestRows : public QuestRows {
public:
    explicit PgQuestRows(PgConnection& connection) : db_(connection) {}

    void addProgress(std::int64_t skeletonId, std::string_view questType, std::int64_t amount) override;
    std::vector<QuestProgress> progress(std::int64_t skeletonId) override;
    bool payQuest(std::int64_t skeletonId, std::string_view questType, std::int64_t fromUsed, std::int64_t amount,
                  std::int64_t rewardGold, std::int64_t nowMs) override;

private:
    // A reference, not an owner; the connection has to stay alive for as long as this object is
    // used.
    PgConnection& db_;
};

} // namespace server
