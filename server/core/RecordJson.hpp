#pragma once

#include <nlohmann/json.hpp>

#include "server/store/MemberRecord.hpp"
#include "server/store/SkeletonRecord.hpp"
#include "server/store/SkinItemRecord.hpp"

namespace server {

// The records as the game reads them.
class RecordJson {
public:
    // Every field of the skeleton record, plus "language" (the name's language).
    static nlohmann::json skeleton(const SkeletonRecord& record);
    static nlohmann::json skin(const SkinSelection& skin);
    static nlohmann::json skinItem(const SkinItemRecord& item);
    static nlohmann::json skinItems(const std::vector<SkinItemRecord>& items);
    static nlohmann::json member(const MemberRecord& member);
    static nlohmann::json members(const std::vector<MemberRecord>& members);
};

} // namespace server
