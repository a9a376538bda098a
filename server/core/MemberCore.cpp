/*
 * Changes a player's mercenaries and their slots, with one lambda per method run by
 * GrowthChange::run. A method checks first, then takes the price, then writes, and a write that
 * answers false or null refuses the change. The raises pass on the level or count they were priced
 * from, so a price is not applied to a value that has since moved. In buyMember the offer comes
 * from the caller, so its limits, its name and the free slot are checked before its price is
 * calculated.
 */
#include "server/core/MemberCore.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include "rules/Formulas.hpp"
#include "rules/MemberOffers.hpp"
#include "server/core/SkeletonDefaults.hpp"
#include "server/core/TextRules.hpp"

namespace server {

namespace {

constexpr int MAX_INT = std::numeric_limits<int>::max();

// Searches only the caller's own mercenaries, so another player's memberId is not found; this is
// the ownership check of memberLevelUp. Answers a copy, which later writes do not change.
std::optional<rules::MemberRecord> findMember(GrowthChange& change, std::int64_t memberId)
{
    for (auto& member : change.session.skeletons().members(change.id())) {
        if (member.id == memberId) {
            return member;
        }
    }
    return std::nullopt;
}

// A name as the name list holds them: printable, not blank at either end, of a known language.
bool checkIsOfferName(const rules::MemberRecord& offer)
{
    const int length = TextRules::length(offer.name);
    const auto& languages = SkeletonDefaults::languages();
    // The name must equal its trimmed self, so " Bob" is refused rather than corrected.
    return length >= 1 && length <= MemberCore::MAX_OFFER_NAME_LENGTH && TextRules::checkIsPrintable(offer.name) &&
           TextRules::trim(offer.name) == offer.name &&
           std::find(languages.begin(), languages.end(), offer.nameLanguage) != languages.end();
}

} // namespace

MemberCore::MemberChange MemberCore::memberLevelUp(std::int64_t id, const std::string& secureKey, std::int64_t memberId)
{
    return GrowthChange::run<rules::MemberRecord>(services_, "memberLevelUp", id, secureKey, [&](GrowthChange& change) {
        const auto member = findMember(change, memberId);
        GrowthChange::require(member.has_value(), "not a mercenary of the caller");
        GrowthChange::require(member->level >= 1 && member->level < MAX_INT, "mercenary level at its limit");
        // Price and threshold are those of the level reached: from level 4 both are asked for
        // level 5.
        change.debitGold(rules::Formulas::getGoldToMemberLevel(member->level + 1));
        const std::int64_t threshold = rules::Formulas::getExpByLevel(member->level + 1);
        GrowthChange::require(change.session.growth().raiseMemberLevel(id, memberId, member->level, threshold),
                              "mercenary level changed meanwhile");
        // Read again, because member still holds the level from before the raise.
        return *findMember(change, memberId);
    });
}

MemberCore::SkeletonChange MemberCore::removeMember(std::int64_t id, const std::string& secureKey,
                                                    std::int64_t memberId)
{
    return GrowthChange::run<rules::SkeletonRecord>(
        services_, "removeMember", id, secureKey, [&](GrowthChange& change) {
            // The caller's id goes along with memberId, so a false answer covers both an unknown
            // mercenary and one of another player.
            GrowthChange::require(change.session.growth().removeMember(id, memberId, change.nowMs),
                                  "not a mercenary of the caller");
            return change.record();
        });
}

MemberCore::SkeletonChange MemberCore::buyMemberSlot(std::int64_t id, const std::string& secureKey)
{
    return GrowthChange::run<rules::SkeletonRecord>(
        services_, "buyMemberSlot", id, secureKey, [&](GrowthChange& change) {
            const int count = change.caller.record.memberSlotCount;
            GrowthChange::require(count >= 0 && count < MAX_INT, "slot count at its limit");
            // Priced by the slots already held, unlike the levels: with 2 slots the third costs
            // getCrystalToMemberSlot(2).
            change.debitCrystal(rules::Formulas::getCrystalToMemberSlot(count));
            GrowthChange::require(change.session.growth().raiseMemberSlotCount(id, count, change.nowMs),
                                  "slot count changed meanwhile");
            return change.record();
        });
}

MemberCore::MemberChange MemberCore::buyMember(std::int64_t id, const std::string& secureKey,
                                               const rules::MemberRecord& offer)
{
    // Depends on the offer alone, so it is worked out before the transaction.
    const auto breach = rules::MemberOffers::findLimitBreach(offer);
    return GrowthChange::run<rules::MemberRecord>(services_, "buyMember", id, secureKey, [&](GrowthChange& change) {
        if (breach) {
            // Thrown directly because the text needs *breach, which exists only here; as an
            // argument to require it would be read even without a breach.
            throw GrowthChange::Refusal{"offer outside the limits: " + *breach};
        }
        GrowthChange::require(checkIsOfferName(offer), "offer name not usable");
        const auto hired = change.session.skeletons().members(id);
        // The cast keeps the comparison signed. Against the unsigned size a negative slot count
        // would turn into a huge number and let the hire through. With 3 slots, 2 hired pass and 3
        // are refused.
        GrowthChange::require(static_cast<std::int64_t>(hired.size()) < change.caller.record.memberSlotCount,
                              "no free slot");
        change.debitCrystal(rules::MemberOffers::calculateMemberPrice(offer));
        // Of the offer's own claims, the owner, experience and kill count are replaced here and
        // the id after the hire, so what the caller sent in them has no effect.
        rules::MemberRecord member = offer;
        member.skeletonId = id;
        member.exp = rules::Formulas::getExpByLevel(offer.level);
        member.killCount = 0;
        const auto memberId = change.session.growth().hireMember(id, member, change.nowMs);
        GrowthChange::require(memberId.has_value(), "slot taken meanwhile");
        member.id = *memberId;
        return member;
    });
}

MemberCore::SkeletonChange MemberCore::refreshMemberList(std::int64_t id, const std::string& secureKey)
{
    return GrowthChange::run<rules::SkeletonRecord>(services_, "refreshMemberList", id, secureKey,
                                                    [&](GrowthChange& change) {
                                                        // The debit is the whole change; no offer is drawn
                                                        // or stored here.
                                                        change.debitCrystal(rules::Formulas::MEMBER_REFRESH_CRYSTAL);
                                                        return change.record();
                                                    });
}

} // namespace server
