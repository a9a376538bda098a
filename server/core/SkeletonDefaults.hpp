#pragma once

#include <string>
#include <vector>

#include "server/store/SkeletonRecord.hpp"
#include "server/store/SkinItemRecord.hpp"

namespace server {

struct ServerSettings;

// What a new skeleton starts with.
class SkeletonDefaults {
public:
    // The 18 skill fields: "active1".."active6", "buff1".."buff6", "passive1".."passive6".
    static const std::vector<std::string>& skillFields();
    // The four language codes of names and of the game's texts.
    static const std::vector<std::string>& languages();
    // Level 1, no experience or status points, every status and skill level 0,
    // one mercenary slot, the starting money of the settings, the default costume worn.
    static SkeletonRecord newSkeleton(const ServerSettings& settings);
    // The default costume: index 0 of each of the four parts, level 1.
    static std::vector<SkinItemRecord> startingSkinItems();
};

} // namespace server
