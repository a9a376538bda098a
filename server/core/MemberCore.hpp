#pragma once

#include <cstdint>
#include <string>

#include "rules/MemberRecord.hpp"
#include "rules/SkeletonRecord.hpp"
#include "server/core/GameServices.hpp"
#include "server/core/GrowthChange.hpp"

namespace server {

// The mercenaries: levels, firing, slots, hiring from the day's offers and
// renewing them. The offers live on the device, so a claimed offer is hired
// only when it lies within what the shared offer generator can draw; its
// price is the shared rule's. Each change runs in one transaction (GrowthChange).
class MemberCore {
public:
    explicit MemberCore(const GameServices& services) : services_(services) {}

    using SkeletonChange = GrowthChange::Result<rules::SkeletonRecord>;
    using MemberChange = GrowthChange::Result<rules::MemberRecord>;

    // The caller's mercenary one level up for its gold, exp raised to the level's threshold.
    MemberChange memberLevelUp(std::int64_t id, const std::string& secureKey, std::int64_t memberId);
    // Fires the caller's mercenary.
    SkeletonChange removeMember(std::int64_t id, const std::string& secureKey, std::int64_t memberId);
    // One more slot for its crystals.
    SkeletonChange buyMemberSlot(std::int64_t id, const std::string& secureKey);
    // Hires an offer into a free slot for its crystals; the hired mercenary
    // starts at the experience of its level. Answers it with its new id.
    MemberChange buyMember(std::int64_t id, const std::string& secureKey, const rules::MemberRecord& offer);
    // The crystals for four new offers (which the device draws).
    SkeletonChange refreshMemberList(std::int64_t id, const std::string& secureKey);

    // The longest name an offer may carry, in characters; the name list's are far shorter.
    static constexpr int MAX_OFFER_NAME_LENGTH = 32;

private:
    const GameServices& services_;
};

} // namespace server
