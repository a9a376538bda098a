/*
 * Converts owned costume items to and from JSON under the keys "type", "key" and "level". Reading
 * is delegated to the shared lenient and strict record readers, while toJson and readFields must
 * keep naming the same keys for a record to survive a round trip.
 */
#include "rules/SkinItemRecord.hpp"

#include "rules/JsonReader.hpp"

namespace rules {

SkinItemRecord SkinItemRecord::fromJson(const nlohmann::json& value)
{
    return readRecordLenient<SkinItemRecord>(value);
}

std::optional<SkinItemRecord> SkinItemRecord::parseStrict(const nlohmann::json& value, std::string& error)
{
    return readRecordStrict<SkinItemRecord>(value, error);
}

nlohmann::json SkinItemRecord::toJson() const { return {{"type", type}, {"key", key}, {"level", level}}; }

nlohmann::json SkinItemRecord::listToJson(const std::vector<SkinItemRecord>& items)
{
    // Starting from an array makes an empty list [] rather than null.
    nlohmann::json list = nlohmann::json::array();
    for (const SkinItemRecord& item : items) {
        list.push_back(item.toJson());
    }
    return list;
}

void SkinItemRecord::readFields(JsonReader& reader)
{
    reader.read("type", type);
    reader.read("key", key);
    reader.read("level", level);
}

void to_json(nlohmann::json& json, const SkinItemRecord& value) { json = value.toJson(); }
void from_json(const nlohmann::json& json, SkinItemRecord& value) { value = SkinItemRecord::fromJson(json); }

} // namespace rules
