#pragma once

#include <cstdint>
#include <string>

#include "rules/SkeletonRecord.hpp"
#include "server/core/GameServices.hpp"
#include "server/core/GrowthChange.hpp"
#include "server/store/GrowthRows.hpp"

namespace server {

// The growth of the skeleton itself: status points, bought levels, renaming
// and skill levels. Prices come from the shared rules, each change runs in
// one transaction and answers the record after it (GrowthChange).
class GrowthCore {
public:
    explicit GrowthCore(const GameServices& services) : services_(services) {}

    using Change = GrowthChange::Result<rules::SkeletonRecord>;

    // One unspent status point into a status level.
    Change statusLevelUp(std::int64_t id, const std::string& secureKey, GrowthRows::Status status);
    // The next level for its gold, with its status points; exp rises to the
    // level's threshold, so that the experience curve never takes it back.
    Change skeletonLevelUp(std::int64_t id, const std::string& secureKey);
    // A new name by the rules of creation (trimmed) for its crystals; a refused name costs nothing.
    Change changeName(std::int64_t id, const std::string& secureKey, const std::string& typedName);
    // The next level of an open skill below the highest, for its gold.
    Change skillLevelUp(std::int64_t id, const std::string& secureKey, const std::string& type, int key);

private:
    const GameServices& services_;
};

} // namespace server
