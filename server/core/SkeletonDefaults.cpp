/*
 * Supplies the fixed values a skeleton begins with: the name lists are built once, on first use,
 * and shared by reference, while rows and items are made new for each call.
 */
#include "server/core/SkeletonDefaults.hpp"

#include "rules/SkillLevels.hpp"
#include "server/core/ServerSettings.hpp"

namespace server {

const std::vector<std::string>& SkeletonDefaults::skillFields()
{
    // Grouped by type, then by key: "Active" takes indexes 0 to 5, "Buff" 6 to 11 and "Passive" 12
    // to 17.
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> out;
        for (const char* type : {"Active", "Buff", "Passive"}) {
            for (int key = 1; key <= 6; ++key) {
                out.push_back(rules::SkillLevels::fieldName(type, key));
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

SkeletonRow SkeletonDefaults::newSkeleton(const ServerSettings& settings)
{
    // Id, secure key, name, device and times are left for createSkeleton to fill in.
    SkeletonRow row;
    row.record.gold = settings.startingGold;
    row.record.crystal = settings.startingCrystal;
    return row;
}

std::vector<rules::SkinItemRecord> SkeletonDefaults::startingSkinItems()
{
    return {{"head", 0, 1}, {"body", 0, 1}, {"weapon", 0, 1}, {"shield", 0, 1}};
}

} // namespace server
