#include "rules/MemberRecord.hpp"

#include "rules/JsonReader.hpp"

namespace rules {

MemberRecord MemberRecord::fromJson(const nlohmann::json& value) { return readRecordLenient<MemberRecord>(value); }

std::optional<MemberRecord> MemberRecord::parseStrict(const nlohmann::json& value, std::string& error)
{
    return readRecordStrict<MemberRecord>(value, error);
}

std::vector<MemberRecord> MemberRecord::listFromJson(const nlohmann::json& value)
{
    std::vector<MemberRecord> records;
    const nlohmann::json holder = nlohmann::json::object();
    JsonReader reader(holder, false);
    reader.readListValue(value, "members", records);
    return records;
}

nlohmann::json MemberRecord::listToJson(const std::vector<MemberRecord>& records)
{
    nlohmann::json list = nlohmann::json::array();
    for (const MemberRecord& record : records) {
        list.push_back(record.toJson());
    }
    return list;
}

nlohmann::json MemberRecord::toJson() const
{
    nlohmann::json json = nlohmann::json::object();
    json["skeletonId"] = skeletonId;
    json["id"] = id;
    json["name"] = name;
    json["nameLanguage"] = nameLanguage;
    json["exp"] = exp;
    json["level"] = level;
    json["attackLevelPerLevel"] = attackLevelPerLevel;
    json["defenceLevelPerLevel"] = defenceLevelPerLevel;
    json["hpLevelPerLevel"] = hpLevelPerLevel;
    json["killCount"] = killCount;
    json["skin"] = skin.toJson();
    json["skillType"] = skillType;
    json["skillKey"] = skillKey;
    return json;
}

void MemberRecord::readFields(JsonReader& reader)
{
    reader.read("skeletonId", skeletonId);
    reader.read("id", id);
    reader.read("name", name);
    reader.read("nameLanguage", nameLanguage);
    reader.read("exp", exp);
    reader.read("level", level);
    reader.read("attackLevelPerLevel", attackLevelPerLevel);
    reader.read("defenceLevelPerLevel", defenceLevelPerLevel);
    reader.read("hpLevelPerLevel", hpLevelPerLevel);
    reader.read("killCount", killCount);
    reader.readRecord("skin", skin);
    reader.read("skillType", skillType);
    reader.read("skillKey", skillKey);
}

void to_json(nlohmann::json& json, const MemberRecord& value) { json = value.toJson(); }
void from_json(const nlohmann::json& json, MemberRecord& value) { value = MemberRecord::fromJson(json); }

} // namespace rules
