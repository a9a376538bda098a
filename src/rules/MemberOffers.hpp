#pragma once

#include "rules/MemberRecord.hpp"
#include "rules/NameEntry.hpp"
#include "rules/Random.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rules {

// The day's mercenary offers: how a random offer is drawn, the limits every
// offer lies within (which the game server checks a claimed offer against)
// and an offer's price.
class MemberOffers {
public:
    MemberOffers() = delete;

    // Offers in a day's list.
    static constexpr int OFFER_COUNT = 4;
    static constexpr int MIN_LEVEL = 1;
    static constexpr int MAX_LEVEL = 10;
    // Bounds of each of the three per-level factors.
    static constexpr int MIN_FACTOR = 1;
    static constexpr int MAX_FACTOR = 5;
    // Skill keys of an offered "Active" or "Buff" mercenary.
    static constexpr int MIN_SKILL_KEY = 1;
    static constexpr int MAX_SKILL_KEY = 6;
    // Skill keys of an offered "Passive" mercenary (never 1 or 6).
    static constexpr int MIN_PASSIVE_SKILL_KEY = 2;
    static constexpr int MAX_PASSIVE_SKILL_KEY = 5;

    // The name pool before the name list is loaded. Inline, so that statics of
    // other files that start from it are initialized after it.
    static inline const NameEntry DEFAULT_NAME_ENTRY{"Soldier", "en"};

    // One random offer, the draws in the order type, name entry, level, the
    // three factors, the four skin indexes, skill key. An empty name pool
    // counts as the default pool.
    static MemberRecord createRandomMemberData(std::span<const NameEntry> names, Random& random = Random::shared());
    // OFFER_COUNT new offers.
    static std::vector<MemberRecord> createMemberItemDataSet(std::span<const NameEntry> names,
                                                             Random& random = Random::shared());

    // The first way in which a record is not an offer that createRandomMemberData
    // could have made (ignoring which names the pool holds); empty when it is one.
    static std::optional<std::string> findLimitBreach(const MemberRecord& offer);
    static bool checkIsWithinLimits(const MemberRecord& offer) { return !findLimitBreach(offer).has_value(); }

    // Crystals for an offer: level x 10 + (product of the three factors) x 10
    // + the sum of the four skin indexes.
    static std::int64_t calculateMemberPrice(const MemberRecord& memberData);
};

} // namespace rules
