#include "server/core/SkeletonDefaults.hpp"

#include "server/core/ServerSettings.hpp"

namespace server {

const std::vector<std::string>& SkeletonDefaults::skillFields()
{
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> out;
        for (const char* type : {"active", "buff", "passive"}) {
            for (int key = 1; key <= 6; ++key) {
                out.push_back(type + std::to_string(key));
            }
        }
        return out;
    }();
    return fields;
}

const std::vector<std::string>& SkeletonDefaults::languages()
{
    static const std::vector<std::string> codes = {"en", "ko", "ja", "zh-TW"};
    return codes;
}

SkeletonRecord SkeletonDefaults::newSkeleton(const ServerSettings& settings)
{
    SkeletonRecord r;
    r.level = 1;
    r.gold = settings.startingGold;
    r.crystal = settings.startingCrystal;
    r.memberSlotCount = 1;
    r.skin = {0, 0, 0, 0};
    for (const auto& field : skillFields()) {
        r.skillLevels[field] = 0;
    }
    return r;
}

std::vector<SkinItemRecord> SkeletonDefaults::startingSkinItems()
{
    return {{"head", 0, 1}, {"body", 0, 1}, {"weapon", 0, 1}, {"shield", 0, 1}};
}

} // namespace server
