#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rules/SkeletonRecord.hpp"
#include "rules/SkinItemRecord.hpp"
#include "rules/SkinSelection.hpp"
#include "server/core/GameServices.hpp"
#include "server/core/GrowthChange.hpp"

namespace server {

// The costumes: buying items, raising their levels and wearing them. Prices
// come from the shared costume tables; what the device claims must match
// them. Each change runs in one transaction (GrowthChange).
class CostumeCore {
public:
    explicit CostumeCore(const GameServices& services) : services_(services) {}

    // A price as the device claims it: one currency set, the other none.
    struct Price {
        std::optional<std::int64_t> gold;
        std::optional<std::int64_t> crystal;
    };

    // The item of a part and index at level 1, unless owned, for the table's
    // price, which the claim must equal in both currencies.
    GrowthChange::Result<rules::SkinItemRecord> buyItem(std::int64_t id, const std::string& secureKey,
                                                        const std::string& part, int index, const Price& claimed);
    // An owned item's next level for the table's gold ("goldPerLevel" x its
    // level, the step the claim must equal), within the costume level cap of
    // the settings: the new level.
    GrowthChange::Result<int> itemLevelUp(std::int64_t id, const std::string& secureKey, const std::string& part,
                                          int index, std::int64_t claimedGoldPerLevel);
    // Wears a costume whose four items are all owned.
    GrowthChange::Result<rules::SkeletonRecord> saveSkin(std::int64_t id, const std::string& secureKey,
                                                         const rules::SkinSelection& skin);

private:
    const GameServices& services_;
};

} // namespace server
