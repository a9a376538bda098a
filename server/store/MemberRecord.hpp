/*
 * Holds one mercenary's progress, costume and skill as plain values, linked to its owner by
 * skeletonId; a default record has id 0, level 1 and no exp or kills.
 */
#pragma once

#include <cstdint>
#include <string>

#include "server/store/SkeletonRecord.hpp"

namespace server {

// A hired mercenary.
struct MemberRecord {
    std::int64_t id = 0;
    std::int64_t skeletonId = 0; // owner
    std::string name;
    std::string nameLanguage;
    std::int64_t exp = 0;
    int level = 1;
    int attackLevelPerLevel = 1;
    int defenceLevelPerLevel = 1;
    int hpLevelPerLevel = 1;
    std::int64_t killCount = 0;
    SkinSelection skin;
    std::string skillType; // "Active", "Buff" or "Passive"
    int skillKey = 1;
};

} // namespace server
