/*
 * Converts a bundle of one optional skeleton and two record lists to and from JSON. Both parsing
 * entry points go through readFields and differ only in the reader's mode: fromJson keeps
 * defaults, parseStrict returns none with the first fault.
 */
#include "rules/LoadBundle.hpp"

#include "rules/JsonReader.hpp"

namespace rules {

LoadBundle LoadBundle::fromJson(const nlohmann::json& value) { return readRecordLenient<LoadBundle>(value); }

std::optional<LoadBundle> LoadBundle::parseStrict(const nlohmann::json& value, std::string& error)
{
    return readRecordStrict<LoadBundle>(value, error);
}

nlohmann::json LoadBundle::toJson() const
{
    nlohmann::json json = nlohmann::json::object();
    // Written as null, not left out, because strict reading reports a missing key as a fault.
    json["skeletonData"] = skeletonData ? skeletonData->toJson() : nlohmann::json(nullptr);
    json["skinItemDataSet"] = SkinItemRecord::listToJson(skinItemDataSet);
    json["memberDataSet"] = MemberRecord::listToJson(memberDataSet);
    return json;
}

void LoadBundle::readFields(JsonReader& reader)
{
    // Starts as null, so an absent field is handled like an explicit null and clears the skeleton.
    nlohmann::json skeleton = nullptr;
    reader.read("skeletonData", skeleton);
    if (skeleton.is_object()) {
        // A fresh record, so lenient defaults do not mix with a skeleton held before.
        SkeletonRecord record;
        reader.readRecord("skeletonData", record);
        skeletonData = std::move(record);
    } else {
        skeletonData.reset();
        if (!skeleton.is_null()) {
            // Strict mode reports it through readRecord's type check.
            SkeletonRecord ignored;
            reader.readRecord("skeletonData", ignored);
        }
    }
    reader.readList("skinItemDataSet", skinItemDataSet);
    reader.readList("memberDataSet", memberDataSet);
}

void to_json(nlohmann::json& json, const LoadBundle& value) { json = value.toJson(); }
// Lenient, so a library conversion reports no field faults; use parseStrict where they matter.
void from_json(const nlohmann::json& json, LoadBundle& value) { value = LoadBundle::fromJson(json); }

} // namespace rules
