/*
 * Declares one class template that serves both stores, with the connection type as its parameter.
 * Callers work through the SkeletonRows interface, while the SqlConnection concept checks at
 * compile time that the connection prepares statements of the shape the rows need. An object
 * belongs to one connection and one week start, both given at construction.
 */
#pragma once

#include "server/store/PgConnection.hpp"
#include "server/store/SkeletonRows.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/rows/SqlStatement.hpp"

namespace server {

// SkeletonRows on one connection of either store, inside the transaction its store opened.
template <SqlConnection Connection>
class SqlSkeletonRows : public SkeletonRows {
public:
    // The connection is held by reference and not owned, so it must outlive this object.
    SqlSkeletonRows(Connection& connection, std::int64_t weekStartMs) : db_(connection), weekStartMs_(weekStartMs) {}

    std::int64_t insert(const SkeletonRow& row) override;
    std::optional<SkeletonRow> find(std::int64_t id) override;
    std::optional<SkeletonRow> findByUser(const std::string& veluneUserId) override;
    bool linkToUser(std::int64_t id, const std::string& veluneUserId, std::int64_t nowMs) override;
    std::vector<SkeletonRow> findAllByUser(const std::string& veluneUserId) override;
    void updateDevice(std::int64_t id, const std::optional<std::string>& pushKey, const std::string& osName,
                      const std::string& language, std::int64_t nowMs) override;
    void startBattle(std::int64_t id, std::int64_t nowMs) override;
    bool saveBattle(const rules::SkeletonRecord& record, std::int64_t startedAtMs, std::int64_t nowMs) override;
    void updateMemberExp(std::int64_t skeletonId, std::int64_t memberId, std::int64_t exp, int level) override;
    void saveMacroCheck(std::int64_t id, std::int64_t touchendCount, std::int64_t atMs) override;
    void insertSkinItem(std::int64_t skeletonId, const rules::SkinItemRecord& item) override;
    std::vector<rules::SkinItemRecord> skinItems(std::int64_t skeletonId) override;
    std::vector<rules::MemberRecord> members(std::int64_t skeletonId) override;

private:
    Connection& db_;
    std::int64_t weekStartMs_;
};

// These declarations keep including files from instantiating the member functions themselves. The
// program needs one explicit instantiation definition for each type named here, and another
// connection type needs its own.
extern template class SqlSkeletonRows<SqliteConnection>;
extern template class SqlSkeletonRows<PgConnection>;

} // namespace server
