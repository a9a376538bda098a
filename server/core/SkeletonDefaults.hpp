#pragma once

#include <string>
#include <vector>

#include "rules/SkinItemRecord.hpp"
#include "server/store/SkeletonRow.hpp"

namespace server {

struct ServerSettings;

// What a new skeleton starts with.
class SkeletonDefaults {
public:
    // The 18 skill fields: "active1".."active6", "buff1".."buff6", "passive1".."passive6".
    static const std::vector<std::string>& skillFields();
    // The four language codes of names and of the game's texts.
    static const std::vector<std::string>& languages();
    // The record's own defaults (level 1, one mercenary slot, nothing learned,
    // the default costume worn) with the starting money of the settings.
    static SkeletonRow newSkeleton(const ServerSettings& settings);
    // The default costume: index 0 of each of the four parts, level 1.
    static std::vector<rules::SkinItemRecord> startingSkinItems();
};

} // namespace server
