/*
 * Debits and refuses on behalf of the work that run carries out, and logs what was spent. Refusal
 * travels as an exception so that it leaves the transaction from any depth.
 */
#include "server/core/GrowthChange.hpp"

namespace server {

void GrowthChange::debitGold(std::int64_t amount)
{
    require(session.growth().debitGold(id(), amount, nowMs), "not enough gold");
    // Added only after the debit held; run passes the sum to logChange.
    goldSpent_ += amount;
}

void GrowthChange::debitCrystal(std::int64_t amount)
{
    require(session.growth().debitCrystal(id(), amount, nowMs), "not enough crystals");
    crystalSpent_ += amount;
}

void GrowthChange::require(bool condition, const char* reason)
{
    if (!condition) {
        throw Refusal{reason};
    }
}

rules::SkeletonRecord GrowthChange::record() const { return session.skeletons().find(id())->record; }

void GrowthChange::logChange(const GameServices& services, const char* operation, std::int64_t id, std::int64_t gold,
                             std::int64_t crystal)
{
    // A change that cost nothing, such as wearing a costume, leaves no entry.
    if (gold == 0 && crystal == 0) {
        return;
    }
    services.logger.info("growth.changed",
                         {{"operation", operation}, {"skeletonId", id}, {"gold", gold}, {"crystal", crystal}});
}

} // namespace server
