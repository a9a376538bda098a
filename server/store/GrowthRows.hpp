#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/MemberRecord.hpp"
#include "rules/SkinItemRecord.hpp"
#include "rules/SkinSelection.hpp"

namespace server {

// What the growth panels change in the skeleton aggregate. Each method is one
// conditional change that applies whole or not at all, so that transactions
// that a database runs side by side can neither overdraw a balance nor apply
// one step twice; false (or empty) means that nothing was changed.
class GrowthRows {
public:
    // The three status levels that status points go into.
    enum class Status { ATTACK, DEFENCE, HP };

    virtual ~GrowthRows() = default;

    // Takes amount (at least 0) from the skeleton's gold, or crystals, when it holds that much.
    virtual bool debitGold(std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs) = 0;
    virtual bool debitCrystal(std::int64_t skeletonId, std::int64_t amount, std::int64_t nowMs) = 0;
    // Moves one unspent status point into a status level, when the skeleton has one.
    virtual bool spendStatusPoint(std::int64_t skeletonId, Status status, std::int64_t nowMs) = 0;
    // Raises the level from fromLevel by one, adds points unspent status
    // points and raises exp to at least minExp; false when the level is no longer fromLevel.
    virtual bool raiseLevel(std::int64_t skeletonId, int fromLevel, int points, std::int64_t minExp,
                            std::int64_t nowMs) = 0;
    virtual void rename(std::int64_t skeletonId, const std::string& name, std::int64_t nowMs) = 0;
    // Raises a skill ("Active", "Buff" or "Passive", key 1..6) from fromLevel
    // by one; false when its level is no longer fromLevel or the skill is unknown.
    virtual bool raiseSkillLevel(std::int64_t skeletonId, std::string_view type, int key, int fromLevel,
                                 std::int64_t nowMs) = 0;

    // Adds an owned costume item after the skeleton's others; false when it owns that part and index already.
    virtual bool addSkinItem(std::int64_t skeletonId, const rules::SkinItemRecord& item) = 0;
    // Raises an owned item from fromLevel by one; false when not owned or no longer at fromLevel.
    virtual bool raiseSkinItemLevel(std::int64_t skeletonId, const std::string& type, int key, int fromLevel) = 0;
    // The worn costume.
    virtual void saveSkin(std::int64_t skeletonId, const rules::SkinSelection& skin, std::int64_t nowMs) = 0;

    // Raises the skeleton's mercenary from fromLevel by one with exp raised to
    // at least minExp; false when it is not the skeleton's or no longer at fromLevel.
    virtual bool raiseMemberLevel(std::int64_t skeletonId, std::int64_t memberId, int fromLevel,
                                  std::int64_t minExp) = 0;
    // Fires the skeleton's mercenary and counts the firing; false when it is not the skeleton's.
    virtual bool removeMember(std::int64_t skeletonId, std::int64_t memberId, std::int64_t nowMs) = 0;
    // One more mercenary slot; false when the count is no longer fromCount.
    virtual bool raiseMemberSlotCount(std::int64_t skeletonId, int fromCount, std::int64_t nowMs) = 0;
    // Hires member (its skeletonId and id are ignored) into a free slot and
    // counts the hire: the new mercenary's id; empty when every slot is taken.
    virtual std::optional<std::int64_t> hireMember(std::int64_t skeletonId, const rules::MemberRecord& member,
                                                   std::int64_t nowMs) = 0;
};

} // namespace server
