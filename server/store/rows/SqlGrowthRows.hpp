/*
 * Declares the SQL side of the GrowthRows interface: currency debits, level raises, skins and
 * members of a skeleton. The methods share nothing but the borrowed connection, so they can be
 * called in any order, and their combined effect stands or falls with the transaction around them.
 */
#pragma once

#include "server/store/GrowthRows.hpp"
#include "server/store/PgConnection.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/rows/SqlStatement.hpp"

namespace server {

// GrowthRows on one connection of either store, inside the transaction its store opened.
template <SqlConnection Connection>
class SqlGrowthRows : public GrowthRows {
public:
    // Keeps only a reference and runs no SQL.
    explicit SqlGrowthRows(Connection& connection) : db_(connection) {}

    bool debitGold(std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs) override;
    bool debitCrystal(std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs) override;
    bool spendStatusPoint(std::int64_t skeletonId, Status status, std::int64_t nowMs) override;
    // fromLevel is the level the caller believes is stored. False means that the row is missing or
    // no longer at that level, and nothing was written.
    bool raiseLevel(std::int64_t skeletonId, int fromLevel, int points, std::int64_t minExp,
                    std::int64_t nowMs) override;
    void rename(std::int64_t skeletonId, const std::string& name, std::int64_t nowMs) override;
    bool raiseSkillLevel(std::int64_t skeletonId, std::string_view type, int key, int fromLevel,
                         std::int64_t nowMs) override;
    bool addSkinItem(std::int64_t skeletonId, const rules::SkinItemRecord& item) override;
    bool raiseSkinItemLevel(std::int64_t skeletonId, const std::string& type, int key, int fromLevel) override;
    void saveSkin(std::int64_t skeletonId, const rules::SkinSelection& skin, std::int64_t nowMs) override;
    bool raiseMemberLevel(std::int64_t skeletonId, std::int64_t memberId, int fromLevel, std::int64_t minExp) override;
    bool removeMember(std::int64_t skeletonId, std::int64_t memberId, std::int64_t nowMs) override;
    bool raiseMemberSlotCount(std::int64_t skeletonId, int fromCount, std::int64_t nowMs) override;
    // Returns the new member's id, or nullopt if the skeleton is missing or has no free slot.
    std::optional<std::int64_t> hireMember(std::int64_t skeletonId, const rules::MemberRecord& member,
                                           std::int64_t nowMs) override;

private:
    // Runs a conditional debit statement ("... WHERE id = ?3 AND <balance> >= ?4").
    bool debit(const char* sql, std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs);

    // Not owned, and must stay open for as long as this object is used.
    Connection& db_;
};

extern template class SqlGrowthRows<SqliteConnection>;
extern template class SqlGrowthRows<PgConnection>;

} // namespace server
