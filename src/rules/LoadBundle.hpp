#pragma once

#include "rules/MemberRecord.hpp"
#include "rules/SkeletonRecord.hpp"
#include "rules/SkinItemRecord.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace rules {

class JsonReader;

// The answer of /getSkeletonData: the player's record (none when no skeleton
// exists), owned costume items and hired mercenaries.
struct LoadBundle {
    std::optional<SkeletonRecord> skeletonData;
    std::vector<SkinItemRecord> skinItemDataSet;
    std::vector<MemberRecord> memberDataSet;

    // Absent or mistyped fields keep their defaults; skeletonData null or not an object is none.
    static LoadBundle fromJson(const nlohmann::json& value);
    // Every field present with its type (skeletonData may be null); empty with the first fault in error.
    static std::optional<LoadBundle> parseStrict(const nlohmann::json& value, std::string& error);
    nlohmann::json toJson() const;
    void readFields(JsonReader& reader);

    bool operator==(const LoadBundle&) const = default;
};

void to_json(nlohmann::json& json, const LoadBundle& value);
void from_json(const nlohmann::json& json, LoadBundle& value);

} // namespace rules
