#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/MemberRecord.hpp"
#include "rules/SkinItemRecord.hpp"
#include "server/store/SkeletonRow.hpp"

namespace server {

// The skeleton aggregate: skeletons with their costume items and mercenaries.
class SkeletonRows {
public:
    virtual ~SkeletonRows() = default;

    // Returns the new id.
    virtual std::int64_t insert(const SkeletonRow& row) = 0;
    virtual std::optional<SkeletonRow> find(std::int64_t id) = 0;
    // The first skeleton (lowest id) linked to the user.
    virtual std::optional<SkeletonRow> findByUser(const std::string& veluneUserId) = 0;
    // Links an unlinked skeleton to the user; false (nothing written) when it is linked already.
    virtual bool linkToUser(std::int64_t id, const std::string& veluneUserId, std::int64_t nowMs) = 0;
    // Every skeleton linked to the user, in id order.
    virtual std::vector<SkeletonRow> findAllByUser(const std::string& veluneUserId) = 0;
    virtual void updateDevice(std::int64_t id, const std::optional<std::string>& pushKey, const std::string& osName,
                              const std::string& language, std::int64_t nowMs) = 0;
    // The skeleton's next battle counts from nowMs.
    virtual void startBattle(std::int64_t id, std::int64_t nowMs) = 0;
    // Writes what a battle changes in the record (level, exp, levelPoint,
    // gold, totalGoldAmount, killCount, deathCount, thisWeekKillCount, the
    // latter as the count of the session's week) and
    // starts the next battle at nowMs, provided that the battle started at
    // startedAtMs has not been saved meanwhile; false (nothing written) when it has.
    virtual bool saveBattle(const rules::SkeletonRecord& record, std::int64_t startedAtMs, std::int64_t nowMs) = 0;
    // A mercenary's experience and level, when it is the skeleton's.
    virtual void updateMemberExp(std::int64_t skeletonId, std::int64_t memberId, std::int64_t exp, int level) = 0;
    virtual void saveMacroCheck(std::int64_t id, std::int64_t touchendCount, std::int64_t atMs) = 0;
    virtual void insertSkinItem(std::int64_t skeletonId, const rules::SkinItemRecord& item) = 0;
    // In the order of purchase.
    virtual std::vector<rules::SkinItemRecord> skinItems(std::int64_t skeletonId) = 0;
    // In the order of hiring.
    virtual std::vector<rules::MemberRecord> members(std::int64_t skeletonId) = 0;
};

} // namespace server
